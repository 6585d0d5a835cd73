/*
 * Mirrors the selected TV and switches its power. Selection events set the TV and pop the panel in
 * or out, and Update closes it if the TV disappears. The power state is read from the TV at each
 * redraw, so a press toggles it first, reports the change to the data registry and then calls
 * Refresh.
 */
#include "tools/SelectedTVInfo.h"

#include "furniture/SelectionEvents.h"
#include "furniture/TVController.h"
#include "persistence/GameDataManager.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tools/UIRefs.h"

namespace pomelu {

void SelectedTVInfo::Fields(FieldVisitor& v) {
    PopFields(v);
    v("tvNameText", tvNameText);
    v("tvImage", tvImage);
    v("powerButton", powerButton);
    v("powerButtonText", powerButtonText);
    v("turnOnButtonText", turnOnButtonText);
    v("turnOffButtonText", turnOffButtonText);
}

void SelectedTVInfo::Awake() { PreparePop(); }

void SelectedTVInfo::Start() {
    listeners_.push_back(EventManager::Instance().Listen<CustomEventType::TVSelected>(this, [this](TVController* tv) {
        currentTV_ = Ref<TVController>(tv);
        if (tv) {
            shown_ = true;
            ShowPop();
        }
    }));
    listeners_.push_back(EventManager::Instance().Listen<CustomEventType::TVUnselected>(this, [this](TVController* tv) {
        // A late deselection of a TV that is no longer the current one must not close the panel
        // for its successor.
        if (tv && tv == currentTV_.get()) {
            shown_ = false;
            HidePop();
        }
    }));
    ListenToOtherSelections(false);
    Bind(powerButton, [this] { OnPowerClicked(); });
}

void SelectedTVInfo::Update(float) {
    // Must come before shown_ is cleared below: the flag is what limits the closing to one call.
    if (shown_ && !currentTV_.get()) HidePop();
    if (!currentTV_.get()) shown_ = false;
}

void SelectedTVInfo::Refresh() {
    TVController* tv = currentTV_.get();
    if (!tv) return;
    if (auto* t = ComponentOf<Text>(tvNameText)) t->SetText(tv->FurnitureName());
    if (auto* image = ComponentOf<Image>(tvImage)) {
        image->SetSprite(tv->tvIcon);
        // Alpha 0 hides the image when the TV has no icon; otherwise white leaves the sprite
        // untinted.
        image->color = tv->tvIcon.empty() ? Color{0, 0, 0, 0} : Color{1, 1, 1, 1};
        image->preserveAspect = true;
    }
    // The label names the action, not the state: a TV that is on shows turnOffButtonText.
    if (auto* t = ComponentOf<Text>(powerButtonText)) t->SetText(tv->IsOn() ? turnOffButtonText : turnOnButtonText);
}

void SelectedTVInfo::OnPowerClicked() {
    TVController* tv = currentTV_.get();
    if (!tv) return;
    tv->TogglePower();
    if (auto* registry = GameDataManager::FindExisting()) registry->OnFurnitureDataChanged();
    Refresh();
}

}  // namespace pomelu
