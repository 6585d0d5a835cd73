#pragma once
// Registers every platform component by name (render, animation, audio, behaviour trees, physics,
// navigation, UI), once, for scenes and templates written as data.
namespace pomelu {
class ComponentRegistry;
void RegisterPlatformComponents(ComponentRegistry& registry);
}  // namespace pomelu
