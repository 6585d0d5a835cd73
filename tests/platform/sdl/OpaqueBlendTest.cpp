#include <gtest/gtest.h>

#include <array>

#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlSurfaceTarget.h"
#include "tests/platform/render/RenderTestUtil.h"

namespace pomelu::test {
namespace {

// Opaque pictures skip blending; a faded renderer or a transparent pixel must still blend.
TEST(OpaqueBlend, OnlyFullyOpaqueDrawsSkipBlending) {
    TestWorld w;
    SdlSurfaceTarget target(40, 40);
    auto& render = w.engine().Service<RenderService>();
    render.SetBackend(target.MakeBackend());
    GameObject* cam = w.Create("cam");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->SetBackgroundColor(Color::Bytes(0, 0, 255));
    auto& sprites = w.engine().Service<SpriteLibrary>();
    auto place = [&](const char* name, Sprite s, float x) {
        GameObject* g = w.Create(name);
        g->transform().SetPosition({x, 0, 0});
        auto* r = g->AddComponent<SpriteRenderer>();
        r->SetSprite(sprites.Register(name, std::move(s)));
        return r;
    };
    place("solid", Sprite::Solid("solid", 2, 2, Color::Bytes(255, 0, 0), {0.5f, 0.5f}, 1), -3);
    place("faded", Sprite::Solid("faded", 2, 2, Color::Bytes(255, 0, 0), {0.5f, 0.5f}, 1), 0)
        ->SetColor({1, 1, 1, 0.5f});
    Sprite holed = Sprite::Solid("holed", 2, 2, Color::Bytes(255, 0, 0), {0.5f, 0.5f}, 1);
    holed.SetPixel(0, 0, Color::Clear());
    place("holed", std::move(holed), 3);
    w.Step();
    auto at = [&](int x, int y) {
        auto p = target.Pixel(x, y);
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // 4 px per unit, origin at (20, 20).
    EXPECT_EQ(at(9, 21), (std::array<int, 3>{255, 0, 0})) << "opaque";
    auto faded = at(21, 21);
    EXPECT_NEAR(faded[0], 128, 2);
    EXPECT_NEAR(faded[2], 127, 2);
    EXPECT_EQ(at(29, 17), (std::array<int, 3>{0, 0, 255})) << "transparent pixel shows the background";
    EXPECT_EQ(at(33, 21), (std::array<int, 3>{255, 0, 0}));
    render.SetBackend(nullptr);
}

}  // namespace
}  // namespace pomelu::test
