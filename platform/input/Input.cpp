#include "platform/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/core/Engine.h"

namespace pomelu {

namespace {
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}
bool IsEnded(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }
}  // namespace

Input::Input(Engine& engine) : engine_(engine) {
    hookId_ = engine_.AddFrameHook(FramePhase::BeginFrame, [this](float) { BeginFrame(); });
}

Input::~Input() {
    engine_.RemoveFrameHook(hookId_);
    if (textInputActive_) StopTextInput();
}

// --- Primary pointer -------------------------------------------------------------------------

bool Input::GetPointerDown() const {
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
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_Rect r{static_cast<int>(caretArea.x), static_cast<int>(caretArea.y), static_cast<int>(caretArea.w),
                   static_cast<int>(caretArea.h)};
        SDL_SetTextInputRect(&r);
        SDL_StartTextInput();
    }
}

void Input::StopTextInput() {
    textInputActive_ = false;
    composition_.clear();
    compositionCursor_ = 0;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

// --- Feeding -------------------------------------------------------------------------------

void Input::FeedSdlEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches come through the finger events; SDL's mouse copies of them would count twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
        if (e.type == SDL_MOUSEBUTTONDOWN) PointerDown(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        else PointerUp(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        return;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        PointerMove(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        return;
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
        float dy = e.wheel.preciseY != 0 ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
        Wheel(dy);
        return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        int id = static_cast<int>(e.tfinger.fingerId);
        float x = e.tfinger.x * static_cast<float>(windowW_), y = e.tfinger.y * static_cast<float>(windowH_);
        if (e.type == SDL_FINGERDOWN) TouchBegin(id, x, y);
        else if (e.type == SDL_FINGERMOTION) TouchMove(id, x, y);
        else TouchEnd(id, x, y);
        return;
    }
    case SDL_KEYDOWN: {
        Event k{Kind::Key, {}};
        k.text = SDL_GetKeyName(e.key.keysym.sym);
        k.repeat = e.key.repeat != 0;
        k.ctrl = (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
        k.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
        if (!k.text.empty()) Queue(std::move(k));
        return;
    }
    case SDL_TEXTINPUT:
        Text(e.text.text);
        return;
    case SDL_TEXTEDITING:
        Composition(e.edit.text, e.edit.start);
        return;
    case SDL_TEXTEDITING_EXT:
        Composition(e.editExt.text ? e.editExt.text : "", e.editExt.start);
        return;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
        else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SetWindowSize(e.window.data1, e.window.data2);
        return;
    default:
        return;
    }
}

void Input::PointerDown(float x, float y) { Queue({Kind::MouseDown, {x, y}}); }
void Input::PointerMove(float x, float y) { Queue({Kind::MouseMove, {x, y}}); }
void Input::PointerUp(float x, float y) { Queue({Kind::MouseUp, {x, y}}); }
void Input::PointerUp() {
    Event e{Kind::MouseUp, {}};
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
    e.id = cursor;
    Queue(std::move(e));
}
void Input::TouchBegin(int fingerId, float x, float y) {
    Event e{Kind::TouchDown, {x, y}};
    e.id = fingerId;
    Queue(std::move(e));
}
void Input::TouchMove(int fingerId, float x, float y) {
    Event e{Kind::TouchMove, {x, y}};
    e.id = fingerId;
    Queue(std::move(e));
}
void Input::TouchEnd(int fingerId, float x, float y, bool canceled) {
    Event e{canceled ? Kind::TouchCancel : Kind::TouchUp, {x, y}};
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
    for (auto& s : sources_)
        if (s.id == id) s.fn = nullptr;
}

// --- Frame start ---------------------------------------------------------------------------

Touch* Input::FindTouch(int id) {
    for (auto& t : touches_)
        if (t.fingerId == id && !IsEnded(t.phase)) return &t;
    return nullptr;
}

void Input::BeginFrame() {
    mouse_.down = mouse_.up = mouse_.downThisFrame = false;
    mouse_.delta = {};
    std::erase_if(touches_, [](const Touch& t) { return IsEnded(t.phase); });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    touchesBegunThisFrame_.clear();
    wheel_ = 0;
    keys_.clear();
    text_.clear();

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
        bool blocked = allBlocked || (isMouse && mouseBlocked) || touchBlocked ||
                       (e.kind == Kind::ReleaseAll && (mouseBlocked || !blockedTouches.empty()));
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
}

// One press or release per button (or finger) per frame, so a quick click is seen as down on one
// frame and up on the next instead of vanishing.
bool Input::Apply(const Event& e) {
    switch (e.kind) {
    case Kind::MouseDown:
        if (mouse_.down || mouse_.up) return false;
        if (mouse_.held) {
            mouse_.delta += e.pos - mouse_.position;
        } else {
            mouse_.held = mouse_.down = mouse_.downThisFrame = true;
        }
        mouse_.position = e.pos;
        return true;
    case Kind::MouseMove:
        mouse_.delta += e.pos - mouse_.position;
        mouse_.position = e.pos;
        return true;
    case Kind::MouseUp:
        if (mouse_.downThisFrame) return false;
        if (e.hasPos) {
            mouse_.delta += e.pos - mouse_.position;
            mouse_.position = e.pos;
        }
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
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        }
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
