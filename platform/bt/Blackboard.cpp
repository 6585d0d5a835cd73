#include "platform/bt/Blackboard.h"

#include <mutex>
#include <unordered_set>

#include "platform/bt/BBParameter.h"

namespace pomelu::bt {

const Value& Blackboard::Raw(const std::string& name) const {
    static const Value kUnset{};
    auto it = vars_.find(name);
    return it == vars_.end() ? kUnset : it->second;
}

const std::string* InternVariableName(const std::string& name) {
    // Trees name a handful of variables; the set only grows, and its elements never move.
    static std::mutex mutex;
    static auto* names = new std::unordered_set<std::string>();
    std::lock_guard lock(mutex);
    return &*names->insert(name).first;
}

const std::string& BBParameterBase::varName() const {
    static const std::string kNone;
    return varName_ ? *varName_ : kNone;
}

}  // namespace pomelu::bt
