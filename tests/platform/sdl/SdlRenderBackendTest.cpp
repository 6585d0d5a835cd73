#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlSurfaceTarget.h"
#include "platform/render/ShaderLibrary.h"
#include "tests/platform/render/RenderTestUtil.h"

namespace pomelu::test {
namespace {

// A software renderer drawing into a 40 x 40 surface; the camera sees 10 x 10 units (4 pixels per unit).
class SdlBackendTest : public ::testing::Test {
protected:
    SdlBackendTest() {
        auto backend = target_.MakeBackend();
        backend_ = backend.get();
        w_.engine().Service<RenderService>().SetBackend(std::move(backend));
        GameObject* cam = w_.Create("cam");
        cam->transform().SetPosition({0, 0, -10});
        camera_ = cam->AddComponent<Camera>();
        camera_->SetBackgroundColor({0, 0, 0, 1});
    }
    ~SdlBackendTest() override { w_.engine().Service<RenderService>().SetBackend(nullptr); }
    // Pixel of the surface as 0xRRGGBBAA.
    uint32_t At(int x, int y) const { return target_.At(x, y); }
    // A 2 x 2 pixel sprite covering one world unit per pixel: 4 x 4 screen pixels per sprite pixel.
    SpriteRenderer* Checker(Vec3 pos) {
        Sprite s = Sprite::Solid("checker", 2, 2, Color::Clear(), {0.5f, 0.5f}, 1);
        s.SetPixel(0, 0, Color::Bytes(255, 0, 0));
        s.SetPixel(1, 1, Color::Bytes(0, 0, 255));
        GameObject* g = w_.Create("checker");
        g->transform().SetPosition(pos);
        auto* r = g->AddComponent<SpriteRenderer>();
        r->SetSprite(w_.engine().Service<SpriteLibrary>().Register("checker", std::move(s)));
        return r;
    }

    SdlSurfaceTarget target_{40, 40};  // outlives the world and its backend
    TestWorld w_;
    SdlRenderBackend* backend_ = nullptr;
    Camera* camera_ = nullptr;
};

TEST_F(SdlBackendTest, DrawsSpritePixelsCrispAtTheirScreenPlace) {
    camera_->SetBackgroundColor(Color::Bytes(10, 20, 30));
    Checker({0, 0, 0});
    w_.Step();
    EXPECT_EQ(At(0, 0), 0x0A141EFFu);  // background
    // Sprite spans pixels 16..23; top-left sprite pixel red, bottom-right blue, others clear.
    for (int y = 16; y < 20; ++y)
        for (int x = 16; x < 20; ++x) EXPECT_EQ(At(x, y), 0xFF0000FFu) << x << "," << y;
    EXPECT_EQ(At(20, 20), 0x0000FFFFu);
    EXPECT_EQ(At(23, 23), 0x0000FFFFu);
    EXPECT_EQ(At(21, 17), 0x0A141EFFu);
    EXPECT_EQ(At(15, 16), 0x0A141EFFu);
    EXPECT_EQ(At(24, 23), 0x0A141EFFu);
}

TEST_F(SdlBackendTest, FlipAndTintApply) {
    auto* r = Checker({0, 0, 0});
    r->SetFlipX(true);
    r->SetColor({1, 1, 1, 0.5f});
    w_.Step();
    // Red moved to the top-right and is blended half with black.
    EXPECT_EQ(At(21, 17) >> 8, 0x800000u);
    EXPECT_EQ(At(17, 17) >> 8, 0x000000u);
}

TEST_F(SdlBackendTest, OutlineMaterialDrawsRingOnlyWhenSelected) {
    auto* r = Checker({0, 0, 0});
    auto shader = w_.engine().Service<ShaderLibrary>().Find(Shader::PIXEL_OUTLINE);
    auto m = std::make_shared<Material>(shader);
    m->SetColor("_OutlineColor", Color::Bytes(0, 255, 0));
    m->SetFloat("_OutlineSize", 1);
    m->SetFloat("_AlphaCutoff", 0.1f);
    r->SetMaterial(m);
    w_.Step();
    EXPECT_EQ(At(17, 13), 0x000000FFu);  // not selected: no outline
    m->SetFloat("_IsSelected", 1);
    w_.Step();
    EXPECT_EQ(At(17, 13), 0x00FF00FFu);  // above the red pixel, outside the sprite
    EXPECT_EQ(At(13, 17), 0x00FF00FFu);  // left of it
    EXPECT_EQ(At(21, 17), 0x00FF00FFu);  // clear pixel between red and blue
    EXPECT_EQ(At(17, 17), 0xFF0000FFu);  // the sprite stays on top
    EXPECT_EQ(At(13, 13), 0x000000FFu);  // no diagonal corner
    EXPECT_EQ(At(25, 13), 0x000000FFu);
    EXPECT_EQ(backend_->CachedTextures(), 2u);
    w_.Step();
    EXPECT_EQ(backend_->CachedTextures(), 2u);  // mask made once
}

TEST_F(SdlBackendTest, ScreenshotWritesTheLastFrameAsPng) {
    Checker({0, 0, 0});
    w_.Step();
    auto path = w_.dataDir() / "shot.png";
    ASSERT_TRUE(w_.engine().Service<RenderService>().SaveScreenshot(path.string()));
    std::string error;
    auto png = LoadPng(path.string(), &error);
    ASSERT_TRUE(png) << error;
    EXPECT_EQ(png->width, 40);
    EXPECT_EQ(png->height, 40);
    auto p = png->Pixel(17, 17);
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 0);

    EXPECT_FALSE(w_.engine().Service<RenderService>().SaveScreenshot((w_.dataDir() / "no/such/dir/x.png").string()));
    EXPECT_TRUE(w_.log().Contains(LogLevel::Error, "截图失败"));
}

TEST_F(SdlBackendTest, OverlaysDrawAfterTheWorldAndCanBeRemoved) {
    Checker({0, 0, 0});
    auto& render = w_.engine().Service<RenderService>();
    int seenW = 0;
    int id = render.AddOverlay([&](DrawList& list) {
        seenW = list.pixelWidth;
        ScreenItem rect;
        rect.rect = {16, 16, 2, 2};
        rect.color = Color::Bytes(255, 255, 0);
        list.screen.push_back(rect);
    });
    w_.Step();
    EXPECT_EQ(seenW, 40);
    EXPECT_EQ(At(16, 16), 0xFFFF00FFu);
    EXPECT_EQ(At(18, 18), 0xFF0000FFu);
    render.RemoveOverlay(id);
    w_.Step();
    EXPECT_EQ(At(16, 16), 0xFF0000FFu);
}

// Screen items in order: rectangles (rounded ones lose their corners), sprites, and a clip that cuts
// what follows until it is lifted.
TEST_F(SdlBackendTest, ScreenItemsDrawInOrderWithClipping) {
    camera_->SetBackgroundColor(Color::Bytes(0, 0, 0));
    auto& render = w_.engine().Service<RenderService>();
    auto sprite = std::make_shared<Sprite>(Sprite::Solid("dot", 1, 1, Color::Bytes(0, 255, 0), {0.5f, 0.5f}, 1));
    render.AddOverlay([&](DrawList& list) {
        auto item = [](ScreenItem::Kind kind, Rect r, Color c = Color::White()) {
            ScreenItem s;
            s.kind = kind;
            s.rect = r;
            s.color = c;
            return s;
        };
        ScreenItem rounded = item(ScreenItem::Kind::Rect, {0, 0, 20, 20}, Color::Bytes(255, 0, 0));
        rounded.radius = 8;
        list.screen.push_back(rounded);
        ScreenItem green = item(ScreenItem::Kind::Sprite, {20, 0, 10, 10});
        green.sprite = sprite;
        list.screen.push_back(green);
        list.screen.push_back(item(ScreenItem::Kind::Clip, {0, 30, 5, 5}));
        list.screen.push_back(item(ScreenItem::Kind::Rect, {0, 30, 10, 10}, Color::Bytes(0, 0, 255)));
        list.screen.push_back(item(ScreenItem::Kind::Unclip, {}));
        list.screen.push_back(item(ScreenItem::Kind::Rect, {30, 30, 10, 10}, Color::Bytes(255, 255, 255, 128)));
    });
    w_.Step();
    const struct {
        const char* what;
        int x, y;
        uint32_t rgba;
    } probes[] = {
        {"rounded rectangle inside", 10, 10, 0xFF0000FFu},
        {"its cut corner", 0, 0, 0x000000FFu},
        {"sprite stretched over its box", 25, 5, 0x00FF00FFu},
        {"clipped rectangle inside the clip", 2, 32, 0x0000FFFFu},
        {"clipped rectangle outside the clip", 7, 37, 0x000000FFu},
    };
    for (const auto& p : probes) EXPECT_EQ(At(p.x, p.y), p.rgba) << p.what;
    EXPECT_NEAR(static_cast<int>(At(35, 35) >> 24), 128, 2) << "half-transparent white after the clip is lifted";
}

TEST(HeadlessScreenshot, FailsWithAWarning) {
    TestWorld w;
    EXPECT_FALSE(w.engine().Service<RenderService>().SaveScreenshot((w.dataDir() / "x.png").string()));
    EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "x.png"));
}

}  // namespace
}  // namespace pomelu::test
