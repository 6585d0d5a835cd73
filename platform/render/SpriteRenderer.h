#pragma once
// Draws a sprite at its object's transform, in a sorting layer and order, tinted by a colour.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

namespace pomelu {

// Simple draws the sprite once at its own size; Tiled repeats it over `size` (world units), starting
// at the box's bottom-left corner, with the last row and column cut off.
enum class SpriteDrawMode { Simple = 0, Tiled = 1 };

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

    SpriteDrawMode drawMode() const { return drawMode_; }
    void SetDrawMode(SpriteDrawMode m) { drawMode_ = m; }
    // Box size in world units for the tiled mode (before the object's scale).
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s) { size_ = s; }
    // The unscaled box drawn: the sprite's world size, or `size` when tiled.
    Vec2 DrawnSize() const;

    // The material drawn with; starts as the shared "Sprites/Default" material.
    std::shared_ptr<Material> material() const;
    void SetMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }

    // World-space box of the drawn sprite (size / ppu around the pivot, scaled, rotated, flipped);
    // a zero-size box at the object's position when there is no sprite.
    Rect bounds() const;

    // sprite (by name), color, sortingLayer, sortingOrder, flipX, flipY, drawMode, size.
    void Fields(FieldVisitor& v) override;

private:
    std::shared_ptr<const Sprite> sprite_;
    std::string spriteName_;  // last name asked for, kept when it could not be found
    Color color_ = Color::White();
    bool flipX_ = false, flipY_ = false;
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vec2 size_{1, 1};
    mutable std::shared_ptr<Material> material_;
};

}  // namespace pomelu
