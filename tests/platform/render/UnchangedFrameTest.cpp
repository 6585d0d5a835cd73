/*
 * Checks that the render service skips presenting a frame whose picture has not changed, and still
 * redraws a still picture from time to time. Every test starts from a Window, which has already
 * presented one frame, so later counts are measured against that first picture.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/Camera.h"
#include "platform/render/HeadlessBackend.h"
#include "platform/render/RenderService.h"
#include "tests/platform/render/RenderTestUtil.h"

namespace pomelu::test {
namespace {

struct Window {
    TestWorld w;
    // Not owned: the render service inside `w` holds the backend.
    HeadlessBackend* backend = nullptr;
    SpriteRenderer* sprite = nullptr;

    Window() {
        auto owned = std::make_unique<HeadlessBackend>(450, 800);
        backend = owned.get();
        auto& render = w.engine().Service<RenderService>();
        render.SetBackend(std::move(owned));
        render.SetSkipUnchangedFrames(true);
        GameObject* cam = w.Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>();  // 10 units high: 80 pixels a unit
        sprite = AddSprite(w, "pet", {0, 0, 0});
        // Presents the first picture, which later steps are compared with.
        w.Step();
    }
};

// A window draws a frame only when its picture differs, to the pixel, from the one on screen.
TEST(UnchangedFrames, OnlyAChangedPictureIsDrawnAgain) {
    const struct {
        const char* name;
        std::function<void(SpriteRenderer&)> change;
        bool drawn;
    } cases[] = {
        {"nothing", [](SpriteRenderer&) {}, false},
        {"moved by a tenth of a pixel", [](SpriteRenderer& r) { r.transform().SetPosition({0.001f, 0, 0}); }, false},
        {"moved by eight pixels", [](SpriteRenderer& r) { r.transform().SetPosition({0.1f, 0, 0}); }, true},
        {"turned", [](SpriteRenderer& r) { r.transform().SetRotation(20); }, true},
        {"another colour", [](SpriteRenderer& r) { r.SetColor(Color::Red()); }, true},
        {"hidden", [](SpriteRenderer& r) { r.SetEnabled(false); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window per case, so the skip counter starts at zero and no earlier change carries
        // over.
        Window win;
        const int before = win.backend->framesPresented();
        ASSERT_EQ(before, 1);
        c.change(*win.sprite);
        win.w.Step();
        EXPECT_EQ(win.backend->framesPresented(), before + (c.drawn ? 1 : 0));
        // The one step is either presented or counted as unchanged, never both.
        EXPECT_EQ(win.w.engine().Service<RenderService>().unchangedFrames(), c.drawn ? 0 : 1);
    }
}

TEST(UnchangedFrames, AStillPictureIsStillDrawnOnceASecond) {
    Window win;
    win.w.RunFor(3);
    // The frame from the constructor is included. Skipping every still frame would leave the count
    // at 1, so the lower bound proves the redraws; the upper one leaves room for where they fall.
    EXPECT_GE(win.backend->framesPresented(), 3);
    EXPECT_LE(win.backend->framesPresented(), 5);
}

}  // namespace
}  // namespace pomelu::test
