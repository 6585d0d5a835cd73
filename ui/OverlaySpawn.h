#pragma once
// Creating a transition overlay from its template, for the components that cover a scene change.
#include <string>

namespace pomelu {

class Engine;
class GameObject;
class TransitionController;

// A new overlay at the root of the active scene, or nullptr (logged) when the template cannot be made.
GameObject* SpawnOverlay(Engine& engine, const std::string& templatePath);
// The overlay's controller (on its root or below), or nullptr.
TransitionController* OverlayController(GameObject* overlay);

}  // namespace pomelu
