#pragma once
// Engine service with the shaders by name. Built in: "Sprites/Default" and "Custom/PixelPerfectOutline"
// ("_OutlineColor" colour, "_OutlineSize", "_AlphaCutoff", "_IsSelected" floats).
#include <map>
#include <memory>
#include <string>

#include "platform/render/Material.h"
#include "platform/render/Shader.h"

namespace pomelu {

class ShaderLibrary {
public:
    ShaderLibrary();

    // The shader of that name, or nullptr.
    std::shared_ptr<const Shader> Find(const std::string& name) const;
    void Register(std::shared_ptr<const Shader> shader);
    // Drops a shader (tests use it to see the missing-shader path).
    void Remove(const std::string& name);
    // The material every sprite renderer starts with (shared, "Sprites/Default").
    std::shared_ptr<Material> DefaultMaterial();

private:
    std::map<std::string, std::shared_ptr<const Shader>> shaders_;
    std::shared_ptr<Material> defaultMaterial_;
};

}  // namespace pomelu
