/*
 * Turns the laid-out UI into screen items on a DrawList. DrawUI works out the window-to-output
 * scale, has UIService bring the layout up to date, then walks the objects in draw order and lets
 * their enabled Graphics draw through one UIDrawContext. The context scales rectangles and appends
 * items; clip changes go into the same list, so the order of the calls matters.
 */
#include "platform/ui/UIDraw.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/CanvasGroup.h"
#include "platform/render/DrawList.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIService.h"

namespace pomelu {

UIDrawContext::UIDrawContext(Engine& engine, DrawList& out, float scaleX, float scaleY)
    : engine_(engine), out_(out), sx_(scaleX), sy_(scaleY) {}

void UIDrawContext::FillRect(Rect r, Color c, float radius) {
    if (c.a <= 0 || r.w <= 0 || r.h <= 0) return;
    ScreenItem item;
    item.kind = ScreenItem::Kind::Rect;
    item.rect = ToOutput(r);
    item.color = c;
    // The corner radius scales by the vertical factor alone and is capped at half the shorter
    // output side: 20 at scale 2 in a 100 by 60 output rect becomes 40, then 30. A negative radius
    // ends as 0.
    item.radius = std::max(0.0f, std::min({radius * sy_, item.rect.w / 2, item.rect.h / 2}));
    out_.screen.push_back(std::move(item));
}

void UIDrawContext::DrawSprite(const std::shared_ptr<const Sprite>& sprite, Rect r, Color c) {
    if (!sprite || sprite->width <= 0 || sprite->height <= 0) return;
    ScreenItem item;
    item.kind = ScreenItem::Kind::Sprite;
    item.rect = ToOutput(r);
    item.color = c;
    item.sprite = sprite;
    out_.screen.push_back(std::move(item));
}

void UIDrawContext::DrawTextLines(const std::vector<std::string>& lines, int pixelSize, float lineHeight, Rect r,
                                  TextAnchor a, Color c) {
    if (c.a <= 0 || pixelSize <= 0) return;
    Rect o = ToOutput(r);
    float lh = lineHeight * sy_;
    float total = lh * static_cast<float>(lines.size());
    // The anchor's value splits into a column (remainder by 3) and a row (quotient): 5 gives
    // column 2, row 1.
    int col = static_cast<int>(a) % 3, row = static_cast<int>(a) / 3;
    // Row 1 centres the block: two lines of 30 in a height of 100 start 20 down. A block taller
    // than the rect spills equally above and below.
    float y = row == 0 ? o.y : row == 1 ? o.y + (o.h - total) / 2 : o.y + o.h - total;
    for (const auto& line : lines) {
        // An empty line adds no item but still advances y, so blank lines keep their height.
        if (!line.empty()) {
            ScreenItem item;
            item.kind = ScreenItem::Kind::TextRun;
            item.rect = {o.x, y, o.w, lh};
            item.color = c;
            item.text = line;
            item.pixelSize = pixelSize;
            item.align = col;
            out_.screen.push_back(std::move(item));
        }
        y += lh;
    }
}

void UIDrawContext::SetClip(const Rect* r) {
    ScreenItem item;
    // DrawUI may send several Clips before one Unclip, so each Clip has to replace the last, not
    // nest.
    item.kind = r ? ScreenItem::Kind::Clip : ScreenItem::Kind::Unclip;
    if (r) item.rect = ToOutput(*r);
    out_.screen.push_back(std::move(item));
}

void DrawUI(Engine& engine, DrawList& list) {
    if (list.pixelWidth <= 0 || list.pixelHeight <= 0) return;
    UIService& ui = engine.Service<UIService>();
    Vec2 screen = ui.screenSize();
    // Both sizes are divisors for the scale below.
    if (screen.x <= 0 || screen.y <= 0) return;
    ui.RefreshLayoutForFrame();
    UIDrawContext ctx(engine, list, static_cast<float>(list.pixelWidth) / screen.x,
                      static_cast<float>(list.pixelHeight) / screen.y);
    bool clipped = false;
    ui.Traverse([&](GameObject& obj, const UIFrame& frame, const std::optional<Rect>& clip) {
        auto graphics = obj.GetComponents<Graphic>();
        if (graphics.empty()) return;
        float alpha = CanvasGroup::EffectiveAlpha(obj);
        if (alpha <= 0) return;
        if (clip) ctx.SetClip(&*clip), clipped = true;
        else if (clipped) ctx.SetClip(nullptr), clipped = false;
        Rect r = frame.ScreenRect(screen.y);
        for (auto* g : graphics)
            if (g->enabled()) g->Draw(ctx, frame, r, alpha);
    });
    // The last object drawn may have left its clip on; end it so it doesn't reach items added
    // later.
    if (clipped) ctx.SetClip(nullptr);
}

}  // namespace pomelu
