#pragma once
// A picture from the sprite library, or a solid (optionally rounded) rectangle when no sprite is named.
#include <memory>
#include <string>

#include "platform/ui/Graphic.h"

namespace pomelu {

struct Sprite;

class Image : public Graphic {
public:
    POMELU_COMPONENT(Image)

    std::string sprite;         // sprite library name; "" draws a solid colour
    bool preserveAspect = false;
    float cornerRadius = 0;     // reference units; solid colour only

    void SetSprite(std::string name) { sprite = std::move(name); }
    // The sprite to draw, or nullptr (no name, or not found).
    std::shared_ptr<const Sprite> ResolveSprite() const;
    // Where the picture goes inside `rect` (letterboxed when preserveAspect).
    static Rect FitRect(Rect rect, float spriteW, float spriteH, bool preserveAspect);

    void Draw(UIDrawContext& ctx, const UIFrame& frame, Rect screenRect, float groupAlpha) override;
    // sprite, color, preserveAspect, raycastTarget, cornerRadius.
    void Fields(FieldVisitor& v) override;
};

}  // namespace pomelu
