#pragma once
// Replayable sessions (--record FILE): the run's input written as a --script file. The first line holds
// the seed and the wall-clock start ({"record": {"seed": 7, "start": "2026-12-30 20:00:00", ...}}), so a
// replay with --script starts from the same random source and the same local time, in the same scene, on
// the same platform, window size and (headless) frame time, unless the command line says otherwise. Scripted actions are
// written as they ran; window input becomes taps, drags, wheel turns, keys, text and background trips in
// window pixels, timed by the game clock of the frame that applied them.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/InputEvent.h"
#include "platform/time/DateTime.h"

namespace pomelu {
class Engine;
}

namespace pomelu::app {

struct AppOptions;

// What a replay takes from a recording's first line; empty when the script has no such line.
struct ReplayHeader {
    std::optional<uint64_t> seed;
    std::optional<DateTime> start;
    std::optional<std::string> scene, platform;
    std::optional<double> dt;  // a headless recording's frame time
    std::optional<std::pair<int, int>> window;
    bool noSignIn = false;
};
ReplayHeader ReadReplayHeader(const std::string& scriptPath);

class SessionRecorder {
public:
    SessionRecorder(Engine& engine, std::FILE* file);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // Opens (truncates) the file; nullptr and `why` when it cannot be written.
    static std::FILE* Open(const std::string& path, std::string* why);

    // The header line; `start` is the wall clock as the run sees it.
    void WriteHeader(const AppOptions& o, DateTime start);
    // A scripted action as it ran: `body` is its JSON without "at".
    void Scripted(const std::string& body, double at, bool isQuit);
    // A window event on its way to the input service (applied at the next frame start).
    void WindowInput(const InputEvent& e, int windowW, int windowH);
    // Minimised and restored: one background trip of the wall-clock time between them.
    void Minimized();
    void Restored();
    // The run ends after the frame at game time `at`: a quit there, unless one was written.
    void Finish(double at);

private:
    struct Pending {
        InputEvent event;
        Vec2 position;  // window pixels
    };
    void BeginFrame();
    void Apply(const Pending& p, double at);
    void Line(double at, const std::string& body);

    Engine& engine_;
    std::FILE* file_;
    std::vector<Pending> pending_;  // window events not yet applied by a frame
    struct Press {
        Vec2 from, last;
        double at;
        bool touch;
        int fingerId;
    };
    std::optional<Press> press_;
    std::optional<std::pair<double, DateTime>> minimized_;  // game time and wall clock at the minimise
    bool quitWritten_ = false;
    int hookId_ = 0;
};

}  // namespace pomelu::app
