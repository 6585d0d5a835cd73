#pragma once
// Covers the title screen when the player comes back from the room, until the save summary and the
// row of pets show what was just saved; then uncovers it. On a normal start it shows nothing.
#include <string>

#include "core/SharedInstance.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace pomelu {

class Scene;

class StartSceneLoadingManager : public Component {
public:
    POMELU_COMPONENT(StartSceneLoadingManager)
    POMELU_SERVICE(RegisteredOnly, SceneTakeOver)

    // Setting: the overlay template.
    std::string transitionOverlayPrefab;

    // The registered manager of the current start scene, or none.
    static StartSceneLoadingManager* Registered();

    GameObject* transitionOverlayInstance() const { return overlay_.get(); }
    // Runs the return sequence when the player is coming back from the room.
    void ForceExecuteTransition();
    bool IsComplete() const { return complete_; }

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowOverlay();
    Coroutine ReturnSequence();
    void PlayExit();
    void Complete();

    Ref<GameObject> overlay_;
    bool complete_ = false;
    bool running_ = false;
};

}  // namespace pomelu
