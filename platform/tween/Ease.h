#pragma once
// Standard easing curves: map linear progress t in [0, 1] to eased progress (Back and Elastic overshoot).
#include <optional>
#include <string_view>

namespace pomelu {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,  // overshoot 1.70158
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// Eased progress for t (clamped to [0, 1]); every curve gives 0 at 0 and 1 at 1.
float Evaluate(Ease ease, float t);

// "OutBack" -> Ease::OutBack; none for an unknown name.
std::optional<Ease> ParseEase(std::string_view name);
// Ease::OutBack -> "OutBack".
const char* EaseName(Ease ease);

}  // namespace pomelu
