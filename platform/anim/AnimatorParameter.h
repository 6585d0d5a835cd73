#pragma once
// Animator parameters and the conditions transitions test them with.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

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

// A parameter name for code that sets or reads it every frame: an animator looks the index up the
// first time and again only when the handle comes from another controller or another animator.
// Keep one per animator (a handle shared by several is looked up again at each switch).
class AnimatorParameterId {
public:
    AnimatorParameterId() = default;
    explicit AnimatorParameterId(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

private:
    friend class Animator;
    std::string name_;
    mutable std::uint64_t controllerStamp_ = 0;  // the animator's controller it was found in; 0 never
    mutable int index_ = -1;                     // -1 when that controller does not declare it
    mutable bool warned_ = false;                // its warning was given for that controller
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
