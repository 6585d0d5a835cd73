/*
 * Connects a popping panel to the events that close it and to its buttons. The connections live in
 * two lists that OnDestroy empties, so the callbacks holding `this` don't outlast the panel.
 */
#include "tools/PopInfoPanel.h"

#include "furniture/SelectionEvents.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/Button.h"
#include "tools/UIRefs.h"

namespace pomelu {

void PopInfoPanel::PopFields(FieldVisitor& v) {
    v("animationDuration", animationDuration);
    v("showScale", showScale);
}

void PopInfoPanel::ListenToOtherSelections(bool speaker) {
    auto hideIfShowing = [this](auto...) {
        // A panel showing nothing ignores the event, so its hide motion isn't started again.
        if (HasCurrent()) HidePop();
    };
    listeners_.push_back(EventManager::Instance().Listen<CustomEventType::PlantSelected>(this, hideIfShowing));
    listeners_.push_back(EventManager::Instance().Listen<CustomEventType::FoodSelected>(this, hideIfShowing));
    listeners_.push_back(EventManager::Instance().Listen<CustomEventType::PetSelected>(this, hideIfShowing));
    // The speaker panel listens for TVs and the TV panel for speakers; hearing its own kind would
    // make a panel close on its own selection.
    if (speaker) listeners_.push_back(EventManager::Instance().Listen<CustomEventType::TVSelected>(this, hideIfShowing));
    else listeners_.push_back(EventManager::Instance().Listen<CustomEventType::SpeakerSelected>(this, hideIfShowing));
}

void PopInfoPanel::Bind(const Ref<GameObject>& ref, std::function<void()> fn) {
    if (auto* button = ComponentOf<Button>(ref))
        clicks_.push_back(button->onClick.Connect(std::move(fn)));
}

void PopInfoPanel::OnDestroy() {
    listeners_.clear();
    for (auto& c : clicks_)
        c.Disconnect();
    clicks_.clear();
}

}  // namespace pomelu
