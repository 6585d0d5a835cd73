/*
 * Sets up a room for toy tests in which the reports about a tool in use can be read back as plain
 * text. The flow component appends one string per report, in the order of the calls, so a test can
 * compare the whole history and notice a missing or doubled report. The room creates this flow in
 * its constructor, before a test can add a toy, and then makes toys on request at a given spot.
 */
#pragma once
// The behaviour room plus toys built from their templates and a tool-use flow stand-in that records
// what the toys and the play tasks report.
#include <string>
#include <vector>

#include "furniture/CatTeaserController.h"
#include "furniture/ToolUseFlow.h"
#include "furniture/ToyMouseController.h"
#include "platform/data/Template.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/behaviour/BehaviourRoom.h"

namespace pomelu::test {

class RecordingFlow : public Component, public IToolUseFlow {
public:
    POMELU_COMPONENT(RecordingFlow)
    std::vector<std::string> calls;
    void UpdateToInteractingInstructionText(const std::string& tool, PetController2D* pet) override {
        // A report without a pet is written with a dash in place of the name.
        calls.push_back("interacting " + tool + " " + (pet ? pet->PetDisplayName() : "-"));
    }
    void StartInteractionEndingPhase(const std::string& tool, PetController2D* pet) override {
        calls.push_back("ending " + tool + " " + (pet ? pet->PetDisplayName() : "-"));
    }
    void StartNoInteractionEndingPhase(const std::string& tool) override { calls.push_back("no-interaction " + tool); }
};

struct ToyRoom : BehaviourRoom {
    RecordingFlow* flow = nullptr;
    ToyRoom() {
        RegisterPetComponents(w.engine());
        w.engine().Service<PhysicsWorld>();
        flow = w.Create("ToolInteractionManager")->AddComponent<RecordingFlow>();
    }
    CatTeaserController* Teaser(Vec2 at) {
        GameObject* g = Instantiate(w.engine(), "Prefab/Toy/CatTeaser", nullptr, Vec3{at.x, at.y, 0});
        // Null when the template could not be instantiated or carries no such controller.
        return g ? g->GetComponent<CatTeaserController>() : nullptr;
    }
    ToyMouseController* Mouse(Vec2 at) {
        GameObject* g = Instantiate(w.engine(), "Prefab/Toy/ToyMouse", nullptr, Vec3{at.x, at.y, 0});
        return g ? g->GetComponent<ToyMouseController>() : nullptr;
    }
};

}  // namespace pomelu::test
