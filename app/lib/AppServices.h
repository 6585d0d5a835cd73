#pragma once
// Engine services the program provides to game content: the parsed flags and the window's input events.
#include <functional>
#include <vector>

#include "app/lib/Options.h"
#include "platform/input/InputEvent.h"

namespace pomelu::app {

// The flags this run started with (platform choice, script path, ...).
struct AppSettings {
    AppOptions options;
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
