/*
 * Searches the scene by tag, filters the hits by the state of their furniture component, and hands
 * one random match to later tasks through a blackboard parameter. A separate task then sets the
 * using state on such an object. Each task does its work in OnExecute and ends there on every
 * path, so none needs an update hook.
 */
#include "behaviour/FurnitureTasks.h"

#include <fmt/format.h>

#include "furniture/BedController.h"
#include "furniture/FoodController.h"
#include "platform/core/Engine.h"

namespace pomelu {

std::string ObjectLabel(GameObject* g) { return g ? g->name() : "null"; }

namespace {
const char* EmptyText(bool empty) { return empty ? "已空盘" : "可食用"; }
const char* UsingText(bool isUsing) { return isUsing ? "正在使用" : "未使用"; }
}  // namespace

void FindFood::Params(bt::ParamVisitor& v) {
    v("findEmpty", findEmpty);
    v("findIsUsing", findIsUsing);
    v("saveGameObjectTo", saveGameObjectTo, true);
}

std::string FindFood::Summary() const {
    return fmt::format("寻找{0}且{1}的食物", EmptyText(findEmpty.Get()), UsingText(findIsUsing.Get()));
}

void FindFood::OnExecute() {
    auto& e = engine();
    auto tagged = e.scenes().FindGameObjectsWithTag("Food");
    // No tagged object at all is logged as a warning, unlike bowls that merely don't match below.
    // Both failures leave saveGameObjectTo as it was, so a later task must not take its value as a
    // fresh find.
    if (tagged.empty()) {
        e.log().Warning("场景中没有找到标签为Food的游戏对象!");
        EndAction(false);
        return;
    }
    // Read once, so the filter and the log line below speak of the same values.
    bool empty = findEmpty.Get(), isUsing = findIsUsing.Get();
    std::vector<GameObject*> fit;
    for (auto* g : tagged)
        if (auto* f = g->GetComponent<FoodController>(); f && f->IsEmpty() == empty && f->IsUsing() == isUsing)
            fit.push_back(g);
    if (fit.empty()) {
        e.log().Info(fmt::format("没有{0}且{1}的食物", EmptyText(empty), UsingText(isUsing)));
        EndAction(false);
        return;
    }
    // The list is not empty here, and the index relies on Range leaving out its upper bound: three
    // bowls give 0, 1 or 2.
    saveGameObjectTo.Set(fit[static_cast<size_t>(e.random().Range(0, static_cast<int>(fit.size())))]);
    EndAction(true);
}

void FindBed::Params(bt::ParamVisitor& v) {
    v("findIsUsing", findIsUsing);
    v("saveGameObjectTo", saveGameObjectTo, true);
}

std::string FindBed::Summary() const {
    return fmt::format("寻找{0}的床", findIsUsing.Get() ? "已使用" : "未使用");
}

// Works as FindFood does, without the emptiness test. Choosing a bed does not mark it;
// ChangeObjUsingState does that as its own step.
void FindBed::OnExecute() {
    auto& e = engine();
    auto tagged = e.scenes().FindGameObjectsWithTag("Bed");
    if (tagged.empty()) {
        e.log().Warning("场景中没有找到标签为Bed的游戏对象!");
        EndAction(false);
        return;
    }
    bool isUsing = findIsUsing.Get();
    std::vector<GameObject*> fit;
    for (auto* g : tagged)
        if (auto* b = g->GetComponent<BedController>(); b && b->IsUsing() == isUsing) fit.push_back(g);
    if (fit.empty()) {
        e.log().Info(fmt::format("没有{0}的床", isUsing ? "已使用" : "未使用"));
        EndAction(false);
        return;
    }
    saveGameObjectTo.Set(fit[static_cast<size_t>(e.random().Range(0, static_cast<int>(fit.size())))]);
    EndAction(true);
}

void ChangeObjUsingState::Params(bt::ParamVisitor& v) {
    v("targetObject", targetObject);
    v("setIsUsing", setIsUsing);
    v("finishStatus", finishStatus);
}

std::string ChangeObjUsingState::Summary() const {
    return fmt::format("设置 {0} 的使用状态为 {1}", ObjectLabel(targetObject.Get()), setIsUsing.Get() ? "true" : "false");
}

void ChangeObjUsingState::OnExecute() {
    auto& log = engine().log();
    GameObject* target = targetObject.Get();
    // Tested before the plain null case, so a target that was destroyed passes quietly and one
    // that was never set gets the warning.
    if (!target && targetObject.ObjectGone()) {
        // The bowl or bed went first (the room is closing): there is no using state left to change.
    } else if (!target) {
        // Only logged: the task still ends with finishStatus below.
        log.Warning("目标对象为空，无法设置使用状态");
    } else if (auto* bed = target->GetComponent<BedController>()) {
        // The bed is looked for first, so an object with both components has only its bed flag
        // changed.
        bed->SetIsUsing(setIsUsing.Get());
    } else if (auto* food = target->GetComponent<FoodController>()) {
        food->SetIsUsing(setIsUsing.Get());
    } else {
        log.Warning("目标对象 " + target->name() + " 既没有BedController也没有FoodController组件，无法设置使用状态");
    }
    // The result comes from the parameter alone, which lets the tree choose the branch that
    // follows even when nothing was set.
    EndAction(finishStatus.Get() == FinishStatus::Success);
}

}  // namespace pomelu
