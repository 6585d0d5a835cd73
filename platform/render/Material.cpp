/*
 * Looks up shader properties by name, with values set on the material taking precedence over the
 * shader's defaults.
 */
#include "platform/render/Material.h"

namespace pomelu {

Material::Material(std::shared_ptr<const Shader> shader, std::string name)
    : shader_(std::move(shader)), name_(std::move(name)) {
    // Reads the member because the parameter has already been moved from.
    if (name_.empty() && shader_) name_ = shader_->name();
}

bool Material::HasProperty(const std::string& name) const {
    if (shader_ && shader_->HasProperty(name)) return true;
    return floats_.count(name) || colors_.count(name);
}

float Material::GetFloat(const std::string& name) const {
    if (auto it = floats_.find(name); it != floats_.end()) return it->second;
    // A property of another type does not count: asking for a colour as a float gives 0.
    if (shader_)
        if (auto* p = shader_->FindProperty(name); p && p->type == ShaderPropertyType::Float) return p->defaultFloat;
    return 0;
}

Color Material::GetColor(const std::string& name) const {
    if (auto it = colors_.find(name); it != colors_.end()) return it->second;
    if (shader_)
        if (auto* p = shader_->FindProperty(name); p && p->type == ShaderPropertyType::Color) return p->defaultColor;
    return Color::White();
}

}  // namespace pomelu
