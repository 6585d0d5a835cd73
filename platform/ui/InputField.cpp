/*
 * Edits a UTF-8 string held in text_, with caret_ and anchor_ counted in characters, and mirrors
 * it into Text elements. While the field is focused, Update applies the frame's key presses in
 * order, then the typed text, and reports one change at most before it ends the edit. Insert is
 * where the limits meet typing and pasting. RefreshDisplay copies the state outward and also runs
 * from LateUpdate, so the blink, the IME composition and the counter's flash keep moving without
 * an edit.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/CanvasGroup.h"
#include "platform/text/Utf.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIService.h"
#include "platform/ui/Utf8.h"

namespace pomelu {

namespace {
// Drops control characters (new lines included: the field is one line) from typed or pasted text.
std::string OneLine(const std::string& s) {
    std::string out;
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
    return out;
}
}  // namespace

// An assigned textComponent decides the result even if it has no Text; the children are searched
// just when none is assigned.
Text* InputField::ValueText() const {
    if (auto* obj = textComponent.get()) return obj->GetComponent<Text>();
    Text* ph = PlaceholderText();
    for (auto* t : gameObject()->GetComponentsInChildren<Text>(true))
        if (t != ph) return t;
    return nullptr;
}

Text* InputField::PlaceholderText() const {
    auto* obj = placeholder.get();
    return obj ? obj->GetComponent<Text>() : nullptr;
}

Text* InputField::CounterLabel() const {
    auto* obj = counter.get();
    return obj ? obj->GetComponent<Text>() : nullptr;
}

// With perUnit 2, a width of 5 gives "2.5" and 6 gives "3". Larger units mark a remainder with a
// plus: width 7 in units of 3 gives "2+".
std::string InputField::InUnits(int width, int perUnit) {
    if (perUnit <= 1) return std::to_string(width);
    const int whole = width / perUnit, rest = width % perUnit;
    if (rest == 0) return std::to_string(whole);
    if (perUnit == 2) return std::to_string(whole) + ".5";
    return std::to_string(whole) + "+";
}

std::string InputField::CounterText() const {
    if (widthLimit <= 0) return {};
    return InUnits(DisplayWidth(text_), widthPerUnit) + "/" + InUnits(widthLimit, widthPerUnit);
}

// Compares after the cleaning and the cut, so a longer string that is cut back to the current
// value fires nothing.
void InputField::SetText(std::string t) {
    std::string old = text_;
    SetTextWithoutNotify(std::move(t));
    if (text_ != old) onValueChanged.Emit(text_);
}

// Control characters go first, so they don't use up characterLimit. widthLimit is not applied
// here: a value set from code may exceed it. Caret and anchor are pulled back to the new length,
// as later slicing relies on them lying inside the text.
void InputField::SetTextWithoutNotify(std::string t) {
    t = OneLine(t);
    if (characterLimit > 0 && utf8::Count(t) > characterLimit) t = utf8::Sub(t, 0, characterLimit);
    text_ = std::move(t);
    int n = utf8::Count(text_);
    caret_ = std::min(caret_, n);
    anchor_ = std::min(anchor_, n);
    RefreshDisplay();
}

void InputField::Focus() {
    auto& ui = engine().Service<UIService>();
    if (ui.focused() != this) ui.SetFocus(this);  // ends the edit of another field
    // Stops a second start of text input if the field is already focused, including when SetFocus
    // itself led back here.
    if (focused_) return;
    focused_ = true;
    // Anchor at the start and caret at the end select the whole value, so the first typed text
    // replaces it.
    anchor_ = 0;
    caret_ = utf8::Count(text_);
    Rect r = FrameOf(*gameObject()).ScreenRect(ui.screenSize().y);
    engine().Service<Input>().StartTextInput(r);
    RefreshDisplay();
}

void InputField::EndEdit() {
    if (!focused_) return;
    // Cleared before the service calls, so a nested EndEdit returns at the check above and
    // onEndEdit fires once per edit.
    focused_ = false;
    anchor_ = caret_;
    auto& ui = engine().Service<UIService>();
    if (ui.focused() == this) ui.SetFocus(nullptr);
    engine().Service<Input>().StopTextInput();
    RefreshDisplay();
    // Emitted last, when the focus, the input mode and the display are already settled for the
    // handlers.
    onEndEdit.Emit(text_);
}

void InputField::OnDisable() { EndEdit(); }

void InputField::OnPointerDown(const PointerEventData& e) {
    if (!interactable || !CanvasGroup::EffectiveInteractable(*gameObject())) return;
    if (!focused_) return Focus();
    // In the focused field a click puts the caret where it lands.
    caret_ = anchor_ = CaretAt(e.position);
    RefreshDisplay();
}

// The shown text may include a composition and be longer than the value, hence the clamp: with
// value "ab" and three composed characters, index 4 becomes 2. Without a Text the caret stays put.
int InputField::CaretAt(Vec2 screen) const {
    Text* t = ValueText();
    return t ? std::clamp(t->EditIndexAt(screen), 0, utf8::Count(text_)) : caret_;
}

// Works for a selection made in either direction: "hello" with anchor 4 and caret 1 gives a = 1, b
// = 4 and leaves "ho" with the caret at 1. The change is not reported here.
void InputField::DeleteSelection() {
    int a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
    text_ = utf8::Sub(text_, 0, a) + utf8::Sub(text_, b, utf8::Count(text_));
    caret_ = anchor_ = a;
}

// Replaces the selection with as much of the input as the limits allow. Input that is empty after
// cleaning leaves the selection alone. Callers report the change, since the selection may be gone
// even when nothing fits.
void InputField::Insert(const std::string& typed) {
    std::string s = OneLine(typed);
    if (s.empty()) return;
    DeleteSelection();
    if (characterLimit > 0) {
        // Counted after the selection is removed, so replaced characters free their room. With a
        // limit of 5 and "abcd" in the field, typing "xyz" adds "x".
        int room = characterLimit - utf8::Count(text_);
        if (room <= 0) return void(refusedAt_ = engine().time().unscaledTime());
        s = utf8::Sub(s, 0, room);
    }
    if (widthLimit > 0) {
        // As many whole glyphs as fit; a value already past the limit takes none.
        const std::string before = utf8::Sub(text_, 0, caret_), after = utf8::Sub(text_, caret_, utf8::Count(text_));
        size_t fit = 0;
        // Tries one more grapheme each round and measures the whole resulting value. With a limit
        // of 10, a value of width 8 and three characters of width 2 typed, the first reaches 10
        // and stays; the second would reach 12, so fit stops after the first. An end that doesn't
        // advance also stops the loop.
        for (size_t next = 0; fit < s.size(); fit = next) {
            next = NextGraphemeEnd(s, fit);
            if (next <= fit || DisplayWidth(before + s.substr(0, next) + after) > widthLimit) break;
        }
        if (fit < s.size()) refusedAt_ = engine().time().unscaledTime();
        s.resize(fit);
        if (s.empty()) return;
    }
    text_ = utf8::Sub(text_, 0, caret_) + s + utf8::Sub(text_, caret_, utf8::Count(text_));
    caret_ += utf8::Count(s);
    anchor_ = caret_;
}

void InputField::Changed() {
    // The display is updated before handlers run, so they find the Text elements matching the
    // value.
    RefreshDisplay();
    onValueChanged.Emit(text_);
}

void InputField::Update(float) {
    if (!focused_) return;
    if (!interactable || !CanvasGroup::EffectiveInteractable(*gameObject())) {
        EndEdit();
        return;
    }
    Input& in = engine().Service<Input>();
    // The value is compared with this copy after all input, so several keys in a frame give one
    // onValueChanged, and edits that cancel out give none.
    std::string before = text_;
    bool end = false;
    for (const KeyPress& k : in.keyPresses()) {
        int n = utf8::Count(text_);
        if (k.name == "Backspace") {
            // Without a selection, one character is selected first and then removed by the same
            // path: caret 3 puts the anchor at 2. Delete does the same forwards.
            if (HasSelection()) DeleteSelection();
            else if (caret_ > 0) anchor_ = caret_ - 1, DeleteSelection();
        } else if (k.name == "Delete") {
            if (HasSelection()) DeleteSelection();
            else if (caret_ < n) anchor_ = caret_ + 1, DeleteSelection();
        } else if (k.name == "Left") {
            // Without Shift, a selection collapses to its edge instead of moving the caret by one:
            // for anchor 1 and caret 4, Left goes to 1 and Right to 4. With Shift the anchor
            // stays, which extends or shrinks the selection.
            caret_ = HasSelection() && !k.shift ? std::min(anchor_, caret_) : std::max(0, caret_ - 1);
            if (!k.shift) anchor_ = caret_;
        } else if (k.name == "Right") {
            caret_ = HasSelection() && !k.shift ? std::max(anchor_, caret_) : std::min(n, caret_ + 1);
            if (!k.shift) anchor_ = caret_;
        } else if (k.name == "Home") {
            caret_ = 0;
            if (!k.shift) anchor_ = caret_;
        } else if (k.name == "End") {
            caret_ = n;
            if (!k.shift) anchor_ = caret_;
        } else if (k.ctrl && (k.name == "A" || k.name == "a")) {
            anchor_ = 0;
            caret_ = n;
        } else if (k.ctrl && (k.name == "V" || k.name == "v") && in.clipboard().HasText()) {
            Insert(in.clipboard().GetText());
        } else if (k.name == "Return" || k.name == "Keypad Enter" || k.name == "Escape" || k.name == "AC Back") {
            // Ending waits until after the loop, so the rest of this frame's input is kept and
            // onValueChanged comes before onEndEdit.
            end = true;
        }
    }
    // While composing, the IME owns the keys; its text arrives committed.
    if (!in.textTyped().empty()) Insert(in.textTyped());
    if (text_ != before) Changed();
    if (end) EndEdit();
}

// The composition stands in for the selection in the result, while text_ stays untouched until the
// text is committed.
std::string InputField::DisplayText() const {
    const std::string& comp = focused_ ? engine().Service<Input>().compositionText() : std::string();
    if (comp.empty()) return text_;
    int a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
    return utf8::Sub(text_, 0, a) + comp + utf8::Sub(text_, b, utf8::Count(text_));
}

void InputField::RefreshDisplay() {
    // Lets the value be set before the component belongs to an object.
    if (!gameObject()) return;
    std::string shown = DisplayText();
    const double now = engine().time().unscaledTime();
    if (Text* t = ValueText()) {
        t->text = shown;
        Text::EditView& view = t->edit;
        view.on = true;
        view.multiLine = multiLine;
        // While composing, the composition replaces the selection and the caret sits after it.
        const std::string& comp = focused_ ? engine().Service<Input>().compositionText() : std::string();
        if (!comp.empty()) {
            // For value "abc", caret 1 and two composed characters, the caret is shown at 3.
            view.caret = view.anchor = std::min(anchor_, caret_) + utf8::Count(comp);
        } else {
            view.caret = focused_ ? caret_ : 0;
            view.anchor = focused_ ? anchor_ : 0;
        }
        // The caret blinks on the unscaled clock, and shows steadily for a moment after each change.
        view.caretShown = focused_ && view.anchor == view.caret && std::fmod(now, 1.0) < 0.6;
    }
    if (Text* ph = PlaceholderText()) ph->gameObject()->SetActive(shown.empty() && !focused_);
    if (Text* c = CounterLabel()) {
        // Taken once, before the first red can be applied, so the label returns to its own colour
        // after the flash.
        if (!counterColor_) counterColor_ = c->color;
        c->text = CounterText();
        // Typing that met the limit turns the counter red for a moment.
        const bool refused = refusedAt_ >= 0 && now - refusedAt_ < 0.8;
        c->color = refused ? Color::Bytes(226, 74, 74) : *counterColor_;
    }
}

void InputField::Fields(FieldVisitor& v) {
    v("text", text_);
    v("characterLimit", characterLimit);
    v("widthLimit", widthLimit);
    v("widthPerUnit", widthPerUnit);
    v("multiLine", multiLine);
    v("interactable", interactable);
    v("textComponent", textComponent);
    v("placeholder", placeholder);
    v("counter", counter);
}

}  // namespace pomelu
