/*
 * Derives the canvas scale from the UI service's screen size and builds the root frame from it.
 * ScreenToCanvas goes through that same frame, so both agree on the scale.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/UIService.h"

namespace pomelu {

Vec2 Canvas::ScreenSize() const { return engine().Service<UIService>().screenSize(); }

float Canvas::ScaleFactor() const {
    Vec2 s = ScreenSize();
    // Sizes of zero or less would break the divisions and logarithms below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || s.x <= 0 || s.y <= 0) return 1;
    if (scale_.known && scale_.screen == s && scale_.reference == referenceResolution && scale_.match == matchWidthOrHeight)
        return scale_.factor;
    float logW = std::log2(s.x / referenceResolution.x), logH = std::log2(s.y / referenceResolution.y);
    // For a 2160x1920 screen, a 1080x1920 reference and match 0.5, the logs are 1 and 0, the blend
    // 0.5 and the factor about 1.41.
    scale_ = {s, referenceResolution, matchWidthOrHeight, std::exp2(Lerp(logW, logH, Clamp01(matchWidthOrHeight))), true};
    return scale_.factor;
}

UIFrame Canvas::RootFrame() const {
    Vec2 s = ScreenSize();
    float k = ScaleFactor();
    UIFrame f;
    f.origin = s / 2;
    f.scale = {k, k};
    Vec2 size = s / k;
    f.rect = {-size.x / 2, -size.y / 2, size.x, size.y};
    return f;
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const { return RootFrame().ScreenToLocal(screen, ScreenSize().y); }

void Canvas::Fields(FieldVisitor& v) {
    v("referenceResolution", referenceResolution);
    v("matchWidthOrHeight", matchWidthOrHeight);
    v("sortOrder", sortOrder);
}

}  // namespace pomelu
