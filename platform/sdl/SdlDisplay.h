#pragma once
// The program's SDL side: a window with its renderer, or no window (events only, plus an offscreen
// picture when frames must still be drawn), and the event pump that turns SDL's events into the
// engine's input events and the program's window notifications.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Math.h"
#include "platform/input/InputEvent.h"

struct SDL_Renderer;
struct SDL_Window;

namespace pomelu {

class Log;
class RenderBackend;
class SdlFonts;
class SdlSurfaceTarget;

struct DisplayEvent {
    enum class Kind { None, Quit, Minimized, Restored, FocusGained, FocusLost, Exposed };
    Kind kind = Kind::None;            // what the program itself does with it (Quit also on SIGTERM;
                                       // Exposed: the window's picture must be shown again)
    std::optional<InputEvent> input;   // what goes to the input service
    bool activity = false;             // the player did something in the window
};

// Whether an OpenGL renderer string ("llvmpipe (LLVM 15.0.6, 256 bits)") names a rasteriser that runs
// on the processor: drawing through it costs more than SDL's own software renderer.
bool IsSoftwareGlRenderer(std::string_view glRenderer);

class SdlDisplay {
public:
    struct WindowOptions {
        std::string title;
        int width = 0, height = 0;        // window pixels
        int minWidth = 0, minHeight = 0;
    };

    SdlDisplay();
    ~SdlDisplay();
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    // No window: events only; with `drawing`, a width x height offscreen picture frames are drawn into.
    bool OpenHeadless(int width, int height, bool drawing, Log& log);
    // A window with a renderer (vsync when the display gives it, software when nothing else works).
    bool OpenWindow(const WindowOptions& options, Log& log);

    // A render backend drawing into the window or the offscreen picture; nullptr when there is neither.
    // With a frame rule (output size -> the game's rectangle in it), it draws the game there and
    // letterboxes the rest.
    using FrameRule = std::function<Rect(int w, int h)>;
    std::unique_ptr<RenderBackend> MakeRenderBackend(std::shared_ptr<SdlFonts> fonts, FrameRule frame = {}) const;
    bool hasWindow() const { return window_ != nullptr; }
    bool vsync() const { return vsync_; }
    // The window size pointer positions use: the drawable's pixels (more than the window's points on
    // a high-density screen; Poll scales the pointer to match). Without a window, the size given to
    // OpenHeadless.
    std::pair<int, int> WindowSize() const;

    // Hands every pending event to fn, in order.
    void Poll(const std::function<void(const DisplayEvent&)>& fn);
    // Sleeps until an event arrives or `timeoutMs` pass, whichever is first (the event is left for Poll).
    void WaitForEvent(int timeoutMs);

private:
    bool Fail(Log& log, const char* what);
    // The window's size in SDL's points (what its mouse events use).
    std::pair<int, int> PointSize() const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlSurfaceTarget> offscreen_;
    bool initialised_ = false, vsync_ = false, software_ = false;
    WindowOptions options_;
};

}  // namespace pomelu
