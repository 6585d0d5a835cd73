#include "ui/OverlaySpawn.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/Resources.h"
#include "platform/data/Template.h"
#include "ui/TransitionController.h"

namespace pomelu {

GameObject* SpawnOverlay(Engine& engine, const std::string& templatePath) {
    return Instantiate(engine, templatePath);
}

TransitionController* OverlayController(GameObject* overlay) {
    if (!overlay) return nullptr;
    if (auto* t = overlay->GetComponent<TransitionController>()) return t;
    return overlay->GetComponentInChildren<TransitionController>(true);
}

bool SceneKnown(Engine& engine, const std::string& name) {
    if (name.empty()) return false;
    return engine.scenes().HasScene(name) || engine.Service<Resources>().Find("Scenes/" + name) != nullptr;
}

}  // namespace pomelu
