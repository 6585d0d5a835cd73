#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/HeadlessBackend.h"
#include "platform/render/RenderService.h"
#include "tests/ui/UIShellWorld.h"

namespace pomelu::test {
namespace {

// A headless frame holds the room's interface as the player reads it: the bottom bar's labels as text
// runs, inside the 450 x 800 picture, in the bar's lower part of the screen.
TEST(HeadlessFrame, BottomBarLabelsAreTextRunsOnScreen) {
    UIShellWorld s;
    auto& render = s.w.engine().Service<RenderService>();
    s.w.Step(1.0f / 60.0f, 2);
    auto* backend = dynamic_cast<HeadlessBackend*>(&render.backend());
    ASSERT_NE(backend, nullptr);
    const DrawList& frame = backend->lastDrawList();
    for (const char* label : {"爱心商店", "工具箱", "房屋", "设置"}) {
        SCOPED_TRACE(label);
        auto run = std::find_if(frame.screen.begin(), frame.screen.end(),
                                [&](const ScreenItem& i) { return i.kind == ScreenItem::Kind::TextRun && i.text == label; });
        ASSERT_NE(run, frame.screen.end());
        EXPECT_GT(run->rect.y, frame.pixelHeight * 0.8f);
        EXPECT_LT(run->rect.y + run->rect.h, static_cast<float>(frame.pixelHeight));
        EXPECT_GE(run->rect.x, 0);
        EXPECT_LE(run->rect.x + run->rect.w, static_cast<float>(frame.pixelWidth));
        EXPECT_GT(run->color.a, 0.9f);
    }
}

}  // namespace
}  // namespace pomelu::test
