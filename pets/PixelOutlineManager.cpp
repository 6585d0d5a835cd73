/*
 * Prepares an outline material for the object's sprite and switches the renderer between it and
 * the material found at start. Awake must run first, since it captures both; without a sprite or
 * shader, switching only records the selected state. Color and size changes are pushed to the
 * material even while it is not shown.
 */
#include "pets/PixelOutlineManager.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/render/Material.h"
#include "platform/render/ShaderLibrary.h"
#include "platform/render/SpriteRenderer.h"

namespace pomelu {

void PixelOutlineManager::Fields(FieldVisitor& v) {
    v("outlineColor", outlineColor);
    v("outlineSize", outlineSize);
    v("alphaCutoff", alphaCutoff);
    v("pixelOutlineShader", pixelOutlineShader);
    v("outlineOnAwake", outlineOnAwake);
}

void PixelOutlineManager::Awake() {
    sprite_ = gameObject()->GetComponent<SpriteRenderer>();
    // Captured before any switch; read later, it could be the outline material itself and the
    // sprite's own look would be lost.
    if (sprite_) originalMaterial_ = sprite_->material();
    auto& shaders = engine().Service<ShaderLibrary>();
    auto shader = shaders.Find(pixelOutlineShader.empty() ? SHADER_NAME : pixelOutlineShader);
    // A configured shader that cannot be found falls back to the standard name.
    if (!shader && !pixelOutlineShader.empty()) shader = shaders.Find(SHADER_NAME);
    if (!shader) {
        engine().log().Error("未找到像素描边Shader，请确保'Custom/PixelPerfectOutline'存在于项目中");
    } else {
        outlineMaterial_ = std::make_shared<Material>(shader, name() + " Outline");
        PushProperties();
    }
    if (outlineOnAwake) SetOutlineActive(true);
}

void PixelOutlineManager::OnDestroy() {
    // Restores the sprite only if it still wears this outline, so a material set by someone else
    // is left alone.
    if (sprite_ && outlineMaterial_ && sprite_->material() == outlineMaterial_)
        sprite_->SetMaterial(originalMaterial_);
    outlineMaterial_.reset();
}

void PixelOutlineManager::PushProperties() {
    if (!outlineMaterial_) return;
    outlineMaterial_->SetColor("_OutlineColor", outlineColor);
    outlineMaterial_->SetFloat("_OutlineSize", outlineSize);
    outlineMaterial_->SetFloat("_AlphaCutoff", alphaCutoff);
    outlineMaterial_->SetFloat("_IsSelected", isSelected_ ? 1.0f : 0.0f);
}

void PixelOutlineManager::SetOutlineActive(bool active) {
    isSelected_ = active;
    // The flag is stored before this check, so isSelected() follows the request even when nothing
    // can be drawn.
    if (!sprite_ || !outlineMaterial_) return;
    if (active) {
        sprite_->SetMaterial(outlineMaterial_);
        outlineMaterial_->SetFloat("_IsSelected", 1.0f);
    } else {
        sprite_->SetMaterial(originalMaterial_);
    }
}

void PixelOutlineManager::SetOutlineColor(Color color) {
    outlineColor = color;
    PushProperties();
}

void PixelOutlineManager::SetOutlineSize(float size) {
    outlineSize = size;
    PushProperties();
}

}  // namespace pomelu
