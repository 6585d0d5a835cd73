// On a high-density screen SDL's mouse positions are window points while the picture has two or three
// times as many pixels. A tap where a button or a sprite is seen must land on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlSurfaceTarget.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tests/platform/ui/UITestWorld.h"

namespace pomelu {
namespace {

constexpr int kPointsW = 90, kPointsH = 160;  // the window in SDL's points

// The centre, in drawable pixels, of the pixels drawn in `colour`; nullopt when none are.
std::optional<Vec2> CentreOf(const SdlSurfaceTarget& target, uint32_t colour) {
    int minX = target.width(), minY = target.height(), maxX = -1, maxY = -1;
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x)
            if (target.At(x, y) == colour) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    if (maxX < 0) return std::nullopt;
    return Vec2{(minX + maxX + 1) * 0.5f, (minY + maxY + 1) * 0.5f};
}

// A press and release where SDL would report them: at window points.
void TapAtPoints(Input& in, Vec2 points, std::pair<int, int> drawable) {
    for (auto type : {InputEvent::Type::MouseDown, InputEvent::Type::MouseUp}) {
        InputEvent e;
        e.type = type;
        e.position = points;
        ToDrawablePixels(e, {kPointsW, kPointsH}, drawable);
        in.Feed(e);
    }
}

class HighDensityTap : public ::testing::TestWithParam<int> {};

TEST_P(HighDensityTap, ATapOverAPicturePressesWhatIsDrawnThere) {
    const int ratio = GetParam();
    const std::pair<int, int> drawable{kPointsW * ratio, kPointsH * ratio};
    SdlSurfaceTarget target(drawable.first, drawable.second);  // outlives the world and its textures
    ASSERT_TRUE(target.ok());
    test::UIWorld u;
    auto& render = u.w.engine().Service<RenderService>();
    render.SetBackend(target.MakeBackend());
    ASSERT_TRUE(u.ui.AttachToRenderer());
    // As the program's input hookup does: the pointer's window and the interface in drawable pixels.
    u.in.SetWindowSize(drawable.first, drawable.second);
    u.ui.SetScreenSize(drawable.first, drawable.second);

    GameObject* cam = u.w.Create("cam");
    cam->transform().SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->SetBackgroundColor(Color::Bytes(0, 0, 0));
    GameObject* dot = u.w.Create("dot");
    dot->transform().SetPosition({1.5f, -2.5f, 0});
    dot->AddComponent<SpriteRenderer>()->SetSprite(u.w.engine().Service<SpriteLibrary>().Register(
        "dot", Sprite::Solid("dot", 1, 1, Color::Bytes(0, 255, 0), {0.5f, 0.5f}, 1)));

    auto* canvas = u.MakeCanvas();
    auto* rt = u.Element("Ok", canvas, {-250, 500}, {300, 200});
    rt->gameObject()->AddComponent<Image>()->color = Color::Red();
    int clicks = 0;
    rt->gameObject()->AddComponent<Button>()->onClick.Connect([&] { ++clicks; });
    u.w.Step();

    const auto button = CentreOf(target, 0xFF0000FFu);
    ASSERT_TRUE(button) << "the button was not drawn";
    TapAtPoints(u.in, *button / static_cast<float>(ratio), drawable);
    u.w.Step(0.016f, 2);
    EXPECT_EQ(clicks, 1) << "at " << ratio << "x";

    const auto sprite = CentreOf(target, 0x00FF00FFu);
    ASSERT_TRUE(sprite) << "the sprite was not drawn";
    TapAtPoints(u.in, *sprite / static_cast<float>(ratio), drawable);
    u.w.Step(0.016f, 2);
    const Vec3 world = camera->ScreenToWorld({u.in.mousePosition().x, u.in.mousePosition().y, 0});
    EXPECT_NEAR(world.x, 1.5f, 0.1f) << "at " << ratio << "x";
    EXPECT_NEAR(world.y, -2.5f, 0.1f) << "at " << ratio << "x";
    EXPECT_EQ(clicks, 1);  // the room, not the button
    render.SetBackend(nullptr);
}

INSTANTIATE_TEST_SUITE_P(PixelRatios, HighDensityTap, ::testing::Values(1, 2, 3));

TEST(ToDrawablePixels, ScalesPointerAndSizeButNotFingers) {
    using T = InputEvent::Type;
    InputEvent move;
    move.type = T::MouseMove;
    move.position = {10, 20};
    ToDrawablePixels(move, {100, 200}, {300, 600});
    EXPECT_EQ(move.position, Vec2(30, 60));

    InputEvent resized;
    resized.type = T::WindowResized;
    resized.width = 101;
    resized.height = 200;
    ToDrawablePixels(resized, {100, 200}, {200, 400});
    EXPECT_EQ(resized.width, 202);
    EXPECT_EQ(resized.height, 400);

    InputEvent finger;  // a share of the window
    finger.type = T::FingerDown;
    finger.position = {0.25f, 0.5f};
    ToDrawablePixels(finger, {100, 200}, {300, 600});
    EXPECT_EQ(finger.position, Vec2(0.25f, 0.5f));

    InputEvent early = move;  // a window not shown yet has no size: nothing to scale by
    ToDrawablePixels(early, {0, 0}, {300, 600});
    EXPECT_EQ(early.position, move.position);
}

}  // namespace
}  // namespace pomelu
