// Every authored sprite loads, has a sane size and shows something; the pets can be told apart.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/render/SpriteLibrary.h"
#include "tests/art/ArtFiles.h"

namespace pomelu::test {
namespace {

std::optional<Sprite> LoadArt(const std::string& name, std::string* error) {
    return SpriteLibrary::ParseArt(name, ReadText(ResourcesRoot() / "Art" / (name + ".json")), error);
}

TEST(SpriteArt, EverySpriteParsesWithSaneSizeAndVisiblePixels) {
    auto names = JsonNames("Art");
    ASSERT_GT(names.size(), 100u);
    for (auto& name : names) {
        SCOPED_TRACE(name);
        std::string error;
        auto s = LoadArt(name, &error);
        ASSERT_TRUE(s) << error;
        EXPECT_GE(s->width, 8);
        EXPECT_GE(s->height, 6);
        EXPECT_LE(s->width, 64);
        EXPECT_LE(s->height, 64);
        EXPECT_EQ(s->pixelsPerUnit, 16);
        EXPECT_GE(s->pivot.x, 0); EXPECT_LE(s->pivot.x, 1);
        EXPECT_GE(s->pivot.y, 0); EXPECT_LE(s->pivot.y, 1);
        int opaque = 0;
        for (int y = 0; y < s->height; ++y)
            for (int x = 0; x < s->width; ++x) opaque += s->AlphaAt(x, y) == 255;
        EXPECT_GT(opaque, 0);
    }
}

TEST(SpriteArt, PetFramesShareOneCanvasWithFeetOnTheBottom) {
    // Switching frames must not make a pet jump: same size, pivot at the bottom centre, and the lowest
    // pixel near the ground (a leap lifts the paws a few pixels, no more).
    for (auto& name : JsonNames("Art")) {
        if (name.rfind("cat_brown_", 0) != 0 && name.rfind("cat_white_", 0) != 0 && name.rfind("dog_", 0) != 0) continue;
        SCOPED_TRACE(name);
        auto s = LoadArt(name, nullptr);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->width, 32);
        EXPECT_EQ(s->height, 32);
        EXPECT_FLOAT_EQ(s->pivot.x, 0.5f);
        EXPECT_FLOAT_EQ(s->pivot.y, 0.0f);
        int lowest = -1;
        for (int y = 0; y < s->height; ++y)
            for (int x = 0; x < s->width; ++x)
                if (s->AlphaAt(x, y) > 0) lowest = y;
        EXPECT_GE(lowest, s->height - 6);
    }
}

struct Rgb { double r = 0, g = 0, b = 0; };

// Mean colour of the opaque pixels of one frame.
Rgb MeanColour(const std::string& name) {
    auto s = LoadArt(name, nullptr);
    Rgb sum;
    int n = 0;
    if (!s) return sum;
    for (int y = 0; y < s->height; ++y)
        for (int x = 0; x < s->width; ++x) {
            if (s->AlphaAt(x, y) < 255) continue;
            Color c = s->PixelAt(x, y);
            sum.r += c.r; sum.g += c.g; sum.b += c.b;
            ++n;
        }
    if (n) { sum.r /= n; sum.g /= n; sum.b /= n; }
    return sum;
}

double Distance255(Rgb a, Rgb b) {
    return 255 * std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

TEST(SpriteArt, ThePetsLookDifferentAtAGlance) {
    const char* kinds[] = {"cat_brown", "cat_white", "dog"};
    for (const char* frame : {"idle1_0", "walk_left_0", "sleep_0"}) {
        Rgb mean[3];
        for (int i = 0; i < 3; ++i) mean[i] = MeanColour(std::string(kinds[i]) + "_" + frame);
        for (int i = 0; i < 3; ++i)
            for (int j = i + 1; j < 3; ++j)
                EXPECT_GT(Distance255(mean[i], mean[j]), 40.0) << kinds[i] << " vs " << kinds[j] << " in " << frame;
    }
}

}  // namespace
}  // namespace pomelu::test
