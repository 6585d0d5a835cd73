/*
 * Maps names to shaders, with two built in at construction, and hands out one shared default
 * material. Removing or replacing a shader affects later lookups; whoever holds the pointer keeps
 * the old one.
 */
#include "platform/render/ShaderLibrary.h"

namespace pomelu {

ShaderLibrary::ShaderLibrary() {
    Register(std::make_shared<Shader>(Shader::DEFAULT_SPRITE, std::vector<ShaderProperty>{}));
    Register(std::make_shared<Shader>(
        Shader::PIXEL_OUTLINE,
        std::vector<ShaderProperty>{
            {"_OutlineColor", ShaderPropertyType::Color, 0, Color::Red()},
            {"_OutlineSize", ShaderPropertyType::Float, 1, {}},
            {"_AlphaCutoff", ShaderPropertyType::Float, 0.1f, {}},
            {"_IsSelected", ShaderPropertyType::Float, 0, {}},
        }));
}

std::shared_ptr<const Shader> ShaderLibrary::Find(const std::string& name) const {
    auto it = shaders_.find(name);
    return it == shaders_.end() ? nullptr : it->second;
}

void ShaderLibrary::Register(std::shared_ptr<const Shader> shader) {
    // A null shader is ignored, and an existing name is replaced.
    if (shader) shaders_[shader->name()] = std::move(shader);
}

void ShaderLibrary::Remove(const std::string& name) { shaders_.erase(name); }

// Built on the first call and cached, so registering another default shader after that does not
// change the material.
std::shared_ptr<Material> ShaderLibrary::DefaultMaterial() {
    if (!defaultMaterial_) {
        // Kept even when the default shader was removed, so sprites still draw plainly.
        auto shader = Find(Shader::DEFAULT_SPRITE);
        if (!shader) shader = std::make_shared<Shader>(Shader::DEFAULT_SPRITE, std::vector<ShaderProperty>{});
        defaultMaterial_ = std::make_shared<Material>(shader, "Sprites-Default");
    }
    return defaultMaterial_;
}

}  // namespace pomelu
