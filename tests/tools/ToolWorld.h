#pragma once
// A headless room for the tool-use flow: the authored interface (bottom bar, toasts, bubbles, heart
// pop-ups) and tool panels on a 1080 x 1920 screen, a camera, a walkable floor, the wallet with the
// authored tools, the tool-use manager, and pets that a tap on the screen can hit.
#include <gtest/gtest.h>

#include <string>

#include "behaviour/RegisterBehaviour.h"
#include "furniture/CatTeaserController.h"
#include "furniture/RegisterFurniture.h"
#include "furniture/ToyMouseController.h"
#include "persistence/PlayerManager.h"
#include "persistence/RegisterPersistence.h"
#include "pets/HeartMessageManager.h"
#include "pets/PetMessageManager.h"
#include "platform/components/PlatformComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/data/Template.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMeshService.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIService.h"
#include "tests/pets/PetFixture.h"
#include "tools/RegisterTools.h"
#include "tools/ToolInteractionManager.h"
#include "tools/ToolUsePanelController.h"
#include "tools/ToolkitPanelController.h"
#include "ui/BottomPanelController.h"
#include "ui/RegisterUIShell.h"
#include "ui/ToastManager.h"
#include "ui/UIManager.h"

namespace pomelu::test {

struct ToolWorld {
    TestWorld w;
    UIService& ui = w.engine().Service<UIService>();
    Input& in = w.engine().Service<Input>();
    Camera* camera = nullptr;
    PlayerManager* wallet = nullptr;
    ToolInteractionManager* tools = nullptr;

    ToolWorld() {
        RegisterPlatformComponents(w.engine().Service<ComponentRegistry>());
        RegisterPersistence(w.engine());
        RegisterFurniture(w.engine());
        RegisterPetComponents(w.engine());
        RegisterBehaviourTasks(w.engine());
        RegisterUIShell(w.engine());
        RegisterTools(w.engine());
        ui.SetScreenSize(1080, 1920);
        in.SetWindowSize(1080, 1920);
        GameObject* cam = w.Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        auto& nav = w.engine().Service<NavMeshService>();
        NavBuildSettings s;
        s.walkable.push_back(NavArea::FromRect({-4.8f, -2.8f, 9.6f, 4.6f}));
        nav.SetLogEnabled(false);
        nav.BuildNavMesh(s);
        w.engine().Service<PhysicsWorld>();
        wallet = w.Create("PlayerManager")->AddComponent<PlayerManager>();
        GameObject* shell = Instantiate(w.engine(), "Prefab/Manager/UIManager");
        // Named as the scene names them (a template copy made in code is a "(Clone)").
        Instantiate(w.engine(), "UI/ToolkitPanel", &shell->transform())->SetName("ToolkitPanel");
        Instantiate(w.engine(), "UI/ToolUsePanel", &shell->transform())->SetName("ToolUsePanel");
        tools = w.Create("ToolInteractionManager")->AddComponent<ToolInteractionManager>();
        w.Step(1.0f / 60, 4);  // the interface finds its pieces over the first frames
        w.RunFor(0.5);         // past the first tap cooldown
    }

    GameObject* Find(const std::string& path) const { return ui.FindByPath(path); }
    bool Active(const std::string& path) const {
        GameObject* g = Find(path);
        return g && g->activeInHierarchy();
    }
    ToolkitPanelController* toolkit() const { return Find("ToolkitPanel")->GetComponent<ToolkitPanelController>(); }
    ToolUsePanelController* usePanel() {
        return w.engine().scenes().FindObjectOfType<ToolUsePanelController>(true);
    }
    std::string Instruction() { return usePanel()->InstructionText(); }
    BottomPanelController* bar() {
        return w.engine().scenes().FindObjectOfType<BottomPanelController>(true);
    }
    std::string Toast() {
        auto* t = ToastManager::Instance();
        return t && t->isShowing() && t->toastText() ? t->toastText()->text : "";
    }
    PetMessageManager* bubbles() { return w.engine().scenes().FindObjectOfType<PetMessageManager>(); }
    std::string Bubble() {
        auto* m = bubbles();
        GameObject* g = m ? m->messageText.get() : nullptr;
        if (!g) g = Find("PetMessage/Message");
        auto* t = g ? g->GetComponent<Text>() : nullptr;
        return m && m->isShowing() && t ? t->text : "";
    }
    // Taps an element through the pointer, as a player (or the --script player) would.
    void Tap(const std::string& path) {
        ui.RefreshLayout();
        auto p = ui.ScreenPointOf(path);
        ASSERT_TRUE(p.has_value()) << path;
        in.Tap(p->x, p->y);
        w.Step(1.0f / 60.0f, 2);
    }
    // Taps the screen point over a world point.
    void TapWorld(float x, float y) {
        Vec3 s = camera->WorldToScreen({x, y, 0});
        in.Tap(s.x, s.y);
        w.Step(1.0f / 60.0f, 2);
    }
    // A pet a tap can hit (collider on the "Pet" layer), standing on the floor.
    PetParts Pet(const std::string& name, Vec2 at) {
        PetParts p = MakePet(w, name);
        p.pet->SetLayer("Pet");
        p.pet->AddComponent<BoxCollider2D>()->SetSize({0.9f, 0.8f});
        p.pet->transform().SetPosition({at.x, at.y, 0});
        p.pet->GetComponent<NavMeshAgent>()->Warp({at.x, at.y, 0});
        return p;
    }
    int ToolIndex(const std::string& name) const {
        for (int i = 0; i < wallet->GetToolCount(); ++i)
            if (wallet->GetTool(i) && wallet->GetTool(i)->toolName == name) return i;
        return -1;
    }
};

}  // namespace pomelu::test
