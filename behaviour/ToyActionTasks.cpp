#include "behaviour/ToyActionTasks.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "furniture/CatTeaserController.h"
#include "furniture/ToolUseFlow.h"
#include "furniture/ToyMouseController.h"
#include "persistence/PlayerManager.h"
#include "pets/PetController2D.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshService.h"

namespace pomelu {

namespace {
double Now(const bt::Task& t) { return t.engine().time().time(); }

GameObject* PointOf(GameObject* toy, GameObject* interactPos) { return interactPos ? interactPos : toy; }

NavMeshAgent* PetAgent(PetController2D* pet) { return pet ? pet->gameObject()->GetComponent<NavMeshAgent>() : nullptr; }

void HoldStill(PetController2D* pet) {
    NavMeshAgent* a = PetAgent(pet);
    if (a && a->isOnNavMesh()) {
        a->SetStopped(true);
        a->ResetPath();
    }
}
void LetMove(PetController2D* pet) {
    NavMeshAgent* a = PetAgent(pet);
    if (a && a->isOnNavMesh()) a->SetStopped(false);
}

void TellInteracting(bt::Task& t, const char* tool, PetController2D* pet) {
    if (IToolUseFlow* flow = FindToolUseFlow(t.engine())) flow->UpdateToInteractingInstructionText(tool, pet);
}
void TellEnding(bt::Task& t, const char* tool, PetController2D* pet) {
    if (IToolUseFlow* flow = FindToolUseFlow(t.engine())) flow->StartInteractionEndingPhase(tool, pet);
}
void RollBoredom(bt::Task& t, PetController2D* pet) {
    if (t.engine().random().Value() < pet->BoredomChance()) pet->SetBored(true);
}
float Dist2D(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

int ToolHeartRewardForSummary(const char* toolName, bool warn) {
    PlayerManager* wallet = PlayerManager::Instance();
    if (!wallet) return 0;
    auto& log = Engine::Get().log();
    auto& tools = wallet->GetTools();
    if (tools.empty()) {
        if (warn) log.Warning("ToyMouseInteraction: 未找到工具配置，使用默认爱心奖励");
        return 1;
    }
    for (auto& t : tools)
        if (t && t->toolName == toolName) return t->heartReward;
    if (warn) log.Warning("ToyMouseInteraction: 未找到玩具老鼠工具配置，使用默认爱心奖励");
    return 1;
}

// ---- attraction

void AttractedByCatTeaser::Params(bt::ParamVisitor& v) {
    v("attractedDuration", attractedDuration);
    v("saveGameObjectTo", saveGameObjectTo, true);
}

std::string AttractedByCatTeaser::Summary() const {
    return fmt::format("被逗猫棒吸引 (持续时间: {0}秒)", attractedDuration.Get());
}

void AttractedByCatTeaser::OnExecute() {
    auto* pet = agent<PetController2D>();
    if (!pet || !CatTeaserController::HasActiveCatTeaser()) { EndAction(false); return; }
    if (hasStarted_) return;
    hasStarted_ = true;
    startTime_ = Now(*this);
    CatTeaserController* teaser = CatTeaserController::CurrentInstance();
    target_ = Ref<CatTeaserController>(teaser);
    if (teaser && teaser->OnPetStartInteraction(pet)) {
        isInInteractionList_ = true;
        pet->SetIsAttracted(true);
        pet->ShowEmotionBubble(PetNeedType::Curious);
        saveGameObjectTo.Set(PointOf(teaser->gameObject(), teaser->InteractPos()));
        return;
    }
    EndAction(false);
}

void AttractedByCatTeaser::OnUpdate() {
    auto* pet = agent<PetController2D>();
    if (!pet || !target_.get()) { EndAction(false); return; }
    if (Now(*this) - startTime_ >= attractedDuration.Get()) {
        pet->HideEmotionBubble(PetNeedType::Curious);
        pet->SetIsAttracted(false);
        pet->SetIsCatTeasering(true);
        hasCompletedNormally_ = true;
        EndAction(true);
    }
}

void AttractedByCatTeaser::OnStop() {
    auto* pet = agent<PetController2D>();
    if (pet && hasStarted_ && !hasCompletedNormally_ && isInInteractionList_) {
        pet->HideEmotionBubble(PetNeedType::Curious);
        pet->SetIsAttracted(false);
        if (auto* teaser = target_.get()) teaser->OnPetEndInteraction(pet);
    }
    hasStarted_ = hasCompletedNormally_ = isInInteractionList_ = false;
}

void AttractedByToyMouse::Params(bt::ParamVisitor& v) {
    v("attractedDuration", attractedDuration);
    v("saveGameObjectTo", saveGameObjectTo, true);
}

std::string AttractedByToyMouse::Summary() const {
    return fmt::format("被玩具老鼠吸引 (持续:{0}s)", attractedDuration.Get());
}

void AttractedByToyMouse::OnExecute() {
    auto* pet = agent<PetController2D>();
    if (!pet || !ToyMouseController::HasActiveToyMouse()) { EndAction(false); return; }
    if (hasStarted_) return;
    hasStarted_ = true;
    startTime_ = Now(*this);
    ToyMouseController* mouse = ToyMouseController::CurrentInstance();
    target_ = Ref<ToyMouseController>(mouse);
    if (mouse && mouse->OnPetStartInteraction(pet)) {
        isInInteractionList_ = true;
        pet->SetIsAttracted(true);
        pet->ShowEmotionBubble(PetNeedType::Curious);
        saveGameObjectTo.Set(PointOf(mouse->gameObject(), mouse->InteractPos()));
        return;
    }
    EndAction(false);
}

void AttractedByToyMouse::OnUpdate() {
    auto* pet = agent<PetController2D>();
    if (!pet || !target_.get()) { EndAction(false); return; }
    if (Now(*this) - startTime_ >= attractedDuration.Get()) {
        pet->HideEmotionBubble(PetNeedType::Curious);
        pet->SetIsAttracted(false);
        hasCompletedNormally_ = true;
        EndAction(true);
    }
}

void AttractedByToyMouse::OnStop() {
    auto* pet = agent<PetController2D>();
    if (pet && hasStarted_ && !hasCompletedNormally_ && isInInteractionList_) {
        pet->HideEmotionBubble(PetNeedType::Curious);
        pet->SetIsAttracted(false);
        if (auto* mouse = target_.get()) mouse->OnPetEndInteraction(pet);
    }
    hasStarted_ = hasCompletedNormally_ = isInInteractionList_ = false;
}

// ---- chasing the mouse

void CatchToyMouse::Params(bt::ParamVisitor& v) {
    v("targetObj", targetObj, true);
    v("arriveRadius", arriveRadius);
    v("repathInterval", repathInterval);
    v("stuckMoveThreshold", stuckMoveThreshold);
    v("moveSpeed", moveSpeed);
}

GameObject* CatchToyMouse::Point() const {
    ToyMouseController* mouse = mouse_.get();
    return mouse ? PointOf(mouse->gameObject(), mouse->InteractPos()) : nullptr;
}

void CatchToyMouse::Steer() {
    auto* a = dynamic_cast<NavMeshAgent*>(agent_.get());
    GameObject* point = Point();
    if (!a || !point || !a->isOnNavMesh()) return;
    Vec3 p = point->transform().position();
    a->SetDestination({p.x, p.y, a->transform().position().z});
    ++steerCount_;
}

void CatchToyMouse::OnExecute() {
    caught_ = false;
    auto* pet = agent<PetController2D>();
    NavMeshAgent* a = PetAgent(pet);
    if (!pet || !targetObj.IsBound() || !targetObj.Get() || !ToyMouseController::CurrentInstance() || !a ||
        !a->isOnNavMesh()) {
        EndAction(false);
        return;
    }
    mouse_ = Ref<ToyMouseController>(ToyMouseController::CurrentInstance());
    agent_ = Ref<Component>(a);
    a->SetStopped(false);
    a->SetSpeed(moveSpeed.Get());
    steerCount_ = 0;
    Steer();
    Vec3 p = a->transform().position();
    lastPosition_ = {p.x, p.y};
    stuckTimer_ = repathTimer_ = 0;
}

void CatchToyMouse::OnUpdate() {
    auto* pet = agent<PetController2D>();
    auto* a = dynamic_cast<NavMeshAgent*>(agent_.get());
    ToyMouseController* mouse = mouse_.get();
    GameObject* point = Point();
    if (!pet || !a || !mouse || !point) { EndAction(false); return; }
    float dt = deltaTime();
    repathTimer_ += dt;
    if (repathTimer_ >= repathInterval.Get()) {
        Steer();
        repathTimer_ = 0;
    }
    Vec3 p3 = a->transform().position();
    Vec2 p{p3.x, p3.y};
    float moved = std::hypot(p.x - lastPosition_.x, p.y - lastPosition_.y);
    lastPosition_ = p;
    if (moved < stuckMoveThreshold.Get() && !a->pathPending()) {
        stuckTimer_ += dt;
        if (stuckTimer_ >= repathInterval.Get()) {
            Steer();
            stuckTimer_ = 0;
        }
    } else {
        stuckTimer_ = 0;
    }
    // Close enough catches the mouse even while a fresh path is being planned: the mouse keeps
    // moving, so the planner may never settle once the two are side by side.
    float reach = a->stoppingDistance() + arriveRadius.Get();
    if (Dist2D(p3, point->transform().position()) <= reach + 0.2f) {
        pet->SetIsPlayingMouse(true);
        mouse->HideForInteraction();
        caught_ = true;
        EndAction(true);
        return;
    }
    if (a->pathPending()) return;
    if (a->remainingDistance() > reach) return;
    Steer();
}

void CatchToyMouse::OnStop() {
    if (!caught_) {
        ToyMouseController* mouse = mouse_.get() ? mouse_.get() : ToyMouseController::CurrentInstance();
        if (auto* pet = agent<PetController2D>(); pet && mouse) mouse->ReleaseUncaught(pet);
    }
    caught_ = false;
}

// ---- playing

void CatTeaserInteraction::Params(bt::ParamVisitor& v) { v("interactionDuration", interactionDuration); }

std::string CatTeaserInteraction::Summary() const {
    return fmt::format("逗猫棒互动 (持续时间: {0}秒, 爱心: {1})", interactionDuration.Get(),
                       ToolHeartRewardForSummary(CatTeaserController::TOOL_NAME, false));
}

void CatTeaserInteraction::OnExecute() {
    auto* pet = agent<PetController2D>();
    if (!pet || !CatTeaserController::HasActiveCatTeaser()) { EndAction(false); return; }
    if (hasStarted_) return;
    hasStarted_ = true;
    startTime_ = Now(*this);
    target_ = Ref<CatTeaserController>(CatTeaserController::CurrentInstance());
    if (!target_.get()) { EndAction(false); return; }
    pet->SetIsCatTeasering(true);
    pet->StartCatTeaser();
    TellInteracting(*this, CatTeaserController::TOOL_NAME, pet);
}

void CatTeaserInteraction::OnUpdate() {
    auto* pet = agent<PetController2D>();
    if (!pet || !target_.get()) { EndAction(false); return; }
    if (Now(*this) - startTime_ < interactionDuration.Get()) return;
    RollBoredom(*this, pet);
    pet->EndCatTeaser();
    pet->SetIsCatTeasering(false);
    if (auto* teaser = target_.get()) teaser->OnPetEndInteraction(pet);
    TellEnding(*this, CatTeaserController::TOOL_NAME, pet);
    EndAction(true);
}

void CatTeaserInteraction::OnStop() {
    auto* pet = agent<PetController2D>();
    if (pet && hasStarted_) {
        pet->SetIsCatTeasering(false);
        if (auto* teaser = target_.get()) teaser->OnPetEndInteraction(pet);
    }
    hasStarted_ = false;
}

void ToyMouseInteraction::Params(bt::ParamVisitor& v) { v("interactionDuration", interactionDuration); }

std::string ToyMouseInteraction::Summary() const {
    return fmt::format("玩具老鼠互动 (持续时间: {0}秒, 爱心: {1})", interactionDuration.Get(),
                       ToolHeartRewardForSummary(ToyMouseController::TOOL_NAME, true));
}

void ToyMouseInteraction::OnExecute() {
    auto* pet = agent<PetController2D>();
    if (!pet || !ToyMouseController::HasActiveToyMouse()) { EndAction(false); return; }
    if (hasStarted_) return;
    hasStarted_ = true;
    startTime_ = Now(*this);
    target_ = Ref<ToyMouseController>(ToyMouseController::CurrentInstance());
    ToyMouseController* mouse = target_.get();
    if (!mouse) { EndAction(false); return; }
    mouse->OnPetStartInteraction(pet);
    pet->SetIsAttracted(false);
    pet->SetIsPlayingMouse(true);
    HoldStill(pet);
    pet->StartPlayMouse();
    TellInteracting(*this, ToyMouseController::TOOL_NAME, pet);
}

void ToyMouseInteraction::OnUpdate() {
    auto* pet = agent<PetController2D>();
    if (!pet || !target_.get()) { EndAction(false); return; }
    if (Now(*this) - startTime_ < interactionDuration.Get()) return;
    RollBoredom(*this, pet);
    pet->EndPlayMouse();
    pet->SetIsPlayingMouse(false);
    if (auto* mouse = target_.get()) mouse->OnPetEndInteraction(pet);
    LetMove(pet);
    TellEnding(*this, ToyMouseController::TOOL_NAME, pet);
    EndAction(true);
}

void ToyMouseInteraction::OnStop() {
    auto* pet = agent<PetController2D>();
    if (pet && hasStarted_) {
        pet->SetIsPlayingMouse(false);
        LetMove(pet);
        if (auto* mouse = target_.get()) mouse->OnPetEndInteraction(pet);
    }
    hasStarted_ = false;
}

// ---- the mouse roaming

void WanderMouse::Params(bt::ParamVisitor& v) {
    v("keepDistance", keepDistance);
    v("minWanderDistance", minWanderDistance);
    v("maxWanderDistance", maxWanderDistance);
    v("repeat", repeat);
}

std::string WanderMouse::Summary() const {
    return fmt::format("老鼠漫游 (范围:{0}-{1})", minWanderDistance.Get(), maxWanderDistance.Get());
}

void WanderMouse::OnExecute() {
    auto* a = agent<NavMeshAgent>();
    if (a && !hasSetSpawnPosition_) {
        spawnPosition_ = a->transform().position();
        hasSetSpawnPosition_ = true;
    }
    foundValidPosition_ = FindRoamPoint();
}

void WanderMouse::OnUpdate() {
    auto* a = agent<NavMeshAgent>();
    if (foundValidPosition_ && a) {
        if (a->pathPending()) return;
        if (a->remainingDistance() > a->stoppingDistance() + keepDistance.Get()) return;
        if (!repeat.Get()) { EndAction(true); return; }
    }
    foundValidPosition_ = FindRoamPoint();
}

void WanderMouse::OnStop() {
    auto* a = agent<NavMeshAgent>();
    if (a && a->isActiveAndEnabled() && a->isOnNavMesh()) a->ResetPath();
    foundValidPosition_ = false;
    hasSetSpawnPosition_ = false;
}

bool WanderMouse::FindRoamPoint() {
    auto* a = agent<NavMeshAgent>();
    auto* nav = engine().FindService<NavMeshService>();
    if (!a || !nav) return false;
    float hi = maxWanderDistance.Get();
    float lo = std::clamp(minWanderDistance.Get(), 0.01f, std::max(0.01f, hi));
    if (hi < lo) hi = lo;
    Random& random = engine().random();
    for (int attempt = 0; attempt < 10; ++attempt) {
        Vec2 c = random.InsideUnitCircle();
        float len = std::hypot(c.x, c.y);
        Vec2 dir = len <= 0.00001f ? Vec2{0, 0} : Vec2{c.x / len, c.y / len};
        float r = random.Range(lo, hi);
        Vec2 candidate{spawnPosition_.x + dir.x * r, spawnPosition_.y + dir.y * r};
        auto hit = nav->SamplePosition(candidate, hi);
        if (!hit) continue;
        Vec3 point{hit->x, hit->y, spawnPosition_.z};
        float dx = point.x - spawnPosition_.x, dy = point.y - spawnPosition_.y;
        if (std::sqrt(dx * dx + dy * dy) <= hi && a->SetDestination(point)) return true;
    }
    Vec3 here = a->transform().position();
    if (auto hit = nav->SamplePosition({here.x, here.y}, 1.0f))
        return a->SetDestination({hit->x, hit->y, here.z});
    return false;
}

}  // namespace pomelu
