#pragma once
// Walking leaves: to an object (following it when it moves, re-planning when stuck) and about the room.
#include <string>

#include "platform/bt/Task.h"
#include "platform/core/Math.h"

namespace pomelu {

class NavMeshAgent;

// Clears the agent's path when it is active, enabled and on the mesh.
void ClearAgentPath(NavMeshAgent* agent);

class MoveToObj : public bt::ActionTask {
public:
    POMELU_BT_TASK(MoveToObj)
    static constexpr float PATH_RETRY_INTERVAL = 0.5f;
    static constexpr float STUCK_TIME = 1.0f;
    // An agent that has stood still this long near the target is as close as it can get.
    static constexpr float STALLED_TIME = 2.0f;

    bt::BBObject target;
    bt::BBParameter<float> keepDistance{0.1f};
    bt::BBParameter<float> moveSpeed{3.0f};
    void Params(bt::ParamVisitor& v) override;
    std::string Summary() const override;
    void OnExecute() override;
    void OnUpdate() override;
    void OnStop() override;
    void OnPause() override { OnStop(); }

    float stuckTimer() const { return stuckTimer_; }

private:
    Ref<NavMeshAgent> agent_;
    Vec2 lastTarget_{}, lastAgent_{};
    float stuckTimer_ = 0, pathRetryTimer_ = 0;
    float stalled_ = 0;
};

class WanderPet : public bt::ActionTask {
public:
    POMELU_BT_TASK(WanderPet)
    bt::BBParameter<float> keepDistance{0.1f};
    bt::BBParameter<float> minWanderDistance{5.0f};
    bt::BBParameter<float> maxWanderDistance{20.0f};
    bt::BBParameter<bool> repeat{true};
    bt::BBParameter<float> moveSpeed{3.0f};
    void Params(bt::ParamVisitor& v) override;
    void OnExecute() override;
    void OnUpdate() override;
    void OnStop() override;
    void OnPause() override { OnStop(); }

    // The wander distance range after clamping: lo in [0.01, max], hi at least lo.
    static std::pair<float, float> WanderRange(float minDistance, float maxDistance);
    bool foundValidPosition() const { return foundValidPosition_; }

private:
    bool FindWanderPoint();
    bool foundValidPosition_ = false;
};

}  // namespace pomelu
