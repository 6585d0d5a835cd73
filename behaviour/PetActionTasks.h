#pragma once
// Action leaves acting on the pet: eating, sleeping and getting up, animation parameters, patting.
#include <functional>
#include <string>

#include "platform/bt/Task.h"

namespace pomelu {

class FoodController;
class PetController2D;

// Eats from a full bowl for `eatingDuration` seconds, raising satiety once per second.
class StartEating : public bt::ActionTask {
public:
    POMELU_BT_TASK(StartEating)
    bt::BBObject targetFood;
    bt::BBParameter<float> eatingDuration{3.0f};
    void Params(bt::ParamVisitor& v) override;
    std::string Summary() const override;
    void OnExecute() override;
    void OnUpdate() override;

    int totalSatietyToAdd() const { return totalSatietyToAdd_; }
    int satietyPerSecond() const { return satietyPerSecond_; }

private:
    float eatingElapsedTime_ = 0, lastSatietyUpdateTime_ = 0;
    int totalSatietyToAdd_ = 0, satietyPerSecond_ = 0;
    Ref<FoodController> food_;
};

// Ends the meal and (by default) empties the bowl.
class FinishEating : public bt::ActionTask {
public:
    POMELU_BT_TASK(FinishEating)
    bt::BBObject targetFood;
    bt::BBParameter<bool> setFoodEmpty{true};
    void Params(bt::ParamVisitor& v) override;
    std::string Summary() const override;
    void OnExecute() override;
};

class Sleep : public bt::ActionTask {
public:
    POMELU_BT_TASK(Sleep)
    std::string Summary() const override { return "触发睡眠动画"; }
    void OnExecute() override;
};

class GetUp : public bt::ActionTask {
public:
    POMELU_BT_TASK(GetUp)
    void OnExecute() override;
};

enum class PetParameterType { IsSleeping = 0, SleepTrigger = 1, GetUpTrigger = 2 };

// Sets the sleeping flag or fires a sleep / get-up animation trigger.
class ChangePetPara : public bt::ActionTask {
public:
    POMELU_BT_TASK(ChangePetPara)
    bt::BBParameter<PetParameterType> parameterType{PetParameterType::IsSleeping};
    bt::BBParameter<bool> newValue{false};
    void Params(bt::ParamVisitor& v) override;
    std::string Summary() const override;
    void OnExecute() override;
};

// Plays the patting interaction for `pattingDuration` seconds; an interrupted patting is ended too.
// Either way the tool-use flow, when there is one, is asked for the rewarded ending.
class Patting : public bt::ActionTask {
public:
    POMELU_BT_TASK(Patting)
    bt::BBParameter<float> pattingDuration{3.0f};
    void Params(bt::ParamVisitor& v) override;
    std::string Summary() const override;
    void OnExecute() override;
    void OnUpdate() override;
    void OnStop() override;

private:
    void EndPattingInteraction(PetController2D* pet);
};

}  // namespace pomelu
