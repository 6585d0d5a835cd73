/*
 * Turns queued device events into per-frame pointer, touch, key and text state. Window-system
 * events come in through Feed, scripted ones through PointerDown, TouchBegin and the like, and
 * both end up in queue_. BeginFrame, run by an engine hook, clears the last frame's transient
 * state, runs the frame sources, applies the queue through Apply and then checks for a long press.
 * Apply refuses an event that would put a press and a release of one button or finger on the same
 * frame, and BeginFrame carries it over to the next frame. Getters only read the result, so they
 * stay constant between frame starts.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Engine.h"

namespace pomelu {

namespace {
// Sizes are compared first because std::equal reads as many characters from b as a has. The casts
// are needed because tolower is undefined for negative char values, which UTF-8 bytes can be.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}
bool IsEnded(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }
}  // namespace

Input::Input(Engine& engine)
    : engine_(engine), backend_(std::make_unique<InputBackend>()), clipboard_(std::make_unique<MemoryClipboard>()) {
    // The hook captures this, so the destructor has to remove it before the object goes away.
    hookId_ = engine_.AddFrameHook(FramePhase::BeginFrame, [this](float) { BeginFrame(); });
}

Input::~Input() {
    engine_.RemoveFrameHook(hookId_);
    if (textInputActive_) StopTextInput();
}

// --- Primary pointer -------------------------------------------------------------------------

bool Input::GetPointerDown() const {
    // An ended touch stays listed until the next BeginFrame, so the mouse stays hidden on the
    // release frame too. If the first finger lifts while a second is down, the second becomes
    // primary on the next frame without reporting a new press.
    return touches_.empty() ? mouse_.down : touches_.front().phase == TouchPhase::Began;
}
bool Input::GetPointerHeld() const {
    return touches_.empty() ? mouse_.held : !IsEnded(touches_.front().phase);
}
bool Input::GetPointerUp() const {
    return touches_.empty() ? mouse_.up : IsEnded(touches_.front().phase);
}
Vec2 Input::pointerPosition() const {
    return touches_.empty() ? mouse_.position : touches_.front().position;
}
Vec2 Input::pointerDelta() const {
    return touches_.empty() ? mouse_.delta : touches_.front().deltaPosition;
}

bool Input::GetKeyDown(std::string_view name) const {
    return std::any_of(keys_.begin(), keys_.end(), [&](const KeyPress& k) { return !k.repeat && SameName(k.name, name); });
}

// --- Text input ----------------------------------------------------------------------------

void Input::StartTextInput(Rect caretArea) {
    textInputActive_ = true;
    // The area is in frame pixels; the window system places the IME in window pixels.
    if (hasFrame_) caretArea.x += frame_.x, caretArea.y += frame_.y;
    backend_->StartTextInput(caretArea);
}

void Input::StopTextInput() {
    textInputActive_ = false;
    composition_.clear();
    compositionCursor_ = 0;
    backend_->StopTextInput();
}

void Input::SetBackend(std::unique_ptr<InputBackend> backend) {
    if (textInputActive_) backend_->StopTextInput();
    // Null restores the do-nothing default, so backend_ can be called without a check everywhere
    // else.
    backend_ = backend ? std::move(backend) : std::make_unique<InputBackend>();
}

void Input::SetClipboard(std::unique_ptr<Clipboard> clipboard) {
    clipboard_ = clipboard ? std::move(clipboard) : std::make_unique<MemoryClipboard>();
}

// --- Feeding -------------------------------------------------------------------------------

void Input::Feed(const InputEvent& e) {
    using T = InputEvent::Type;
    const float x = e.position.x, y = e.position.y;
    switch (e.type) {
    case T::MouseDown: PointerDown(x, y); return;
    case T::MouseUp: PointerUp(x, y); return;
    case T::MouseMove: PointerMove(x, y); return;
    case T::Wheel: Wheel(e.value); return;
    case T::FingerDown:
    case T::FingerMove:
    case T::FingerUp: {
        // Scaled with the window size known at this moment: (0.5, 0.5) in a 1080 x 1920 window
        // becomes (540, 960). A resize takes effect at once, while events already queued keep the
        // pixels they were given.
        float px = x * static_cast<float>(windowW_), py = y * static_cast<float>(windowH_);
        if (e.type == T::FingerDown) TouchBegin(e.fingerId, px, py);
        else if (e.type == T::FingerMove) TouchMove(e.fingerId, px, py);
        else TouchEnd(e.fingerId, px, py);
        return;
    }
    case T::Key: {
        if (e.text.empty()) return;
        // Built here instead of through Key(), which has no way to pass the repeat flag.
        Event k{Kind::Key, {}};
        k.text = e.text;
        k.repeat = e.repeat;
        k.ctrl = e.ctrl;
        k.shift = e.shift;
        Queue(std::move(k));
        return;
    }
    case T::Text: Text(e.text); return;
    case T::Composition: Composition(e.text, e.cursor); return;
    case T::FocusLost: ReleaseAll(); return;
    case T::WindowResized: SetWindowSize(e.width, e.height); return;
    }
}

void Input::PointerDown(float x, float y) {
    if (OutsideFrame(x, y)) return;  // a click on the letterbox
    Queue({Kind::MouseDown, InFrame(x, y)});
}
void Input::PointerMove(float x, float y) { Queue({Kind::MouseMove, InFrame(x, y)}); }
// Moves and releases are queued even outside the frame, so a drag that leaves it can still end.
// With the frame starting at x = 100, a release at x = 40 is read as -60.
void Input::PointerUp(float x, float y) { Queue({Kind::MouseUp, InFrame(x, y)}); }
void Input::PointerUp() {
    Event e{Kind::MouseUp, {}};
    // Tells Apply to ignore pos; otherwise the pointer would jump to (0, 0) on release.
    e.hasPos = false;
    Queue(std::move(e));
}
void Input::Tap(float x, float y) {
    // The up is pushed to the next frame by the one-change-per-frame rule in Apply.
    PointerDown(x, y);
    PointerUp(x, y);
}
void Input::Wheel(float dy) {
    Event e{Kind::Wheel, {}};
    e.value = dy;
    Queue(std::move(e));
}
void Input::Key(std::string name, bool ctrl, bool shift) {
    Event e{Kind::Key, {}};
    e.text = std::move(name);
    e.ctrl = ctrl;
    e.shift = shift;
    Queue(std::move(e));
}
void Input::Text(std::string utf8) {
    Event e{Kind::Text, {}};
    e.text = std::move(utf8);
    Queue(std::move(e));
}
void Input::Composition(std::string utf8, int cursor) {
    Event e{Kind::Composition, {}};
    e.text = std::move(utf8);
    // The cursor travels in id, the field that holds the finger id for touch events; Apply reads
    // it back from there.
    e.id = cursor;
    Queue(std::move(e));
}
void Input::TouchBegin(int fingerId, float x, float y) {
    if (OutsideFrame(x, y)) return;
    Event e{Kind::TouchDown, InFrame(x, y)};
    e.id = fingerId;
    Queue(std::move(e));
}
void Input::TouchMove(int fingerId, float x, float y) {
    Event e{Kind::TouchMove, InFrame(x, y)};
    e.id = fingerId;
    Queue(std::move(e));
}
void Input::TouchEnd(int fingerId, float x, float y, bool canceled) {
    Event e{canceled ? Kind::TouchCancel : Kind::TouchUp, InFrame(x, y)};
    e.id = fingerId;
    Queue(std::move(e));
}
void Input::ReleaseAll() { Queue({Kind::ReleaseAll, {}}); }

int Input::AddFrameSource(std::function<void()> fn) {
    int id = nextSourceId_++;
    sources_.push_back({id, std::move(fn)});
    return id;
}

void Input::RemoveFrameSource(int id) {
    // Only emptied, not erased: a source may remove itself or another while BeginFrame is walking
    // the list. BeginFrame erases the empty ones after its loop.
    for (auto& s : sources_)
        if (s.id == id) s.fn = nullptr;
}

// --- Frame start ---------------------------------------------------------------------------

Touch* Input::FindTouch(int id) {
    // Skips finished touches, since the same finger id may come back as a new touch while the old
    // one is still listed.
    for (auto& t : touches_)
        if (t.fingerId == id && !IsEnded(t.phase)) return &t;
    return nullptr;
}

void Input::BeginFrame() {
    mouse_.down = mouse_.up = mouse_.downThisFrame = false;
    mouse_.delta = {};
    // Must come before the loop below, which would turn an ended touch into Stationary and keep it
    // listed for good.
    std::erase_if(touches_, [](const Touch& t) { return IsEnded(t.phase); });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    touchesBegunThisFrame_.clear();
    wheel_ = 0;
    keys_.clear();
    text_.clear();

    // Walks by index and calls a copy, because a source may add sources (reallocating the vector)
    // or remove itself while it runs. One added here still runs this frame.
    for (size_t i = 0; i < sources_.size(); ++i)
        if (auto fn = sources_[i].fn) fn();
    std::erase_if(sources_, [](const Source& s) { return !s.fn; });

    // An event that must wait for the next frame holds back the later events of its device, so
    // each device keeps its order; other devices go on.
    std::vector<Event> batch, later;
    batch.swap(queue_);
    bool mouseBlocked = false, allBlocked = false;
    std::vector<int> blockedTouches;
    for (auto& e : batch) {
        bool isMouse = e.kind == Kind::MouseDown || e.kind == Kind::MouseMove || e.kind == Kind::MouseUp;
        bool isTouch = e.kind == Kind::TouchDown || e.kind == Kind::TouchMove || e.kind == Kind::TouchUp ||
                       e.kind == Kind::TouchCancel;
        bool touchBlocked = isTouch && std::find(blockedTouches.begin(), blockedTouches.end(), e.id) != blockedTouches.end();
        // ReleaseAll waits while any press or release is held back, or it would overtake it. Once
        // it waits, everything behind it waits too, so a press made after the focus loss is not
        // released by it.
        bool blocked = allBlocked || (isMouse && mouseBlocked) || touchBlocked ||
                       (e.kind == Kind::ReleaseAll && (mouseBlocked || !blockedTouches.empty()));
        // A blocked event must not reach Apply, which could accept it out of order. Two quick taps
        // queue down, up, down, up: the first down is applied now and the other three wait, then
        // one more is applied on each following frame, four frames in all.
        if (blocked || !Apply(e)) {
            if (isMouse) mouseBlocked = true;
            if (isTouch) blockedTouches.push_back(e.id);
            if (e.kind == Kind::ReleaseAll) allBlocked = true;
            later.push_back(std::move(e));
        }
    }
    // Held-back events go first next frame, before anything queued meanwhile.
    later.insert(later.end(), std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
    queue_.swap(later);
    // Runs after the queue so it sees this frame's phases, and may still change Ended to Canceled
    // before anyone reads them.
    UpdateLongPress();
}

void Input::UpdateLongPress() {
    longPress_ = false;
    // A second finger makes it a pinch; a press that ended before it fired was a tap.
    if (touches_.size() != 1) {
        // A hold that has fired is kept, so its release can still become a cancel if that finger
        // is alone again.
        if (!hold_.fired) hold_ = {};
        return;
    }
    Touch& t = touches_.front();
    if (t.phase == TouchPhase::Began) hold_ = {true, false, t.fingerId, t.position, engine_.time().unscaledTime()};
    // A finger left over from a pinch has no active hold and gets none without a new Began, so it
    // cannot trigger a long press.
    if (!hold_.active || hold_.fingerId != t.fingerId) return;
    if (hold_.fired) {
        // GetPointerUp still reports this release, as it accepts both phases; code that must
        // ignore it has to look at the touch's phase.
        if (t.phase == TouchPhase::Ended) t.phase = TouchPhase::Canceled;
        if (IsEnded(t.phase)) hold_ = {};
        return;
    }
    // Still means within a few hundredths of the screen (a finger is never quite still).
    const float slop = 0.03f * static_cast<float>(std::min(windowW_, windowH_));
    if (IsEnded(t.phase) || Vec2::Distance(t.position, hold_.start) > slop) {
        hold_ = {};
        return;
    }
    if (engine_.time().unscaledTime() - hold_.since >= kLongPressSeconds) {
        hold_.fired = true;
        longPress_ = true;
        longPressAt_ = hold_.start;
    }
}

// One press or release per button (or finger) per frame, so a quick click is seen as down on one
// frame and up on the next instead of vanishing.
bool Input::Apply(const Event& e) {
    // A case that returns false must do so before changing anything, because the same event is
    // applied again next frame.
    switch (e.kind) {
    case Kind::MouseDown:
        // A release this frame also delays the press, or both would show at once.
        if (mouse_.down || mouse_.up) return false;
        if (mouse_.held) {
            mouse_.delta += e.pos - mouse_.position;
        } else {
            mouse_.held = mouse_.down = mouse_.downThisFrame = true;
        }
        mouse_.position = e.pos;
        return true;
    case Kind::MouseMove:
        // Deltas add up over the frame: moves from 10 to 14 to 20 give 10.
        mouse_.delta += e.pos - mouse_.position;
        mouse_.position = e.pos;
        return true;
    case Kind::MouseUp:
        if (mouse_.downThisFrame) return false;
        if (e.hasPos) {
            mouse_.delta += e.pos - mouse_.position;
            mouse_.position = e.pos;
        }
        // A release with nothing held reports no up.
        if (mouse_.held) mouse_.held = false, mouse_.up = true;
        return true;
    case Kind::Wheel:
        wheel_ += e.value;
        return true;
    case Kind::Key:
        keys_.push_back({e.text, e.repeat, e.ctrl, e.shift});
        return true;
    case Kind::Text:
        text_ += e.text;
        composition_.clear();
        compositionCursor_ = 0;
        return true;
    case Kind::Composition:
        composition_ = e.text;
        compositionCursor_ = e.id;
        return true;
    case Kind::TouchDown: {
        bool endedNow = std::any_of(touches_.begin(), touches_.end(),
                                    [&](const Touch& t) { return t.fingerId == e.id && IsEnded(t.phase); });
        // Waits a frame so that one finger id is not listed as both ended and begun.
        if (endedNow) return false;
        if (Touch* t = FindTouch(e.id)) {  // a repeated down: treat as a move
            t->deltaPosition += e.pos - t->position;
            t->position = e.pos;
            return true;
        }
        touches_.push_back({e.id, e.pos, {}, TouchPhase::Began});
        touchesBegunThisFrame_.push_back(e.id);
        return true;
    }
    case Kind::TouchMove:
        if (Touch* t = FindTouch(e.id)) {
            t->deltaPosition += e.pos - t->position;
            t->position = e.pos;
            // Began is kept even if the finger moves on its first frame, or GetPointerDown would
            // miss the press; the movement still shows in the delta.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        }
        // A move for an unknown finger is dropped. Returning false would keep it in the queue,
        // holding back that finger's later events.
        return true;
    case Kind::TouchUp:
    case Kind::TouchCancel:
        if (Touch* t = FindTouch(e.id)) {
            if (std::find(touchesBegunThisFrame_.begin(), touchesBegunThisFrame_.end(), e.id) !=
                touchesBegunThisFrame_.end())
                return false;
            t->deltaPosition += e.pos - t->position;
            t->position = e.pos;
            t->phase = e.kind == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
        }
        return true;
    case Kind::ReleaseAll:
        if (mouse_.downThisFrame || !touchesBegunThisFrame_.empty()) return false;
        if (mouse_.held) mouse_.held = false, mouse_.up = true;
        for (auto& t : touches_)
            if (!IsEnded(t.phase)) t.phase = TouchPhase::Canceled;
        return true;
    }
    return true;
}

}  // namespace pomelu
