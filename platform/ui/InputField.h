#pragma once
// A one-line text editor: a click focuses it and selects all; typed text replaces the selection;
// the IME composition shows at the caret until committed; Backspace/Delete/Left/Right/Home/End and
// Ctrl+A edit; Return (or a click elsewhere) ends the edit. characterLimit counts characters, not bytes.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/UIEvent.h"
#include "platform/ui/UIPointerHandler.h"

namespace pomelu {

class GameObject;
class Text;

class InputField : public Component, public UIPointerHandler {
public:
    POMELU_COMPONENT(InputField)

    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;
    bool interactable = true;
    int characterLimit = 0;          // 0: no limit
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

    void Update(float) override;
    void LateUpdate(float) override { RefreshDisplay(); }
    void OnDisable() override;
    void OnPointerDown(const PointerEventData&) override;

    // text, characterLimit, interactable, textComponent, placeholder.
    void Fields(FieldVisitor& v) override;

private:
    void Insert(const std::string& utf8);
    void DeleteSelection();
    void Changed();
    void RefreshDisplay();
    Text* ValueText() const;
    Text* PlaceholderText() const;

    std::string text_;
    int caret_ = 0, anchor_ = 0;
    bool focused_ = false;
};

}  // namespace pomelu
