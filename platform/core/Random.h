#pragma once
// The one source of randomness. Seeded for repeatable runs; tests script the draws.
#include <cstdint>
#include <deque>
#include <random>

#include "platform/core/Math.h"

namespace pomelu {

class Random {
public:
    explicit Random(uint64_t seed = 12345) : gen_(seed) {}
    virtual ~Random() = default;
    void Seed(uint64_t seed) { gen_.seed(seed); }

    // Uniform in [0, 1].
    virtual float Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(gen_); }
    float Range(float minInclusive, float maxInclusive) { return minInclusive + (maxInclusive - minInclusive) * Value(); }
    // Integer in [minInclusive, maxExclusive); returns min when the range is empty.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        int span = maxExclusive - minInclusive;
        int v = minInclusive + static_cast<int>(Value() * span);
        return v >= maxExclusive ? maxExclusive - 1 : v;
    }
    Vec2 InsideUnitCircle() {
        float angle = Value() * 2 * PI, r = std::sqrt(Value());
        return {r * std::cos(angle), r * std::sin(angle)};
    }
    Vec3 InsideUnitSphere() {
        for (;;) {
            Vec3 v{Value() * 2 - 1, Value() * 2 - 1, Value() * 2 - 1};
            if (v.SqrLength() <= 1) return v;
        }
    }

protected:
    std::mt19937_64 gen_;
};

// Returns the queued values first, then falls back to the seeded generator.
class ScriptedRandom : public Random {
public:
    using Random::Random;
    void Push(float v) { queue_.push_back(v); }
    float Value() override {
        if (queue_.empty()) return Random::Value();
        float v = queue_.front();
        queue_.pop_front();
        return v;
    }
    size_t Pending() const { return queue_.size(); }

private:
    std::deque<float> queue_;
};

}  // namespace pomelu
