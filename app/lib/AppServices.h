#pragma once
// Engine services the program provides to game content: the parsed flags and the window's input events.
#include <algorithm>
#include <functional>
#include <vector>

#include "app/lib/Options.h"
#include "platform/core/ScreenFrame.h"
#include "platform/input/InputEvent.h"

namespace pomelu::app {

// The flags this run started with (platform choice, script path, ...).
struct AppSettings {
    AppOptions options;
};

// The game's portrait shape (width / height, the interface's reference resolution). In a window of any
// other shape the game keeps this frame and the rest is letterbox.
constexpr float GAME_FRAME_ASPECT = 1080.0f / 1920.0f;

// Where the game is drawn in a window: its portrait frame, centred, or moved left of a side column when
// something is shown beside the game (the phone of --widget-preview). The same rule serves window pixels
// and output pixels (both are sized from their own height).
struct GameFrame {
    float aspect = GAME_FRAME_ASPECT;
    bool sideColumn = false;
    float sideColumnPerHeight = 0.45f;  // the column's width as a share of the window's height

    Rect In(int w, int h) const {
        if (!sideColumn) return FitFrame(w, h, aspect);
        return FitFrame(static_cast<int>(SideColumn(w, h).x), h, aspect);
    }
    // The column right of the frame (empty without one).
    Rect SideColumn(int w, int h) const {
        if (!sideColumn) return {static_cast<float>(w), 0, 0, static_cast<float>(h)};
        const int col = std::min(w / 2, static_cast<int>(static_cast<float>(h) * sideColumnPerHeight + 0.5f));
        return {static_cast<float>(w - col), 0, static_cast<float>(col), static_cast<float>(h)};
    }
};

// Every input event the main loop polls is passed to these listeners (input feeds itself from here).
class InputEventHub {
public:
    void Add(std::function<void(const InputEvent&)> fn) { listeners_.push_back(std::move(fn)); }
    void Dispatch(const InputEvent& e) const {
        for (auto& fn : listeners_) fn(e);
    }

private:
    std::vector<std::function<void(const InputEvent&)>> listeners_;
};

}  // namespace pomelu::app
