#include "platform/bt/Blackboard.h"

namespace pomelu::bt {

const Value& Blackboard::Raw(const std::string& name) const {
    static const Value kUnset{};
    auto it = vars_.find(name);
    return it == vars_.end() ? kUnset : it->second;
}

}  // namespace pomelu::bt
