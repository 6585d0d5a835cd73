#pragma once
// How long until a pet gets hungry and tired at its current rates, from the same timers and settings
// that drain its needs, and the short line the pet panel shows for it ("约12分钟后饿了").
#include <optional>
#include <string>

namespace pomelu {

class PetController2D;

// Seconds until satiety reaches the hungry threshold; 0 when already hungry.
double SecondsUntilHungry(const PetController2D& pet);
// Seconds until energy reaches the tired threshold; 0 when already tired, none while asleep (energy
// then rises instead).
std::optional<double> SecondsUntilTired(const PetController2D& pet);

std::string HungerForecastText(const PetController2D& pet);
std::string TirednessForecastText(const PetController2D& pet);

// "约12分钟后" / "约1小时5分钟后" / "不到1分钟后"; seconds are rounded to whole minutes.
std::string ForecastDelayText(double seconds);

}  // namespace pomelu
