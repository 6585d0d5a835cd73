#pragma once
// The choice of the needs' pace: two buttons (休闲 / 标准), each with its line saying what it means,
// and a line under them repeating the chosen one. Used on the first-pet panel (stored when the pet is
// confirmed, or at once when `storeOnChange`) and in the settings panel (stored at each change).
#include <string>

#include "persistence/PlayerSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"
#include "platform/core/Math.h"

namespace pomelu {

class PaceChoiceController : public Component {
public:
    POMELU_COMPONENT(PaceChoiceController)

    // Settings.
    Ref<GameObject> relaxedButton, standardButton;  // Buttons
    Ref<GameObject> descriptionText;                 // optional Text: the chosen pace's meaning
    Ref<GameObject> storeWithButton;                 // optional Button whose click stores the choice
    std::string defaultPace = "standard";            // shown when settings.json holds no choice
    bool storeOnChange = false;
    Color selectedColor = Color::Bytes(255, 214, 186);

    NeedPace Chosen() const { return chosen_; }
    // Shows `pace` as chosen (stored at once when `storeOnChange`).
    void Choose(NeedPace pace);
    // Stores the shown choice in settings.json.
    bool Store();
    // Shows the stored choice again (or the default when there is none).
    void Refresh();

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Redraw();

    NeedPace chosen_ = NeedPace::Standard;
    bool started_ = false;
    ScopedConnection clicks_[3];
};

}  // namespace pomelu
