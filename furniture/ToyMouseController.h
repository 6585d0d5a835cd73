#pragma once
// The toy mouse placed by the tool-use flow: runs about on the walkable floor (its own behaviour tree
// moves its agent), animates by its velocity, is held by at most one pet, and goes away when that
// pet's play ends or, untouched, when its lifetime is over. At most one mouse lives at a time.
#include <string>

#include "core/SharedInstance.h"
#include "platform/core/Object.h"
#include "furniture/ToyPlayer.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pomelu {

class Animator;
class NavMeshAgent;

class ToyMouseController : public Component {
public:
    POMELU_COMPONENT(ToyMouseController)
    POMELU_SERVICE(RegisteredOnly, OwnRule)
    static constexpr const char* TOOL_NAME = "玩具老鼠";

    // Settings.
    float lifeTime = 10.0f;  // seconds of running before an unheld mouse goes away
    Ref<GameObject> interactPos;  // where a pet stands to play; else the child "InteractPos" when present
    float movingThreshold = 0.05f;
    bool quantizeIdleDirection = true;
    static constexpr const char* isMovingParam = "isMoving";
    static constexpr const char* horizontalParam = "horizontal";
    static constexpr const char* verticalParam = "vertical";

    static ToyMouseController* CurrentInstance();
    static bool HasActiveToyMouse() { return CurrentInstance() != nullptr; }

    NavMeshAgent* Agent() const { return agent_.get(); }
    GameObject* InteractPos() const { return interactPos.get(); }
    bool IsInteractionListEmpty() const { return !interactingPet_.get(); }
    int InteractingPetCount() const { return interactingPet_.get() ? 1 : 0; }
    IToyPlayer* InteractingPet() const { return interactingPet_.get(); }
    bool IsActive() const { return isActive_; }
    bool HasHadInteraction() const { return hasHadInteraction_; }
    float CurrentLifetime() const { return currentLifetime_; }
    Vec2 LastNonZeroDir() const { return lastNonZeroDir_; }
    // The mouse is fading or being removed (or removed itself as a second mouse).
    bool IsGoingAway() const { return duplicate_ || goingAway_; }

    bool IsInRange(Vec3 position, float detectionRadius) const;
    // False for none; while held, true only for the holding pet; otherwise the pet holds it.
    bool OnPetStartInteraction(IToyPlayer* pet);
    // The holding pet let go: the mouse goes away (without the unrewarded ending).
    void OnPetEndInteraction(IToyPlayer* pet);
    // The holding pet gave up the chase before catching the mouse: the mouse runs on, free for another
    // pet, and goes away when its time is up.
    void ReleaseUncaught(IToyPlayer* pet);

    void StartToyMouse();
    void DestroyToyMouse(bool noInteraction);
    // A pet caught the mouse: it stops counting, stands still and disappears until the play ends.
    void HideForInteraction();
    // Animator, sprites and colliders of the mouse and its children back on.
    void EnsureComponentsEnabled();
    std::string GetStatusInfo() const;

    // One step of the velocity-driven animation (also run every frame while active).
    void UpdateAnimation();

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

private:
    void SetComponentsEnabled(bool on);

    Ref<Animator> animator_;
    Ref<NavMeshAgent> agent_;
    Vec2 lastNonZeroDir_{0, -1};
    bool isActive_ = false;
    float currentLifetime_ = 0;
    InterfaceRef<IToyPlayer> interactingPet_;
    bool hasHadInteraction_ = false;
    bool duplicate_ = false;
    bool goingAway_ = false;
};

}  // namespace pomelu
