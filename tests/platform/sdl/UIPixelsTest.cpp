#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "platform/render/CanvasGroup.h"
#include "platform/render/RenderService.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlSurfaceTarget.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UITestWorld.h"

namespace pomelu {
namespace {

// The UI reaches the pixels through the same render backend as the world (a software renderer, no
// window needed).
TEST(UIPixels, ImagesGroupsAndTextReachThePixels) {
    SdlSurfaceTarget target(108, 192);  // outlives the world and its textures
    ASSERT_TRUE(target.ok());
    test::UIWorld u;
    auto fonts = std::make_shared<SdlFonts>();
    u.w.engine().Service<FontLibrary>().SetMetrics(fonts);
    auto& render = u.w.engine().Service<RenderService>();
    render.SetBackend(target.MakeBackend(fonts));
    ASSERT_TRUE(u.ui.AttachToRenderer());
    u.ui.SetScreenSize(108, 192);  // a tenth of the reference size
    auto* canvas = u.MakeCanvas();
    u.Element("Red", canvas, {-270, 0}, {400, 400})->gameObject()->AddComponent<Image>()->color = Color::Red();
    auto* faded = u.Element("Faded", canvas, {270, 0}, {400, 400});
    faded->gameObject()->AddComponent<Image>()->color = Color::Red();
    faded->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);  // invisible
    auto* label = u.Element("Label", canvas, {0, 600}, {1000, 300})->gameObject()->AddComponent<Text>();
    label->text = "小白";
    label->fontSize = 200;

    u.w.Step();
    EXPECT_EQ(target.Pixel(27, 96), (std::array<uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(target.Pixel(81, 96), (std::array<uint8_t, 4>{0, 0, 0, 255}));
    int lit = 0;
    for (int y = 21; y < 51; ++y)
        for (int x = 4; x < 104; ++x) lit += target.Pixel(x, y)[0] > 128;
    EXPECT_GT(lit, 20);  // glyphs were drawn in the label's box
    render.SetBackend(nullptr);
}

}  // namespace
}  // namespace pomelu
