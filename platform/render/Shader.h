#pragma once
// A sprite shader as seen by game code: a name and the properties its materials carry.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace pomelu {

enum class ShaderPropertyType { Float, Color };

struct ShaderProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
    float defaultFloat = 0;
    Color defaultColor = Color::White();
};

class Shader {
public:
    static constexpr const char* DEFAULT_SPRITE = "Sprites/Default";
    static constexpr const char* PIXEL_OUTLINE = "Custom/PixelPerfectOutline";

    Shader(std::string name, std::vector<ShaderProperty> properties)
        : name_(std::move(name)), properties_(std::move(properties)) {}

    const std::string& name() const { return name_; }
    const std::vector<ShaderProperty>& properties() const { return properties_; }
    // The declared property of that name, or nullptr.
    const ShaderProperty* FindProperty(const std::string& name) const;
    bool HasProperty(const std::string& name) const { return FindProperty(name) != nullptr; }

private:
    std::string name_;
    std::vector<ShaderProperty> properties_;
};

}  // namespace pomelu
