#pragma once
// Keeps the room covered by a transition overlay until its world initialiser has finished, then
// uncovers it and ends the scene's initialising phase.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace pomelu {

class TransitionController;

class LoadingManager : public Component {
public:
    POMELU_COMPONENT(LoadingManager)

    // Setting: the overlay template; empty skips the cover (the wait still runs).
    std::string transitionOverlayPrefab;

    GameObject* transitionOverlayInstance() const { return overlay_.get(); }
    bool IsComplete() const { return complete_; }

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Coroutine WaitForWorld();
    void Complete();

    Ref<GameObject> overlay_;
    bool complete_ = false;
};

}  // namespace pomelu
