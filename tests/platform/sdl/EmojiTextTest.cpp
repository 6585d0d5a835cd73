#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "platform/render/DrawList.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlSurfaceTarget.h"

namespace pomelu {
namespace {

// Pixels of a clearly coloured kind (not grey, not the ink): an emoji picture rather than a box.
int ColouredPixels(const SdlSurfaceTarget& t, int x0, int x1) {
    int n = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = x0; x < x1; ++x) {
            auto p = t.Pixel(x, y);
            const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
            n += hi - lo > 80;
        }
    return n;
}

ScreenItem TextRunOf(const std::string& text, Color c) {
    ScreenItem item;
    item.kind = ScreenItem::Kind::TextRun;
    item.rect = {0, 0, 400, 60};
    item.text = text;
    item.pixelSize = 40;
    item.color = c;
    return item;
}

TEST(EmojiText, GuideEmojiDrawAsColourPicturesBesideTintedText) {
    auto fonts = std::make_shared<SdlFonts>();
    if (fonts->fontPath().empty()) GTEST_SKIP() << "no text font installed";
    for (const char* emoji : {"🎉", "📱", "💡", "✨", "⚠️"}) {
        SCOPED_TRACE(emoji);
        EXPECT_TRUE(fonts->HasEmoji(std::string("提示") + emoji, 40));
        SdlSurfaceTarget target(400, 60);
        auto backend = target.MakeBackend(fonts);
        DrawList list;
        list.background = Color::White();
        list.screen.push_back(TextRunOf(emoji, Color::Bytes(90, 58, 46)));
        backend->Present(list);
        EXPECT_GT(ColouredPixels(target, 0, 60), 150);  // a colour picture where the emoji is
        // Measured as wide as it is drawn: about one em.
        EXPECT_NEAR(fonts->Advance(U'🎉', 40), 46, 8);
    }
    EXPECT_FALSE(fonts->HasEmoji("添加桌面小组件 1. 2.", 40));
    EXPECT_EQ(fonts->Advance(0xFE0F, 40), 0);  // the variation selector takes no room

    // Ink text around an emoji keeps the item's colour.
    SdlSurfaceTarget target(400, 60);
    auto backend = target.MakeBackend(fonts);
    DrawList list;
    list.background = Color::White();
    list.screen.push_back(TextRunOf("🎉 小组件添加成功！", Color::Bytes(200, 30, 30)));
    backend->Present(list);
    int red = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 80; x < 400; ++x) {
            auto p = target.Pixel(x, y);
            red += p[0] > 150 && p[1] < 110 && p[2] < 110;
        }
    EXPECT_GT(red, 50);
}

}  // namespace
}  // namespace pomelu
