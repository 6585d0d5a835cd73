#pragma once
// Condition leaves about the toys in the room: noticing a toy nearby (a roll at most once per
// interval) and whether a toy is free to play with. Every condition answers false without a pet.
#include <string>

#include "platform/bt/Task.h"

namespace pomelu {

// A free pet near the cat teaser notices it with a chance, rolled at most every `checkInterval` s.
class DetectCatTeaser : public bt::ConditionTask {
public:
    POMELU_BT_TASK(DetectCatTeaser)
    bt::BBParameter<float> detectionRadius{5.0f};
    bt::BBParameter<float> attractionChance{0.3f};
    bt::BBParameter<float> checkInterval{2.0f};
    void Params(bt::ParamVisitor& v) override;
    std::string Summary() const override;
    bool OnCheck() override;
    float lastCheckTime() const { return lastCheckTime_; }

private:
    float lastCheckTime_ = 0;
};

// The same for the toy mouse; a pet already playing with the mouse does not look again.
class DetectToyMouse : public bt::ConditionTask {
public:
    POMELU_BT_TASK(DetectToyMouse)
    bt::BBParameter<float> detectionRadius{5.0f};
    bt::BBParameter<float> attractionChance{0.4f};
    bt::BBParameter<float> checkInterval{1.5f};
    void Params(bt::ParamVisitor& v) override;
    std::string Summary() const override;
    bool OnCheck() override;

private:
    float lastCheckTime_ = 0;
};

// A cat teaser is out and no pet plays with it.
class IsCatTeaserInteractionAvailable : public bt::ConditionTask {
public:
    POMELU_BT_TASK(IsCatTeaserInteractionAvailable)
    std::string Summary() const override { return "逗猫棒互动是否可用"; }
    bool OnCheck() override;
};

// A toy mouse is out and no pet holds it.
class IsToyMouseInteractionAvailable : public bt::ConditionTask {
public:
    POMELU_BT_TASK(IsToyMouseInteractionAvailable)
    std::string Summary() const override { return "玩具老鼠互动是否可用"; }
    bool OnCheck() override;
};

}  // namespace pomelu
