#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "platform/render/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIDraw.h"
#include "tests/platform/ui/UITestWorld.h"

namespace pomelu {
namespace {

// Draws into a software renderer (no window needed) and reads pixels back.
TEST(DrawUITest, ImagesGroupsAndTextReachThePixels) {
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 108, 192, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surf, nullptr);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
    ASSERT_NE(r, nullptr);
    auto pixel = [&](int x, int y) {
        Uint8 c[4];
        std::memcpy(c, static_cast<Uint8*>(surf->pixels) + y * surf->pitch + x * 4, 4);
        return std::array<int, 4>{c[0], c[1], c[2], c[3]};
    };
    {
        // The world (and its textures) goes before the renderer does.
        test::UIWorld u;
        u.ui.SetScreenSize(108, 192);  // a tenth of the reference size
        auto* canvas = u.MakeCanvas();
        u.Element("Red", canvas, {-270, 0}, {400, 400})->gameObject()->AddComponent<Image>()->color = Color::Red();
        auto* faded = u.Element("Faded", canvas, {270, 0}, {400, 400});
        faded->gameObject()->AddComponent<Image>()->color = Color::Red();
        faded->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);  // invisible
        auto* label = u.Element("Label", canvas, {0, 600}, {1000, 300})->gameObject()->AddComponent<Text>();
        label->text = "小白";
        label->fontSize = 200;

        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        DrawUI(u.w.engine(), r, 108, 192);
        SDL_RenderPresent(r);
        EXPECT_EQ(pixel(27, 96), (std::array<int, 4>{255, 0, 0, 255}));
        EXPECT_EQ(pixel(81, 96), (std::array<int, 4>{0, 0, 0, 255}));
        int lit = 0;
        for (int y = 21; y < 51; ++y)
            for (int x = 4; x < 104; ++x) lit += pixel(x, y)[0] > 128;
        EXPECT_GT(lit, 20);  // glyphs were drawn in the label's box
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surf);
}

}  // namespace
}  // namespace pomelu
