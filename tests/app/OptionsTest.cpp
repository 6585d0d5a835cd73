/*
 * Feeds argument lists to ParseOptions and checks the ParseResult that comes back: the options,
 * the error text and the help flag. Accepted lists must leave the error empty, and refused ones
 * must put a telling phrase in it. Each case parses from scratch through one helper, so no test
 * depends on another or on a running game.
 */
#include <gtest/gtest.h>

#include "app/lib/Options.h"

namespace pomelu::app {
namespace {

ParseResult Parse(std::vector<std::string> args) {
    // Puts the program's name in front, as in argv, so a case lists only its own arguments. The
    // name must not count as a stray argument, or the empty list would fail.
    args.insert(args.begin(), "pomelu");
    return ParseOptions(args);
}

TEST(AppOptionsTest, DefaultsWithoutFlags) {
    ParseResult r = Parse({});
    EXPECT_EQ(r.error, "");
    EXPECT_FALSE(r.showHelp);
    EXPECT_EQ(r.options.scene, "Start");
    EXPECT_FALSE(r.options.headless);
    // An optional: unset means no run length was given, which differs from a length of 0.
    EXPECT_FALSE(r.options.runSeconds);
    EXPECT_DOUBLE_EQ(r.options.dt, 1.0 / 60.0);
    EXPECT_EQ(r.options.seed, 1u);
    EXPECT_EQ(r.options.platform, PlatformKind::Desktop);
    EXPECT_EQ(r.options.dataDir, "");
    EXPECT_FALSE(r.options.devKeys);
}

TEST(AppOptionsTest, ReadsEveryFlagInBothSpellings) {
    // Mixes "--flag value" with "--flag=value". The -3600 after --clock-offset must be taken as
    // its value, though it starts with a dash.
    ParseResult r = Parse({"--data-dir", "/tmp/d", "--scene=Gameplay", "--headless", "--run-seconds", "2.5",
                           "--dt=0.02", "--seed", "42", "--clock-offset", "-3600", "--script", "s.jsonl",
                           "--screenshot=out.png", "--platform", "android-sim"});
    // Stops here on a parse error, since runSeconds is dereferenced below and would be empty if
    // the flag had not been read.
    ASSERT_EQ(r.error, "");
    const AppOptions& o = r.options;
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.scene, "Gameplay");
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(*o.runSeconds, 2.5);
    EXPECT_DOUBLE_EQ(o.dt, 0.02);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_DOUBLE_EQ(o.clockOffset, -3600);
    EXPECT_EQ(o.scriptPath, "s.jsonl");
    EXPECT_EQ(o.screenshotPath, "out.png");
    EXPECT_EQ(o.platform, PlatformKind::AndroidSim);
    EXPECT_EQ(Parse({"--platform", "ios-sim"}).options.platform, PlatformKind::IosSim);
    EXPECT_TRUE(Parse({"--help"}).showHelp);
    EXPECT_TRUE(Parse({"--dev-keys"}).options.devKeys);
    // A switch that takes no value refuses one, even "=1", instead of ignoring it.
    EXPECT_NE(Parse({"--dev-keys=1"}).error, "");
}

TEST(AppOptionsTest, SimulatedPhoneFlags) {
    ParseResult off = Parse({});
    EXPECT_FALSE(off.options.widgetRefresh);
    EXPECT_FALSE(off.options.widgetPreview);
    EXPECT_EQ(off.options.widgetPinResult, 0);
    ParseResult on = Parse({"--platform", "android-sim", "--widget-refresh", "--widget-preview", "--widget-pin-result", "-2"});
    ASSERT_EQ(on.error, "");
    EXPECT_TRUE(on.options.widgetRefresh);
    EXPECT_TRUE(on.options.widgetPreview);
    EXPECT_EQ(on.options.widgetPinResult, -2);
    // With -2 above, these are the five accepted codes; the table of refusals below tries 2 and
    // -1.5.
    for (const char* code : {"0", "1", "-1", "-3"}) EXPECT_EQ(Parse({"--widget-pin-result", code}).error, "") << code;
}

TEST(AppOptionsTest, WindowSizeIsPortraitPhoneByDefaultAndCanBeSet) {
    EXPECT_EQ(Parse({}).options.windowWidth, 450);
    EXPECT_EQ(Parse({}).options.windowHeight, 800);
    ParseResult big = Parse({"--window-size", "1080x1920"});
    EXPECT_TRUE(big.error.empty()) << big.error;
    EXPECT_EQ(big.options.windowWidth, 1080);
    EXPECT_EQ(big.options.windowHeight, 1920);
}

TEST(AppOptionsTest, RejectsBadFlagsAndValuesWithAMessage) {
    struct Case { std::vector<std::string> args; const char* message; };
    // Each message is only a fragment of the expected error. Among the numbers, "12x" starts well
    // but has a tail, 1e999 is too large for a double, and "nan" parses as a number yet is no
    // usable step. "10x20" has the right shape and is still refused.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--scene"}, "'--scene' needs a value"},
        {{"--scene="}, "'--scene' needs a value"},
        {{"--run-seconds", "soon"}, "'--run-seconds'"},
        {{"--run-seconds", "-1"}, "'--run-seconds'"},
        {{"--dt", "0"}, "'--dt'"},
        {{"--dt", "5"}, "'--dt'"},
        {{"--dt", "nan"}, "'--dt'"},
        {{"--seed", "-4"}, "'--seed'"},
        {{"--seed", "12x"}, "'--seed'"},
        {{"--clock-offset", "1e999"}, "'--clock-offset'"},
        {{"--platform", "windows"}, "desktop, android-sim or ios-sim"},
        {{"--headless=yes"}, "takes no value"},
        {{"--widget-refresh=1"}, "takes no value"},
        {{"--widget-pin-result", "2"}, "expects 0, 1, -1, -2 or -3"},
        {{"--widget-pin-result", "-1.5"}, "expects 0, 1, -1, -2 or -3"},
        {{"--window-size", "1080"}, "expects WIDTHxHEIGHT"},
        {{"--window-size", "10x20"}, "expects WIDTHxHEIGHT"},
        {{"--window-size", "x1920"}, "expects WIDTHxHEIGHT"},
    };
    for (const Case& c : cases) {
        ParseResult r = Parse(c.args);
        // An empty error fails too, as no fragment can be found in it.
        EXPECT_NE(r.error.find(c.message), std::string::npos) << c.args[0] << " -> '" << r.error << "'";
    }
}

}  // namespace
}  // namespace pomelu::app
