/*
 * Builds UI objects in code for the simulated device's screens. ScreenRoot puts a named, dimmed
 * root under the shared overlay canvas, and Box, Fill, Label and MakeButton hang their pieces
 * below it. Positions are offsets from the parent's centre, so moving a card carries its contents
 * along. The overlay lives in the persistent scene and is found again by name, so no pointer to it
 * is kept here.
 */
#include "platform/taptap/SimScreenKit.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/CanvasGroup.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace pomelu::sim_ui {

namespace {
constexpr const char* OVERLAY_NAME = "DeviceOverlay";
constexpr int OVERLAY_SORT_ORDER = 1000;

// Gives the object's RectTransform, adding one only when it has none.
RectTransform* Rect(GameObject* g) {
    auto* r = g->GetComponent<RectTransform>();
    return r ? r : g->AddComponent<RectTransform>();
}
}  // namespace

GameObject* Overlay(Engine& engine) {
    Scene& persistent = engine.scenes().PersistentScene();
    // An overlay already being destroyed is not reused, as new screens would vanish with it.
    if (GameObject* g = persistent.Find(OVERLAY_NAME); g && !g->IsDestroying()) return g;
    GameObject* g = persistent.CreateObject(OVERLAY_NAME);
    auto* canvas = g->AddComponent<Canvas>();
    canvas->sortOrder = OVERLAY_SORT_ORDER;
    return g;
}

GameObject* ScreenRoot(Engine& engine, const std::string& name) {
    GameObject* overlay = Overlay(engine);
    for (auto* child : overlay->transform().children())
        if (child->gameObject()->name() == name && !child->gameObject()->IsDestroying()) {
            // Hidden before it is destroyed, so the old screen does not show beside its
            // replacement while destruction is pending.
            child->gameObject()->SetActive(false);
            Destroy(child->gameObject());
        }
    GameObject* root = Fill(overlay, name, kBackdrop);
    // The screen fades in over a short moment, on real time so a paused game still shows it.
    auto* group = root->AddComponent<CanvasGroup>();
    // Starts invisible; the tween below brings alpha from 0 to 1 in 0.2 seconds.
    group->SetAlpha(0);
    // The tween callbacks hold a Ref and check it, because the screen may be closed before the
    // fade ends. With the group gone, the getter reports the end value 1.
    Ref<CanvasGroup> g(group);
    To([g] { return g.get() ? g.get()->alpha() : 1.0f; }, [g](float a) { if (auto* p = g.get()) p->SetAlpha(a); },
       1.0f, 0.2f)
        .SetEase(Ease::OutQuad)
        .SetUpdate(true)
        .SetLink(root);
    return root;
}

GameObject* Box(GameObject* parent, const std::string& name, Vec2 center, Vec2 size, Color color, float radius) {
    GameObject* g = parent->scene()->CreateObject(name, &parent->transform());
    auto* r = Rect(g);
    r->anchorMin = r->anchorMax = r->pivot = {0.5f, 0.5f};
    r->anchoredPosition = center;
    r->sizeDelta = size;
    auto* img = g->AddComponent<Image>();
    img->color = color;
    img->cornerRadius = radius;
    return g;
}

GameObject* Fill(GameObject* parent, const std::string& name, Color color, float margin, float radius) {
    GameObject* g = parent->scene()->CreateObject(name, &parent->transform());
    auto* r = Rect(g);
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->anchoredPosition = {0, 0};
    // With the anchors on the parent's corners, sizeDelta is added to the parent's size: a margin
    // of 10 gives -20, so a 1080 wide parent yields 1060, 10 free on either side.
    r->sizeDelta = {-2 * margin, -2 * margin};
    auto* img = g->AddComponent<Image>();
    img->color = color;
    img->cornerRadius = radius;
    return g;
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, Vec2 center, Vec2 size, int fontSize,
            Color color, TextAnchor align) {
    GameObject* g = parent->scene()->CreateObject(name, &parent->transform());
    auto* r = Rect(g);
    r->anchorMin = r->anchorMax = r->pivot = {0.5f, 0.5f};
    r->anchoredPosition = center;
    r->sizeDelta = size;
    auto* t = g->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = align;
    return t;
}

Button* MakeButton(GameObject* parent, const std::string& name, const std::string& label, Vec2 center, Vec2 size,
                   Color fill, Color ink, std::function<void()> onClick, int fontSize) {
    // A radius of half the height makes the ends round: a button 130 high gets 65.
    GameObject* g = Box(parent, name, center, size, fill, size.y / 2);
    auto* b = g->AddComponent<Button>();
    b->onClick.Connect(std::move(onClick));
    Label(g, "Label", label, {0, 0}, size, fontSize, ink);
    return b;
}

}  // namespace pomelu::sim_ui
