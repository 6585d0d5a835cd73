#pragma once
// The cat teaser placed by the tool-use flow: stands where it was put and waves, waits for a pet to
// notice it, lets one pet at a time play, and goes away. At most one teaser lives at a time.
#include <string>
#include <vector>

#include "core/SharedInstance.h"
#include "platform/core/Object.h"
#include "furniture/ToyPlayer.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pomelu {

class Animator;

class CatTeaserController : public Component {
public:
    POMELU_COMPONENT(CatTeaserController)
    POMELU_SERVICE(RegisteredOnly, OwnRule)
    static constexpr const char* TOOL_NAME = "逗猫棒";

    // Settings.
    float initialDetectionTime = 5.0f;  // how long the teaser waits for a first pet
    Ref<GameObject> interactPos;        // where a pet stands to play; else the child "InteractPos"

    // The one live teaser, or none.
    static CatTeaserController* CurrentInstance();
    static bool HasActiveCatTeaser() { return CurrentInstance() != nullptr; }
    // False while a teaser is out, or when the circle touches a pet, scenery or a food bowl.
    static bool CanPlaceAt(Vec3 position, float checkRadius);

    Vec3 Position() const;
    GameObject* InteractPos() const { return interactPos.get(); }
    bool IsInteractionListEmpty() const { return interactingPets_.empty(); }
    int InteractingPetCount() const { return static_cast<int>(interactingPets_.size()); }
    int AttractedPetCount() const { return static_cast<int>(attractedPets_.size()); }
    bool IsActive() const { return isActive_; }
    bool HasHadInteraction() const { return hasHadInteraction_; }
    float CurrentLifetime() const { return currentLifetime_; }
    // The teaser is fading or being removed (or removed itself as a second teaser).
    bool IsGoingAway() const { return duplicate_ || goingAway_; }

    // Distance in 3D from the teaser to `position` is at most the radius.
    bool IsInRange(Vec3 position, float detectionRadius) const;
    // One pet at a time: false for none or while a pet plays; otherwise registers it.
    bool OnPetStartInteraction(IToyPlayer* pet);
    void OnPetEndInteraction(IToyPlayer* pet);
    void OnPetAttracted(IToyPlayer* pet);

    void StartCatTeaser();
    // Clears the pets' flags, reports an unplayed teaser to the tool-use flow, then fades out.
    void DestroyCatTeaser(bool noInteraction);
    std::string GetStatusInfo() const;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

private:
    Ref<Animator> animator_;
    bool isActive_ = false;
    float currentLifetime_ = 0;
    bool hasHadInteraction_ = false;
    bool duplicate_ = false;
    bool goingAway_ = false;
    std::vector<InterfaceRef<IToyPlayer>> attractedPets_;
    std::vector<InterfaceRef<IToyPlayer>> interactingPets_;
};

}  // namespace pomelu
