#pragma once
// The selection outline around a sprite: swaps between the sprite's own material and an outline
// material of the "Custom/PixelPerfectOutline" shader.
#include <memory>
#include <string>

#include "furniture/SelectionOutline.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pomelu {

class Material;
class SpriteRenderer;

class PixelOutlineManager : public Component, public ISelectionOutline {
public:
    POMELU_COMPONENT(PixelOutlineManager)
    static constexpr const char* SHADER_NAME = "Custom/PixelPerfectOutline";

    // Settings.
    Color outlineColor = Color::Red();
    float outlineSize = 1.0f;
    float alphaCutoff = 0.1f;
    std::string pixelOutlineShader;  // shader name; empty: looked up by SHADER_NAME
    bool outlineOnAwake = false;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    void SetOutlineActive(bool active) override;
    void SetOutlineColor(Color color);
    void SetOutlineSize(float size);
    bool isSelected() const { return isSelected_; }
    const std::shared_ptr<Material>& outlineMaterial() const { return outlineMaterial_; }
    const std::shared_ptr<Material>& originalMaterial() const { return originalMaterial_; }

private:
    void PushProperties();

    Ref<SpriteRenderer> sprite_;
    std::shared_ptr<Material> originalMaterial_;
    std::shared_ptr<Material> outlineMaterial_;
    bool isSelected_ = false;
};

}  // namespace pomelu
