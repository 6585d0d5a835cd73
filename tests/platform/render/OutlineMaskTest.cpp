/*
 * Checks which cells ComputeOutlineMask marks around the opaque part of a sprite, for different
 * sizes and alpha cutoffs. Sprites are written as rows of characters and masks are turned back
 * into rows, so a failure shows as a picture. The mask grid is larger than the sprite by the
 * border on every side, which shifts its cells against sprite pixels.
 */
#include <gtest/gtest.h>

#include "platform/render/OutlineMask.h"

namespace pomelu {
namespace {

// '#' opaque, '+' half transparent, '.' clear.
Sprite FromRows(const std::vector<std::string>& rows) {
    // The first row sets the width, so every row must be at least that long or the loop reads past
    // its end. Row 0 is the top of the sprite.
    Sprite s = Sprite::Solid("t", static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), Color::Clear());
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            char c = rows[y][x];
            // '+' gets alpha 0.05, which lies between the cutoffs 0.01 and 0.1 used below, so the
            // same pixel can count as empty or as part of the shape.
            if (c != '.') s.SetPixel(x, y, {1, 1, 1, c == '#' ? 1.0f : 0.05f});
        }
    return s;
}

// The mask as rows over the sprite grid extended by the border.
std::vector<std::string> Rows(const OutlineMask& m) {
    std::vector<std::string> out;
    for (int y = 0; y < m.height; ++y) {
        std::string row;
        // Cells are stored row by row, and m.width already includes the border on both sides.
        for (int x = 0; x < m.width; ++x) row += m.cells[y * m.width + x] ? 'o' : '.';
        out.push_back(row);
    }
    return out;
}

TEST(OutlineMaskTest, OnePixelRingHugsOpaquePixelsWithoutCorners) {
    Sprite s = FromRows({"...",
                         ".#.",
                         "..."});
    OutlineMask m = ComputeOutlineMask(s, 1, 0.1f);
    EXPECT_EQ(m.border, 1);
    EXPECT_EQ(Rows(m), (std::vector<std::string>{".....",
                                                 "..o..",
                                                 ".o.o.",
                                                 "..o..",
                                                 "....."}));
    // At takes sprite coordinates, not grid ones: with a border of 1, pixel (1, 0) is the cell in
    // column 2 of row 1 above.
    EXPECT_TRUE(m.At(1, 0));
    EXPECT_FALSE(m.At(1, 1));  // the opaque pixel itself
}

TEST(OutlineMaskTest, ReachesPastTheSpriteEdgeAndGrowsWithSize) {
    Sprite s = FromRows({"#"});
    // A single pixel with size 2 gives a 5 x 5 grid. The diagonal neighbours, about 1.41 away, are
    // now within reach, though they were not at size 1; the grid's corners still are not.
    EXPECT_EQ(Rows(ComputeOutlineMask(s, 2, 0.1f)), (std::vector<std::string>{"..o..",
                                                                              ".ooo.",
                                                                              "oo.oo",
                                                                              ".ooo.",
                                                                              "..o.."}));
    // A zero or negative size marks nothing.
    EXPECT_EQ(ComputeOutlineMask(s, 0, 0.1f).Count(), 0);
    EXPECT_EQ(ComputeOutlineMask(s, -3, 0.1f).Count(), 0);
    EXPECT_EQ(ComputeOutlineMask(s, 1.4f, 0.1f).border, 1);  // whole sprite pixels
}

TEST(OutlineMaskTest, PixelsAtOrBelowCutoffCountAsEmpty) {
    Sprite s = FromRows({"#+"});
    // At cutoff 0.1 the faint pixel is outside the shape and gets outlined.
    EXPECT_EQ(Rows(ComputeOutlineMask(s, 1, 0.1f)), (std::vector<std::string>{".o..",
                                                                              "o.o.",
                                                                              ".o.."}));
    // At cutoff 0.01 it is part of the shape.
    EXPECT_EQ(Rows(ComputeOutlineMask(s, 1, 0.01f)), (std::vector<std::string>{".oo.",
                                                                               "o..o",
                                                                               ".oo."}));
    // A sprite without pixels gives an empty mask, not a failure.
    EXPECT_EQ(ComputeOutlineMask(Sprite::Solid("empty", 0, 0, Color::White()), 1, 0.1f).Count(), 0);
}

}  // namespace
}  // namespace pomelu
