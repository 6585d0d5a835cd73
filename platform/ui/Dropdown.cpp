#include "platform/ui/Dropdown.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/CanvasGroup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIService.h"

namespace pomelu {

void Dropdown::SetValue(int v) {
    int old = value_;
    SetValueWithoutNotify(v);
    if (value_ != old) onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int v) {
    value_ = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    RefreshCaption();
}

void Dropdown::SetOptions(std::vector<std::string> opts) {
    options = std::move(opts);
    SetValueWithoutNotify(value_);
}

void Dropdown::RefreshCaption() {
    Text* caption = nullptr;
    if (auto* obj = captionText.get()) caption = obj->GetComponent<Text>();
    else if (gameObject()) caption = gameObject()->GetComponentInChildren<Text>(true);
    if (caption) caption->text = value_ < static_cast<int>(options.size()) ? options[value_] : std::string();
}

void Dropdown::OnPointerUp(const PointerEventData&, bool over) {
    if (!over || !interactable || !CanvasGroup::EffectiveInteractable(*gameObject())) return;
    if (IsExpanded()) Hide();
    else Show();
}

void Dropdown::Show() {
    if (IsExpanded()) return;
    Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    if (!canvas) return;
    Scene* scene = gameObject()->scene();
    UIService& ui = engine().Service<UIService>();

    // Where this drop-down sits, in the canvas's own units.
    UIFrame root = canvas->RootFrame();
    Rect me = FrameOf(*gameObject()).ScreenRect(ui.screenSize().y);
    Vec2 bottomLeft = root.ScreenToLocal({me.x, me.y + me.h}, ui.screenSize().y);
    Vec2 topRight = root.ScreenToLocal({me.x + me.w, me.y}, ui.screenSize().y);

    GameObject* container = scene->CreateObject(gameObject()->name() + " List", &canvas->transform());
    container->AddComponent<RectTransform>()->Stretch();
    GameObject* blocker = scene->CreateObject("Blocker", &container->transform());
    blocker->AddComponent<RectTransform>()->Stretch();
    blocker->AddComponent<Image>()->color = Color::Clear();
    blocker->AddComponent<Button>()->onClick.AddListener([this] { Hide(); });

    GameObject* list = scene->CreateObject("Options", &container->transform());
    auto* lrt = list->AddComponent<RectTransform>();
    lrt->pivot = {0.5f, 1};
    lrt->anchoredPosition = {(bottomLeft.x + topRight.x) / 2, bottomLeft.y};
    lrt->sizeDelta = {topRight.x - bottomLeft.x, itemHeight * static_cast<float>(options.size())};
    list->AddComponent<Image>()->color = Color::Bytes(255, 255, 255);

    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* item = scene->CreateObject("Item " + std::to_string(i), &list->transform());
        auto* rt = item->AddComponent<RectTransform>();
        rt->anchorMin = {0, 1};
        rt->anchorMax = {1, 1};
        rt->pivot = {0.5f, 1};
        rt->anchoredPosition = {0, -itemHeight * static_cast<float>(i)};
        rt->sizeDelta = {0, itemHeight};
        item->AddComponent<Image>()->color =
            static_cast<int>(i) == value_ ? Color::Bytes(230, 236, 255) : Color::Bytes(255, 255, 255);
        int index = static_cast<int>(i);
        item->AddComponent<Button>()->onClick.AddListener([this, index] {
            SetValue(index);
            Hide();
        });
        GameObject* label = scene->CreateObject("Label", &item->transform());
        label->AddComponent<RectTransform>()->Stretch();
        auto* text = label->AddComponent<Text>();
        text->text = options[i];
        text->fontSize = itemFontSize;
        text->color = Color::Bytes(60, 60, 60);
        text->wrap = false;
    }
    container_ = container;
    list_ = list;
}

void Dropdown::Hide() {
    if (auto* c = container_.get()) Destroy(c);
    container_ = nullptr;
    list_ = nullptr;
}

void Dropdown::Fields(FieldVisitor& v) {
    v("options", options);
    v("value", value_);
    v("interactable", interactable);
    v("captionText", captionText);
    v("itemHeight", itemHeight);
    v("itemFontSize", itemFontSize);
}

}  // namespace pomelu
