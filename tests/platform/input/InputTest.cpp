#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "tests/support/TestWorld.h"

namespace pomelu {
namespace {

// Records what Update saw of the primary pointer on each frame.
struct PointerProbe : Component {
    struct Frame { bool down, held, up; Vec2 pos, delta; };
    std::vector<Frame> frames;
    void Update(float) override {
        auto& in = engine().Service<Input>();
        frames.push_back({in.GetPointerDown(), in.GetPointerHeld(), in.GetPointerUp(), in.pointerPosition(),
                          in.pointerDelta()});
    }
};

struct InputTest : ::testing::Test {
    test::TestWorld w;
    Input& in = w.engine().Service<Input>();
    PointerProbe* probe = w.Create("Probe")->AddComponent<PointerProbe>();
};

TEST_F(InputTest, TapQueuedBeforeAFrameIsSeenByThatFramesUpdateThenReleasedOnTheNext) {
    in.Tap(100, 200);
    w.Step(0.016f, 3);
    ASSERT_EQ(probe->frames.size(), 3u);
    EXPECT_TRUE(probe->frames[0].down && probe->frames[0].held && !probe->frames[0].up);
    EXPECT_TRUE(!probe->frames[1].down && !probe->frames[1].held && probe->frames[1].up);
    EXPECT_TRUE(!probe->frames[2].down && !probe->frames[2].held && !probe->frames[2].up);
    EXPECT_EQ(probe->frames[0].pos, Vec2(100, 200));
    EXPECT_EQ(probe->frames[1].pos, Vec2(100, 200));
}

TEST_F(InputTest, MovesAddUpToTheFrameDeltaAndTheDeltaResetsNextFrame) {
    in.PointerDown(10, 10);
    w.Step();
    in.PointerMove(15, 10);
    in.PointerMove(20, 30);
    w.Step();
    w.Step();
    in.PointerUp(25, 30);
    w.Step();
    EXPECT_EQ(probe->frames[0].delta, Vec2(0, 0));  // the press itself is no movement
    EXPECT_EQ(probe->frames[1].delta, Vec2(10, 20));
    EXPECT_TRUE(probe->frames[1].held && !probe->frames[1].down);
    EXPECT_EQ(probe->frames[2].delta, Vec2(0, 0));
    EXPECT_TRUE(probe->frames[3].up);
    EXPECT_EQ(probe->frames[3].pos, Vec2(25, 30));
}

TEST_F(InputTest, ClickThenPressInOneBatchSpreadsOverFramesInOrder) {
    in.Tap(1, 1);
    in.PointerDown(50, 50);
    in.Key("F2");
    w.Step();
    EXPECT_TRUE(in.GetKeyDown("F2"));  // other devices are not held back by the pointer
    w.Step(0.016f, 2);
    EXPECT_TRUE(probe->frames[0].down);
    EXPECT_TRUE(probe->frames[1].up && !probe->frames[1].down);
    EXPECT_TRUE(probe->frames[2].down);
    EXPECT_EQ(probe->frames[2].pos, Vec2(50, 50));
}

TEST_F(InputTest, TouchPhasesAndPrimaryPointerFollowTheFirstTouch) {
    in.PointerDown(5, 5);  // the mouse is ignored while a touch is known
    in.TouchBegin(7, 100, 100);
    w.Step();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(in.GetPointerDown());
    EXPECT_EQ(in.pointerPosition(), Vec2(100, 100));

    in.TouchBegin(8, 300, 300);
    w.Step();
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Began);
    EXPECT_FALSE(in.GetPointerDown());

    in.TouchMove(7, 110, 90);
    in.TouchEnd(8, 300, 300, /*canceled=*/true);
    w.Step();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.GetTouch(0).deltaPosition, Vec2(10, -10));
    EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Canceled);

    in.TouchEnd(7, 110, 90);
    w.Step();
    ASSERT_EQ(in.touchCount(), 1);  // the canceled one is gone, the ended one is listed this frame
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(in.GetPointerUp());

    w.Step();
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_EQ(in.pointerPosition(), Vec2(5, 5));  // back to the mouse
    EXPECT_TRUE(in.GetPointerHeld());
}

TEST_F(InputTest, QuickTouchBeganAndEndedBetweenFramesIsNotLost) {
    in.TouchBegin(1, 40, 40);
    in.TouchEnd(1, 40, 40);
    w.Step();
    EXPECT_TRUE(in.GetPointerDown());
    w.Step();
    EXPECT_TRUE(in.GetPointerUp());
}

// A finger held still is a long press once, and its release then cancels; moving, lifting early or a
// second finger keep it an ordinary touch.
TEST_F(InputTest, LongPressNeedsOneFingerHeldStill) {
    in.SetWindowSize(1000, 2000);  // "still": within 30 px here
    struct Case {
        const char* what;
        float moveBy;        // how far the finger slides meanwhile
        bool secondFinger;
        double liftAfter;    // seconds
        bool longPress;
    } cases[] = {
        {"held still", 0, false, 1.0, true},
        {"a small wobble", 20, false, 1.0, true},
        {"a drag", 80, false, 1.0, false},
        {"lifted early", 0, false, 0.3, false},
        {"a pinch", 0, true, 1.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        in.TouchBegin(1, 300, 300);
        if (c.secondFinger) in.TouchBegin(2, 600, 600);
        w.Step(0.1f);
        in.TouchMove(1, 300 + c.moveBy, 300);
        int fired = 0;
        TouchPhase last = TouchPhase::Began;
        for (double t = 0.1; t < c.liftAfter; t += 0.05) {
            w.Step(0.05f);
            fired += in.GetLongPress();
        }
        in.TouchEnd(1, 300 + c.moveBy, 300);
        if (c.secondFinger) in.TouchEnd(2, 600, 600);
        w.Step(0.05f);
        fired += in.GetLongPress();
        last = in.GetTouch(0).phase;
        EXPECT_EQ(fired, c.longPress ? 1 : 0);
        EXPECT_EQ(last, c.longPress ? TouchPhase::Canceled : TouchPhase::Ended);
        if (c.longPress) EXPECT_EQ(in.longPressPosition(), Vec2(300, 300));
        w.Step(0.05f);
        ASSERT_EQ(in.touchCount(), 0);
    }
}

TEST_F(InputTest, KeysTextAndCompositionLastAsLongAsTheyShould) {
    in.Key("Escape");
    in.Text("小");
    in.Composition("bai", 3);
    w.Step();
    EXPECT_TRUE(in.GetKeyDown("escape"));  // names compare without case
    EXPECT_FALSE(in.GetKeyDown("F1"));
    EXPECT_EQ(in.textTyped(), "小");
    EXPECT_EQ(in.compositionText(), "bai");
    EXPECT_EQ(in.compositionCursor(), 3);

    w.Step();  // keys and text are per frame, the composition stays
    EXPECT_FALSE(in.GetKeyDown("Escape"));
    EXPECT_EQ(in.textTyped(), "");
    EXPECT_EQ(in.compositionText(), "bai");

    in.Text("白");  // committing ends the composition
    in.Wheel(-1);
    in.Wheel(-0.5f);
    w.Step();
    EXPECT_EQ(in.textTyped(), "白");
    EXPECT_EQ(in.compositionText(), "");
    EXPECT_FLOAT_EQ(in.wheelDelta(), -1.5f);
}

TEST_F(InputTest, WindowEventsFeedTheFrame) {
    using T = InputEvent::Type;
    in.SetWindowSize(1000, 2000);
    auto ev = [](T type, Vec2 pos = {}) {
        InputEvent e;
        e.type = type;
        e.position = pos;
        return e;
    };
    auto key = [&](const char* name, bool repeat) {
        InputEvent e = ev(T::Key);
        e.text = name;
        e.repeat = repeat;
        return e;
    };
    auto text = [&](T type, const char* s, int cursor = 0) {
        InputEvent e = ev(type);
        e.text = s;
        e.cursor = cursor;
        return e;
    };
    InputEvent wheel = ev(T::Wheel);
    wheel.value = -2;
    for (const InputEvent& e : {ev(T::MouseDown, {30, 40}), wheel, key("F1", false), key("Backspace", true),
                                key("", false), text(T::Text, "好"), text(T::Composition, "ni", 2)})
        in.Feed(e);
    w.Step();
    EXPECT_TRUE(in.GetMouseDown());
    EXPECT_EQ(in.mousePosition(), Vec2(30, 40));
    EXPECT_FLOAT_EQ(in.wheelDelta(), -2);
    EXPECT_TRUE(in.GetKeyDown("F1"));
    EXPECT_FALSE(in.GetKeyDown("Backspace"));  // a repeat is not a new press...
    ASSERT_EQ(in.keyPresses().size(), 2u);     // ...but editors still get it (a nameless key is dropped)
    EXPECT_TRUE(in.keyPresses()[1].repeat);
    EXPECT_EQ(in.textTyped(), "好");
    EXPECT_EQ(in.compositionText(), "ni");
    EXPECT_EQ(in.compositionCursor(), 2);

    // Fingers arrive normalised and are scaled to the window, which a resize changes.
    InputEvent finger = ev(T::FingerDown, {0.5f, 0.25f});
    finger.fingerId = 3;
    in.Feed(finger);
    w.Step();
    EXPECT_TRUE(in.GetMouseHeld());
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).fingerId, 3);
    EXPECT_EQ(in.GetTouch(0).position, Vec2(500, 500));
    InputEvent resized = ev(T::WindowResized);
    resized.width = 500;
    resized.height = 1000;
    in.Feed(resized);
    finger.type = T::FingerMove;
    in.Feed(finger);
    w.Step();
    EXPECT_EQ(in.GetTouch(0).position, Vec2(250, 250));

    // Losing focus lets go of everything held.
    in.Feed(ev(T::FocusLost));
    w.Step();
    EXPECT_TRUE(in.GetMouseUp());
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);
}

// Without a platform clipboard the engine keeps one of its own; an installed one replaces it.
TEST_F(InputTest, ClipboardDefaultsToMemoryAndCanBeReplaced) {
    EXPECT_FALSE(in.clipboard().HasText());
    in.clipboard().SetText("小白");
    EXPECT_EQ(in.clipboard().GetText(), "小白");
    struct Fixed final : Clipboard {
        bool HasText() const override { return true; }
        std::string GetText() const override { return "fixed"; }
        void SetText(const std::string&) override {}
    };
    in.SetClipboard(std::make_unique<Fixed>());
    EXPECT_EQ(in.clipboard().GetText(), "fixed");
    in.SetClipboard(nullptr);  // back to an empty memory clipboard
    EXPECT_FALSE(in.clipboard().HasText());
}

// The text-input backend hears when an editor starts and stops, and a replaced one is stopped first.
TEST_F(InputTest, TextInputReachesTheBackend) {
    struct Journal final : InputBackend {
        explicit Journal(std::vector<std::string>* out) : out(out) {}
        void StartTextInput(Rect r) override { out->push_back("start " + std::to_string(static_cast<int>(r.x))); }
        void StopTextInput() override { out->push_back("stop"); }
        std::vector<std::string>* out;
    };
    std::vector<std::string> first, second;
    in.SetBackend(std::make_unique<Journal>(&first));
    in.StartTextInput({12, 0, 10, 10});
    EXPECT_TRUE(in.textInputActive());
    in.SetBackend(std::make_unique<Journal>(&second));
    in.StopTextInput();
    EXPECT_EQ(first, (std::vector<std::string>{"start 12", "stop"}));
    EXPECT_EQ(second, (std::vector<std::string>{"stop"}));
    EXPECT_FALSE(in.textInputActive());
    in.SetBackend(nullptr);
}

}  // namespace
}  // namespace pomelu
