#pragma once
// The room's welcome-back card: once the room is ready after a start from the save, or right after a
// return from the background, it tells the story of the time away (WelcomeBackStory) from the figures
// the pets were charged with. A tap on the card or around it, or back (Esc), closes it. The absence it
// told is noted in settings.json, so the same absence is never told twice.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"

namespace pomelu {

struct AwayReport;

class WelcomeBackCard : public Component {
public:
    POMELU_COMPONENT(WelcomeBackCard)
    // settings.json: {"welcomeBack": {"toldFor": "<the absence's key>"}}
    static constexpr const char* SETTINGS_KEY = "welcomeBack";

    // Settings.
    Ref<GameObject> dim, card;                                // shown together; each a Button
    Ref<GameObject> awayText, petsText, nowText, adviceText;  // Texts on the card

    bool IsOpen() const;
    // Shows the report when it deserves a card and was not told before; true when shown.
    bool Offer(const AwayReport& report);
    void Close();

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Update(float dt) override;
    void OnDestroy() override;

private:
    void RegisterBack();

    ScopedConnection clicks_[2];
    int backId_ = 0;
    Ref<Component> backOwner_;
};

}  // namespace pomelu
