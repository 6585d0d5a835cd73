#pragma once
// A drop-down list: shows the chosen option in its caption; a click opens the option list on top of
// the canvas, a click on an option chooses it, a click anywhere else closes the list. With a list
// template (an inactive child holding "Viewport" with a ScrollRect and "Viewport/Content"), the list
// keeps the template's height and its options go into the content, so a long list scrolls.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"
#include "platform/ui/UIPointerHandler.h"

namespace pomelu {

class GameObject;

class Dropdown : public Component, public UIPointerHandler {
public:
    POMELU_COMPONENT(Dropdown)

    Signal<int> onValueChanged;
    bool interactable = true;
    std::vector<std::string> options;
    Ref<GameObject> captionText;  // a Text; none: the first Text among the children
    float itemHeight = 100;       // option rows, reference units
    float itemSpacing = 0;        // gap between rows
    int itemFontSize = 40;
    Color itemColor = Color::Bytes(255, 255, 255);
    Color selectedItemColor = Color::Bytes(230, 236, 255);
    Color itemTextColor = Color::Bytes(60, 60, 60);
    Ref<GameObject> listTemplate;  // none: a plain list as tall as its options

    int value() const { return value_; }
    // Clamped to the options; fires onValueChanged when it changes.
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void SetOptions(std::vector<std::string> opts);
    void Show();  // opens the list
    void Hide();
    bool IsExpanded() const { return container_.get() != nullptr; }
    // The open list's object (option rows are its children, in order), or nullptr.
    GameObject* listObject() const { return list_.get(); }

    void Start() override { RefreshCaption(); }
    void OnDisable() override { Hide(); }
    void OnDestroy() override { Hide(); }
    void OnPointerUp(const PointerEventData&, bool over) override;

    // options, value, interactable, captionText, itemHeight, itemSpacing, itemFontSize, itemColor,
    // selectedItemColor, itemTextColor, template.
    void Fields(FieldVisitor& v) override;

private:
    void RefreshCaption();
    void ReturnTemplate();
    int value_ = 0;
    bool templateInUse_ = false;
    Ref<GameObject> container_;  // full-screen blocker + list, on top of the canvas
    Ref<GameObject> list_;
};

}  // namespace pomelu
