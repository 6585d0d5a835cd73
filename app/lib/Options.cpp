/*
 * Turns the command line into AppOptions or into one error message. Switches without a value are
 * handled in the main loop, and the other flags go through a table that maps each name to a
 * setter, which checks the text, stores it and returns an empty string or the reason for refusing
 * it. Parsing stops at the first error, so the result then holds just what was read before it, and
 * a caller must look at the error before using the options.
 */
#include "app/lib/Options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>
#include <functional>
#include <map>

namespace pomelu::app {

namespace {

// Accepts a string only if all of it is one finite number: "1.5s" stops at the s and is refused,
// and "inf" parses but fails the isfinite test.
std::optional<double> ToNumber(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    // strtod sets errno on a range error but doesn't clear it on success, so an older value would
    // make a good number look bad.
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<uint64_t> ToUnsigned(const std::string& s) {
    // strtoull would take "-1" and wrap it to 18446744073709551615, so a leading sign is refused
    // first.
    if (s.empty() || s[0] == '-' || s[0] == '+') return std::nullopt;
    char* end = nullptr;
    errno = 0;
    unsigned long long v = std::strtoull(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return std::nullopt;
    return static_cast<uint64_t>(v);
}

}  // namespace

const char* PlatformName(PlatformKind p) {
    switch (p) {
        case PlatformKind::Desktop: return "desktop";
        case PlatformKind::AndroidSim: return "android-sim";
        case PlatformKind::IosSim: return "ios-sim";
    }
    // Reached only by a value outside the enum.
    return "desktop";
}

std::string UsageText() {
    return "Usage: pomelu [options]\n"
           "  --data-dir DIR          persistent data folder (default: $XDG_DATA_HOME/Pomelu or ~/.local/share/Pomelu)\n"
           "  --scene NAME            first scene (default: Start)\n"
           "  --resources DIR         authored data (default: $POMELU_RESOURCES, else resources/ beside the program)\n"
           "  --headless              no window and no audio device\n"
           "  --run-seconds S         run S seconds of game time, then quit normally\n"
           "  --dt SECONDS            the fixed game step (default: 1/60; a window runs several a frame)\n"
           "  --seed N                seed of the random source (default: 1)\n"
           "  --clock-offset SECONDS  shift the local wall clock\n"
           "  --script FILE           scripted input, one JSON object per line\n"
           "  --record FILE           write this run's input as a --script file (seed and wall-clock start first)\n"
           "  --screenshot FILE       write the last rendered frame as PNG on quit\n"
           "  --ui-tree FILE          write the interface elements on screen at each script note and on quit\n"
           "  --platform NAME         desktop | android-sim | ios-sim (default: desktop)\n"
           "  --window-size WxH       window (or headless frame) size in pixels (default: 450x800); any shape\n"
           "  --dev-keys              developer keys: F1 load/save, F2 test pet, F3 delete the save, F4 summary\n"
           "  --widget-refresh        android-sim: start as the home-screen widget's refresh intent does\n"
           "  --widget-pin-result N   android-sim: answer of the widget pinning request (0, 1, -1, -2, -3; default 0)\n"
           "  --widget-preview        android-sim: show the phone home screen with the widget beside the game, in a\n"
           "                          wider window (F7 shows and hides it)\n"
           "  --no-sign-in            development: start without a TapTap account\n"
           "  --help                  show this text\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    // The setters below write through this reference straight into the result, so they must not
    // outlive this call.
    AppOptions& o = r.options;
    using Setter = std::function<std::string(const std::string&)>;  // returns an error or ""
    auto text = [](std::string& field) {
        // An empty value, as in "--scene=", is stored and then reported as an error, so it can't
        // quietly stand for the default.
        return Setter([&field](const std::string& v) { field = v; return v.empty() ? std::string("needs a value") : ""; });
    };
    const std::map<std::string, Setter> valued = {
        {"--data-dir", text(o.dataDir)},
        {"--scene", text(o.scene)},
        {"--resources", text(o.resourcesDir)},
        {"--script", text(o.scriptPath)},
        {"--record", text(o.recordPath)},
        {"--screenshot", text(o.screenshotPath)},
        {"--ui-tree", text(o.uiTreePath)},
        {"--run-seconds", [&](const std::string& v) {
             auto n = ToNumber(v);
             if (!n || *n < 0) return std::string("expects a number of seconds >= 0");
             o.runSeconds = *n;
             return std::string();
         }},
        {"--dt", [&](const std::string& v) {
             auto n = ToNumber(v);
             // A step of zero would never advance game time, so the range is open at 0.
             if (!n || *n <= 0 || *n > 1) return std::string("expects seconds in (0, 1]");
             o.dt = *n;
             return std::string();
         }},
        {"--seed", [&](const std::string& v) {
             auto n = ToUnsigned(v);
             if (!n) return std::string("expects a non-negative integer");
             o.seed = *n;
             // Kept apart from the number, since "--seed 1" equals the default and couldn't be
             // told from no flag at all.
             o.seedGiven = true;
             return std::string();
         }},
        {"--clock-offset", [&](const std::string& v) {
             auto n = ToNumber(v);
             if (!n) return std::string("expects a number of seconds");
             o.clockOffset = *n;
             o.clockOffsetGiven = true;
             return std::string();
         }},
        {"--widget-pin-result", [&](const std::string& v) {
             auto n = ToNumber(v);
             // The floor test refuses fractions such as 0.5, which the cast below would cut to 0.
             if (!n || *n != std::floor(*n) || *n < -3 || *n > 1) return std::string("expects 0, 1, -1, -2 or -3");
             o.widgetPinResult = static_cast<int>(*n);
             return std::string();
         }},
        {"--window-size", [&](const std::string& v) {
             // Splits at the first x: "450x800" gives 450 and 800, while "450x800x2" leaves
             // "800x2", which ToUnsigned refuses. Without an x both halves are empty and the same
             // error is returned.
             auto x = v.find('x');
             auto w = x == std::string::npos ? std::nullopt : ToUnsigned(v.substr(0, x));
             auto h = x == std::string::npos ? std::nullopt : ToUnsigned(v.substr(x + 1));
             if (!w || !h || *w < 90 || *h < 160 || *w > 4096 || *h > 4096)
                 return std::string("expects WIDTHxHEIGHT in pixels, from 90x160 to 4096x4096");
             // The range check above has already limited both numbers to 4096, so the casts to int
             // can't overflow.
             o.windowWidth = static_cast<int>(*w);
             o.windowHeight = static_cast<int>(*h);
             return std::string();
         }},
        {"--platform", [&](const std::string& v) {
             if (v == "desktop") o.platform = PlatformKind::Desktop;
             else if (v == "android-sim") o.platform = PlatformKind::AndroidSim;
             else if (v == "ios-sim") o.platform = PlatformKind::IosSim;
             else return std::string("expects desktop, android-sim or ios-sim");
             return std::string();
         }},
    };

    // Starts at 1 because args[0] is the program.
    for (size_t i = 1; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> inlineValue;
        // Only the first '=' splits, so "--data-dir=/a=b" keeps "/a=b" as its value. An argument
        // that doesn't start with "--" is left whole.
        if (auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
        }
        // Stored after the split, so "--seed=5" and "--seed 5" both record "--seed".
        o.given.insert(flag);
        if (flag == "--help" || flag == "-h") {
            // Parsing goes on after help, so a wrong flag later on still sets the error and both
            // can be set in one result.
            r.showHelp = true;
            continue;
        }
        if (flag == "--headless" || flag == "--widget-refresh" || flag == "--widget-preview") {
            // The comma expression stores the message and then yields r as the returned value.
            if (inlineValue) return r.error = fmt::format("option '{}' takes no value", flag), r;
            (flag == "--headless" ? o.headless : flag == "--widget-refresh" ? o.widgetRefresh : o.widgetPreview) = true;
            continue;
        }
        if (flag == "--dev-keys") {
            if (inlineValue) return r.error = "option '--dev-keys' takes no value", r;
            o.devKeys = true;
            continue;
        }
        if (flag == "--no-sign-in") {
            if (inlineValue) return r.error = "option '--no-sign-in' takes no value", r;
            o.noSignIn = true;
            continue;
        }
        auto it = valued.find(flag);
        if (it == valued.end()) {
            // A leading dash only decides the wording; either way parsing ends here.
            r.error = flag.rfind("-", 0) == 0 ? fmt::format("unknown option '{}'", flag)
                                              : fmt::format("unexpected argument '{}'", flag);
            return r;
        }
        std::string value;
        // The next argument is taken even when it starts with a dash, which lets "--clock-offset
        // -3600" work. The ++i keeps the loop from reading it again as a flag.
        if (inlineValue) value = *inlineValue;
        else if (i + 1 < args.size()) value = args[++i];
        else return r.error = fmt::format("option '{}' needs a value", flag), r;
        // The setter's reason becomes part of the message: "--dt 2" gives "option '--dt' expects
        // seconds in (0, 1] (got '2')". When a flag is repeated, its last value stays.
        if (std::string why = it->second(value); !why.empty()) {
            r.error = fmt::format("option '{}' {} (got '{}')", flag, why, value);
            return r;
        }
    }
    return r;
}

ParseResult ParseOptions(int argc, char** argv) { return ParseOptions(std::vector<std::string>(argv, argv + argc)); }

}  // namespace pomelu::app
