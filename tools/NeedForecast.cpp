/*
 * Works out when a need will cross its threshold by counting the timer ticks still to come, and
 * words the result. Both needs share SecondsUntil. The text functions first answer the cases
 * without a waiting time, so ForecastDelayText gets only finite, positive seconds from them.
 */
#include "tools/NeedForecast.h"

#include <algorithm>
#include <cmath>

#include "pets/PetController2D.h"

namespace pomelu {

namespace {
// A need drops by `step` each time its timer passes `interval`; the timer stands at `timer` now.
// Seconds until the value is at or below `threshold`.
double SecondsUntil(int value, int threshold, int step, int interval, float timer) {
    if (value <= threshold) return 0;
    if (step <= 0) return INFINITY;
    // Rounds up, since a partly needed step still takes a whole tick: from 80 to 30 in steps of 15
    // gives (50 + 14) / 15 = 4.
    int ticks = (value - threshold + step - 1) / step;
    double every = std::max(1, interval);
    // The current interval is partly spent: with interval 60 and timer 45 the first tick is 15 s
    // away, and 4 ticks take 15 + 3 * 60 = 195 s.
    double first = std::max(0.0, every - timer);
    return first + (ticks - 1) * every;
}
}  // namespace

double SecondsUntilHungry(const PetController2D& pet) {
    return SecondsUntil(pet.Satiety(), pet.hungryThreshold, pet.satietyDecreaseValue, pet.SatietyDrainInterval(),
                        pet.satietyTimer());
}

std::optional<double> SecondsUntilTired(const PetController2D& pet) {
    if (pet.IsSleeping()) return std::nullopt;
    return SecondsUntil(pet.Energy(), pet.tiredThreshold, pet.energyDecreaseValue, pet.EnergyDrainInterval(),
                        pet.energyTimer());
}

std::string ForecastDelayText(double seconds) {
    // Rounds to the nearest minute: 29 s gives 0, 30 s gives 1, and 3900 s gives 65, split below
    // into 1 hour 5 minutes.
    long minutes = std::lround(seconds / 60.0);
    if (minutes < 1) return "不到1分钟后";
    if (minutes < 60) return "约" + std::to_string(minutes) + "分钟后";
    long hours = minutes / 60, rest = minutes % 60;
    return "约" + std::to_string(hours) + "小时" + (rest ? std::to_string(rest) + "分钟" : std::string()) + "后";
}

std::string HungerForecastText(const PetController2D& pet) {
    if (pet.IsEating()) return "正在吃饭";
    double s = SecondsUntilHungry(pet);
    if (s <= 0) return "已经饿了";
    if (std::isinf(s)) return "不会饿";
    return ForecastDelayText(s) + "饿了";
}

std::string TirednessForecastText(const PetController2D& pet) {
    std::optional<double> s = SecondsUntilTired(pet);
    if (!s) return "正在睡觉";
    if (*s <= 0) return "已经累了";
    if (std::isinf(*s)) return "不会累";
    return ForecastDelayText(*s) + "累了";
}

}  // namespace pomelu
