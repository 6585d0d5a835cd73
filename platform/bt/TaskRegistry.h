#pragma once
// Task types by name (an engine service), so trees written as data can create their leaves.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/bt/Task.h"

namespace pomelu::bt {

class TaskRegistry {
public:
    using Factory = std::function<std::unique_ptr<Task>()>;

    template <class T> void Register() { factories_[T::kTaskName] = [] { return std::make_unique<T>(); }; }
    bool Has(const std::string& name) const { return factories_.count(name) != 0; }
    // A new task, or nullptr for an unknown name.
    std::unique_ptr<Task> Create(const std::string& name) const {
        auto it = factories_.find(name);
        return it == factories_.end() ? nullptr : it->second();
    }

private:
    std::map<std::string, Factory> factories_;
};

}  // namespace pomelu::bt
