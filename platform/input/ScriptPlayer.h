#pragma once
// Plays scripted input (the --script file): one JSON object per line, timed by the game clock.
//   {"at": 1.5, "tap": {"ui": "BottomPanel/HouseButton"}}   tap on a UI element's centre
//   {"at": 2,   "tap": {"world": [1.0, -2.0]}}              tap on a world point
//   {"at": 2.5, "tap": {"screen": [540, 960]}}              tap on a window pixel ([x, y] alone also works)
//   {"at": 3,   "drag": {"from": [x, y], "to": {"world": [x, y]}, "seconds": 0.5}}
//   {"at": 4, "key": "F1"}   {"at": 5, "text": "小白"}   {"at": 7, "wheel": -1}
//   {"at": 6, "background": 30}   pause and unfocus, advance the wall clock 30 s, resume
//   {"at": 6, "pause": true} ... {"at": 6.02, "resume": 30}   the same trip in two steps (a window's
//                                  minimise and restore), 30 s of wall clock away
//   {"at": 6, "focus": false}     the window lost (true: gained) the focus
//   {"at": 9, "quit": true}
//   {"at": 8, "note": "shop open"}   does nothing itself; the app may note the state (--ui-tree)
// A first line {"record": {...}} (written by --record: seed, wall-clock start) is kept as the header and
// not played.
// Blank lines and lines starting with '#' are skipped. A bad line (or one longer than the cap) is
// reported with its number and skipped; the rest still runs. A file is read as a stream: each line is
// checked at the start, only its time and place are kept, and it is read again when it runs. Points are resolved when their line runs, through callbacks the app
// sets, so this module knows nothing of cameras or UI.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/io/LineReader.h"

namespace pomelu {

class Engine;
class Input;

class ScriptPlayer {
public:
    // A point as written in the script: a window pixel, a world point or a UI element path.
    struct Point {
        enum class Space { Screen, World, Ui } space = Space::Screen;
        Vec2 value;
        std::string path;
    };
    struct Action {
        enum class Kind { Tap, Drag, Key, Text, Wheel, Background, Pause, Resume, Focus, Quit, Note } kind;
        double at = 0;
        int line = 0;
        Point from, to;
        double seconds = 0;  // drag length; background and resume time away
        bool on = false;     // focus
        float amount = 0;    // wheel
        std::string text;    // key name or text
        std::string body;    // the action as written, without "at": "tap": {"ui": "..."}
    };

    explicit ScriptPlayer(Engine& engine);
    ~ScriptPlayer();
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    // Reads a script file; false (and an error in the log) when it cannot be read.
    bool LoadFile(const std::string& path, size_t maxLine = LineReader::kDefaultMaxLine);
    // Parses script text; bad lines are warned about and skipped. Adds to what is loaded.
    void LoadText(std::string_view text);
    // Starts feeding the engine's Input at each frame start.
    void Start();
    // The actions still waiting, in the order they run.
    std::vector<Action> pending();
    // Nothing left to run (drags included).
    bool Finished() const { return next_ >= entries_.size() && !drag_; }

    std::function<std::optional<Vec2>(Vec2 world)> worldToScreen;
    std::function<std::optional<Vec2>(const std::string& path)> uiToScreen;
    std::function<void(double seconds)> advanceWallClock;
    // Told of every action as it runs, with the game time it runs at (session recording).
    std::function<void(const Action& action, double now)> onRun;
    // The JSON text of the script's {"record": ...} header, or "" when it has none.
    const std::string& header() const { return header_; }

private:
    struct Drag { Vec2 from, to; double start, seconds; };

    // Where a checked line is kept: its time, and where to read it again (in the file or in text_).
    struct Entry {
        double at;
        uint64_t offset;  // in the file, or in text_
        uint32_t length;  // in text_
        int32_t line;
        int32_t source;   // index into files_; -1: text_
    };

    std::optional<Action> ParseLine(std::string_view line, int number, bool warn = true);
    void Keep(std::string_view line, int number, uint64_t offset, uint32_t length, int source);
    std::optional<Action> ActionOf(const Entry& e);
    void Tick();
    void Run(const Action& a);
    void ComeBack(const Action& a);
    std::optional<Vec2> Resolve(const Point& p, int line);

    Engine& engine_;
    Input* input_ = nullptr;
    int sourceId_ = 0;
    std::deque<Entry> entries_;   // sorted by time, stable (a deque: a long script never doubles it)
    size_t next_ = 0;             // the first entry not run yet
    std::string text_;            // the lines LoadText kept
    std::vector<std::unique_ptr<LineReader>> files_;
    std::optional<Drag> drag_;
    std::string header_;
};

}  // namespace pomelu
