#pragma once
// Engine services the program provides to game content: the parsed flags and the raw SDL events.
#include <functional>
#include <vector>

#include "app/lib/Options.h"

union SDL_Event;

namespace pomelu::app {

// The flags this run started with (platform choice, script path, ...).
struct AppSettings {
    AppOptions options;
};

// Every SDL event the main loop polls is passed to these listeners (input feeds itself from here).
class SdlEventHub {
public:
    void Add(std::function<void(const SDL_Event&)> fn) { listeners_.push_back(std::move(fn)); }
    void Dispatch(const SDL_Event& e) const {
        for (auto& fn : listeners_) fn(e);
    }

private:
    std::vector<std::function<void(const SDL_Event&)>> listeners_;
};

}  // namespace pomelu::app
