#pragma once
// Creating a transition overlay from its template, for the components that cover a scene change, and
// checking a scene name before leaving for it.
#include <string>

namespace pomelu {

class Engine;
class GameObject;
class TransitionController;

// A new overlay at the root of the active scene, or nullptr (logged) when the template cannot be made.
GameObject* SpawnOverlay(Engine& engine, const std::string& templatePath);
// The overlay's controller (on its root or below), or nullptr.
TransitionController* OverlayController(GameObject* overlay);
// Whether a scene of this name can be loaded (built in code or authored under Scenes/).
bool SceneKnown(Engine& engine, const std::string& name);

}  // namespace pomelu
