#include "tools/RoomBackTargets.h"

#include <cstdint>
#include <memory>
#include <utility>

#include "core/SharedInstance.h"
#include "furniture/FurnitureManager.h"
#include "pets/PetManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneVersion.h"
#include "platform/ui/Button.h"
#include "tools/HeartShopController.h"
#include "tools/ToolInteractionManager.h"
#include "ui/BottomPanelController.h"
#include "ui/PetInfoEditDialog.h"
#include "ui/SystemSettingsPanel.h"
#include "ui/UIManager.h"

namespace pomelu {

void RoomBackTargets::Start() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    manager_ = Ref<UIManager>(ui);
    Engine& e = engine();
    // Looked up once: the room's shop, bar and settings panel live as long as the room.
    Ref<HeartShopController> shopRef(e.scenes().FindObjectOfType<HeartShopController>());
    Ref<BottomPanelController> barRef(e.scenes().FindObjectOfType<BottomPanelController>());
    Ref<SystemSettingsPanel> settingsRef(e.scenes().FindObjectOfType<SystemSettingsPanel>(true));
    auto shop = [shopRef] { return shopRef.get(); };
    auto bar = [barRef] { return barRef.get(); };
    // The shop's confirmation, then the shop.
    ids_.push_back(ui->AddBackTarget(
        this, [shop] { auto* s = shop(); return s && s->IsConfirmShowing(); },
        [shop] { if (auto* s = shop()) s->OnCancelPurchase(); }));
    ids_.push_back(ui->AddBackTarget(
        this, [shop] { auto* s = shop(); return s && s->IsShopOpen(); },
        [shop] { if (auto* s = shop()) s->CloseShop(); }));
    // The toolkit (the bar's tools button follows it), and a tool still being chosen for.
    ids_.push_back(ui->AddBackTarget(
        this, [] { auto* m = UIManager::Instance(); return m && m->IsToolkitOpen() && !m->IsInToolUseMode(); },
        [] { if (auto* m = UIManager::Instance()) m->CloseToolkit(); }));
    ids_.push_back(ui->AddBackTarget(
        this, [] { auto* t = Services<ToolInteractionManager>::RegisteredOnly(); return t && t->IsUsingTool(); },
        [] { if (auto* t = Services<ToolInteractionManager>::RegisteredOnly()) t->CancelToolUse(); }));
    // The settings panel is open while it is the bar's active function.
    ids_.push_back(ui->AddBackTarget(
        this,
        [bar] {
            auto* b = bar();
            return b && b->GetCurrentActiveFunction() == BottomPanelController::FunctionType::Settings;
        },
        [settingsRef] { if (auto* p = settingsRef.get()) p->OnClosePanel(); }));
    // The edit dialog is made when it is first opened: looked up again only when the scenes change.
    auto dialog = [&e, cache = std::make_shared<std::pair<uint64_t, Ref<PetInfoEditDialog>>>()] {
        if (cache->first != scene_version::Get()) {
            *cache = {scene_version::Get(), Ref<PetInfoEditDialog>(e.scenes().FindObjectOfType<PetInfoEditDialog>())};
        }
        return cache->second.get();
    };
    ids_.push_back(ui->AddBackTarget(
        this, [dialog] { auto* d = dialog(); return d && d->IsOpen(); },
        [dialog] { if (auto* d = dialog()) d->OnCancel(); }));
    // The selection's information panel closes with the selection.
    ids_.push_back(ui->AddBackTarget(
        this,
        [] {
            auto* pets = PetManager::Instance();
            auto* furniture = FurnitureManager::Instance();
            return (pets && pets->GetSelectedPet()) || (furniture && furniture->GetSelectedFurniture());
        },
        [] {
            if (auto* pets = PetManager::Instance()) pets->ClearSelection();
            if (auto* furniture = FurnitureManager::Instance(); furniture && furniture->GetSelectedFurniture())
                furniture->UnselectCurrentFurniture();
        }));
    // A tap on the dim behind the shop's confirmation cancels it, as Back does.
    if (HeartShopController* s = shop())
        if (GameObject* cover = s->shadowCover.get()) {
            Button* b = cover->GetComponent<Button>();
            if (!b) {
                b = cover->AddComponent<Button>();
                b->pressedColor = Color::White();
            }
            dimClick_ = b->onClick.Connect([shop] { if (auto* sh = shop(); sh && sh->IsConfirmShowing()) sh->OnCancelPurchase(); });
        }
}

void RoomBackTargets::OnDestroy() {
    if (UIManager* ui = manager_.get())
        for (int id : ids_) ui->RemoveBackTarget(id);
    dimClick_.Disconnect();
}

}  // namespace pomelu
