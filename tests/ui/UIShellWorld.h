#pragma once
// A headless world with the room's interface: the authored UIManager template on a 1080 x 1920 screen.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/Template.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIService.h"
#include "tests/support/TestWorld.h"
#include "ui/BottomPanelController.h"
#include "ui/RegisterUIShell.h"
#include "pets/RegisterPets.h"
#include "platform/components/PlatformComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "ui/ToastManager.h"
#include "ui/UIManager.h"

namespace pomelu::test {

struct UIShellWorld {
    TestWorld w;
    UIService& ui = w.engine().Service<UIService>();
    Input& in = w.engine().Service<Input>();
    GameObject* root = nullptr;

    // `withTemplate` false leaves the scene empty (for building pieces by hand).
    explicit UIShellWorld(bool withTemplate = true) {
        RegisterPlatformComponents(w.engine().Service<ComponentRegistry>());
        RegisterPetComponents(w.engine());  // the message managers the shell's template holds
        RegisterUIShell(w.engine());
        if (withTemplate) root = Instantiate(w.engine(), "Prefab/Manager/UIManager");
    }
    GameObject* Find(const std::string& path) const { return ui.FindByPath(path); }
    BottomPanelController* bar() const { return Find("BottomPanel")->GetComponent<BottomPanelController>(); }
    std::string SpriteOf(const std::string& path) const { return Find(path)->GetComponent<Image>()->sprite; }
    float BarY() const { return Find("BottomPanel")->GetComponent<RectTransform>()->anchoredPosition.y; }
    // Taps an element through the pointer, as a player (or the --script player) would.
    void Tap(const std::string& path) {
        auto p = ui.ScreenPointOf(path);
        ASSERT_TRUE(p.has_value()) << path;
        in.Tap(p->x, p->y);
        w.Step(1.0f / 60.0f, 2);
    }
};

}  // namespace pomelu::test
