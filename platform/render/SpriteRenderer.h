#pragma once
// Draws a sprite at its object's transform, in a sorting layer and order, tinted by a colour.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

namespace pomelu {

class SpriteRenderer : public Component {
public:
    POMELU_COMPONENT(SpriteRenderer)

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> s) { sprite_ = std::move(s); }
    // Looks the sprite up in the SpriteLibrary; an unknown name leaves no sprite.
    void SetSprite(const std::string& name);

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool f) { flipX_ = f; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool f) { flipY_ = f; }
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string layer) { sortingLayerName_ = std::move(layer); }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // The material drawn with; starts as the shared "Sprites/Default" material.
    std::shared_ptr<Material> material() const;
    void SetMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }

    // World-space box of the drawn sprite (size / ppu around the pivot, scaled, rotated, flipped);
    // a zero-size box at the object's position when there is no sprite.
    Rect bounds() const;

    // sprite (by name), color, sortingLayer, sortingOrder, flipX, flipY.
    void Fields(FieldVisitor& v) override;

private:
    std::shared_ptr<const Sprite> sprite_;
    std::string spriteName_;  // last name asked for, kept when it could not be found
    Color color_ = Color::White();
    bool flipX_ = false, flipY_ = false;
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
    mutable std::shared_ptr<Material> material_;
};

}  // namespace pomelu
