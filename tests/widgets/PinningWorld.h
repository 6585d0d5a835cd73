#pragma once
// The room's interface with the add-widget button and the authored guide panels, a fake Android side
// and toasts, driven by taps at screen points.
#include <string>

#include <gtest/gtest.h>

#include "platform/android/FakeAndroidRuntime.h"
#include "platform/components/PlatformComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/data/Template.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIService.h"
#include "pets/RegisterPets.h"
#include "tests/support/TestWorld.h"
#include "ui/RegisterUIShell.h"
#include "ui/ToastManager.h"
#include "widgets/AndroidWidgetLauncher.h"
#include "widgets/RegisterWidgets.h"
#include "widgets/WidgetGuidePopupController.h"

namespace pomelu::test {

struct PinningWorld {
    TestWorld w;
    FakeAndroidRuntime* fake = &InstallFakeAndroid(w.engine());
    UIService& ui = w.engine().Service<UIService>();
    GameObject* canvas = nullptr;
    AndroidWidgetLauncher* launcher = nullptr;

    // `guides` false leaves the scene without guide panels (they are then shown as toasts).
    explicit PinningWorld(bool guides = true, bool toasts = true) {
        RegisterPlatformComponents(w.engine().Service<ComponentRegistry>());
        RegisterPetComponents(w.engine());
        RegisterUIShell(w.engine());
        RegisterWidgets(w.engine());
        // The widget services a scene starts with (the game's scene start does this for every scene).
        w.engine().scenes().AddSceneLoadedListener([this](Scene&) { StartWidgetServices(w.engine()); });
        canvas = Instantiate(w.engine(), "Prefab/Manager/UIManager");
        if (!toasts) Destroy(canvas->GetComponent<ToastManager>());
        GameObject* button = w.Create("AddWidgetButton", &canvas->transform());
        auto* rect = button->AddComponent<RectTransform>();
        rect->sizeDelta = {600, 100};
        button->AddComponent<Image>();
        button->AddComponent<Button>();
        launcher = button->AddComponent<AndroidWidgetLauncher>();
        if (guides) Instantiate(w.engine(), "UI/WidgetGuides", &canvas->transform())->SetName("WidgetGuides");
        w.Step();
    }
    GameObject* Find(const std::string& path) const { return ui.FindByPath(path); }
    bool Visible(const char* panel) {
        GameObject* g = FindPanel(panel);
        return g && g->activeInHierarchy();
    }
    GameObject* FindPanel(const char* name) {
        for (auto* c : w.engine().scenes().FindObjectsOfType<WidgetGuidePopupController>(true))
            if (c->gameObject()->name() == name) return c->gameObject();
        return nullptr;
    }
    void Tap(const std::string& path) {
        auto p = ui.ScreenPointOf(path);
        ASSERT_TRUE(p.has_value()) << path;
        w.engine().Service<Input>().Tap(p->x, p->y);
        w.Step(1.0f / 60.0f, 2);
    }
    std::string ToastText() {
        ToastManager* t = ToastManager::Instance();
        return t && t->toastText() ? t->toastText()->text : std::string();
    }
};

}  // namespace pomelu::test
