#pragma once
// A minor's play time inside the room: the time left today in the top bar ("今日还可玩 20 分钟"), a
// toast at 10, 5 and 1 minute left, and at the end the pets go to bed (the bowls filled for the night)
// and the room is saved before the platform ends the play. For a player whose play is not limited
// (an adult) the badge stays hidden and nothing happens.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace pomelu {

// Whole minutes a player reads for the seconds left: rounded up, so the last seconds still read 1.
int MinutesLeftShown(double secondsLeft);

class PlayTimeCountdown : public Component {
public:
    POMELU_COMPONENT(PlayTimeCountdown)

    // Settings.
    Ref<GameObject> badge;  // shown while play is limited
    Ref<GameObject> label;  // Text
    std::string badgeText = "今日还可玩 {0} 分钟";
    float bedtimeSeconds = 5;  // this long before the end the pets go to bed

    // One warning: when the time left first falls to `seconds` during play.
    struct Warning {
        double seconds;
        std::string text;
    };
    std::vector<Warning> warnings = {
        {600, "今日还可以玩 10 分钟，和宠物们好好玩吧"},
        {300, "还可以玩 5 分钟，宠物们快要睡觉了"},
        {60, "还有 1 分钟，宠物们要去睡觉啦"},
    };
    std::string bedtimeToast = "宠物们去睡觉啦，晚安！";
    std::string bedtimeBadgeText = "宠物们睡觉啦";

    bool IsBedtime() const { return bedtime_; }
    // One step with the platform's time left (none: not limited); the frame update passes the SDK's.
    void Advance(std::optional<double> secondsLeft);

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Update(float dt) override;

private:
    void GoToBed();
    void Toast(const std::string& text);

    bool started_ = false;
    std::vector<bool> warned_;
    bool bedtime_ = false;
    int shownMinutes_ = -1;
};

}  // namespace pomelu
