#pragma once
// What the toys and the pet tasks need from the tool-use flow, which lives in a higher module: the
// flow's manager implements this interface, and the lower modules find it in the scene.
#include <string>

namespace pomelu {

class Engine;
class PetController2D;

class IToolUseFlow {
public:
    virtual ~IToolUseFlow() = default;
    // A pet started playing with a placed toy of tool `toolName`.
    virtual void UpdateToInteractingInstructionText(const std::string& toolName, PetController2D* pet) = 0;
    // A pet's interaction with tool `toolName` ended normally: the rewarded ending.
    virtual void StartInteractionEndingPhase(const std::string& toolName, PetController2D* pet) = 0;
    // A toy of tool `toolName` went away without any pet having played with it.
    virtual void StartNoInteractionEndingPhase(const std::string& toolName) = 0;
};

// The live tool-use flow of the loaded scenes, or none.
IToolUseFlow* FindToolUseFlow(Engine& engine);

}  // namespace pomelu
