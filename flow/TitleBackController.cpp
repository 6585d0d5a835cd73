/*
 * Polls the back key in Update and lets each press act on one layer, and wires the buttons of the
 * quit question in Start. OnBack tests the layers in a fixed order, and the first one shown takes
 * the press. Whether a panel is open is read from its object's active state in the hierarchy, so
 * panels opened or closed by other code need no notice here.
 */
#include "flow/TitleBackController.h"

#include "flow/FirstTimePetSelectionManager.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace pomelu {

namespace {
// An unset reference and an object without a Button both give nullptr, which the callers check
// for.
Button* ButtonIn(const Ref<GameObject>& ref) {
    GameObject* g = ref.get();
    return g ? g->GetComponent<Button>() : nullptr;
}
bool Shown(const Ref<GameObject>& ref) {
    GameObject* g = ref.get();
    return g && g->activeInHierarchy();
}
}  // namespace

void TitleBackController::Fields(FieldVisitor& v) {
    v("quitConfirmPanel", quitConfirmPanel);
    v("quitButton", quitButton);
    v("stayButton", stayButton);
    v("deleteConfirmPanel", deleteConfirmPanel);
    v("cancelDeleteButton", cancelDeleteButton);
    v("petSelectionPanel", petSelectionPanel);
}

void TitleBackController::Start() {
    auto listen = [](ScopedConnection& h, Button* b, std::function<void()> fn) {
        if (b) h = b->onClick.Connect(std::move(fn));
    };
    listen(clicks_[0], ButtonIn(quitButton), [this] { engine().RequestQuit(); });
    listen(clicks_[1], ButtonIn(stayButton), [this] { HideQuitQuestion(); });
    listen(clicks_[2], ButtonIn(quitConfirmPanel), [this] { HideQuitQuestion(); });
    // The panel may be active in the scene as loaded, so it is hidden before play begins.
    HideQuitQuestion();
}

void TitleBackController::OnDestroy() {
    for (ScopedConnection& h : clicks_)
        h.Disconnect();
}

void TitleBackController::Update(float) {
    if (back_.Pressed(engine())) OnBack();
}

void TitleBackController::LateUpdate(float) { back_.NoteFrameEnd(engine()); }

bool TitleBackController::QuitQuestionShown() const { return Shown(quitConfirmPanel); }

void TitleBackController::ShowQuitQuestion() {
    if (GameObject* g = quitConfirmPanel.get()) g->SetActive(true);
}

void TitleBackController::HideQuitQuestion() {
    if (GameObject* g = quitConfirmPanel.get()) g->SetActive(false);
}

void TitleBackController::OnBack() {
    if (QuitQuestionShown()) {
        HideQuitQuestion();
        return;
    }
    if (Shown(deleteConfirmPanel)) {
        // Clicking the cancel button runs the handlers bound to it, as a tap would. Hiding the
        // panel directly is the fallback when there is no such button.
        if (Button* cancel = ButtonIn(cancelDeleteButton)) cancel->Click();
        else if (GameObject* g = deleteConfirmPanel.get()) g->SetActive(false);
        return;
    }
    // The selection manager closes its own panel; the object is switched off directly only when
    // the scene has no such manager.
    if (Shown(petSelectionPanel)) {
        if (auto* selection = engine().scenes().FindObjectOfType<FirstTimePetSelectionManager>())
            selection->HidePetSelectionPanel();
        else if (GameObject* g = petSelectionPanel.get()) g->SetActive(false);
        return;
    }
    ShowQuitQuestion();
}

}  // namespace pomelu
