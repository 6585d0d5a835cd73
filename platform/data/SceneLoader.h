#pragma once
// Scenes as authored data: resources/Scenes/<name>.json = {"objects": [<template-shaped objects>]}.
#include <string>

#include "platform/data/Json.h"

namespace pomelu {

class Engine;
class Scene;

// Makes SceneManager build scenes without a registered builder from Scenes/<name>.json.
void InstallSceneLoader(Engine& engine);

// Builds the objects of `sceneJson` into `scene`: every tree first, then every setting (references may
// cross objects: "/Other/child"), then activation in file order. Objects keep their own names.
// False (logged) when the value has no "objects" list.
bool BuildSceneObjects(Scene& scene, const Json& sceneJson, const std::string& source);

}  // namespace pomelu
