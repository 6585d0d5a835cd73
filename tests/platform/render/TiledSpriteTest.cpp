/*
 * Checks sprites drawn in tiled mode, first as numbers in the draw list and then as pixels. Both
 * tests use the same small checker, whose size is no whole number of tiles, so the cut edges are
 * exercised. The pixel test renders through the software backend into a surface and probes single
 * points on it.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/HeadlessBackend.h"
#include "platform/render/RenderService.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlSurfaceTarget.h"
#include "tests/platform/render/RenderTestUtil.h"

namespace pomelu::test {
namespace {

// Packed as red, green, blue, alpha from the highest byte down.
constexpr uint32_t kRed = 0xFF0000FF, kBlue = 0x0000FFFF, kBlack = 0x000000FF;

// A 2 x 2 checker at one pixel per unit (red top-left, blue bottom-right) tiled over 5 x 3 units
// around the origin: whole tiles from the bottom-left corner, the last column and row cut.
SpriteRenderer* TiledChecker(TestWorld& w, Vec3 scale = {1, 1, 1}) {
    // One pixel per unit makes a tile 2 x 2 units. The two pixels left clear let the background
    // show through.
    Sprite s = Sprite::Solid("checker", 2, 2, Color::Clear(), {0.5f, 0.5f}, 1);
    s.SetPixel(0, 0, Color::Bytes(255, 0, 0));
    s.SetPixel(1, 1, Color::Bytes(0, 0, 255));
    GameObject* g = w.Create("floor");
    g->transform().SetLocalScale(scale);
    auto* r = g->AddComponent<SpriteRenderer>();
    r->SetSprite(w.engine().Service<SpriteLibrary>().Register("checker", std::move(s)));
    r->SetDrawMode(SpriteDrawMode::Tiled);
    // The size is in units before the object's scale: 5 x 3 holds 2.5 tiles across and 1.5 up.
    r->SetSize({5, 3});
    return r;
}

TEST(TiledSprite, DrawListAndBoundsUseTheTiledBox) {
    TestWorld w;
    GameObject* cam = w.Create("cam");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    SpriteRenderer* r = TiledChecker(w, {2, 1, 1});
    Rect b = r->bounds();
    // The x scale doubles the box to 5 * 2 = 10 units, centred on the origin, so it starts at -5.
    EXPECT_FLOAT_EQ(b.x, -5);
    EXPECT_FLOAT_EQ(b.w, 10);
    EXPECT_FLOAT_EQ(b.h, 3);
    DrawList list = w.engine().Service<RenderService>().BuildDrawList();
    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& item = list.items[0];
    EXPECT_TRUE(item.tiled);
    EXPECT_FLOAT_EQ(item.worldRect.w, 10);
    EXPECT_FLOAT_EQ(item.worldRect.y, -1.5f);
    EXPECT_EQ(item.tileSize, Vec2(4, 2));  // the scale stretches the tiles, not their count

    r->SetDrawMode(SpriteDrawMode::Simple);  // back to one picture at its own size
    // The set size no longer counts: 2 units of picture * 2 of scale = 4.
    EXPECT_FLOAT_EQ(r->bounds().w, 4);
    EXPECT_FALSE(w.engine().Service<RenderService>().BuildDrawList().items[0].tiled);
}

TEST(TiledSprite, SoftwareRendererRepeatsAndCutsTiles) {
    TestWorld w;
    SdlSurfaceTarget target(40, 40);
    auto& render = w.engine().Service<RenderService>();
    render.SetBackend(target.MakeBackend());
    GameObject* cam = w.Create("cam");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->SetBackgroundColor({0, 0, 0, 1});  // 10 x 10 units, 4 px per unit
    TiledChecker(w);
    w.Step();
    struct Probe {
        const char* what;
        int x, y;
        uint32_t rgba;
    };
    // The origin is at pixel (20, 20), so the box covers x 10 to 30 and y 14 to 26. Tiles are 8
    // pixels wide and start at the bottom-left, so columns begin at 10, 18 and 26 and the full row
    // spans y 18 to 26. The last column keeps 4 pixels, its red half, and the top row keeps y 14
    // to 18, its blue half.
    const Probe probes[] = {
        {"first tile, red corner", 11, 19, kRed},
        {"first tile, blue corner", 15, 23, kBlue},
        {"second tile repeats", 19, 19, kRed},
        {"cut last column keeps its left half", 27, 19, kRed},
        {"nothing right of the box", 31, 19, kBlack},
        {"cut top row keeps the bottom half", 15, 15, kBlue},
        {"nothing above the box", 15, 13, kBlack},
        {"nothing below the box", 15, 27, kBlack},
    };
    for (const Probe& p : probes) EXPECT_EQ(target.At(p.x, p.y), p.rgba) << p.what;
    // `target` is declared after the world and so is destroyed before it; the backend is let go
    // while its surface still exists.
    render.SetBackend(nullptr);
}

}  // namespace
}  // namespace pomelu::test
