#pragma once
// Every pet's controller: identity, the two needs with their timers, boredom, the six activity flags
// (backed by animator parameters), movement parameters, offline time and the need-bubble rules.
#include <memory>
#include <string>
#include <tuple>

#include "core/AnimationStrings.h"
#include "furniture/ToyPlayer.h"
#include "persistence/PetSaveSource.h"
#include "pets/PetNeedType.h"
#include "platform/anim/AnimatorParameter.h"
#include "platform/core/Component.h"
#include "platform/core/Signal.h"
#include "platform/time/DateTime.h"

namespace pomelu {

class Animator;
class NavMeshAgent;
class NeedBubbleController;
class PixelOutlineManager;
class Rigidbody2D;
struct Sprite;

class PetController2D : public Component, public IPetSaveSource, public IToyPlayer {
public:
    POMELU_COMPONENT(PetController2D)
    static constexpr const char* PATTING_TOOL_NAME = "摸摸";

    // Settings (per template).
    float runSpeedThreshold = 3.5f;
    int energyDecreaseInterval = 1;   // whole seconds, at least 1
    int energyDecreaseValue = 1;
    int energyRecoveryValue = 2;      // per second asleep
    int satietyDecreaseInterval = 2;  // whole seconds, at least 1
    int satietyDecreaseValue = 1;
    int hungryThreshold = 5;
    int tiredThreshold = 5;
    float boredomChance = 0.3f;
    float boredomRecoveryMinutes = 2.0f;
    Ref<GameObject> needBubbleController;  // object carrying the bubble; else looked up among children

    // Identity.
    std::string petId;
    bool isSelected = false;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    // Display name: the stored one, else the object's name without a trailing "(Clone)".
    std::string PetDisplayName() const override;
    void SetPetDisplayName(const std::string& name);
    const std::string& PetIntroduction() const { return introduction_; }
    void SetPetIntroduction(std::string text) { introduction_ = std::move(text); }
    // The stored picture, else the pet's current sprite (may be none).
    std::shared_ptr<const Sprite> PetProfileImage() const;
    void SetPetProfileImage(std::shared_ptr<const Sprite> s) { profileImage_ = std::move(s); }
    DateTime PurchaseDate() const { return purchaseDate_; }
    void SetPurchaseDate(DateTime d) { purchaseDate_ = d; isPurchaseDateSet_ = true; }
    bool IsPurchaseDateSet() const { return isPurchaseDateSet_; }
    int AgeInDays() const;
    std::string FormattedAge() const;

    // Raised after energy, satiety, boredom or the display name changed, for panels that show them.
    Signal<> OnNeedsChanged;

    // Needs, clamped to 0..100; a change tells the runtime registry.
    int Energy() const { return energy_; }
    void SetEnergy(int v);
    int Satiety() const { return satiety_; }
    void SetSatiety(int v);

    // Activity flags: read the animator parameter (the authority) and refresh the cache.
    bool IsSleeping() const { return ReadFlag(AnimFlag::Sleeping); }
    void SetIsSleeping(bool v) { WriteFlag(AnimFlag::Sleeping, v); }
    bool IsEating() const { return ReadFlag(AnimFlag::Eating); }
    void SetIsEating(bool v) { WriteFlag(AnimFlag::Eating, v); }
    bool IsPatting() const { return ReadFlag(AnimFlag::Patting); }
    void SetIsPatting(bool v) { WriteFlag(AnimFlag::Patting, v); }
    bool IsAttracted() const { return ReadFlag(AnimFlag::Attracted); }
    void SetIsAttracted(bool v) override { WriteFlag(AnimFlag::Attracted, v); }
    bool IsCatTeasering() const { return ReadFlag(AnimFlag::CatTeasering); }
    void SetIsCatTeasering(bool v) override { WriteFlag(AnimFlag::CatTeasering, v); }
    bool IsPlayingMouse() const { return ReadFlag(AnimFlag::PlayingMouse); }
    void SetIsPlayingMouse(bool v) override { WriteFlag(AnimFlag::PlayingMouse, v); }
    bool IsMoving() const { return ReadFlag(AnimFlag::Moving); }
    float Horizontal() const;
    float Vertical() const;

    // Boredom (expires on read once the recovery period has passed).
    bool IsBored();
    bool CanInteractWithToy() { return !IsBored(); }
    float BoredomRecoveryRemaining() const;  // minutes
    float LastBoredomTime() const { return lastBoredomTime_; }
    void SetLastBoredomTime(float t) { lastBoredomTime_ = t; }
    float BoredomChance() const { return boredomChance; }
    void SetBored(bool bored);

    // Operations used by the behaviour tasks, the tool flow and the spawner.
    void Eating(GameObject* foodObj);
    void FinishEating();
    void Sleep();
    void GetUp();
    void SetSelected(bool selected);
    // 0 go ahead, 1 bored, 2 sleeping, 3 eating, 4 patted, 5 attracted, 6 cat teaser, 7 toy mouse.
    int TryToyInteraction(int heartReward);
    void StartToyInteraction(const std::string& toolName);
    void StartPatting();
    void EndPatting();
    void StartCatTeaser();
    void EndCatTeaser();
    void StartPlayMouse();
    void EndPlayMouse();
    void ShowEmotionBubble(PetNeedType emotionType);
    void HideEmotionBubble(PetNeedType emotionType);

    // Drain periods at the player's pace (settings.json): the template's intervals times the pace
    // factor. The frame drain, the charge for time away and the forecasts all use these.
    int PaceFactor() const;
    int EnergyDrainInterval() const;
    int SatietyDrainInterval() const;

    // Time away.
    void ApplyBackgroundTimeChanges(DateTime pauseTime, DateTime resumeTime);
    void ApplyOfflineTimeChanges(DateTime lastEnergyUpdate, DateTime lastSatietyUpdate, DateTime lastBoredomCheck);
    std::tuple<DateTime, DateTime, DateTime> GetOfflineTimeData() const {
        return {lastEnergyUpdateTime_, lastSatietyUpdateTime_, lastBoredomCheckTime_};
    }

    // IPetSaveSource: what the runtime registry copies into the save.
    PetController2D* SavedPet() override { return this; }
    void WritePetSaveData(PetSaveData& record) override;
    Vec3 SavedPetPosition() const override;
    DebugState SavedPetDebugState() override { return {PetDisplayName(), Energy(), Satiety(), IsBored()}; }

    // Evaluates the need bubble once (also done every frame).
    void UpdateNeedBubbles();
    NeedBubbleController* needBubble() const;
    bool isShowingHungryBubble() const { return isShowingHungryBubble_; }
    bool isShowingTiredBubble() const { return isShowingTiredBubble_; }
    float energyTimer() const { return energyTimer_; }
    float satietyTimer() const { return satietyTimer_; }

private:
    enum class AnimFlag { Sleeping, Eating, Patting, Attracted, CatTeasering, PlayingMouse, Moving, Count };
    bool ReadFlag(AnimFlag f) const;
    void WriteFlag(AnimFlag f, bool v) const;
    void SetTrigger(const char* name);
    void SetMovement(bool moving, float h, float v, float speed);
    bool AnyActivity() const;
    void NotifyDataChanged();
    Coroutine EvaluateBubblesAfterStart();
    // Tells the away ledger what a charge did (the welcome-back card shows it).
    void NoteAwayCharge(DateTime from, DateTime to, bool fromSave, int energyBefore, int satietyBefore);

    Ref<Rigidbody2D> body_;
    Ref<Animator> animator_;
    Ref<PixelOutlineManager> outline_;
    Ref<NavMeshAgent> agent_;
    Ref<NeedBubbleController> bubble_;

    std::string displayName_;
    std::string introduction_;
    std::shared_ptr<const Sprite> profileImage_;
    DateTime purchaseDate_;
    bool isPurchaseDateSet_ = false;

    int energy_ = 100, satiety_ = 100;
    float energyTimer_ = 0, satietyTimer_ = 0, offlineTimeStampUpdateTimer_ = 0;
    DateTime lastEnergyUpdateTime_, lastSatietyUpdateTime_, lastBoredomCheckTime_;
    DateTime pauseTime_;
    bool wasApplicationPaused_ = false;

    bool isBored_ = false;
    DateTime realLastBoredomTime_;
    float lastBoredomTime_ = -1;

    mutable bool flags_[static_cast<int>(AnimFlag::Count)] = {};
    mutable float horizontal_ = 0, vertical_ = 0;
    // The animator parameters written or read every frame, looked up once per controller.
    using AS = AnimationStrings;
    const AnimatorParameterId flagParams_[static_cast<int>(AnimFlag::Count)] = {  // in AnimFlag order
        AnimatorParameterId(AS::isSleeping),     AnimatorParameterId(AS::isEating),
        AnimatorParameterId(AS::isPatting),      AnimatorParameterId(AS::isAttracted),
        AnimatorParameterId(AS::isCatTeasering), AnimatorParameterId(AS::isPlayingMouse),
        AnimatorParameterId(AS::isMoving),
    };
    const AnimatorParameterId horizontalParam_{AS::horizontal}, verticalParam_{AS::vertical},
        speedParam_{AS::speed};
    bool isShowingHungryBubble_ = false, isShowingTiredBubble_ = false;

    // A stamp's text, made again only when its time changes: any pet's change brings every pet's
    // record up to date, while the times move once a second. Unset times stay empty in the file.
    class StampText {
    public:
        const std::string& Of(DateTime t) {
            if (!made_ || t != time_) {
                time_ = t;
                text_ = t.IsMin() ? std::string() : t.ToStamp();
                made_ = true;
            }
            return text_;
        }

    private:
        DateTime time_;
        std::string text_;
        bool made_ = false;
    };
    StampText purchaseText_, energyText_, satietyText_, boredomCheckText_;
};

}  // namespace pomelu
