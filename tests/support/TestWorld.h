#pragma once
// A headless engine with a manual clock, scripted random, captured log and a temporary data folder.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/io/Log.h"
#include "platform/time/WallClock.h"

namespace pomelu::test {

class TestWorld {
public:
    explicit TestWorld(uint64_t seed = 1);
    ~TestWorld();

    Engine& engine() { return *engine_; }
    ManualWallClock& clock() { return *clock_; }
    ScriptedRandom& random() { return *random_; }
    CaptureSink& log() { return *capture_; }
    Scene& scene() { return engine_->scenes().ActiveScene(); }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    GameObject* Create(const std::string& name, Transform* parent = nullptr) { return scene().CreateObject(name, parent); }
    // Runs frames of `dt` game seconds; the wall clock moves with them.
    void Step(float dt = 1.0f / 60.0f, int frames = 1);
    void RunFor(double seconds, float dt = 1.0f / 60.0f);

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<Engine> engine_;
    ManualWallClock* clock_ = nullptr;
    ScriptedRandom* random_ = nullptr;
    std::shared_ptr<CaptureSink> capture_;
};

}  // namespace pomelu::test
