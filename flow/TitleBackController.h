#pragma once
// Back (Esc, the phone's back) on the title screen: closes the quit question, the delete question or
// the first-pet panel, whichever is open; with nothing open it asks whether to quit. While the pet's
// name is being typed, Back first ends the typing. A tap on the dim around the quit question keeps
// playing.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"
#include "ui/BackKey.h"

namespace pomelu {

class TitleBackController : public Component {
public:
    POMELU_COMPONENT(TitleBackController)

    // Settings.
    Ref<GameObject> quitConfirmPanel;    // the question; its root is the dim (a Button: stay)
    Ref<GameObject> quitButton, stayButton;
    Ref<GameObject> deleteConfirmPanel;  // open: Back presses its cancel button
    Ref<GameObject> cancelDeleteButton;
    Ref<GameObject> petSelectionPanel;   // open: Back closes it

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update(float dt) override;
    void LateUpdate(float dt) override;
    void OnDestroy() override;

    // What Back does now.
    void OnBack();
    void ShowQuitQuestion();
    void HideQuitQuestion();
    bool QuitQuestionShown() const;

private:
    ScopedConnection clicks_[3];
    BackKey back_;
};

}  // namespace pomelu
