#pragma once
// Replayable sessions (--record FILE): the run's input written as a --script file. The first line holds
// the seed, the game step and the wall-clock start ({"record": {"seed": 7, "dt": 0.0166.., "start":
// "2026-12-30 20:00:00", ...}}), so a replay with --script starts from the same random source and the
// same local time, in the same scene, on the same platform, window size and step, unless the command
// line says otherwise. Scripted actions are written as they ran; window input becomes taps, drags, wheel
// turns, keys, text, focus changes and background trips in window pixels, timed by the game clock of the
// step that applied them.
// A write that fails (a full disk, a file-size limit) ends the recording with one warning; the game goes on.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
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
    std::optional<double> dt;  // the recording's game step
    std::optional<std::pair<int, int>> window;
    bool noSignIn = false;
};
ReplayHeader ReadReplayHeader(const std::string& scriptPath);

class SessionRecorder {
public:
    // Takes `fd` (from Open); `path` names it in the warning when a write fails.
    SessionRecorder(Engine& engine, int fd, std::string path);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // Opens (truncates) the file; -1 and `why` when it cannot be written. From then on a write past the
    // process's file-size limit fails with an error instead of ending the program.
    static int Open(const std::string& path, std::string* why);

    // The header line; `start` is the wall clock as the run sees it.
    // `window` is the size the game sees (drawable pixels: twice the window's points on a 2x screen),
    // the unit of every recorded position, so a headless replay runs at the same size.
    void WriteHeader(const AppOptions& o, DateTime start, std::pair<int, int> window);
    // A scripted action as it ran: `body` is its JSON without "at".
    void Scripted(const std::string& body, double at, bool isQuit);
    // A window event on its way to the input service (applied at the next frame start).
    void WindowInput(const InputEvent& e, int windowW, int windowH);
    // Still writing (false once a write failed).
    bool recording() const { return fd_ >= 0; }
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

    void Write(const std::string& text);

    Engine& engine_;
    int fd_ = -1;
    std::string path_;
    long long written_ = 0;  // bytes of whole lines in the file
    std::vector<Pending> pending_;  // window events not yet applied by a frame
    struct Press {
        Vec2 from, last;
        double at;
        bool touch;
        int fingerId;
    };
    std::optional<Press> press_;
    bool quitWritten_ = false;
    int hookId_ = 0;
};

}  // namespace pomelu::app
