#pragma once
// The modal dialog that renames a pet and edits its introduction. It checks the input on confirm
// (an empty name, a name or introduction wider than its limit), reports a problem as a toast and stays
// open, or hands the trimmed texts to its call-back and closes. It writes nothing itself.
// Both texts lose invisible controls (C0/C1, DEL, bidi overrides and isolates) before they are checked.
// Width: the cells each glyph takes (a grapheme cluster): wide characters and emoji sequences 2, others 1.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"

namespace pomelu {

class PetController2D;

// Display width of a name or introduction (see above); 0 for an empty text.
int PetTextDisplayWidth(std::string_view text);
// The text without white space (ASCII, no-break and ideographic spaces) at both ends.
std::string TrimWhiteSpace(std::string_view text);

class PetInfoEditDialog : public Component {
public:
    POMELU_COMPONENT(PetInfoEditDialog)
    using ConfirmCallback = std::function<void(const std::string& name, const std::string& introduction)>;

    // Settings.
    Ref<GameObject> nameInputField, introInputField, confirmButton, cancelButton;
    Ref<GameObject> dimCloseButton;  // optional Button around the card: a tap outside cancels
    float animationDuration = 0.3f;
    Ease animationEase = Ease::OutBack;
    int maxNameLength = 10;
    int maxIntroLength = 50;
    std::string emptyNameMessage = "宠物名字不能为空";
    // {0} and {1}: the text's length and the limit in Chinese characters, as the labels count (a letter
    // is half of one: "5.5").
    std::string nameTooLongMessage = "宠物名字过长：{0}个汉字，最多{1}个（字母算半个）";
    std::string introTooLongMessage = "宠物简介过长：{0}个汉字，最多{1}个（字母算半个）";

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // Fills the fields from the pet and opens; without a pet logs an error and does nothing.
    void OpenDialog(PetController2D* pet, ConfirmCallback onConfirm);
    bool HasUnsavedChanges() const;
    void OnConfirm();
    void OnCancel();
    bool IsOpen() const;
    PetController2D* currentPet() const { return currentPet_.get(); }

private:
    void Open();
    void Close();
    std::string NameText() const;
    std::string IntroText() const;
    void Toast(const std::string& message);

    Ref<PetController2D> currentPet_;
    ConfirmCallback onConfirmCallback_;
    std::string originalName_, originalIntroduction_;
    Sequence currentAnimation_;
    bool closing_ = false;
    std::vector<ScopedConnection> buttonClicks_, fieldChanges_;
};

}  // namespace pomelu
