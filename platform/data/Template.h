#pragma once
// Templates ("prefabs"): authored object trees under resources/, instantiated by resource path.
// The shape of the JSON is described in TemplateBuilder.h.
#include <optional>
#include <string>

#include "platform/core/Math.h"
#include "platform/data/Json.h"

namespace pomelu {

class Engine;
class GameObject;
class Transform;

// A new instance of the template at `resourcePath` ("Prefab/Pet/Cat"), named "<name>(Clone)", under
// `parent` (else at the root of the active scene), at world `position` when given. Nullptr (logged)
// when the template is missing or unusable. Templates are cached by path.
GameObject* Instantiate(Engine& engine, const std::string& resourcePath, Transform* parent = nullptr,
                        std::optional<Vec3> position = {});

inline GameObject* Instantiate(Engine& engine, const char* resourcePath, Transform* parent = nullptr,
                               std::optional<Vec3> position = {}) {
    return Instantiate(engine, std::string(resourcePath), parent, position);
}

// The same from a template value (name falls back to "GameObject").
GameObject* Instantiate(Engine& engine, const Json& tmpl, Transform* parent = nullptr,
                        std::optional<Vec3> position = {});

}  // namespace pomelu
