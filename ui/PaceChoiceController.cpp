/*
 * Lets the player pick one of two paces and keeps the buttons and description in step with the
 * pick. Clicks go through Choose, which changes chosen_ and redraws; Store is what writes the
 * choice to PlayerSettings. Refresh goes the other way and reloads chosen_ from the settings,
 * dropping a pick that was not stored.
 */
#include "ui/PaceChoiceController.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace pomelu {

namespace {
Button* ButtonIn(const Ref<GameObject>& ref) {
    GameObject* g = ref.get();
    return g ? g->GetComponent<Button>() : nullptr;
}
}  // namespace

void PaceChoiceController::Fields(FieldVisitor& v) {
    v("relaxedButton", relaxedButton);
    v("standardButton", standardButton);
    v("descriptionText", descriptionText);
    v("storeWithButton", storeWithButton);
    v("defaultPace", defaultPace);
    v("storeOnChange", storeOnChange);
    v("selectedColor", selectedColor);
}

void PaceChoiceController::Start() {
    auto listen = [this](ScopedConnection& h, const Ref<GameObject>& ref, NeedPace pace) {
        // The pace is captured by value because each handler outlives this call; the slot in
        // clicks_ keeps its connection until OnDestroy.
        if (Button* b = ButtonIn(ref)) h = b->onClick.Connect([this, pace] { Choose(pace); });
    };
    listen(clicks_[0], relaxedButton, NeedPace::Relaxed);
    listen(clicks_[1], standardButton, NeedPace::Standard);
    if (Button* b = ButtonIn(storeWithButton)) clicks_[2] = b->onClick.Connect([this] { Store(); });
    // Set before the first Refresh; from here on OnEnable refreshes too.
    started_ = true;
    Refresh();
}

void PaceChoiceController::OnEnable() {
    // Enabling before Start has nothing to do, as Start refreshes itself. Later, a panel shown
    // again returns to the stored pace.
    if (started_) Refresh();
}

void PaceChoiceController::OnDestroy() {
    for (auto& h : clicks_)
        h.Disconnect();
}

void PaceChoiceController::Refresh() {
    PlayerSettings& settings = PlayerSettings::Get();
    // A stored pace wins over defaultPace. Without one, only the exact key of Relaxed selects
    // Relaxed; an empty or misspelt setting gives Standard.
    if (settings.HasStoredPace()) chosen_ = settings.pace();
    else chosen_ = defaultPace == NeedPaceKey(NeedPace::Relaxed) ? NeedPace::Relaxed : NeedPace::Standard;
    Redraw();
}

void PaceChoiceController::Choose(NeedPace pace) {
    chosen_ = pace;
    Redraw();
    // Comes after chosen_ is set, because Store writes chosen_ and takes no argument.
    if (storeOnChange) Store();
}

bool PaceChoiceController::Store() {
    // When SetPace reports failure, the buttons still show the new pick and the caller learns of
    // it from the result.
    bool ok = PlayerSettings::Get().SetPace(chosen_);
    if (ok) engine().log().Info(std::string("[PlayerSettings] 需求节奏: ") + NeedPaceName(chosen_));
    return ok;
}

void PaceChoiceController::Redraw() {
    // The unchosen button is reset to white, so a colour authored in the template does not survive
    // the first redraw.
    if (Button* b = ButtonIn(relaxedButton)) b->normalColor = chosen_ == NeedPace::Relaxed ? selectedColor : Color::White();
    if (Button* b = ButtonIn(standardButton)) b->normalColor = chosen_ == NeedPace::Standard ? selectedColor : Color::White();
    if (GameObject* g = descriptionText.get())
        if (auto* t = g->GetComponent<Text>()) t->SetText(NeedPaceDescription(chosen_));
}

}  // namespace pomelu
