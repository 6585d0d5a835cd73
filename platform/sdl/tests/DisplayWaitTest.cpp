// A still window sleeps between frames, and the sleep ends at the first event: a tap during a long
// quiet stretch reaches the very next poll, so the frame after it answers.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <thread>

#include "platform/io/Log.h"
#include "platform/sdl/SdlDisplay.h"

namespace pomelu::test {
namespace {

using Clock = std::chrono::steady_clock;

struct Window {
    Log log;
    SdlDisplay display;
    bool open = false;
    Window() {
        SdlDisplay::WindowOptions o;
        o.title = "wait";
        o.width = 90;
        o.height = 160;
        open = display.OpenWindow(o, log);
        display.Poll([](const DisplayEvent&) {});  // what opening the window queued
    }
};

// A tap at 40, 70 as SDL sends it from the window system.
void Tap() {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
    e.button.x = 40;
    e.button.y = 70;
    SDL_PushEvent(&e);
}

TEST(DisplayWait, ATapEndsALongWaitAndIsTheNextPollsFirstInput) {
    Window w;
    if (!w.open) GTEST_SKIP() << "no SDL video driver";
    // A wait far longer than any still-picture pace; the tap comes shortly after it starts.
    constexpr int kWaitMs = 30000;
    std::thread player([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        Tap();
    });
    const auto start = Clock::now();
    w.display.WaitForEvent(kWaitMs);
    const auto waited = Clock::now() - start;
    player.join();
    EXPECT_LT(waited, std::chrono::milliseconds(kWaitMs / 2)) << "the wait ran on past the tap";

    int taps = 0;
    w.display.Poll([&](const DisplayEvent& e) {
        if (!e.input || e.input->type != InputEvent::Type::MouseDown) return;
        ++taps;
        EXPECT_EQ(e.input->position, (Vec2{40, 70}));
        EXPECT_TRUE(e.activity);
    });
    EXPECT_EQ(taps, 1) << "the event the wait saw is left for the poll";
}

TEST(DisplayWait, AnEventAlreadyWaitingEndsTheWaitAtOnce) {
    Window w;
    if (!w.open) GTEST_SKIP() << "no SDL video driver";
    Tap();
    const auto start = Clock::now();
    w.display.WaitForEvent(30000);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(15000));
    int events = 0;
    w.display.Poll([&](const DisplayEvent& e) { events += e.input.has_value(); });
    EXPECT_EQ(events, 1);
}

}  // namespace
}  // namespace pomelu::test
