// The game in windows of any shape: it keeps its portrait frame, centred, with the room's wall colour
// around it; the interface is laid out in the frame, a click goes to what is drawn under it, and the
// whole bottom bar is on screen at every size.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/lib/GameContent.h"
#include "app/lib/InputHookup.h"
#include "app/lib/Options.h"
#include "platform/core/GameObject.h"
#include "platform/core/ScreenFrame.h"
#include "platform/input/Input.h"
#include "platform/sdl/SdlSurfaceTarget.h"
#include "platform/ui/UIService.h"
#include "tests/app/Playthrough.h"
#include "tests/app/GameRoom.h"
#include "tests/support/TestWorld.h"
#include "ui/BottomPanelController.h"

namespace pomelu::test {
namespace {

struct Size {
    int w, h;
};
// The sizes the pictures in docs/ show, and a window taller than a phone.
const Size kSizes[] = {{320, 480}, {450, 800}, {700, 800}, {1280, 720}, {3840, 2160}, {320, 800}};

TEST(WindowFrame, TheFrameIsTheLargestPortraitRectangleCentredInTheWindow) {
    struct Case {
        int w, h;
        Rect frame;
    };
    const Case cases[] = {
        {450, 800, {0, 0, 450, 800}},        // the game's own shape
        {320, 480, {25, 0, 270, 480}},       // wider: bars left and right
        {700, 800, {125, 0, 450, 800}},
        {1280, 720, {437, 0, 405, 720}},     // landscape
        {3840, 2160, {1312, 0, 1215, 2160}},
        {320, 800, {0, 115, 320, 569}},      // taller: bars above and below
        {1, 1, {0, 0, 1, 1}},                // never empty
        {0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        EXPECT_EQ(FitFrame(c.w, c.h, app::GAME_FRAME_ASPECT), c.frame);
    }
    EXPECT_EQ(FitFrame(1280, 720, 0), (Rect{0, 0, 1280, 720}));  // no shape: the whole window
}

// The room the game builds, in a window of the given size (the program's own input hookup).
struct Room {
    TestWorld w;
    Size window;
    explicit Room(Size size) : window(size) {
        app::InstallInputHookup(w.engine(), [this] { return std::pair<int, int>{window.w, window.h}; });
        StartGameRoom(w);
    }
    // The element's rectangle in window pixels, when it is on screen.
    std::optional<Rect> WindowRect(const std::string& path) {
        UIService& ui = w.engine().Service<UIService>();
        ui.RefreshLayout();
        GameObject* target = ui.FindByPath(path);
        std::optional<Rect> out;
        ui.Traverse([&](GameObject& obj, const UIFrame& frame, const std::optional<Rect>&) {
            if (&obj == target) out = frame.ScreenRect(ui.screenSize().y);
        });
        if (!out) return out;
        const Rect f = w.engine().Service<Input>().frame();
        out->x += f.x;
        out->y += f.y;
        return out;
    }
};

bool Inside(const Rect& inner, const Rect& outer) {
    const float e = 0.5f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.w <= outer.x + outer.w + e &&
           inner.y + inner.h <= outer.y + outer.h + e;
}

TEST(WindowFrame, TheWholeBottomBarIsInsideTheFrameAndAClickOnAButtonOpensIt) {
    for (Size size : kSizes) {
        SCOPED_TRACE(testing::Message() << size.w << "x" << size.h);
        Room room(size);
        const Rect frame = room.w.engine().Service<Input>().frame();
        EXPECT_EQ(frame, FitFrame(size.w, size.h, app::GAME_FRAME_ASPECT));
        // The interface is laid out for the frame, not the window.
        EXPECT_EQ(room.w.engine().Service<UIService>().screenSize(), (Vec2{frame.w, frame.h}));
        for (const char* path : {"BottomPanel", "BottomPanel/HeartShopButton", "BottomPanel/ToolsButton",
                                 "BottomPanel/HouseButton", "BottomPanel/SettingsButton", "BottomPanel/ToggleButton"}) {
            SCOPED_TRACE(path);
            auto r = room.WindowRect(path);
            ASSERT_TRUE(r);
            EXPECT_GT(r->w, 0);
            EXPECT_TRUE(Inside(*r, frame)) << r->x << "," << r->y << " " << r->w << "x" << r->h;
        }
        // A click at the button's window pixel opens the toolkit.
        auto tools = room.WindowRect("BottomPanel/ToolsButton");
        ASSERT_TRUE(tools);
        room.w.engine().Service<Input>().Tap(tools->Center().x, tools->Center().y);
        room.w.RunFor(0.6);
        auto* bar = room.w.engine().scenes().FindObjectOfType<BottomPanelController>();
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->GetCurrentActiveFunction(), BottomPanelController::FunctionType::Tools);
    }
}

TEST(WindowFrame, AClickOnTheLetterboxIsNotTheGames) {
    Room room({1280, 720});
    Input& input = room.w.engine().Service<Input>();
    input.PointerDown(100, 700);  // left of the frame, level with the bottom bar
    room.w.Step();
    EXPECT_FALSE(input.GetMouseDown());
    EXPECT_FALSE(input.GetMouseHeld());
    input.PointerUp(100, 700);
    room.w.Step();
    EXPECT_FALSE(input.GetMouseUp());
    // Inside the frame, positions are the frame's own pixels.
    input.PointerMove(437 + 10, 20);
    room.w.Step();
    EXPECT_EQ(input.mousePosition(), (Vec2{10, 20}));
}

// The real program's picture at each size: letterbox in the wall colour, the room and the bar inside.
TEST(WindowFrame, TheProgramDrawsTheFrameWithTheWallColourAround) {
    const fs::path dir = fs::temp_directory_path() / ("pomelu-frame-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    for (Size size : {Size{1280, 720}, Size{320, 800}, Size{450, 800}}) {
        SCOPED_TRACE(testing::Message() << size.w << "x" << size.h);
        const std::string name = std::to_string(size.w) + "x" + std::to_string(size.h);
        const fs::path png = dir / (name + ".png");
        fs::create_directories(dir / name);
        const std::string cmd = std::string("'") + POMELU_BINARY + "' --headless --no-sign-in --scene Gameplay" +
                                " --run-seconds 2 --window-size " + name + " --data-dir '" + (dir / name).string() +
                                "' --screenshot '" + png.string() + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        std::string error;
        auto image = LoadPng(png.string(), &error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width, size.w);
        EXPECT_EQ(image->height, size.h);
        const Rect f = FitFrame(size.w, size.h, app::GAME_FRAME_ASPECT);
        const std::array<uint8_t, 4> wall{0xf6, 0xd9, 0xc6, 0xff};
        auto near = [](std::array<uint8_t, 4> a, std::array<uint8_t, 4> b) {
            for (int i = 0; i < 3; ++i)
                if (std::abs(int(a[i]) - int(b[i])) > 2) return false;
            return true;
        };
        if (f.x > 0) {
            EXPECT_TRUE(near(image->Pixel(2, size.h / 2), wall));
            EXPECT_TRUE(near(image->Pixel(size.w - 3, size.h - 3), wall));
        }
        if (f.y > 0) {
            EXPECT_TRUE(near(image->Pixel(size.w / 2, 2), wall));
            EXPECT_TRUE(near(image->Pixel(size.w / 2, size.h - 3), wall));
        }
        // Inside the frame: the floor in the middle and the bar at the bottom are not letterbox.
        EXPECT_FALSE(near(image->Pixel(int(f.x + f.w / 2), int(f.y + f.h * 0.55f)), wall));
        EXPECT_FALSE(near(image->Pixel(int(f.x + f.w / 2), int(f.y + f.h - 3)), wall));
    }
    fs::remove_all(dir);
}

// The widget preview's phone stands in a column right of the game, never over it: the window starts
// wider by the column, the game's frame keeps its size at the left, and F7 (hiding the phone) centres it.
TEST(WindowFrame, TheWidgetPreviewPhoneStandsBesideTheGame) {
    app::GameFrame rule;
    rule.sideColumn = true;
    EXPECT_EQ(rule.In(810, 800), (Rect{0, 0, 450, 800}));
    EXPECT_EQ(rule.SideColumn(810, 800), (Rect{450, 0, 360, 800}));
    EXPECT_EQ(rule.In(450, 800), (Rect{0, 200, 225, 400}));  // a narrow window: the game shrinks, still beside
    rule.sideColumn = false;
    EXPECT_EQ(rule.In(810, 800), (Rect{180, 0, 450, 800}));

    const fs::path dir = fs::temp_directory_path() / ("pomelu-preview-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const fs::path png = dir / "shot.png";
    const std::string cmd = std::string("'") + POMELU_BINARY + "' --headless --no-sign-in --scene Gameplay" +
                            " --platform android-sim --widget-preview --run-seconds 2 --data-dir '" +
                            (dir / "data").string() + "' --screenshot '" + png.string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string error;
    auto image = LoadPng(png.string(), &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 810);
    EXPECT_EQ(image->height, 800);
    // The phone's dark bezel is in the column, and nowhere over the game's frame.
    auto bezel = [&](int x, int y) {
        auto p = image->Pixel(x, y);
        return std::abs(p[0] - 38) < 4 && std::abs(p[1] - 34) < 4 && std::abs(p[2] - 40) < 4;
    };
    int inColumn = 0, inFrame = 0;
    for (int y = 0; y < 800; y += 4)
        for (int x = 0; x < 810; x += 2)
            if (bezel(x, y)) ++(x < 450 ? inFrame : inColumn);
    EXPECT_GT(inColumn, 200);
    EXPECT_EQ(inFrame, 0);
    fs::remove_all(dir);
}

// A script's taps on interface elements land where they are drawn in a landscape window.
TEST(WindowFrame, ScriptedTapsFindTheirTargetsInALandscapeWindow) {
    const fs::path dir = fs::temp_directory_path() / ("pomelu-frame-script-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / "script.jsonl";
    std::ofstream(script) << "{\"at\": 2, \"tap\": {\"ui\": \"BottomPanel/ToolsButton\"}}\n"
                             "{\"at\": 3, \"note\": \"tools\"}\n"
                             "{\"at\": 3.5, \"quit\": true}\n";
    PlayResult r = Play(dir / "data", script, "--no-sign-in --scene Gameplay --window-size 1280x720");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.OnScreen("tools", "ToolkitPanel/UseButton")) << r.Screen("tools");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace pomelu::test
