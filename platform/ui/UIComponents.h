#pragma once
// Registers the UI components (and CanvasGroup when missing) so templates can create them by name.
namespace pomelu {
class ComponentRegistry;
void RegisterUIComponents(ComponentRegistry& registry);
}  // namespace pomelu
