#pragma once
// Animator parameters and the conditions transitions test them with.
#include <optional>
#include <string>
#include <string_view>

namespace pomelu {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class ConditionMode {
    If,        // bool or trigger is set
    IfNot,     // bool is clear
    Greater,   // float or int > threshold
    Less,      // float or int < threshold
    Equals,    // int == threshold
    NotEqual,  // int != threshold
};

struct AnimatorCondition {
    std::string param;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

// "Bool"/"bool" -> Bool, ...; none for an unknown name.
std::optional<AnimatorParameterType> ParseParameterType(std::string_view name);
std::optional<ConditionMode> ParseConditionMode(std::string_view name);
const char* ParameterTypeName(AnimatorParameterType type);

}  // namespace pomelu
