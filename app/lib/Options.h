#pragma once
// The pomelu command line.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace pomelu::app {

enum class PlatformKind { Desktop, AndroidSim, IosSim };

struct AppOptions {
    std::string dataDir;                 // empty: the per-user folder
    std::string scene = "Start";
    std::string resourcesDir;            // empty: POMELU_RESOURCES, else resources/ beside the program
    bool headless = false;
    std::optional<double> runSeconds;    // quit after this much game time
    double dt = 1.0 / 60.0;              // the fixed game step (headless: one a frame)
    uint64_t seed = 1;
    bool seedGiven = false;              // --seed was on the command line (wins over a replay's seed)
    double clockOffset = 0;              // seconds added to the local wall clock
    bool clockOffsetGiven = false;       // --clock-offset was on the command line (wins over a replay's start)
    std::string scriptPath;              // scripted input, one JSON object per line
    std::string recordPath;              // the run's input written as a script (replayable session)
    std::string screenshotPath;          // PNG of the last frame, written on quit
    std::string uiTreePath;              // the interface elements on screen, at each script note and on quit
    PlatformKind platform = PlatformKind::Desktop;
    int windowWidth = 450, windowHeight = 800;  // window (or headless frame) size in pixels
    bool devKeys = false;                // the save tester's F1-F4 (F3 deletes the save)
    bool noSignIn = false;               // development: the title screen needs no TapTap account
    // Simulated phone (android-sim): start as the widget's refresh intent does, the pinning answer
    // (0 issued, 1 already placed, -1 failed, -2 MIUI, -3 vivo), and the home-screen preview window.
    bool widgetRefresh = false;
    int widgetPinResult = 0;
    bool widgetPreview = false;
    std::set<std::string> given;         // the flags on the command line (they win over a replay's header)
};

struct ParseResult {
    AppOptions options;
    bool showHelp = false;
    std::string error;  // non-empty: the flags were wrong
};

// Reads argv (argv[0] is the program). Accepts "--flag value" and "--flag=value".
ParseResult ParseOptions(const std::vector<std::string>& args);
ParseResult ParseOptions(int argc, char** argv);
std::string UsageText();
const char* PlatformName(PlatformKind p);

}  // namespace pomelu::app
