#pragma once
// A shader with values for its named float and colour properties.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Shader.h"

namespace pomelu {

class Material {
public:
    explicit Material(std::shared_ptr<const Shader> shader, std::string name = "");

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::shared_ptr<const Shader>& shader() const { return shader_; }

    // True when the shader declares the property or a value was set.
    bool HasProperty(const std::string& name) const;
    void SetFloat(const std::string& name, float v) {
        auto [it, added] = floats_.try_emplace(name, v);
        if (!added && it->second == v) return;
        it->second = v;
        ++version_;
    }
    // The set value, else the shader's default, else 0.
    float GetFloat(const std::string& name) const;
    void SetColor(const std::string& name, Color c) {
        auto [it, added] = colors_.try_emplace(name, c);
        if (!added && it->second == c) return;
        it->second = c;
        ++version_;
    }
    // Grows with every value changed: a drawing of the same version looks the same.
    uint64_t version() const { return version_; }
    // The set value, else the shader's default, else white.
    Color GetColor(const std::string& name) const;

private:
    std::shared_ptr<const Shader> shader_;
    std::string name_;
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    uint64_t version_ = 0;
};

}  // namespace pomelu
