#pragma once
// Registers the home-screen widget components by name, for scenes and templates.
namespace pomelu {
class Engine;
void RegisterWidgets(Engine& engine);
// The widget services a scene starts with: both bridges (the Android one only on Android) and the
// receiver object of the Android call-backs. Called once per scene load, by the game's scene start.
void StartWidgetServices(Engine& engine);
}  // namespace pomelu
