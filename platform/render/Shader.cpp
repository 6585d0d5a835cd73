/*
 * Looks a property up by scanning in declared order, so the first match wins.
 */
#include "platform/render/Shader.h"

namespace pomelu {

const ShaderProperty* Shader::FindProperty(const std::string& name) const {
    for (auto& p : properties_)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace pomelu
