#include "behaviour/PetActionTasks.h"

#include <cmath>

#include <fmt/format.h>

#include "behaviour/FurnitureTasks.h"
#include "core/AnimationStrings.h"
#include "furniture/FoodController.h"
#include "furniture/ToolUseFlow.h"
#include "pets/PetController2D.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

namespace pomelu {

// ---- eating

void StartEating::Params(bt::ParamVisitor& v) {
    v("targetFood", targetFood);
    v("eatingDuration", eatingDuration);
}

std::string StartEating::Summary() const { return fmt::format("吃食物 ({0}秒)", eatingDuration.Get()); }

void StartEating::OnExecute() {
    auto& log = engine().log();
    auto* pet = agent<PetController2D>();
    GameObject* target = targetFood.Get();
    FoodController* food = target ? target->GetComponent<FoodController>() : nullptr;
    if (!pet) { log.Warning("宠物不存在，无法开始吃食物"); EndAction(false); return; }
    if (!target) { log.Warning("食物对象为空，无法开始吃食物"); EndAction(false); return; }
    if (!food) { log.Warning("目标对象没有FoodController组件，无法吃食物"); EndAction(false); return; }
    if (food->IsEmpty()) { log.Warning("食物已经被吃光了，无法开始吃"); EndAction(false); return; }
    float duration = eatingDuration.Get();
    if (!(duration > 0)) {  // the per-second amount divides by it
        log.Warning(fmt::format("吃食物时长无效: {0}", duration));
        EndAction(false);
        return;
    }
    food_.Reset(food);
    eatingElapsedTime_ = lastSatietyUpdateTime_ = 0;
    totalSatietyToAdd_ = food->SatietyRecoveryValue() + 5 * food->Tasty() - 5;
    satietyPerSecond_ = static_cast<int>(std::ceil(static_cast<double>(totalSatietyToAdd_) / duration));
    pet->Eating(target);
}

void StartEating::OnUpdate() {
    auto* pet = agent<PetController2D>();
    if (!pet) { EndAction(false); return; }
    eatingElapsedTime_ += deltaTime();
    if (eatingElapsedTime_ - lastSatietyUpdateTime_ >= 1.0f) {
        lastSatietyUpdateTime_ += 1.0f;
        pet->SetSatiety(std::min(100, pet->Satiety() + satietyPerSecond_));
    }
    if (eatingElapsedTime_ >= eatingDuration.Get()) {
        pet->FinishEating();
        EndAction(true);
    }
}

void FinishEating::Params(bt::ParamVisitor& v) {
    v("targetFood", targetFood);
    v("setFoodEmpty", setFoodEmpty);
}

std::string FinishEating::Summary() const {
    return setFoodEmpty.Get() ? "结束吃食物并清空食盘" : "结束吃食物";
}

void FinishEating::OnExecute() {
    auto& log = engine().log();
    auto* pet = agent<PetController2D>();
    GameObject* target = targetFood.Get();
    FoodController* food = target ? target->GetComponent<FoodController>() : nullptr;
    if (!pet) { log.Warning("宠物不存在，无法结束吃食物"); EndAction(false); return; }
    if (!target) { log.Warning("食物对象为空，无法结束吃食物"); EndAction(false); return; }
    if (!food) { log.Warning("目标对象没有FoodController组件，无法完成吃食物"); EndAction(false); return; }
    if (food->IsEmpty()) { log.Warning("食物已经被吃光了，无法完成吃食物"); EndAction(false); return; }
    pet->FinishEating();
    if (setFoodEmpty.Get()) food->SetEmpty();
    EndAction(true);
}

// ---- sleeping

void Sleep::OnExecute() {
    auto* pet = agent<PetController2D>();
    if (!pet) { engine().log().Warning("宠物不存在，无法触发睡眠动画"); EndAction(false); return; }
    pet->Sleep();
    EndAction(true);
}

void GetUp::OnExecute() {
    auto* pet = agent<PetController2D>();
    if (!pet) { engine().log().Warning("宠物不存在，无法触发起床动画"); EndAction(false); return; }
    pet->GetUp();
    EndAction(true);
}

namespace {
std::string ParameterName(PetParameterType t) {
    switch (t) {
        case PetParameterType::IsSleeping: return "睡眠状态";
        case PetParameterType::SleepTrigger: return "睡眠触发器";
        case PetParameterType::GetUpTrigger: return "起床触发器";
    }
    return fmt::format("{}", static_cast<int>(t));
}
}  // namespace

void ChangePetPara::Params(bt::ParamVisitor& v) {
    v("parameterType", parameterType);
    v("newValue", newValue);
}

std::string ChangePetPara::Summary() const {
    PetParameterType t = parameterType.Get();
    if (t == PetParameterType::IsSleeping)
        return fmt::format("设置宠物参数 {0} = {1}", ParameterName(t), newValue.Get() ? "True" : "False");
    return fmt::format("触发宠物动画 {0}", ParameterName(t));
}

void ChangePetPara::OnExecute() {
    auto& log = engine().log();
    auto* pet = agent<PetController2D>();
    if (!pet) { log.Warning("宠物不存在，无法设置参数"); EndAction(false); return; }
    auto* animator = pet->gameObject()->GetComponent<Animator>();
    if (!animator) { log.Warning("宠物没有Animator组件，无法设置参数"); EndAction(false); return; }
    switch (parameterType.Get()) {
        case PetParameterType::IsSleeping:
            pet->SetIsSleeping(newValue.Get());
            log.Info(fmt::format("设置宠物睡眠状态: {0}", newValue.Get() ? "True" : "False"));
            break;
        case PetParameterType::SleepTrigger:
            animator->SetTrigger(AnimationStrings::sleepTrigger);
            log.Info("触发宠物睡眠动画");
            break;
        case PetParameterType::GetUpTrigger:
            animator->SetTrigger(AnimationStrings::getUpTrigger);
            log.Info("触发宠物起床动画");
            break;
    }
    EndAction(true);
}

// ---- patting

void Patting::Params(bt::ParamVisitor& v) { v("pattingDuration", pattingDuration); }

std::string Patting::Summary() const { return fmt::format("摸摸互动 ({0}秒)", pattingDuration.Get()); }

void Patting::OnExecute() {
    auto* pet = agent<PetController2D>();
    if (!pet) { engine().log().Warning("宠物不存在，无法执行摸摸互动"); EndAction(false); return; }
    pet->StartPatting();
}

void Patting::OnUpdate() {
    if (elapsedTime() >= pattingDuration.Get()) {
        EndPattingInteraction(agent<PetController2D>());
        EndAction(true);
    }
}

void Patting::OnStop() {
    auto* pet = agent<PetController2D>();
    if (pet && pet->IsPatting()) EndPattingInteraction(pet);
}

void Patting::EndPattingInteraction(PetController2D* pet) {
    if (!pet) return;
    if (engine().random().Value() < pet->BoredomChance()) pet->SetBored(true);
    pet->SetIsPatting(false);
    pet->EndPatting();
    if (IToolUseFlow* flow = FindToolUseFlow(engine()))
        flow->StartInteractionEndingPhase(PetController2D::PATTING_TOOL_NAME, pet);
}

}  // namespace pomelu
