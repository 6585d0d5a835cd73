#pragma once
// A tree's named variables. Tasks read and write them through their parameters.
#include <map>
#include <string>
#include <variant>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace pomelu::bt {

// One variable's value; std::monostate is "unset".
using Value = std::variant<std::monostate, bool, int, float, std::string, Vec3, Ref<GameObject>>;

// One copy of each variable name for the whole program; the address stays valid until it ends.
const std::string* InternVariableName(const std::string& name);

// Converts a stored value to T (numbers convert between int and float, enums travel as int).
// Returns false and leaves `out` alone when the kinds do not fit.
template <class T> bool ConvertValue(const Value& v, T& out);

class Blackboard {
public:
    // Declares or replaces a variable.
    void Set(const std::string& name, Value v) { vars_[name] = std::move(v); }
    bool Has(const std::string& name) const { return vars_.count(name) != 0; }
    // The variable's value, or unset when unknown.
    const Value& Raw(const std::string& name) const;
    // Typed read: `fallback` when unknown or of another kind.
    template <class T> T Get(const std::string& name, T fallback = T{}) const {
        T out = fallback;
        ConvertValue(Raw(name), out);
        return out;
    }
    const std::map<std::string, Value>& variables() const { return vars_; }

private:
    std::map<std::string, Value> vars_;
};

template <class T> bool ConvertValue(const Value& v, T& out) {
    if constexpr (std::is_enum_v<T>) {
        int i = 0;
        if (!ConvertValue(v, i)) return false;
        out = static_cast<T>(i);
        return true;
    } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float>) {
        if (auto* i = std::get_if<int>(&v)) { out = static_cast<T>(*i); return true; }
        if (auto* f = std::get_if<float>(&v)) { out = static_cast<T>(*f); return true; }
        return false;
    } else if constexpr (std::is_same_v<T, GameObject*>) {
        if (auto* r = std::get_if<Ref<GameObject>>(&v)) { out = r->get(); return true; }
        if (std::holds_alternative<std::monostate>(v)) { out = nullptr; return true; }
        return false;
    } else {
        if (auto* p = std::get_if<T>(&v)) { out = *p; return true; }
        return false;
    }
}

}  // namespace pomelu::bt
