#pragma once
// A set of layer names ("Pet", "Scene", "Default") that a physics query looks at.
#include <initializer_list>
#include <string>
#include <vector>

namespace pomelu {

class LayerMask {
public:
    // Every layer (the default of all queries).
    LayerMask() = default;
    static LayerMask All() { return {}; }
    // Only the named layers.
    static LayerMask Of(std::initializer_list<std::string> names) { return LayerMask(std::vector<std::string>(names)); }
    static LayerMask Of(std::vector<std::string> names) { return LayerMask(std::move(names)); }
    // No layer at all.
    static LayerMask None() { return LayerMask(std::vector<std::string>{}); }

    bool includesAll() const { return all_; }
    bool Includes(const std::string& layer) const {
        if (all_) return true;
        for (auto& n : names_)
            if (n == layer) return true;
        return false;
    }
    const std::vector<std::string>& names() const { return names_; }

private:
    explicit LayerMask(std::vector<std::string> names) : all_(false), names_(std::move(names)) {}
    bool all_ = true;
    std::vector<std::string> names_;
};

}  // namespace pomelu
