#pragma once
// The one place that says which services a scene starts with, and in which order.
namespace pomelu {
class Engine;
class Scene;
}  // namespace pomelu

namespace pomelu::app {

// Creates the services `scene` needs that its authored objects did not bring, right after the scene's
// objects were made (before any of them starts). Called by the listener InstallSceneServices adds.
void StartSceneServices(Engine& engine, Scene& scene);
// Makes the title's sign-in services in `scene` when missing; the sign-in gate's provider calls it as
// the title screen sets up sign-in (so the SDK starts exactly then).
void StartSignInServices(Scene& scene);
// Adds that listener; once per engine, before the first scene loads.
void InstallSceneServices(Engine& engine);

}  // namespace pomelu::app
