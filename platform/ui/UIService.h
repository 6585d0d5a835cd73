#pragma once
// The UI toolkit's engine service: screen size, canvases in draw order, layout pass, raycasts, pointer
// routing to controls, keyboard focus, lookup by path, and drawing through the render overlay.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace pomelu {

class Engine;
class Canvas;
class GameObject;
class InputField;

class UIService {
public:
    explicit UIService(Engine& engine);
    ~UIService();
    UIService(const UIService&) = delete;
    UIService& operator=(const UIService&) = delete;

    // The window size in pixels, as pointer positions are given.
    void SetScreenSize(int w, int h) { screen_ = {static_cast<float>(w), static_cast<float>(h)}; }
    Vec2 screenSize() const { return screen_; }

    // Active canvases, lowest sortOrder first (then scene order): the order they are drawn in.
    std::vector<Canvas*> Canvases() const;
    // Every active object of every canvas in draw order, with its frame and the screen clip (if any).
    void Traverse(const std::function<void(GameObject&, const UIFrame&, const std::optional<Rect>& clip)>& fn) const;

    // Runs the layout groups and size fitters (on demand after changes).
    void RefreshLayout();
    // The frame's pass: none when nothing the last settled pass worked from has changed since (the
    // scenes, the screen, and the rectangles, texts, groups and fitters it read); otherwise once per
    // frame (drawing asks again and finds it done), and again only when the scenes or the screen changed since.
    void RefreshLayoutForFrame();
    // Counts of layout passes and of steps that ran a group or fitter, for tests and profiling.
    struct LayoutCounts {
        std::uint64_t passes = 0, steps = 0;
    };
    const LayoutCounts& layoutCounts() const { return layoutCounts_; }
    // Whether the scenes or the screen changed since the last pass, or it had not settled.
    bool LayoutDirty() const;
    // The topmost raycast target under a window pixel whose groups let raycasts through, or nullptr.
    GameObject* Raycast(Vec2 screen) const;
    // Whether the first touch (or the mouse, without touches) is over a raycast target.
    bool IsPointerOverUI() const;

    // An object by path below any canvas ("BottomPanel/HouseButton"); a leading canvas name also works.
    GameObject* FindByPath(std::string_view path) const;
    // The screen centre of an active element found by path (for scripted taps).
    std::optional<Vec2> ScreenPointOf(std::string_view path) const;

    // Keyboard focus: one input field at a time.
    InputField* focused() const { return focused_.get(); }
    void SetFocus(InputField* field);

    // Pointer routing for this frame (runs in the frame-start hook, after input).
    void ProcessPointer();
    // Registers drawing with the render service when there is one; true when registered.
    bool AttachToRenderer();

    // Pixels the pointer may move before a press inside a scroll view becomes a scroll.
    float dragThreshold = 12;

private:
    // What the layout pass does for one object: its first layout group and size fitter (either may be
    // null; whether they are enabled is asked when they run).
    struct LayoutStep {
        VerticalLayoutGroup* group;
        ContentSizeFitter* fitter;
        // What FrameOf goes through for the object's parent, nearest canvas first: that canvas, then
        // each object's RectTransform (null: it fills its parent) down to the parent.
        const Canvas* root = nullptr;
        std::vector<const RectTransform*> path;
        // What the step's last run worked from, and whether that run moved nothing: a settled step that
        // finds the same values again is skipped, as running it would move nothing.
        LayoutInputs inputs;
        bool settled = false;
    };
    // The layout pass's steps under each top canvas, children before parents, kept until the scenes
    // change: most objects have neither, and walking every object several times a frame to find that
    // out was most of the pass.
    std::vector<LayoutStep>& LayoutPlan(Canvas& canvas);
    // Runs one step unless it is settled and its inputs are unchanged; true when it moved something.
    bool RunLayoutStep(LayoutStep& step);
    // Canvases() into a buffer the caller keeps.
    void CanvasesInto(std::vector<Canvas*>& out) const;

    Engine& engine_;
    std::unordered_map<const Canvas*, std::vector<LayoutStep>> layoutPlans_;
    std::uint64_t layoutPlansVersion_ = 0;
    // Enabled canvases with no canvas above them, in scene order, kept until the scenes change.
    mutable std::vector<Canvas*> topCanvases_;
    mutable std::uint64_t topCanvasesVersion_ = 0;
    std::vector<Canvas*> layoutCanvases_;  // the layout pass's copy of Canvases()
    // Keeps, after a pass that settled, everything the next pass would read.
    void WatchSettledPass();

    // What the last settled pass read, while `watching`.
    LayoutWatch passWatch_;
    LayoutCounts layoutCounts_;
    struct LastPass {
        bool done = false, moved = false, forFrame = false, watching = false;
        std::uint64_t version = 0;
        Vec2 screen;
        int64_t frame = -1;
    };
    LastPass lastPass_;
    Vec2 screen_{1080, 1920};
    int hookId_ = 0, layoutHookId_ = 0, overlayId_ = 0;
    Ref<Component> pressed_;
    Vec2 pressPosition_, lastPosition_;
    bool pressActive_ = false;
    Ref<InputField> focused_;
};

}  // namespace pomelu
