/*
 * Runs one pet: its energy, satiety and boredom, its activity flags, its animator parameters and
 * its need bubble. Update turns agent velocity into animation, ticks the needs and refreshes the
 * bubble; the setters clamp values and announce real changes to the save registry and listeners.
 * Activity flags live in the animator when there is one, with a local copy as fallback. Time away
 * is charged separately, on resume or from saved stamps, with the same intervals as the live
 * ticks, and is reported to AwayLedger.
 */
#include "pets/PetController2D.h"

#include <algorithm>
#include <cmath>

#include "core/AnimationStrings.h"
#include "furniture/FoodController.h"
#include "persistence/GameDataManager.h"
#include "persistence/PlayerSettings.h"
#include "pets/AwayLedger.h"
#include "pets/NeedBubbleController.h"
#include "pets/PixelOutlineManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/Format.h"

namespace pomelu {

namespace {
using AS = AnimationStrings;

// value - perStep * whole(seconds / interval), never below 0 and safe for absences of any length.
int Drain(int value, int perStep, int interval, double seconds) {
    // Only whole intervals count: 50 with 2 per step, an interval of 60 and 150 s away loses 2 * 2
    // and gives 46. The loss is compared as a double before the cast, because a very long absence
    // could exceed an int. Callers pass positive seconds.
    double loss = std::trunc(seconds / interval) * perStep;
    return loss >= value ? 0 : value - static_cast<int>(loss);
}
}  // namespace

void PetController2D::Fields(FieldVisitor& v) {
    v("runSpeedThreshold", runSpeedThreshold);
    v("energyDecreaseInterval", energyDecreaseInterval);
    v("energyDecreaseValue", energyDecreaseValue);
    v("energyRecoveryValue", energyRecoveryValue);
    v("satietyDecreaseInterval", satietyDecreaseInterval);
    v("satietyDecreaseValue", satietyDecreaseValue);
    v("hungryThreshold", hungryThreshold);
    v("tiredThreshold", tiredThreshold);
    v("boredomChance", boredomChance);
    v("boredomRecoveryMinutes", boredomRecoveryMinutes);
    v("needBubbleController", needBubbleController);
    v("petId", petId);
}

void PetController2D::Awake() {
    // Whole seconds, at least one: a zero interval would drain every frame.
    energyDecreaseInterval = std::max(1, energyDecreaseInterval);
    satietyDecreaseInterval = std::max(1, satietyDecreaseInterval);
    body_ = gameObject()->GetComponent<Rigidbody2D>();
    animator_ = gameObject()->GetComponent<Animator>();
    outline_ = gameObject()->GetComponent<PixelOutlineManager>();
    agent_ = gameObject()->GetComponent<NavMeshAgent>();
    // The agent is optional; without one, Update sees zero velocity and the pet stays in its idle
    // animation.
    if (agent_) {
        // Movement stays in the room's plane.
        agent_->SetUpdateRotation(false);
        agent_->SetUpdateUpAxis(false);
    }
}

void PetController2D::Start() {
    if (body_) body_->SetBodyType(RigidbodyType2D::Kinematic);
    SetMovement(false, 0, 0, 0);
    // The assigned object is tried first, then the pet's children. With neither, the bubble calls
    // do nothing and the needs still run.
    if (auto* obj = needBubbleController.get()) bubble_.Reset(obj->GetComponent<NeedBubbleController>());
    if (!bubble_) bubble_.Reset(gameObject()->GetComponentInChildren<NeedBubbleController>(true));
    if (!bubble_) {
        engine().log().Warning("宠物 " + name() + " 没有分配NeedBubbleController组件，气泡功能将不可用");
    }
    StartCoroutine(EvaluateBubblesAfterStart());
}

Coroutine PetController2D::EvaluateBubblesAfterStart() {
    co_await Seconds(0.5);
    UpdateNeedBubbles();
}

NeedBubbleController* PetController2D::needBubble() const { return bubble_.get(); }

void PetController2D::OnDestroy() {
    // Leave the crowd cleanly; a failure here must not stop the destruction.
    try {
        // The agent is asked about the mesh only once the object and the agent are known to be
        // active, and its path is cleared while it is still enabled.
        if (agent_ && gameObject()->activeInHierarchy() && agent_->enabled() &&
            agent_->isOnNavMesh()) {
            agent_->ResetPath();
            agent_->SetEnabled(false);
        }
    } catch (const std::exception& e) {
        engine().log().Warning(std::string("[PetController2D] 离开导航时出错: ") + e.what());
    } catch (...) {
        engine().log().Warning("[PetController2D] 离开导航时出错: unknown error");
    }
}

// --- identity ---------------------------------------------------------------

std::string PetController2D::PetDisplayName() const {
    // A name that was set wins. Otherwise the object's name is used without its instantiation
    // suffix, so "Cat(Clone)" reads "Cat".
    if (!displayName_.empty()) return displayName_;
    std::string n = gameObject()->name();
    const std::string clone = "(Clone)";
    if (n.size() >= clone.size() && n.compare(n.size() - clone.size(), clone.size(), clone) == 0)
        n.erase(n.size() - clone.size());
    return n;
}

void PetController2D::SetPetDisplayName(const std::string& name) {
    // Compared with the stored name, not the displayed one, so setting a name equal to the
    // object's fallback name still counts as a change.
    bool changed = name != displayName_;
    displayName_ = name;
    if (!changed) return;
    NotifyDataChanged();
    OnNeedsChanged.Emit();
}

std::shared_ptr<const Sprite> PetController2D::PetProfileImage() const {
    if (profileImage_) return profileImage_;
    if (auto* sr = gameObject()->GetComponent<SpriteRenderer>()) return sr->sprite();
    return nullptr;
}

// The day of purchase is day 1: 36 hours later 1.5 is cut to 1 and the age is 2. A purchase date
// in the future, as after the clock is set back, still gives at least 1.
int PetController2D::AgeInDays() const {
    if (!isPurchaseDateSet_) return 1;
    double days = DateTime::SecondsBetween(purchaseDate_, engine().clock().Now()) / 86400.0;
    int whole = static_cast<int>(std::trunc(days));
    return std::max(1, whole + 1);
}

std::string PetController2D::FormattedAge() const {
    int age = AgeInDays();
    if (age < 365) return Format("{0}天", age);
    // A year counts as 365 days, so an age of 400 is shown as 1 year and 35 days.
    return Format("{0}岁{1}天", age / 365, age % 365);
}

// --- needs --------------------------------------------------------------------

void PetController2D::SetEnergy(int v) {
    int c = std::clamp(v, 0, 100);
    // The clamped value is compared, so recovery at 100 or drain at 0 marks nothing dirty and
    // raises no signal.
    if (c == energy_) return;
    energy_ = c;
    NotifyDataChanged();
    OnNeedsChanged.Emit();
}

void PetController2D::SetSatiety(int v) {
    int c = std::clamp(v, 0, 100);
    if (c == satiety_) return;
    satiety_ = c;
    NotifyDataChanged();
    OnNeedsChanged.Emit();
}

// Needs tick every few seconds on every pet: the registry only marks the save dirty. An edit of the
// name by the player is written at once by the panel that made it.
void PetController2D::NotifyDataChanged() {
    // With no registry present the new value simply stays in the pet.
    if (auto* registry = GameDataManager::FindExisting()) registry->OnPetNeedsChanged();
}

// --- save record ------------------------------------------------------------------

void PetController2D::WritePetSaveData(PetSaveData& record) {
    record.displayName = PetDisplayName();
    record.introduction = PetIntroduction();
    record.energy = Energy();
    record.satiety = Satiety();
    record.position = transform().position();
    // IsBored can end an expired boredom and move the boredom check stamp, so it is read before
    // that stamp is written below.
    record.isBored = IsBored();
    record.purchaseDate = purchaseText_.Of(PurchaseDate());
    record.lastBoredomTime = LastBoredomTime();
    record.lastEnergyUpdateTime = energyText_.Of(lastEnergyUpdateTime_);
    record.lastSatietyUpdateTime = satietyText_.Of(lastSatietyUpdateTime_);
    record.lastBoredomCheckTime = boredomCheckText_.Of(lastBoredomCheckTime_);
}

Vec3 PetController2D::SavedPetPosition() const { return transform().position(); }

// --- animator-backed flags ------------------------------------------------------

bool PetController2D::ReadFlag(AnimFlag f) const {
    int i = static_cast<int>(f);
    // The animator is the authority, since its own states may change a parameter; the stored flag
    // is refreshed on every read. Without an animator the stored flag is the value.
    if (animator_) flags_[i] = animator_->GetBool(flagParams_[i]);
    return flags_[i];
}

void PetController2D::WriteFlag(AnimFlag f, bool v) const {
    int i = static_cast<int>(f);
    flags_[i] = v;
    if (animator_) animator_->SetBool(flagParams_[i], v);
}

float PetController2D::Horizontal() const {
    if (animator_) horizontal_ = animator_->GetFloat(horizontalParam_);
    return horizontal_;
}

float PetController2D::Vertical() const {
    if (animator_) vertical_ = animator_->GetFloat(verticalParam_);
    return vertical_;
}

void PetController2D::SetTrigger(const char* name) {
    if (animator_) animator_->SetTrigger(name);
}

void PetController2D::SetMovement(bool moving, float h, float v, float speed) {
    WriteFlag(AnimFlag::Moving, moving);
    horizontal_ = h;
    vertical_ = v;
    if (animator_) {
        animator_->SetFloat(horizontalParam_, h);
        animator_->SetFloat(verticalParam_, v);
        animator_->SetFloat(speedParam_, speed);
    }
}

bool PetController2D::AnyActivity() const {
    return IsEating() || IsSleeping() || IsPatting() || IsAttracted() || IsCatTeasering() || IsPlayingMouse();
}

// The pace factor stretches both drain intervals: an interval of 30 with factor 2 drains every 60
// s. It is read on each call, so a changed setting applies to timers already running and to time
// away.
int PetController2D::PaceFactor() const { return PlayerSettings::Get().PaceFactor(); }
int PetController2D::EnergyDrainInterval() const { return energyDecreaseInterval * PaceFactor(); }
int PetController2D::SatietyDrainInterval() const { return satietyDecreaseInterval * PaceFactor(); }

// --- per frame ------------------------------------------------------------------

void PetController2D::Update(float dt) {
    // 1. Movement parameters from the agent.
    Vec3 vel = agent_ ? agent_->velocity() : Vec3{};
    float len = vel.Length();
    // Slower drift counts as standing still. Above that the direction is normalised: a velocity of
    // (3, 4) has length 5 and gives 0.6 and 0.8, with a speed parameter of 1 for running and 0.5
    // for walking.
    if (len > 0.1f) {
        float h = len > 0.00001f ? vel.x / len : 0.0f;
        float v = len > 0.00001f ? vel.y / len : 0.0f;
        SetMovement(true, h, v, len >= runSpeedThreshold ? 1.0f : 0.5f);
    } else {
        SetMovement(false, 0, 0, 0);
    }

    // 2. Energy: recovers while asleep, drains while awake; the timer keeps its fraction.
    energyTimer_ += dt;
    // One timer serves both states. A pet that falls asleep with 20.3 s counted gains a single
    // recovery step on the next check, and the timer drops to 0.3.
    if (IsSleeping()) {
        if (energyTimer_ >= 1.0f) {
            SetEnergy(energy_ + energyRecoveryValue);
            energyTimer_ -= std::floor(energyTimer_);
        }
    } else if (energyTimer_ >= static_cast<float>(EnergyDrainInterval())) {
        SetEnergy(energy_ - energyDecreaseValue);
        // Removes all whole seconds at once: 60.4 against an interval of 60 leaves 0.4 and costs
        // one step.
        energyTimer_ -= std::floor(energyTimer_);
    }

    // 3. Satiety drains in every state.
    satietyTimer_ += dt;
    if (satietyTimer_ >= static_cast<float>(SatietyDrainInterval())) {
        SetSatiety(satiety_ - satietyDecreaseValue);
        satietyTimer_ -= std::floor(satietyTimer_);
    }

    // 4. Offline stamps, once a second.
    offlineTimeStampUpdateTimer_ += dt;
    // The save record carries these stamps, and an absence is measured from them, so they must
    // stay close to the present while the pet is running.
    if (offlineTimeStampUpdateTimer_ >= 1.0f) {
        DateTime now = engine().clock().Now();
        lastEnergyUpdateTime_ = lastSatietyUpdateTime_ = lastBoredomCheckTime_ = now;
        offlineTimeStampUpdateTimer_ -= 1.0f;
    }

    // 5. Bubbles.
    UpdateNeedBubbles();
}

void PetController2D::UpdateNeedBubbles() {
    NeedBubbleController* bubble = bubble_.get();
    if (!bubble) return;
    // No bubble up and no need to show one: nothing below would change, whatever the pet is doing.
    if (!isShowingHungryBubble_ && !isShowingTiredBubble_ && satiety_ > hungryThreshold && energy_ > tiredThreshold) return;
    // A busy pet shows no need bubble. The flags are cleared along with the hide, so the next
    // frame leaves through the check above instead of starting the hide again.
    if (AnyActivity()) {
        if (isShowingHungryBubble_ || isShowingTiredBubble_) {
            bubble->HideWithAnimation();
            isShowingHungryBubble_ = isShowingTiredBubble_ = false;
        }
        return;
    }
    // The thresholds are inclusive: satiety equal to hungryThreshold already counts as hungry.
    if (satiety_ > hungryThreshold) {
        if (isShowingHungryBubble_) {
            bubble->HideNeed(PetNeedType::Hungry);
            isShowingHungryBubble_ = false;
        }
    } else {
        // Repeated every frame on purpose of the state, not of a change: the controller ignores a
        // kind already up, and a request refused during a hide gets through later. The flag means
        // the bubble was asked for, not that this icon is the one visible.
        bubble->ShowNeed(PetNeedType::Hungry);
        isShowingHungryBubble_ = true;
    }
    // Both needs can be requested in the same frame; the controller's priorities decide which icon
    // is seen.
    if (energy_ <= tiredThreshold) {
        bubble->ShowNeed(PetNeedType::Tired);
        isShowingTiredBubble_ = true;
        return;
    }
    if (isShowingTiredBubble_) {
        bubble->HideNeed(PetNeedType::Tired);
        isShowingTiredBubble_ = false;
    }
}

// --- boredom --------------------------------------------------------------------

bool PetController2D::IsBored() {
    // Boredom ends when someone asks, not by a timer: with 5 minutes of recovery, the first call
    // at or after 300 s clears it. Without a recorded start it lasts until it is cleared
    // explicitly.
    if (isBored_ && !realLastBoredomTime_.IsMin()) {
        DateTime now = engine().clock().Now();
        if (DateTime::SecondsBetween(realLastBoredomTime_, now) >= boredomRecoveryMinutes * 60.0) {
            // Cleared before the signal, so a listener that calls IsBored gets false and does not
            // raise the signal again.
            isBored_ = false;
            lastBoredomCheckTime_ = now;
            OnNeedsChanged.Emit();
        }
    }
    return isBored_;
}

// Gives minutes: 5 minutes of recovery with 120 s elapsed leaves 3. It only reads, so after expiry
// it returns 0 while the flag itself waits for IsBored.
float PetController2D::BoredomRecoveryRemaining() const {
    if (!isBored_ || realLastBoredomTime_.IsMin()) return 0;
    double elapsed = DateTime::SecondsBetween(realLastBoredomTime_, engine().clock().Now());
    double remaining = (boredomRecoveryMinutes * 60.0 - elapsed) / 60.0;
    return remaining < 0 ? 0.0f : static_cast<float>(remaining);
}

void PetController2D::SetBored(bool bored) {
    const bool changed = bored != isBored_;
    isBored_ = bored;
    // Setting true on a pet already bored restarts its recovery without a signal. Recovery is
    // measured on the wall clock, which goes on while the game is closed; the game-time value is
    // stored beside it.
    if (bored) {
        lastBoredomTime_ = static_cast<float>(engine().time().time());
        DateTime now = engine().clock().Now();
        realLastBoredomTime_ = now;
        lastBoredomCheckTime_ = now;
    }
    if (changed) OnNeedsChanged.Emit();
}

// --- operations -----------------------------------------------------------------

void PetController2D::Eating(GameObject* foodObj) {
    // An object already being destroyed is refused like a missing one, so the pet does not start a
    // meal whose food is about to vanish.
    if (!foodObj || foodObj->IsDestroying()) {
        engine().log().Warning("食物对象为空，无法开始吃食物");
        return;
    }
    if (!foodObj->GetComponent<FoodController>()) {
        engine().log().Warning("提供的对象不是食物，无法开始吃食物");
        return;
    }
    SetTrigger(AS::startEatTrigger);
    SetIsEating(true);
    // The bubble is hidden only if it shows hunger, so another icon is not taken down here. The
    // flag is cleared either way, as eating ends the request.
    if (isShowingHungryBubble_) {
        if (auto* b = bubble_.get(); b && b->GetCurrentNeed() == PetNeedType::Hungry) b->HideWithAnimation();
        isShowingHungryBubble_ = false;
    }
}

void PetController2D::FinishEating() {
    SetTrigger(AS::finishEatTrigger);
    SetIsEating(false);
}

void PetController2D::Sleep() {
    SetTrigger(AS::sleepTrigger);
    SetIsSleeping(true);
    // Same rule as for eating: only a tired icon is hidden, and the request is dropped in any
    // case.
    if (isShowingTiredBubble_) {
        if (auto* b = bubble_.get(); b && b->GetCurrentNeed() == PetNeedType::Tired) b->HideWithAnimation();
        isShowingTiredBubble_ = false;
    }
}

void PetController2D::GetUp() {
    SetTrigger(AS::getUpTrigger);
    SetIsSleeping(false);
}

void PetController2D::SetSelected(bool selected) {
    isSelected = selected;
    if (outline_) outline_->SetOutlineActive(selected);
}

// Returns 0 when the toy is accepted, 1 when the pet is bored, and 2 to 7 for the activity in
// progress. Activities are tested first, so a bored pet that sleeps answers 2.
int PetController2D::TryToyInteraction(int /*heartReward*/) {
    if (IsSleeping()) return 2;
    if (IsEating()) return 3;
    if (IsPatting()) return 4;
    if (IsAttracted()) return 5;
    if (IsCatTeasering()) return 6;
    if (IsPlayingMouse()) return 7;
    if (IsBored()) return 1;
    // The roll comes after acceptance: a pet that becomes bored here still returns 0 for this toy
    // and refuses the next one.
    if (engine().random().Value() < boredomChance) SetBored(true);
    return 0;
}

void PetController2D::StartToyInteraction(const std::string& toolName) {
    if (toolName.empty()) {
        engine().log().Warning("工具名称为空，无法启动互动");
        return;
    }
    // Patting is the one tool started by name here; it sets the flag, while its animation trigger
    // comes from StartPatting.
    if (toolName == PATTING_TOOL_NAME) {
        SetIsPatting(true);
        return;
    }
    engine().log().Warning("未知的直接互动工具类型: " + toolName);
}

// These four only fire triggers and do not themselves write the activity flags that AnyActivity
// and TryToyInteraction read.
void PetController2D::StartPatting() { SetTrigger(AS::startPatTrigger); }
void PetController2D::EndPatting() { SetTrigger(AS::endPatTrigger); }
void PetController2D::StartCatTeaser() { SetTrigger(AS::startCatTeaserTrigger); }
void PetController2D::EndCatTeaser() { SetTrigger(AS::endCatTeaserTrigger); }

void PetController2D::StartPlayMouse() {
    // Straight to the animator; the cached flag follows on the next read.
    if (animator_) animator_->SetBool(flagParams_[static_cast<int>(AnimFlag::PlayingMouse)], true);
    SetTrigger(AS::startPlayMouseTrigger);
}

void PetController2D::EndPlayMouse() { SetTrigger(AS::endPlayMouseTrigger); }

void PetController2D::ShowEmotionBubble(PetNeedType emotionType) {
    // Emotions share the bubble with the needs and follow the same priorities, so a request can be
    // refused while a stronger kind is up.
    if (auto* b = bubble_.get()) b->ShowNeed(emotionType);
}

void PetController2D::HideEmotionBubble(PetNeedType emotionType) {
    // Compared first so that an emotion ending late does not remove a need that has replaced it.
    if (auto* b = bubble_.get(); b && b->GetCurrentNeed() == emotionType) b->HideWithAnimation();
}

// --- time away ------------------------------------------------------------------

void PetController2D::ApplyBackgroundTimeChanges(DateTime pauseTime, DateTime resumeTime) {
    double s = DateTime::SecondsBetween(pauseTime, resumeTime);
    // A negative span charges nothing; it is only noted, with the current values as both before
    // and after.
    if (s < 0) NoteAwayCharge(pauseTime, resumeTime, false, energy_, satiety_);  // clock set back
    // Absences under five seconds cost nothing and are not noted.
    if (s < 5) return;
    // Kept for the ledger entry, since the setters overwrite both values.
    const int energyBefore = energy_, satietyBefore = satiety_;
    // Drain applies here even to a sleeping pet; recovery happens only in Update.
    SetEnergy(Drain(energy_, energyDecreaseValue, EnergyDrainInterval(), s));
    SetSatiety(Drain(satiety_, satietyDecreaseValue, SatietyDrainInterval(), s));
    // Called for its effect: it ends a boredom whose recovery time ran out during the pause.
    IsBored();
    DateTime now = engine().clock().Now();
    lastEnergyUpdateTime_ = lastSatietyUpdateTime_ = lastBoredomCheckTime_ = now;
    NoteAwayCharge(pauseTime, resumeTime, false, energyBefore, satietyBefore);
}

void PetController2D::NoteAwayCharge(DateTime from, DateTime to, bool fromSave, int energyBefore, int satietyBefore) {
    PetAwayCharge c;
    c.petId = petId;
    c.name = PetDisplayName();
    c.from = from;
    c.to = to;
    c.clockSetBack = to < from;
    c.fromSave = fromSave;
    c.energyBefore = energyBefore;
    // The after values are taken from the pet itself, so this must be called once the charges have
    // been applied.
    c.energyAfter = energy_;
    c.satietyBefore = satietyBefore;
    c.satietyAfter = satiety_;
    c.hungryThreshold = hungryThreshold;
    c.tiredThreshold = tiredThreshold;
    AwayLedger::Get().Note(c);
}

void PetController2D::ApplyOfflineTimeChanges(DateTime lastEnergyUpdate, DateTime lastSatietyUpdate,
                                              DateTime lastBoredomCheck) {
    DateTime now = engine().clock().Now();
    const int energyBefore = energy_, satietyBefore = satiety_;
    // A minimum date means no stamp was saved, and that need is left alone. A stamp in the future
    // gives negative seconds and is skipped as well. Unlike a pause, there is no five-second
    // minimum.
    if (!lastEnergyUpdate.IsMin()) {
        double s = DateTime::SecondsBetween(lastEnergyUpdate, now);
        if (s > 0) SetEnergy(Drain(energy_, energyDecreaseValue, EnergyDrainInterval(), s));
    }
    if (!lastSatietyUpdate.IsMin()) {
        double s = DateTime::SecondsBetween(lastSatietyUpdate, now);
        if (s > 0) SetSatiety(Drain(satiety_, satietyDecreaseValue, SatietyDrainInterval(), s));
    }
    if (!lastBoredomCheck.IsMin()) {
        // Recovery after loading is counted from the saved check stamp, and the call below ends
        // the boredom at once if enough time has passed.
        realLastBoredomTime_ = lastBoredomCheck;
        IsBored();
    }
    lastEnergyUpdateTime_ = lastSatietyUpdateTime_ = lastBoredomCheckTime_ = now;
    // The absence as counted from the earlier of the two need stamps.
    DateTime from = lastEnergyUpdate.IsMin() ? lastSatietyUpdate
                    : lastSatietyUpdate.IsMin() ? lastEnergyUpdate
                                                : std::min(lastEnergyUpdate, lastSatietyUpdate);
    // With one stamp missing the other is used; with both missing nothing is noted. A stamp later
    // than now is still noted, and marked as a clock set back.
    if (!from.IsMin()) NoteAwayCharge(from, now, true, energyBefore, satietyBefore);
}

void PetController2D::OnApplicationPause(bool paused) {
    if (paused) {
        pauseTime_ = engine().clock().Now();
        wasApplicationPaused_ = true;
    } else if (wasApplicationPaused_) {
        ApplyBackgroundTimeChanges(pauseTime_, engine().clock().Now());
        wasApplicationPaused_ = false;
    }
}

// Losing focus counts as a pause and regaining it as a resume, for platforms that report only one
// of the two.
void PetController2D::OnApplicationFocus(bool focused) { OnApplicationPause(!focused); }

}  // namespace pomelu
