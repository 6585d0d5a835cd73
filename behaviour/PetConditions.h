#pragma once
// Condition leaves about the pet itself. Every condition answers false when the agent has no pet.
#include <string>

#include "platform/bt/Task.h"

namespace pomelu {

class PetController2D;

enum class EnergyCompareMode { LessThan = 0, LessThanOrEqual = 1, GreaterThan = 2, GreaterThanOrEqual = 3 };
enum class SatietyCompareMode { LessThan = 0, LessThanOrEqual = 1, GreaterThan = 2, GreaterThanOrEqual = 3 };

// "<", "<=", ">", ">=" by mode value; "?" for any other value.
const char* CompareSymbol(int mode);
// `value` against `threshold` by mode value; false for any other value.
bool CompareNeed(int value, int threshold, int mode);

// The pet's energy against a threshold.
class CheckPetEnergy : public bt::ConditionTask {
public:
    POMELU_BT_TASK(CheckPetEnergy)
    bt::BBParameter<int> energyThreshold{20};
    bt::BBParameter<EnergyCompareMode> compareMode{EnergyCompareMode::LessThanOrEqual};
    void Params(bt::ParamVisitor& v) override;
    std::string Summary() const override;
    bool OnCheck() override;
};

// The pet's satiety against a threshold.
class CheckPetSatiety : public bt::ConditionTask {
public:
    POMELU_BT_TASK(CheckPetSatiety)
    bt::BBParameter<int> satietyThreshold{20};
    bt::BBParameter<SatietyCompareMode> compareMode{SatietyCompareMode::LessThanOrEqual};
    void Params(bt::ParamVisitor& v) override;
    std::string Summary() const override;
    bool OnCheck() override;
};

// The player is patting the pet.
class IsPatting : public bt::ConditionTask {
public:
    POMELU_BT_TASK(IsPatting)
    std::string Summary() const override { return "宠物正在被摸摸?"; }
    bool OnCheck() override;
};

// The pet is free: not sleeping, eating, patted, attracted or playing (boredom does not count).
class IsPetAvailable : public bt::ConditionTask {
public:
    POMELU_BT_TASK(IsPetAvailable)
    std::string Summary() const override { return "宠物是否空闲?"; }
    bool OnCheck() override;
};

}  // namespace pomelu
