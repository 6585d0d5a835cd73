#pragma once
// Finding UI roots (top-level canvases) for the shell's managers.
namespace pomelu {

class GameObject;
class Scene;
class Engine;

// The first active top-level canvas object of the scene, or nullptr.
GameObject* FirstUIRoot(const Scene& scene);
// The same over the loaded scenes (active scene first), or nullptr.
GameObject* FirstUIRoot(Engine& engine);

}  // namespace pomelu
