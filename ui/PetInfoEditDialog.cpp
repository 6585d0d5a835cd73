/*
 * Runs the editing of one pet's name and introduction, from filled fields to checked result.
 * OpenDialog remembers the pet, its original texts and the call-back, then Open fades and scales
 * the card in. Confirming cleans and measures the texts and either shows a toast or calls back and
 * closes; cancelling just closes. Opening and closing share one animation sequence, and the object
 * stays active until the closing one completes.
 */
#include "ui/PetInfoEditDialog.h"

#include <algorithm>

#include "pets/PetController2D.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/render/CanvasGroup.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComponentRef.h"
#include "platform/ui/InputField.h"
#include "ui/ToastManager.h"

namespace pomelu {

namespace {
// Works on decoded code points, not bytes. Beyond ASCII it covers the ideographic space (0x3000),
// the line and paragraph separators (0x2028, 0x2029) and the zero-width 0xFEFF.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f' || c == 0x00A0 ||
           c == 0x3000 || c == 0x2028 || c == 0x2029 || (c >= 0x2000 && c <= 0x200A) || c == 0xFEFF;
}
}  // namespace

int PetTextDisplayWidth(std::string_view text) { return DisplayWidth(text); }

std::string TrimWhiteSpace(std::string_view text) {
    // These start crossed, so a text that is empty or all white space never satisfies begin < end
    // and gives an empty result. For " ab " begin becomes 1 and end 3, and the two bytes "ab" are
    // returned.
    size_t begin = text.size(), end = 0;
    for (size_t pos = 0; pos < text.size();) {
        size_t at = pos;
        // DecodeNext moves pos past the character, so `at` is its first byte and pos the byte
        // after it; multi-byte characters are kept whole.
        if (!IsSpace(DecodeNext(text, pos))) {
            begin = std::min(begin, at);
            end = pos;
        }
    }
    return begin < end ? std::string(text.substr(begin, end - begin)) : std::string();
}

void PetInfoEditDialog::Fields(FieldVisitor& v) {
    v("nameInputField", nameInputField);
    v("introInputField", introInputField);
    v("confirmButton", confirmButton);
    v("cancelButton", cancelButton);
    v("dimCloseButton", dimCloseButton);
    v("animationDuration", animationDuration);
    // The enum passes through an int for the visitor and is written back afterwards, so a value
    // the visitor changed reaches animationEase.
    int ease = static_cast<int>(animationEase);
    v("animationEase", ease);
    animationEase = static_cast<Ease>(ease);
    v("maxNameLength", maxNameLength);
    v("maxIntroLength", maxIntroLength);
    v("emptyNameMessage", emptyNameMessage);
    v("nameTooLongMessage", nameTooLongMessage);
    v("introTooLongMessage", introTooLongMessage);
}

void PetInfoEditDialog::Awake() {
    // Open and Close fade the card through this group, so one is added when the template has none.
    if (!gameObject()->GetComponent<CanvasGroup>()) gameObject()->AddComponent<CanvasGroup>();
    if (auto* b = ComponentOf<Button>(confirmButton)) buttonClicks_.push_back(b->onClick.Connect([this] { OnConfirm(); }));
    if (auto* b = ComponentOf<Button>(cancelButton)) buttonClicks_.push_back(b->onClick.Connect([this] { OnCancel(); }));
    if (auto* b = ComponentOf<Button>(dimCloseButton)) buttonClicks_.push_back(b->onClick.Connect([this] { OnCancel(); }));
    // The fields keep the dialog's limits while the player types.
    if (auto* f = ComponentOf<InputField>(nameInputField)) f->widthLimit = maxNameLength;
    // Like the name's limit, this counts display cells, the same measure that OnConfirm checks: 50
    // cells hold 25 Chinese characters.
    if (auto* f = ComponentOf<InputField>(introInputField)) f->widthLimit = maxIntroLength;
    // Editing a field makes the confirm button usable again (it is never disabled by the checks).
    for (const Ref<GameObject>* ref : {&nameInputField, &introInputField})
        if (auto* f = ComponentOf<InputField>(*ref))
            fieldChanges_.push_back(f->onValueChanged.Connect([this](const std::string&) {
                                       if (auto* b = ComponentOf<Button>(confirmButton)) b->SetInteractable(true);
                                   }));
    // Hidden only after the handlers are connected; OpenDialog makes the object active again.
    gameObject()->SetActive(false);
}

void PetInfoEditDialog::OnDestroy() {
    // The animation's completion call-back captures this, so it must not run after the component
    // is gone.
    currentAnimation_.Kill();
    for (auto& h : buttonClicks_)
        h.Disconnect();
    for (auto& h : fieldChanges_)
        h.Disconnect();
}

void PetInfoEditDialog::OpenDialog(PetController2D* pet, ConfirmCallback onConfirm) {
    if (!pet) {
        engine().log().Error("PetInfoEditDialog: 宠物参数为空");
        return;
    }
    currentPet_ = Ref<PetController2D>(pet);
    // Replaces the call-back of an earlier opening.
    onConfirmCallback_ = std::move(onConfirm);
    originalName_ = pet->PetDisplayName();
    originalIntroduction_ = pet->PetIntroduction();
    // Filled without notification, so onValueChanged does not treat the pet's own text as an edit.
    if (auto* f = ComponentOf<InputField>(nameInputField)) f->SetTextWithoutNotify(originalName_);
    if (auto* f = ComponentOf<InputField>(introInputField)) f->SetTextWithoutNotify(originalIntroduction_);
    Open();
    if (auto* b = ComponentOf<Button>(confirmButton)) b->SetInteractable(true);
}

std::string PetInfoEditDialog::NameText() const {
    auto* f = ComponentOf<InputField>(nameInputField);
    // Without an input field the original name is returned, so it counts as unchanged and
    // confirming passes it on as it was.
    return f ? TrimWhiteSpace(SanitizeName(f->text())) : originalName_;
}

std::string PetInfoEditDialog::IntroText() const {
    auto* f = ComponentOf<InputField>(introInputField);
    return f ? TrimWhiteSpace(SanitizeName(f->text())) : originalIntroduction_;
}

bool PetInfoEditDialog::HasUnsavedChanges() const {
    return NameText() != originalName_ || IntroText() != originalIntroduction_;
}

// A dialog that is animating out already counts as closed, though its object is still active.
bool PetInfoEditDialog::IsOpen() const { return gameObject()->activeSelf() && !closing_; }

void PetInfoEditDialog::Toast(const std::string& message) {
    if (auto* toasts = ToastManager::Instance()) toasts->ShowToast(message);
    else engine().log().Warning("未找到ToastManager，消息：" + message);
}

void PetInfoEditDialog::OnConfirm() {
    std::string name = NameText();
    std::string intro = IntroText();
    // Measured on the trimmed text, so spaces at the ends do not use up the limit.
    int nameWidth = PetTextDisplayWidth(name);
    int introWidth = PetTextDisplayWidth(intro);
    if (name.empty()) return Toast(emptyNameMessage);
    // In the labels' unit: a Chinese character is one, a letter half.
    auto units = [](int width) { return InputField::InUnits(width, 2); };
    // Five Chinese characters and a letter take 5 * 2 + 1 = 11 cells, over a limit of 10; the
    // toast halves both and shows 5.5 and 5. A width equal to the limit passes.
    if (nameWidth > maxNameLength) return Toast(Format(nameTooLongMessage, units(nameWidth), units(maxNameLength)));
    if (introWidth > maxIntroLength)
        return Toast(Format(introTooLongMessage, units(introWidth), units(maxIntroLength)));
    // End any edit first, so a field's own end-of-edit cannot run into the closed dialog.
    for (const Ref<GameObject>* ref : {&nameInputField, &introInputField})
        if (auto* f = ComponentOf<InputField>(*ref); f && f->isFocused()) f->EndEdit();
    // Called before closing, while currentPet() still gives the pet being edited.
    if (onConfirmCallback_) onConfirmCallback_(name, intro);
    Close();
}

void PetInfoEditDialog::OnCancel() { Close(); }

void PetInfoEditDialog::Open() {
    GameObject* self = gameObject();
    self->SetActive(true);
    // A close animation still running has to be dropped here, since its completion would hide the
    // dialog that was just reopened.
    currentAnimation_.Kill();
    closing_ = false;
    auto* group = self->GetComponent<CanvasGroup>();
    // Every opening starts from transparent and 0.8 scale, even one that interrupts a close
    // halfway.
    if (group) group->SetAlpha(0);
    self->transform().SetLocalScale({0.8f, 0.8f, 1});
    Ref<CanvasGroup> g(group);
    currentAnimation_ = NewSequence();
    // The lambdas hold a Ref instead of a raw pointer, so a step after the group is gone changes
    // nothing; the getter then reports the end value.
    currentAnimation_.Append(To([g] { return g.get() ? g.get()->alpha() : 1.0f; },
                                [g](float a) {
                                    if (auto* cg = g.get()) cg->SetAlpha(a);
                                },
                                1.0f, animationDuration)
                                 .SetEase(animationEase));
    // Joined, not appended, so scale and fade run side by side for the same time.
    currentAnimation_.Join(TweenScale(self->transform(), Vec3{1, 1, 1}, animationDuration).SetEase(animationEase));
    currentAnimation_.SetLink(self);
}

void PetInfoEditDialog::Close() {
    GameObject* self = gameObject();
    currentAnimation_.Kill();
    closing_ = true;
    Ref<CanvasGroup> g(self->GetComponent<CanvasGroup>());
    // Closing is quicker than opening: 0.3 s in gives 0.21 s out.
    float duration = animationDuration * 0.7f;
    currentAnimation_ = NewSequence();
    currentAnimation_.Append(To([g] { return g.get() ? g.get()->alpha() : 0.0f; },
                                [g](float a) {
                                    if (auto* cg = g.get()) cg->SetAlpha(a);
                                },
                                0.0f, duration)
                                 .SetEase(Ease::InBack));
    // No starting value is set, so closing during the opening animation continues from the size
    // and opacity reached so far.
    currentAnimation_.Join(TweenScale(self->transform(), Vec3{0.8f, 0.8f, 1}, duration).SetEase(Ease::InBack));
    currentAnimation_.SetLink(self);
    Ref<GameObject> me(self);
    // Deactivation waits for the end so that the animation can be seen. Afterwards the inactive
    // object is what makes IsOpen false, and closing_ can be cleared.
    currentAnimation_.OnComplete([this, me] {
        closing_ = false;
        if (GameObject* g2 = me.get()) g2->SetActive(false);
    });
}

}  // namespace pomelu
