#pragma once
// The words of the welcome-back card, made from what the charge for the time away did: how long the
// player was away, each pet's needs then and now, who is hungry or tired now, and the one thing that
// helps most. Kind words only: the pets waited, nothing was lost.
#include <string>
#include <vector>

#include "pets/AwayLedger.h"

namespace pomelu {

// Shorter absences get no card.
inline constexpr double WELCOME_BACK_MIN_SECONDS = 5 * 60;

struct WelcomeBackStory {
    std::string away;                   // "你离开了 8小时" or the line for a clock set back
    std::vector<std::string> petLines;  // "小白 饱腹 80 → 20　精力 90 → 10"
    std::string now;                    // "小白饿了" / "大家都很好"
    std::string advice;                 // "去补满食盆"
};

// Whether the report deserves a card: away long enough, or the time could not be counted.
bool ShouldWelcomeBack(const AwayReport& report);
// `anyBowlEmpty`: an empty food bowl stands in the room (the advice then is to fill it).
WelcomeBackStory ComposeWelcomeBack(const AwayReport& report, bool anyBowlEmpty);

// "3天2小时" / "8小时" / "1小时5分钟" / "12分钟"; to the nearest whole minute.
std::string AwayDurationText(double seconds);

}  // namespace pomelu
