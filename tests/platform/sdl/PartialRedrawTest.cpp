// A software window redraws only where its picture changed: what it shows must be, pixel for pixel,
// what drawing the whole frame shows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/render/DrawList.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlSurfaceTarget.h"

namespace pomelu::test {
namespace {

constexpr int kW = 120, kH = 90;  // 10 pixels a world unit: the camera sees 12 x 9 units

std::shared_ptr<const Sprite> Picture(const char* name, int w, int h, Color fill, bool holes) {
    Sprite s = Sprite::Solid(name, w, h, fill, {0.5f, 0.5f}, 1);
    if (holes)
        for (int y = 0; y < h; ++y) s.SetPixel((y * 3) % w, y, Color::Clear());
    s.SetPixel(0, 0, Color::Bytes(255, 255, 255));  // a corner that shows flips
    return std::make_shared<const Sprite>(std::move(s));
}

DrawItem Item(std::shared_ptr<const Sprite> sprite, float x, float y) {
    DrawItem d;
    d.sprite = sprite;
    const Vec2 size = sprite->WorldSize();
    d.worldRect = {x - size.x / 2, y - size.y / 2, size.x, size.y};
    d.pivot = {x, y};
    d.color = Color::White();
    return d;
}

// A floor of tiles, three pets (one with see-through pixels, one flipped, overlapping), a panel with
// a rounded button, a clipped picture.
DrawList Room() {
    static auto floor = Picture("floor", 4, 4, Color::Bytes(120, 90, 60), false);
    static auto cat = Picture("cat", 3, 2, Color::Bytes(200, 120, 40), true);
    static auto dog = Picture("dog", 2, 3, Color::Bytes(90, 90, 200), false);
    DrawList list;
    list.hasCamera = true;
    list.viewCenter = {0, 0};
    list.orthographicSize = 4.5f;
    list.pixelWidth = kW;
    list.pixelHeight = kH;
    list.background = Color::Bytes(10, 20, 30);
    DrawItem tiles = Item(floor, 0, -2);
    tiles.worldRect = {-6, -4.5f, 12, 4};
    tiles.tiled = true;
    tiles.tileSize = {2, 2};
    list.items.push_back(tiles);
    list.items.push_back(Item(cat, -3, -1));
    DrawItem flipped = Item(cat, 0.4f, -1.2f);
    flipped.flipX = true;
    list.items.push_back(flipped);
    list.items.push_back(Item(dog, 1, -0.5f));
    ScreenItem panel;
    panel.kind = ScreenItem::Kind::Rect;
    panel.rect = {4, 4, 40, 20};
    panel.color = Color::Bytes(240, 240, 240, 200);
    list.screen.push_back(panel);
    ScreenItem button = panel;
    button.rect = {8, 8, 24, 12};
    button.radius = 4;
    button.color = Color::Bytes(238, 138, 116);
    list.screen.push_back(button);
    ScreenItem clip;
    clip.kind = ScreenItem::Kind::Clip;
    clip.rect = {80, 4, 20, 20};
    list.screen.push_back(clip);
    ScreenItem icon;
    icon.kind = ScreenItem::Kind::Sprite;
    icon.sprite = dog;
    icon.rect = {76, 0, 30, 30};
    icon.color = Color::White();
    list.screen.push_back(icon);
    ScreenItem unclip;
    unclip.kind = ScreenItem::Kind::Unclip;
    list.screen.push_back(unclip);
    return list;
}

TEST(PartialRedraw, AChangedFrameLooksAsIfDrawnWhole) {
    const struct {
        const char* name;
        std::function<void(DrawList&)> change;
        bool partial;  // redrawn in boxes, not whole
    } cases[] = {
        {"a pet walks a little", [](DrawList& l) { l.items[1].worldRect.x += 0.3f, l.items[1].pivot.x += 0.3f; }, true},
        {"a pet turns round", [](DrawList& l) { l.items[3].flipX = true; }, true},
        {"a pet leans", [](DrawList& l) { l.items[3].rotation = 30; }, true},
        {"a pet fades", [](DrawList& l) { l.items[2].color.a = 0.4f; }, true},
        {"two pets swap places in the order", [](DrawList& l) { std::swap(l.items[2], l.items[3]); }, true},
        {"a pet leaves", [](DrawList& l) { l.items.erase(l.items.begin() + 2); }, true},
        {"a pet arrives", [](DrawList& l) { l.items.push_back(Item(l.items[3].sprite, -1, 1)); }, true},
        {"a pet walks off the picture", [](DrawList& l) { l.items[1].worldRect.x -= 4.5f; }, true},
        {"the button lights up", [](DrawList& l) { l.screen[1].color = Color::Bytes(255, 180, 160); }, true},
        {"the clipped picture moves", [](DrawList& l) { l.screen[3].rect.x += 6; }, true},
        {"a toast appears", [](DrawList& l) {
             ScreenItem toast = l.screen[0];
             toast.rect = {30, 60, 50, 14};
             l.screen.push_back(toast);
         }, true},
        {"the clip moves", [](DrawList& l) { l.screen[2].rect.x -= 10; }, false},
        {"the camera moves", [](DrawList& l) { l.viewCenter.x += 0.5f; }, false},
        {"the background changes", [](DrawList& l) { l.background = Color::Bytes(0, 0, 0); }, false},
        {"everything moves", [](DrawList& l) {
             l.items[0].worldRect.y += 0.5f;
             l.screen[0].rect.y += 1;
         }, false},
    };
    // The same in a window of another shape, the frame centred in it and the rest letterbox.
    struct Layout {
        const char* name;
        int w, h;
    };
    const Color letterbox = Color::Bytes(246, 217, 198);
    for (Layout layout : {Layout{"the frame fills the window", kW, kH}, Layout{"letterboxed", kW + 60, kH + 10}})
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(layout.name);
        SdlSurfaceTarget partialTarget(layout.w, layout.h), wholeTarget(layout.w, layout.h);
        ASSERT_TRUE(partialTarget.ok() && wholeTarget.ok());
        auto partial = partialTarget.MakeBackend();
        partial->SetPartialRedraw(true);
        auto whole = wholeTarget.MakeBackend();
        whole->SetPartialRedraw(true);  // its first frame is drawn whole, the same way
        const Rect frame{static_cast<float>((layout.w - kW) / 2), static_cast<float>((layout.h - kH) / 2), kW, kH};
        if (layout.w != kW) {
            auto rule = [frame](int, int) { return frame; };
            partial->SetFrameRule(rule);
            whole->SetFrameRule(rule);
            EXPECT_EQ(partial->width(), kW);
            EXPECT_EQ(partial->height(), kH);
        }
        DrawList before = Room(), after = Room();
        before.letterbox = after.letterbox = letterbox;
        c.change(after);
        partial->Present(before);
        EXPECT_EQ(partial->lastRedrawnBoxes(), 0u) << "the first frame is drawn whole";
        partial->Present(after);
        whole->Present(after);
        EXPECT_EQ(partial->lastRedrawnBoxes() > 0, c.partial);
        if (c.partial) EXPECT_LT(partial->lastRedrawnPixels(), kW * kH / 2);
        int wrong = 0;
        for (int y = 0; y < layout.h; ++y)
            for (int x = 0; x < layout.w; ++x)
                if (partialTarget.At(x, y) != wholeTarget.At(x, y) && ++wrong <= 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << partialTarget.At(x, y)
                                  << " drawn whole " << wholeTarget.At(x, y);
        EXPECT_EQ(wrong, 0);
        if (layout.w != kW) {
            // Nothing of the frame outside it: the corners of the window are letterbox.
            const uint32_t box = 0xf6d9c6ffu;
            EXPECT_EQ(partialTarget.At(0, 0), box);
            EXPECT_EQ(partialTarget.At(layout.w - 1, layout.h - 1), box);
            EXPECT_EQ(partialTarget.At(static_cast<int>(frame.x) - 1, layout.h / 2), box);
            EXPECT_NE(partialTarget.At(static_cast<int>(frame.x), layout.h / 2), box);
        }
    }
}

// After the window was uncovered, and for a frame equal to the last, everything is drawn again.
TEST(PartialRedraw, AnInvalidatedOrRepeatedFrameIsDrawnWhole) {
    SdlSurfaceTarget target(kW, kH);
    auto backend = target.MakeBackend();
    backend->SetPartialRedraw(true);
    DrawList room = Room();
    backend->Present(room);
    room.items[1].worldRect.x += 0.5f;
    backend->Present(room);
    EXPECT_GT(backend->lastRedrawnBoxes(), 0u);
    backend->Present(room);
    EXPECT_EQ(backend->lastRedrawnBoxes(), 0u) << "the same picture again is a full repaint";
    room.items[1].worldRect.x += 0.5f;
    backend->Invalidate();
    backend->Present(room);
    EXPECT_EQ(backend->lastRedrawnBoxes(), 0u);
    EXPECT_EQ(backend->lastRedrawnPixels(), kW * kH);
}

}  // namespace
}  // namespace pomelu::test
