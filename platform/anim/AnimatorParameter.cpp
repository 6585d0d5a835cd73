/*
 * Turns the names of parameter types and condition modes into enum values, and a parameter type
 * back into its name. Both parsers lowercase their input first, so the literals they compare with
 * must stay lowercase. A name that matches none, the empty one included, gives nullopt.
 */
#include "platform/anim/AnimatorParameter.h"

#include <cctype>
#include <string>

namespace pomelu {

namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values other than EOF, so a char above 127 must go in as
    // unsigned.
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

std::optional<AnimatorParameterType> ParseParameterType(std::string_view name) {
    std::string n = Lower(name);
    if (n == "float") return AnimatorParameterType::Float;
    if (n == "int" || n == "integer") return AnimatorParameterType::Int;
    if (n == "bool") return AnimatorParameterType::Bool;
    if (n == "trigger") return AnimatorParameterType::Trigger;
    return std::nullopt;
}

std::optional<ConditionMode> ParseConditionMode(std::string_view name) {
    std::string n = Lower(name);
    if (n == "if") return ConditionMode::If;
    if (n == "ifnot") return ConditionMode::IfNot;
    if (n == "greater") return ConditionMode::Greater;
    if (n == "less") return ConditionMode::Less;
    if (n == "equals") return ConditionMode::Equals;
    if (n == "notequal") return ConditionMode::NotEqual;
    return std::nullopt;
}

const char* ParameterTypeName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Float: return "Float";
    case AnimatorParameterType::Int: return "Int";
    case AnimatorParameterType::Bool: return "Bool";
    case AnimatorParameterType::Trigger: return "Trigger";
    }
    // Reached only by a value outside the enumerators.
    return "Bool";
}

}  // namespace pomelu
