#pragma once
// A one-line text editor: a click focuses it and selects all (the selection is highlighted), a click
// in the focused field puts the caret there; typed text replaces the selection; the IME composition
// shows at the caret until committed; Backspace/Delete/Left/Right/Home/End and Ctrl+A edit; Return, Esc
// or the phone's back (or a click elsewhere) ends the edit, keeping the value. characterLimit counts
// characters, not bytes; widthLimit counts glyph cells as names are counted (DisplayWidth: a Chinese
// character 2, a letter 1) and is kept while typing, whole glyphs only, with a counter in the label's
// units. The value is drawn on one line, scrolled to keep the caret in view and clipped to the field.
#include <optional>
#include <string>

#include "platform/core/Math.h"

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"
#include "platform/ui/UIPointerHandler.h"

namespace pomelu {

class GameObject;
class Text;

class InputField : public Component, public UIPointerHandler {
public:
    POMELU_COMPONENT(InputField)

    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;
    bool interactable = true;
    int characterLimit = 0;          // 0: no limit
    int widthLimit = 0;              // largest DisplayWidth of the value while typing; 0: no limit
    int widthPerUnit = 1;            // the counter's unit in width (2: "最多5个汉字" for a limit of 10)
    Ref<GameObject> counter;         // a Text showing "used/limit" in the counter's unit; none: no counter
    bool multiLine = false;          // the value wraps in its text element (still typed as one line)
    Ref<GameObject> textComponent;   // a Text showing the value; none: the first Text child not the placeholder
    Ref<GameObject> placeholder;     // a Text shown while empty

    const std::string& text() const { return text_; }
    // Sets the value (cut to the limit); fires onValueChanged when it changes.
    void SetText(std::string t);
    void SetTextWithoutNotify(std::string t);

    bool isFocused() const { return focused_; }
    void Focus();                    // selects all
    void EndEdit();                  // unfocuses and fires onEndEdit
    // Caret and selection in characters (selection is [selStart, caret) or reversed).
    int caret() const { return caret_; }
    int selectionAnchor() const { return anchor_; }
    bool HasSelection() const { return anchor_ != caret_; }
    // What the text element shows: the value with the composition inserted at the caret.
    std::string DisplayText() const;
    // The counter's text: "3/5", "2.5/5" (a letter is half a Chinese character).
    std::string CounterText() const;
    // The value's width in the counter's unit, as the counter shows it ("6", "5.5").
    static std::string InUnits(int width, int perUnit);

    void Update(float) override;
    void LateUpdate(float) override { RefreshDisplay(); }
    void OnDisable() override;
    void OnPointerDown(const PointerEventData&) override;

    // text, characterLimit, widthLimit, widthPerUnit, multiLine, interactable, textComponent, placeholder,
    // counter.
    void Fields(FieldVisitor& v) override;

private:
    void Insert(const std::string& utf8);
    void DeleteSelection();
    void Changed();
    void RefreshDisplay();
    Text* ValueText() const;
    Text* PlaceholderText() const;
    Text* CounterLabel() const;
    int CaretAt(Vec2 screen) const;  // the character boundary nearest a window pixel

    std::string text_;
    int caret_ = 0, anchor_ = 0;
    bool focused_ = false;
    double refusedAt_ = -1;         // when typing last met the limit (the counter flashes)
    std::optional<Color> counterColor_;
};

}  // namespace pomelu
