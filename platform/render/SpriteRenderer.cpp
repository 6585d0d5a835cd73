/*
 * Resolves a renderer's sprite and material through the engine's libraries and works out the box
 * it covers in the world. SetSprite fetches at once, material() waits until it is first asked, and
 * bounds() starts from DrawnSize and runs the corners through the transform. Fields passes the
 * state to a visitor and takes back what it changed.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/render/ShaderLibrary.h"
#include "platform/render/SpriteLibrary.h"

namespace pomelu {

namespace {
Engine* EngineOf(const Component& c) { return c.gameObject() ? &c.engine() : Engine::Current(); }
}  // namespace

void SpriteRenderer::SetSprite(const std::string& name) {
    spriteName_ = name;
    Engine* e = EngineOf(*this);
    // An empty name clears the sprite without asking the library, which would log it as invalid.
    sprite_ = (e && !name.empty()) ? e->Service<SpriteLibrary>().Get(name) : nullptr;
}

std::shared_ptr<Material> SpriteRenderer::material() const {
    // SetMaterial(nullptr) brings the shared default back on the next call; without an engine the
    // result is null.
    if (!material_)
        if (Engine* e = EngineOf(*this)) material_ = e->Service<ShaderLibrary>().DefaultMaterial();
    return material_;
}

Vec2 SpriteRenderer::DrawnSize() const {
    if (drawMode_ == SpriteDrawMode::Tiled) return {std::max(size_.x, 0.0f), std::max(size_.y, 0.0f)};
    return sprite_ ? sprite_->WorldSize() : Vec2{};
}

Rect SpriteRenderer::bounds() const {
    const Transform& t = transform();
    if (!sprite_ || sprite_->width == 0 || sprite_->height == 0) {
        Vec3 p = t.position();
        return {p.x, p.y, 0, 0};
    }
    Vec2 size = DrawnSize();
    // Local box around the pivot; a flip mirrors it about the pivot.
    float x0 = -sprite_->pivot.x * size.x, x1 = x0 + size.x;
    float y0 = -sprite_->pivot.y * size.y, y1 = y0 + size.y;
    // Swapped as well as negated: -0.5..1.5 becomes -1.5..0.5, so x0 stays the lower end.
    if (flipX_) std::tie(x0, x1) = std::pair(-x1, -x0);
    if (flipY_) std::tie(y0, y1) = std::pair(-y1, -y0);
    const Vec3 corners[4] = {{x0, y0, 0}, {x1, y0, 0}, {x0, y1, 0}, {x1, y1, 0}};
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    // A rotation can make any corner the extreme one, so all four are measured.
    for (const Vec3& c : corners) {
        Vec3 w = t.TransformPoint(c);
        minX = std::min(minX, w.x);
        maxX = std::max(maxX, w.x);
        minY = std::min(minY, w.y);
        maxY = std::max(maxY, w.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void SpriteRenderer::Fields(FieldVisitor& v) {
    std::string name = sprite_ ? sprite_->name : spriteName_;
    const std::string before = name;
    v("sprite", name);
    // Looked up only on a change, so a sprite set directly and unknown to the library survives a
    // visitor that just reads.
    if (name != before) SetSprite(name);
    v("color", color_);
    v("sortingLayer", sortingLayerName_);
    v("sortingOrder", sortingOrder_);
    v("flipX", flipX_);
    v("flipY", flipY_);
    int mode = static_cast<int>(drawMode_);
    v("drawMode", mode);
    drawMode_ = mode == 1 ? SpriteDrawMode::Tiled : SpriteDrawMode::Simple;
    v("size", size_);
}

}  // namespace pomelu
