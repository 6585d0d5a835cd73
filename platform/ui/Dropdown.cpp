/*
 * Holds a chosen index into options and builds the open list from scratch each time it is shown.
 * Show puts a container under the canvas, holding a full-size blocker and then the list, which is
 * either the borrowed template or a plain panel. Choosing a row or clicking the blocker leads to
 * Hide, which gives the template back before destroying the container. The container reference
 * doubles as the open state.
 */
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
    if (value_ != old) onValueChanged.Emit(value_);
}

void Dropdown::SetValueWithoutNotify(int v) {
    // An empty list is handled apart because std::clamp needs its upper bound not below the lower,
    // and here it would be -1.
    value_ = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    RefreshCaption();
}

void Dropdown::SetOptions(std::vector<std::string> opts) {
    options = std::move(opts);
    // Keeps the old index where it still fits and emits no signal even if it moves: index 4 with
    // three new options becomes 2.
    SetValueWithoutNotify(value_);
}

void Dropdown::RefreshCaption() {
    Text* caption = nullptr;
    if (auto* obj = captionText.get()) caption = obj->GetComponent<Text>();
    else if (gameObject()) caption = gameObject()->GetComponentInChildren<Text>(true);
    // options is public and can shrink without SetOptions, so the index is checked again here.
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
    // Screen y runs down, so the lower edge is me.y + me.h; the conversion gives canvas units with
    // y up.
    Vec2 bottomLeft = root.ScreenToLocal({me.x, me.y + me.h}, ui.screenSize().y);
    Vec2 topRight = root.ScreenToLocal({me.x + me.w, me.y}, ui.screenSize().y);

    GameObject* container = scene->CreateObject(gameObject()->name() + " List", &canvas->transform());
    container->AddComponent<RectTransform>()->Stretch();
    // Created before the list, so it comes first among the container's children and the list
    // follows it.
    GameObject* blocker = scene->CreateObject("Blocker", &container->transform());
    blocker->AddComponent<RectTransform>()->Stretch();
    blocker->AddComponent<Image>()->color = Color::Clear();
    blocker->AddComponent<Button>()->onClick.Connect([this] { Hide(); });

    const float rowStep = itemHeight + itemSpacing;
    GameObject* list = nullptr;
    Transform* rows = nullptr;
    if (GameObject* tmpl = listTemplate.get()) {
        // The authored list: it keeps its height; the options go into its content.
        list = tmpl;
        list->transform().SetParent(&container->transform());
        auto* lrt = list->GetComponent<RectTransform>();
        if (!lrt) lrt = list->AddComponent<RectTransform>();
        // Both anchors sit at the centre, which is (0, 0) in the units of bottomLeft and topRight,
        // so those values can be used directly as position and width.
        lrt->anchorMin = lrt->anchorMax = {0.5f, 0.5f};
        lrt->pivot = {0.5f, 1};
        // With the pivot at the top middle, the list hangs from the lower edge of the drop-down:
        // edges at -200 and 200 give x = 0.
        lrt->anchoredPosition = {(bottomLeft.x + topRight.x) / 2, bottomLeft.y};
        lrt->sizeDelta.x = topRight.x - bottomLeft.x;
        Transform* content = list->transform().Find("Viewport/Content");
        rows = content ? content : &list->transform();
        // Tells ReturnTemplate that the template now sits inside the container and has to be moved
        // out.
        templateInUse_ = true;
        list->SetActive(true);
    } else {
        list = scene->CreateObject("Options", &container->transform());
        auto* lrt = list->AddComponent<RectTransform>();
        lrt->pivot = {0.5f, 1};
        lrt->anchoredPosition = {(bottomLeft.x + topRight.x) / 2, bottomLeft.y};
        lrt->sizeDelta = {topRight.x - bottomLeft.x, itemHeight * static_cast<float>(options.size())};
        list->AddComponent<Image>()->color = Color::Bytes(255, 255, 255);
        rows = &list->transform();
    }

    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* item = scene->CreateObject("Item " + std::to_string(i), rows);
        auto* rt = item->AddComponent<RectTransform>();
        rt->anchorMin = {0, 1};
        rt->anchorMax = {1, 1};
        rt->pivot = {0.5f, 1};
        // Rows hang from the top of their parent: with height 100 and spacing 10, row 2 sits at y
        // = -220.
        rt->anchoredPosition = {0, -rowStep * static_cast<float>(i)};
        rt->sizeDelta = {0, itemHeight};
        item->AddComponent<Image>()->color = static_cast<int>(i) == value_ ? selectedItemColor : itemColor;
        int index = static_cast<int>(i);
        // onValueChanged fires inside SetValue, so its listeners run while the list is still open.
        item->AddComponent<Button>()->onClick.Connect([this, index] {
            SetValue(index);
            Hide();
        });
        GameObject* label = scene->CreateObject("Label", &item->transform());
        label->AddComponent<RectTransform>()->Stretch();
        auto* text = label->AddComponent<Text>();
        text->text = options[i];
        text->fontSize = itemFontSize;
        text->color = itemTextColor;
        text->wrap = false;
    }
    container_ = container;
    list_ = list;
}

// The template goes back under the drop-down, hidden and without the option rows.
void Dropdown::ReturnTemplate() {
    if (!templateInUse_) return;
    // Cleared first, so later calls return at once; Hide can run from both OnDisable and
    // OnDestroy.
    templateInUse_ = false;
    GameObject* tmpl = listTemplate.get();
    // When the drop-down itself is being destroyed, the template stays in the container and goes
    // with it.
    if (!tmpl || !gameObject() || gameObject()->IsDestroying()) return;
    Transform* content = tmpl->transform().Find("Viewport/Content");
    Transform* rows = content ? content : &tmpl->transform();
    auto children = rows->children();
    // Rows are recognised by the name prefix Show gives them, so an authored child whose name
    // starts with "Item " would be destroyed too.
    for (auto* child : children)
        if (child->gameObject()->name().rfind("Item ", 0) == 0) Destroy(child->gameObject());
    // Clears the scroll offset, so the next opening starts at the first option.
    if (content)
        if (auto* rt = content->gameObject()->GetComponent<RectTransform>()) rt->anchoredPosition.y = 0;
    tmpl->SetActive(false);
    tmpl->transform().SetParent(&transform());
}

void Dropdown::Hide() {
    // Must come before the Destroy below, or the template would be destroyed with the container.
    ReturnTemplate();
    if (auto* c = container_.get()) Destroy(c);
    // Cleared here so that IsExpanded turns false at once, without depending on when Destroy takes
    // effect.
    container_ = nullptr;
    list_ = nullptr;
}

void Dropdown::Fields(FieldVisitor& v) {
    v("options", options);
    // The visitor gets value_ itself, bypassing the clamp and the signal; Start refreshes the
    // caption afterwards.
    v("value", value_);
    v("interactable", interactable);
    v("captionText", captionText);
    v("itemHeight", itemHeight);
    v("itemSpacing", itemSpacing);
    v("itemFontSize", itemFontSize);
    v("itemColor", itemColor);
    v("selectedItemColor", selectedItemColor);
    v("itemTextColor", itemTextColor);
    v("template", listTemplate);
}

}  // namespace pomelu
