#pragma once
// Action leaves of toy play: being drawn to a toy, chasing the toy mouse, playing with the cat teaser
// or the mouse (which may make the pet bored and asks the tool-use flow for the rewarded ending), and
// the toy mouse's own roaming.
#include <string>

#include "platform/bt/Task.h"
#include "platform/core/Math.h"

namespace pomelu {

class CatTeaserController;
class NavMeshAgent;
class ToyMouseController;

// The heart reward of the tool named `toolName` for summaries: 0 without a running game or wallet, 1
// when the tool list is missing or lacks the tool.
int ToolHeartRewardForSummary(const char* toolName, bool warn);

class AttractedByCatTeaser : public bt::ActionTask {
public:
    POMELU_BT_TASK(AttractedByCatTeaser)
    bt::BBParameter<float> attractedDuration{3.0f};
    bt::BBObject saveGameObjectTo;  // receives the point to walk to
    void Params(bt::ParamVisitor& v) override;
    std::string Summary() const override;
    void OnExecute() override;
    void OnUpdate() override;
    void OnStop() override;

private:
    double startTime_ = 0;
    bool hasStarted_ = false, hasCompletedNormally_ = false, isInInteractionList_ = false;
    Ref<CatTeaserController> target_;
};

class AttractedByToyMouse : public bt::ActionTask {
public:
    POMELU_BT_TASK(AttractedByToyMouse)
    bt::BBParameter<float> attractedDuration{2.5f};
    bt::BBObject saveGameObjectTo;
    void Params(bt::ParamVisitor& v) override;
    std::string Summary() const override;
    void OnExecute() override;
    void OnUpdate() override;
    void OnStop() override;

private:
    double startTime_ = 0;
    bool hasStarted_ = false, hasCompletedNormally_ = false, isInInteractionList_ = false;
    Ref<ToyMouseController> target_;
};

// Chases the running mouse's interaction point, re-planning as it moves, and catches it.
class CatchToyMouse : public bt::ActionTask {
public:
    POMELU_BT_TASK(CatchToyMouse)
    bt::BBObject targetObj;
    bt::BBParameter<float> arriveRadius{0.2f};
    bt::BBParameter<float> repathInterval{0.5f};
    bt::BBParameter<float> stuckMoveThreshold{0.01f};
    bt::BBParameter<float> moveSpeed{4.0f};
    void Params(bt::ParamVisitor& v) override;
    std::string Summary() const override { return "抓到玩具老鼠并隐藏其外观"; }
    void OnExecute() override;
    void OnUpdate() override;
    // A chase that ends without the catch (interrupted by a need, or failed) lets go of the mouse the
    // attraction took, so it does not stay held by a pet that is no longer after it.
    void OnStop() override;

    int steerCount() const { return steerCount_; }

private:
    GameObject* Point() const;
    void Steer();
    Ref<ToyMouseController> mouse_;
    Ref<Component> agent_;
    Vec2 lastPosition_{};
    float stuckTimer_ = 0, repathTimer_ = 0;
    int steerCount_ = 0;
    bool caught_ = false;
};

class CatTeaserInteraction : public bt::ActionTask {
public:
    POMELU_BT_TASK(CatTeaserInteraction)
    bt::BBParameter<float> interactionDuration{5.0f};
    void Params(bt::ParamVisitor& v) override;
    std::string Summary() const override;
    void OnExecute() override;
    void OnUpdate() override;
    void OnStop() override;

private:
    double startTime_ = 0;
    bool hasStarted_ = false;
    Ref<CatTeaserController> target_;
};

class ToyMouseInteraction : public bt::ActionTask {
public:
    POMELU_BT_TASK(ToyMouseInteraction)
    bt::BBParameter<float> interactionDuration{4.0f};
    void Params(bt::ParamVisitor& v) override;
    std::string Summary() const override;
    void OnExecute() override;
    void OnUpdate() override;
    void OnStop() override;

private:
    double startTime_ = 0;
    bool hasStarted_ = false;
    Ref<ToyMouseController> target_;
};

// The toy mouse roams around the spot where its roaming started (its navigation agent is the agent).
class WanderMouse : public bt::ActionTask {
public:
    POMELU_BT_TASK(WanderMouse)
    bt::BBParameter<float> keepDistance{0.1f};
    bt::BBParameter<float> minWanderDistance{1.0f};
    bt::BBParameter<float> maxWanderDistance{3.0f};
    bt::BBParameter<bool> repeat{true};
    void Params(bt::ParamVisitor& v) override;
    std::string Summary() const override;
    void OnExecute() override;
    void OnUpdate() override;
    void OnStop() override;
    void OnPause() override { OnStop(); }

    Vec3 spawnPosition() const { return spawnPosition_; }

private:
    bool FindRoamPoint();
    bool foundValidPosition_ = false;
    Vec3 spawnPosition_{};
    bool hasSetSpawnPosition_ = false;
};

}  // namespace pomelu
