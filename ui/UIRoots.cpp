/*
 * Searches a scene for an enabled canvas with no other canvas above it and returns its object.
 */
#include "ui/UIRoots.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace pomelu {

namespace {
bool IsTopLevel(const GameObject& obj) {
    // Starts at the parent, because the object's own canvas must not count against it.
    for (const Transform* t = obj.transform().parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}
}  // namespace

GameObject* FirstUIRoot(const Scene& scene) {
    for (auto* c : scene.FindObjectsOfType<Canvas>())
        if (c->enabled() && IsTopLevel(*c->gameObject())) return c->gameObject();
    return nullptr;
}

// The persistent scene is searched only when the active one has no match.
GameObject* FirstUIRoot(Engine& engine) {
    auto& scenes = engine.scenes();
    if (GameObject* g = FirstUIRoot(scenes.ActiveScene())) return g;
    return FirstUIRoot(scenes.PersistentScene());
}

}  // namespace pomelu
