#include "account/PlayTimeCountdown.h"

#include <cmath>

#include "furniture/FoodController.h"
#include "persistence/GameDataManager.h"
#include "pets/PetController2D.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/taptap/TapTapSdk.h"
#include "platform/text/Format.h"
#include "platform/ui/Text.h"
#include "ui/ToastManager.h"

namespace pomelu {

int MinutesLeftShown(double secondsLeft) {
    if (secondsLeft <= 0) return 0;
    return static_cast<int>(std::ceil(secondsLeft / 60 - 1e-9));
}

void PlayTimeCountdown::Fields(FieldVisitor& v) {
    v("badge", badge);
    v("label", label);
    v("badgeText", badgeText);
    v("bedtimeSeconds", bedtimeSeconds);
    v("bedtimeToast", bedtimeToast);
    v("bedtimeBadgeText", bedtimeBadgeText);
}

void PlayTimeCountdown::Awake() {
    if (GameObject* g = badge.get()) g->SetActive(false);
}

void PlayTimeCountdown::Update(float) {
    std::optional<double> left;
    try {
        left = engine().Service<TapTapPlatform>().sdk().GetRemainingTime();
    } catch (const std::exception&) {
        left.reset();  // no SDK here: play is not limited
    }
    Advance(left);
}

void PlayTimeCountdown::Advance(std::optional<double> secondsLeft) {
    GameObject* pill = badge.get();
    if (!secondsLeft) {
        if (pill && pill->activeSelf()) pill->SetActive(false);
        return;
    }
    const double left = *secondsLeft;
    if (!started_) {
        // Warnings for times already past at admission are not given late.
        started_ = true;
        warned_.assign(warnings.size(), false);
        for (size_t i = 0; i < warnings.size(); ++i) warned_[i] = left < warnings[i].seconds;
        engine().log().Info("[PlayTimeCountdown] 今日还可玩 " + std::to_string(MinutesLeftShown(left)) + " 分钟");
    }
    if (pill && !pill->activeSelf()) pill->SetActive(true);
    const int minutes = bedtime_ ? -2 : MinutesLeftShown(left);
    if (minutes != shownMinutes_) {
        shownMinutes_ = minutes;
        if (GameObject* g = label.get())
            if (auto* t = g->GetComponent<Text>()) t->SetText(bedtime_ ? bedtimeBadgeText : Format(badgeText, minutes));
    }
    for (size_t i = 0; i < warnings.size(); ++i)
        if (!warned_[i] && left <= warnings[i].seconds) {
            warned_[i] = true;
            Toast(warnings[i].text);
            engine().log().Info("[PlayTimeCountdown] 提醒: " + warnings[i].text);
        }
    if (!bedtime_ && left <= bedtimeSeconds) {
        GoToBed();
        if (GameObject* g = label.get())
            if (auto* t = g->GetComponent<Text>()) t->SetText(bedtimeBadgeText);
        shownMinutes_ = -2;
    }
}

void PlayTimeCountdown::GoToBed() {
    bedtime_ = true;
    int asleep = 0;
    for (auto* pet : engine().scenes().FindObjectsOfType<PetController2D>()) {
        if (pet->IsEating()) pet->FinishEating();
        if (!pet->IsSleeping()) pet->Sleep();
        asleep += pet->IsSleeping() ? 1 : 0;
    }
    // The night's food: every bowl is left full.
    int filled = 0;
    for (auto* bowl : engine().scenes().FindObjectsOfType<FoodController>())
        if (bowl->IsEmpty()) {
            bowl->RefillFood();
            ++filled;
        }
    if (auto* registry = GameDataManager::Instance()) registry->SyncToSave(true);
    Toast(bedtimeToast);
    engine().log().Info("[PlayTimeCountdown] 今日游戏时间到了: " + std::to_string(asleep) + " 只宠物已睡下，添满 " +
                        std::to_string(filled) + " 个食盆，进度已保存");
}

void PlayTimeCountdown::Toast(const std::string& text) {
    if (auto* toast = ToastManager::Instance()) toast->ShowToast(text);
}

}  // namespace pomelu
