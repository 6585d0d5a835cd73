#include "platform/ui/UIService.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/CanvasGroup.h"
#include "platform/render/RenderService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIDraw.h"
#include "platform/ui/UIPointerHandler.h"

namespace pomelu {

namespace {
bool HasCanvasAbove(const GameObject& obj) {
    for (const Transform* t = obj.transform().parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return true;
    return false;
}

std::optional<Rect> Intersect(const std::optional<Rect>& a, Rect b) {
    if (!a) return b;
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The nearest enabled pointer handler on the object or above it (scroll containers only, if asked).
Component* FindHandler(GameObject* obj, bool scrollOnly) {
    for (GameObject* g = obj; g; g = g->transform().parent() ? g->transform().parent()->gameObject() : nullptr)
        for (auto& c : g->components()) {
            if (c->IsDestroying() || !c->isActiveAndEnabled()) continue;
            auto* h = dynamic_cast<UIPointerHandler*>(c.get());
            if (h && (!scrollOnly || h->IsScrollContainer())) return c.get();
        }
    return nullptr;
}

bool IsSelfOrAncestor(const GameObject* maybeAncestor, const GameObject* obj) {
    for (const GameObject* g = obj; g; g = g->transform().parent() ? g->transform().parent()->gameObject() : nullptr)
        if (g == maybeAncestor) return true;
    return false;
}
}  // namespace

UIService::UIService(Engine& engine) : engine_(engine) {
    engine_.Service<Input>();  // its frame-start hook runs before ours
    hookId_ = engine_.AddFrameHook(FramePhase::BeginFrame, [this](float) {
        AttachToRenderer();  // a render service made after the UI one still shows it
        // Pointers are routed over last frame's layout unless the scenes or the screen changed since.
        if (LayoutDirty()) RefreshLayout();
        ProcessPointer();
    });
    // Once a frame, after every update, tween and animator: the frame's drawing uses this pass.
    layoutHookId_ = engine_.AddFrameHook(FramePhase::Render, [this](float) { RefreshLayoutForFrame(); });
    AttachToRenderer();
}

UIService::~UIService() {
    // Other services may already be gone here; only the engine's own hook list is touched.
    engine_.RemoveFrameHook(hookId_);
    engine_.RemoveFrameHook(layoutHookId_);
}

bool UIService::AttachToRenderer() {
    if (overlayId_) return true;
    auto* render = engine_.FindService<RenderService>();
    if (!render) return false;
    Engine* engine = &engine_;
    overlayId_ = render->AddOverlay([engine](DrawList& list) {
        if (engine->FindService<UIService>()) DrawUI(*engine, list);
    });
    return true;
}

std::vector<Canvas*> UIService::Canvases() const {
    std::vector<Canvas*> out;
    CanvasesInto(out);
    return out;
}

void UIService::CanvasesInto(std::vector<Canvas*>& out) const {
    if (topCanvasesVersion_ != scene_version::Get()) {
        topCanvases_.clear();
        for (auto* c : engine_.scenes().ObjectsOfType<Canvas>())
            if (c->enabled() && !HasCanvasAbove(*c->gameObject())) topCanvases_.push_back(c);
        topCanvasesVersion_ = scene_version::Get();
    }
    // Sort orders are plain fields, so the order is worked out on every call.
    out = topCanvases_;
    auto lower = [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; };
    if (!std::is_sorted(out.begin(), out.end(), lower)) std::stable_sort(out.begin(), out.end(), lower);
}

void UIService::Traverse(
    const std::function<void(GameObject&, const UIFrame&, const std::optional<Rect>& clip)>& fn) const {
    std::function<void(GameObject&, const UIFrame&, const std::optional<Rect>&)> visit =
        [&](GameObject& obj, const UIFrame& frame, const std::optional<Rect>& clip) {
            fn(obj, frame, clip);
            std::optional<Rect> childClip = clip;
            if (auto* scroll = obj.GetComponent<ScrollRect>(); scroll && scroll->enabled() && scroll->clip)
                childClip = Intersect(clip, frame.ScreenRect(screen_.y));
            else if (obj.GetComponent<InputField>())  // a long value scrolls inside its field
                childClip = Intersect(clip, frame.ScreenRect(screen_.y));
            auto children = obj.transform().children();  // a callback may add objects
            for (auto* child : children) {
                GameObject* g = child->gameObject();
                if (g->IsDestroying() || !g->activeSelf()) continue;
                auto* rt = g->GetComponent<RectTransform>();
                visit(*g, rt ? rt->Layout(frame) : frame, childClip);
            }
        };
    for (auto* canvas : Canvases()) visit(*canvas->gameObject(), canvas->RootFrame(), std::nullopt);
}

std::vector<UIService::LayoutStep>& UIService::LayoutPlan(Canvas& canvas) {
    if (layoutPlansVersion_ != scene_version::Get()) {
        layoutPlans_.clear();
        layoutPlansVersion_ = scene_version::Get();
    }
    auto [it, added] = layoutPlans_.try_emplace(&canvas);
    if (!added) return it->second;
    std::vector<LayoutStep>& plan = it->second;
    std::function<void(GameObject&)> visit = [&](GameObject& obj) {
        for (auto* child : obj.transform().children()) {
            GameObject* g = child->gameObject();
            if (!g->IsDestroying() && g->activeSelf()) visit(*g);
        }
        auto* group = obj.GetComponent<VerticalLayoutGroup>();
        auto* fitter = obj.GetComponent<ContentSizeFitter>();
        if (!group && !fitter) return;
        LayoutStep step{group, fitter, nullptr, {}, {}, false};
        for (const Transform* t = obj.transform().parent(); t; t = t->parent()) {
            const GameObject& g = *t->gameObject();
            if ((step.root = g.GetComponent<Canvas>())) break;
            step.path.push_back(g.GetComponent<RectTransform>());
        }
        std::reverse(step.path.begin(), step.path.end());
        plan.push_back(std::move(step));
    };
    visit(*canvas.gameObject());
    return plan;
}

bool UIService::LayoutDirty() const {
    return !lastPass_.done || lastPass_.moved || lastPass_.version != scene_version::Get() || lastPass_.screen != screen_;
}

void UIService::RefreshLayoutForFrame() {
    const int64_t frame = engine_.time().frameCount();
    if (lastPass_.frame == frame && lastPass_.forFrame && !LayoutDirty()) return;
    // Every step of such a pass would find its inputs as it left them, and skip.
    if (lastPass_.watching && !LayoutDirty() && passWatch_.Unchanged()) {
        lastPass_.frame = frame;
        lastPass_.forFrame = true;
        return;
    }
    RefreshLayout();
    lastPass_.frame = frame;
    lastPass_.forFrame = true;
}

void UIService::RefreshLayout() {
    lastPass_ = {};
    ++layoutCounts_.passes;
    bool settled = false;
    // Children before parents, so a group sees its children's sizes; twice, since widths flow down
    // (a first round that moved nothing is already where the second would end).
    for (int i = 0; i < 2; ++i) {
        const std::uint64_t version = scene_version::Get();
        bool moved = false;
        CanvasesInto(layoutCanvases_);
        for (auto* canvas : layoutCanvases_) {
            std::vector<LayoutStep>& plan = LayoutPlan(*canvas);
            for (size_t s = 0; s < plan.size() && version == scene_version::Get(); ++s) moved |= RunLayoutStep(plan[s]);
        }
        lastPass_.moved = moved;
        settled = !moved && version == scene_version::Get();
        if (settled) break;
    }
    lastPass_.done = true;
    lastPass_.version = scene_version::Get();
    lastPass_.screen = screen_;
    if (settled) WatchSettledPass();
}

void UIService::WatchSettledPass() {
    // After a round that moved nothing every running step is settled on the inputs it kept; the
    // rectangles and canvas above a step make its parent frame (the screen size is compared apart).
    passWatch_.Clear();
    for (auto* canvas : layoutCanvases_)
        for (const LayoutStep& step : LayoutPlan(*canvas)) {
            const bool runs = (step.group && step.group->enabled()) || (step.fitter && step.fitter->enabled());
            if (!runs) continue;  // enabling one changes the scenes
            if (!step.settled) return;
            if (step.root) passWatch_.AddCanvas(*step.root);
            for (const RectTransform* rt : step.path)
                if (rt) passWatch_.AddRect(*rt);
            step.inputs.AddTo(passWatch_);
        }
    passWatch_.Keep();
    lastPass_.watching = true;
}

bool UIService::RunLayoutStep(LayoutStep& step) {
    VerticalLayoutGroup* group = step.group && step.group->enabled() ? step.group : nullptr;
    ContentSizeFitter* fitter = step.fitter && step.fitter->enabled() ? step.fitter : nullptr;
    if (!group && !fitter) return false;
    // One walk up to the canvas for both: placing the children leaves the object's frame.
    GameObject& obj = *(group ? group->gameObject() : fitter->gameObject());
    const Transform* parent = obj.transform().parent();
    UIFrame parentFrame;
    if (parent && step.root) {
        parentFrame = step.root->RootFrame();
        for (const RectTransform* rt : step.path)
            if (rt) parentFrame = rt->Layout(parentFrame);
    } else if (parent) {
        parentFrame = FrameOf(*parent->gameObject());
    }
    if (step.settled && step.inputs.Unchanged(parentFrame)) return false;
    step.inputs.Watch(parentFrame, group, fitter);
    ++layoutCounts_.steps;
    const UIFrame frame = parent ? FrameOfChild(obj, parentFrame) : FrameOf(obj);
    if (group) group->ArrangeIn(frame);
    if (fitter) fitter->FitIn(frame, parent ? parentFrame.rect : Rect{});
    // The watched values include everything the run writes (the parent's frame is not among that): when
    // they are as they were before it, it moved nothing, and neither would a run on the same values.
    step.settled = step.inputs.Unchanged(parentFrame);
    return !step.settled;
}

GameObject* UIService::Raycast(Vec2 screen) const {
    GameObject* top = nullptr;
    Traverse([&](GameObject& obj, const UIFrame& frame, const std::optional<Rect>& clip) {
        if (clip && !clip->Contains(screen)) return;
        bool target = false;
        for (auto* g : obj.GetComponents<Graphic>())
            if (g->enabled() && g->raycastTarget) target = true;
        if (!target || !frame.ScreenRect(screen_.y).Contains(screen)) return;
        if (!CanvasGroup::EffectiveBlocksRaycasts(obj)) return;
        top = &obj;  // later in draw order is on top
    });
    return top;
}

bool UIService::IsPointerOverUI() const {
    Input& in = engine_.Service<Input>();
    return Raycast(in.pointerPosition()) != nullptr;
}

GameObject* UIService::FindByPath(std::string_view path) const {
    if (path.empty()) return nullptr;
    auto canvases = engine_.scenes().FindObjectsOfType<Canvas>(true);
    for (auto* c : canvases)
        if (Transform* t = c->transform().Find(path)) return t->gameObject();
    for (auto* c : canvases) {
        const std::string& name = c->gameObject()->name();
        if (path.size() > name.size() && path.substr(0, name.size()) == name && path[name.size()] == '/')
            if (Transform* t = c->transform().Find(path.substr(name.size() + 1))) return t->gameObject();
    }
    return nullptr;
}

std::optional<Vec2> UIService::ScreenPointOf(std::string_view path) const {
    GameObject* obj = FindByPath(path);
    if (!obj || obj->IsDestroying() || !obj->activeInHierarchy()) return std::nullopt;
    return FrameOf(*obj).ScreenRect(screen_.y).Center();
}

void UIService::SetFocus(InputField* field) {
    InputField* old = focused_.get();
    focused_ = field;
    if (old && old != field) old->EndEdit();
}

void UIService::ProcessPointer() {
    Input& in = engine_.Service<Input>();
    Vec2 pos = in.pointerPosition();

    if (in.GetPointerDown()) {
        GameObject* hit = Raycast(pos);
        Component* handler = hit ? FindHandler(hit, false) : nullptr;
        if (auto* field = focused_.get(); field && static_cast<Component*>(field) != handler) field->EndEdit();
        pressed_ = handler;
        pressActive_ = handler != nullptr;
        pressPosition_ = lastPosition_ = pos;
        if (handler) dynamic_cast<UIPointerHandler*>(handler)->OnPointerDown({pos, {}, pos});
    } else if (pressActive_ && in.GetPointerHeld() && pos != lastPosition_) {
        Component* c = pressed_.get();
        auto* h = c ? dynamic_cast<UIPointerHandler*>(c) : nullptr;
        if (h && !h->IsScrollContainer() && Vec2::Distance(pos, pressPosition_) > dragThreshold) {
            // Moved too far for a click: a scroll view around the control takes the press over.
            GameObject* parent = c->transform().parent() ? c->transform().parent()->gameObject() : nullptr;
            if (Component* scroll = parent ? FindHandler(parent, true) : nullptr) {
                h->OnPointerCancel();
                pressed_ = scroll;
                auto* sh = dynamic_cast<UIPointerHandler*>(scroll);
                sh->OnPointerDown({pressPosition_, {}, pressPosition_});
                sh->OnDrag({pos, pos - pressPosition_, pressPosition_});
                lastPosition_ = pos;
                h = nullptr;
            }
        }
        if (h) h->OnDrag({pos, pos - lastPosition_, pressPosition_});
        lastPosition_ = pos;
    }

    // A long press is the player's "back", not a press of what the finger is on.
    if (pressActive_ && in.GetLongPress()) {
        if (Component* c = pressed_.get()) dynamic_cast<UIPointerHandler*>(c)->OnPointerCancel();
        pressed_ = nullptr;
        pressActive_ = false;
    }

    if (pressActive_ && in.GetPointerUp()) {
        if (Component* c = pressed_.get()) {
            GameObject* hit = Raycast(pos);
            bool over = hit && IsSelfOrAncestor(c->gameObject(), hit);
            dynamic_cast<UIPointerHandler*>(c)->OnPointerUp({pos, pos - lastPosition_, pressPosition_}, over);
        }
        pressed_ = nullptr;
        pressActive_ = false;
    }

    if (float wheel = in.wheelDelta(); wheel != 0)
        if (GameObject* hit = Raycast(pos))
            if (Component* scroll = FindHandler(hit, true)) dynamic_cast<UIPointerHandler*>(scroll)->OnScroll(wheel);
}

}  // namespace pomelu
