#pragma once
// Pointer, touches, wheel, keys and typed text for the current frame (engine service).
// Events arrive between frames (the window system's events, scripted calls) and are queued; at the start of each
// frame the previous frame's transient state is cleared and the queue is applied, so everything that
// happened before a frame is seen by that frame's Update.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/InputBackend.h"
#include "platform/input/InputEvent.h"

namespace pomelu {

class Engine;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // window pixels
    Vec2 deltaPosition;  // movement this frame
    TouchPhase phase = TouchPhase::Began;
};

struct KeyPress {
    std::string name;  // key name: "F1", "Escape", "Return", "Backspace", "A"
    bool repeat = false;
    bool ctrl = false;
    bool shift = false;
};

class Input {
public:
    explicit Input(Engine& engine);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // --- Primary pointer: the first touch while any touch is known this frame, else the mouse.
    bool GetPointerDown() const;  // pressed this frame
    bool GetPointerHeld() const;  // currently pressed (also on the frame it went down)
    bool GetPointerUp() const;    // released this frame
    Vec2 pointerPosition() const;
    Vec2 pointerDelta() const;    // movement this frame

    // --- Mouse (left button) alone.
    bool GetMouseDown() const { return mouse_.down; }
    bool GetMouseHeld() const { return mouse_.held; }
    bool GetMouseUp() const { return mouse_.up; }
    Vec2 mousePosition() const { return mouse_.position; }

    // --- Touches in the order they began; a touch that ended stays listed for that frame.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(index); }
    const std::vector<Touch>& touches() const { return touches_; }

    // A phone's long press: one finger held still for kLongPressSeconds. True on the frame it is
    // recognised; that touch's release is then a cancel (Canceled), so the press does nothing else.
    static constexpr double kLongPressSeconds = 0.5;
    bool GetLongPress() const { return longPress_; }
    Vec2 longPressPosition() const { return longPressAt_; }  // where the finger went down

    // Wheel steps this frame (positive away from the user).
    float wheelDelta() const { return wheel_; }

    // --- Keys pressed this frame (repeats excluded), by case-insensitive name.
    bool GetKeyDown(std::string_view name) const;
    // Every press this frame, repeats included (text editing).
    const std::vector<KeyPress>& keyPresses() const { return keys_; }

    // --- Text committed this frame (UTF-8), and the IME composition in progress (kept until changed).
    const std::string& textTyped() const { return text_; }
    const std::string& compositionText() const { return composition_; }
    int compositionCursor() const { return compositionCursor_; }  // in code points

    // Whether an editor asked for text input (the backend is told, so an IME can open).
    void StartTextInput(Rect caretArea);  // in frame pixels
    void StopTextInput();
    bool textInputActive() const { return textInputActive_; }

    // --- The platform side: text input area and clipboard (defaults: nothing, and a memory clipboard).
    void SetBackend(std::unique_ptr<InputBackend> backend);
    void SetClipboard(std::unique_ptr<Clipboard> clipboard);
    Clipboard& clipboard() { return *clipboard_; }

    // --- Feeding from the window system. Finger positions are normalised, so the window size is needed.
    void SetWindowSize(int w, int h) { windowW_ = w; windowH_ = h; }
    // The game's frame inside the window, in window pixels (none: the whole window). Positions are given
    // in window pixels and read in frame pixels; a press that starts outside the frame is not the game's.
    void SetFrame(Rect frame) { frame_ = frame; hasFrame_ = frame.w > 0 && frame.h > 0; }
    Rect frame() const { return hasFrame_ ? frame_ : Rect{0, 0, static_cast<float>(windowW_), static_cast<float>(windowH_)}; }
    void Feed(const InputEvent& e);

    // --- Scripted feeding, applied at the next frame start in call order.
    void PointerDown(float x, float y);
    void PointerMove(float x, float y);
    void PointerUp(float x, float y);
    void PointerUp();  // at the current position
    // Down on the next frame, up on the frame after.
    void Tap(float x, float y);
    void Wheel(float dy);
    void Key(std::string name, bool ctrl = false, bool shift = false);
    void Text(std::string utf8);
    void Composition(std::string utf8, int cursor);  // "" ends the composition
    void TouchBegin(int fingerId, float x, float y);
    void TouchMove(int fingerId, float x, float y);
    void TouchEnd(int fingerId, float x, float y, bool canceled = false);
    // Releases everything held (window lost focus).
    void ReleaseAll();

    // Work run at each frame start before the queue is applied (the script player feeds here).
    int AddFrameSource(std::function<void()> fn);
    void RemoveFrameSource(int id);

    // Frame start: clears last frame's transient state, then applies the queue. Called by the engine hook.
    void BeginFrame();

private:
    enum class Kind { MouseDown, MouseMove, MouseUp, Wheel, Key, Text, Composition, TouchDown, TouchMove, TouchUp,
                      TouchCancel, ReleaseAll };
    struct Event {
        Event(Kind k, Vec2 p = {}) : kind(k), pos(p) {}
        Kind kind;
        Vec2 pos;
        int id = 0;
        float value = 0;
        std::string text;
        bool ctrl = false, shift = false, repeat = false;
        bool hasPos = true;
    };
    struct MouseState {
        Vec2 position, delta;
        bool held = false, down = false, up = false;
        bool downThisFrame = false;
    };

    // A single finger's press, watched for a long press.
    struct Hold {
        bool active = false, fired = false;
        int fingerId = 0;
        Vec2 start;
        double since = 0;
    };
    void UpdateLongPress();

    void Queue(Event e) { queue_.push_back(std::move(e)); }
    bool Apply(const Event& e);  // false: belongs to the next frame
    Touch* FindTouch(int id);

    Engine& engine_;
    std::unique_ptr<InputBackend> backend_;
    std::unique_ptr<Clipboard> clipboard_;
    int hookId_ = 0;
    std::vector<Event> queue_;
    MouseState mouse_;
    std::vector<Touch> touches_;
    std::vector<int> touchesBegunThisFrame_;
    float wheel_ = 0;
    Hold hold_;
    bool longPress_ = false;
    Vec2 longPressAt_;
    std::vector<KeyPress> keys_;
    std::string text_;
    std::string composition_;
    int compositionCursor_ = 0;
    bool textInputActive_ = false;
    int windowW_ = 1080, windowH_ = 1920;
    Rect frame_;
    bool hasFrame_ = false;
    Vec2 InFrame(float x, float y) const { return hasFrame_ ? Vec2{x - frame_.x, y - frame_.y} : Vec2{x, y}; }
    // On the letterbox: in the window but not in the frame (a scripted point beyond the window is
    // left alone, as it always was).
    bool OutsideFrame(float x, float y) const {
        const Rect window{0, 0, static_cast<float>(windowW_), static_cast<float>(windowH_)};
        return hasFrame_ && window.Contains({x, y}) && !frame_.Contains({x, y});
    }
    struct Source { int id; std::function<void()> fn; };
    std::vector<Source> sources_;
    int nextSourceId_ = 1;
};

}  // namespace pomelu
