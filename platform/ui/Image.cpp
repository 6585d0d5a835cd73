/*
 * Draws a UI element as either a library sprite or a filled rectangle. Draw looks the sprite up
 * again on each call, so a changed name takes effect at the next draw; with no sprite found it
 * fills the rectangle, rounding the corners.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/UIDraw.h"

namespace pomelu {

std::shared_ptr<const Sprite> Image::ResolveSprite() const {
    if (sprite.empty()) return nullptr;
    return engine().Service<SpriteLibrary>().Get(sprite);
}

// Scales by the smaller ratio, then centres. A 50x50 sprite in a 200x100 rectangle gets k = min(4,
// 2) = 2, so it is 100x100 and starts 50 in from the left.
Rect Image::FitRect(Rect rect, float spriteW, float spriteH, bool preserveAspect) {
    if (!preserveAspect || spriteW <= 0 || spriteH <= 0 || rect.w <= 0 || rect.h <= 0) return rect;
    float k = std::min(rect.w / spriteW, rect.h / spriteH);
    float w = spriteW * k, h = spriteH * k;
    return {rect.x + (rect.w - w) / 2, rect.y + (rect.h - h) / 2, w, h};
}

void Image::Draw(UIDrawContext& ctx, const UIFrame& frame, Rect screenRect, float groupAlpha) {
    Color c = DrawColor(groupAlpha);
    if (c.a <= 0) return;
    if (auto s = ResolveSprite()) {
        ctx.DrawSprite(s, FitRect(screenRect, static_cast<float>(s->width), static_cast<float>(s->height), preserveAspect), c);
        return;
    }
    // cornerRadius is in reference units, so the frame's scale turns it into window pixels.
    ctx.FillRect(screenRect, c, cornerRadius * std::abs(frame.scale.y));
}

void Image::Fields(FieldVisitor& v) {
    v("sprite", sprite);
    v("color", color);
    v("preserveAspect", preserveAspect);
    v("raycastTarget", raycastTarget);
    v("cornerRadius", cornerRadius);
}

}  // namespace pomelu
