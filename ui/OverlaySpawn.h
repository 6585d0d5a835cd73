#pragma once
// Creating a transition overlay from its template, for the components that cover a scene change, and
// checking a scene name before leaving for it.
#include <functional>
#include <string>

namespace pomelu {

class Engine;
class GameObject;
class TransitionController;

// A new overlay at the root of the active scene, or nullptr (logged) when the template cannot be made.
GameObject* SpawnOverlay(Engine& engine, const std::string& templatePath);
// The overlay's controller (on its root or below), or nullptr.
TransitionController* OverlayController(GameObject* overlay);

enum class OverlayEntry { SlideIn, AlreadyCovering };
// A new overlay from the template, started sliding in or already covering the screen; nullptr when
// the template is unset, cannot be made or has no controller. Each failure is logged (under `tag`,
// except a template that cannot be made, which the loader reports), an unset template with
// `insteadNote` saying what the caller does without a cover.
GameObject* StartOverlay(Engine& engine, const std::string& templatePath, OverlayEntry entry, const char* tag,
                         const char* insteadNote);
// Slides the overlay away and then runs `done`; `done` runs at once when there is no overlay, it
// has lost its controller or the exit cannot start (each logged under `tag`).
void PlayOverlayExit(Engine& engine, GameObject* overlay, const char* tag, std::function<void()> done);
// Whether a scene of this name can be loaded (built in code or authored under Scenes/).
bool SceneKnown(Engine& engine, const std::string& name);

}  // namespace pomelu
