#pragma once
// Types by name, so authored data can create them: components, state behaviours, tasks.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pomelu {

template <class Base>
class TypeRegistry {
public:
    using Factory = std::function<std::unique_ptr<Base>()>;

    // Registers T under its declared name (T::kTypeName).
    template <class T> void Register() { Register(T::kTypeName, [] { return std::make_unique<T>(); }); }
    void Register(const std::string& name, Factory f) { factories_[name] = std::move(f); }
    bool Has(const std::string& name) const { return factories_.count(name) != 0; }
    // A new instance of that type, or none when the name is unknown.
    std::unique_ptr<Base> Create(const std::string& name) const {
        auto it = factories_.find(name);
        return it == factories_.end() ? nullptr : it->second();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& [k, v] : factories_) out.push_back(k);
        return out;
    }

private:
    std::map<std::string, Factory> factories_;
};

}  // namespace pomelu
