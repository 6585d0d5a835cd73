#pragma once
// Action leaves that choose furniture and mark it as in use. They end in their start hook.
#include <string>

#include "platform/bt/Task.h"

namespace pomelu {

// Picks, at random, a bowl (tag "Food") by emptiness and use, and writes it to `saveGameObjectTo`.
class FindFood : public bt::ActionTask {
public:
    POMELU_BT_TASK(FindFood)
    bt::BBParameter<bool> findEmpty{false};
    bt::BBParameter<bool> findIsUsing{false};
    bt::BBObject saveGameObjectTo;
    void Params(bt::ParamVisitor& v) override;
    std::string Summary() const override;
    void OnExecute() override;
};

// Picks, at random, a bed (tag "Bed") by use, and writes it to `saveGameObjectTo`.
class FindBed : public bt::ActionTask {
public:
    POMELU_BT_TASK(FindBed)
    bt::BBParameter<bool> findIsUsing{false};
    bt::BBObject saveGameObjectTo;
    void Params(bt::ParamVisitor& v) override;
    std::string Summary() const override;
    void OnExecute() override;
};

// Sets the "in use" flag of a bed or bowl; ends with `finishStatus` whatever happened.
class ChangeObjUsingState : public bt::ActionTask {
public:
    POMELU_BT_TASK(ChangeObjUsingState)
    enum class FinishStatus { Success = 0, Failure = 1 };
    bt::BBObject targetObject;
    bt::BBParameter<bool> setIsUsing{true};
    bt::BBParameter<FinishStatus> finishStatus{FinishStatus::Success};
    void Params(bt::ParamVisitor& v) override;
    std::string Summary() const override;
    void OnExecute() override;
};

// The name an object shows in summaries ("null" for none).
std::string ObjectLabel(GameObject* g);

}  // namespace pomelu
