/*
 * Builds a headless engine over its own temporary folder, installs a hand-driven clock and a
 * scripted random source, and moves clock and engine forward together.
 */
#include "tests/support/TestWorld.h"

#include <atomic>
#include <unistd.h>

namespace pomelu::test {

namespace {
std::filesystem::path MakeTempDir() {
    static std::atomic<int> n{0};
    auto base = std::filesystem::temp_directory_path() /
                ("pomelu-test-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    // A reused process id could leave an old folder here, so it is emptied first.
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    return base;
}
std::string ResourcesDir() {
    if (const char* env = std::getenv("POMELU_RESOURCES")) return env;
    return std::string(POMELU_SOURCE_DIR) + "/resources";
}
}  // namespace

TestWorld::TestWorld(uint64_t seed) : dataDir_(MakeTempDir()) {
    EngineOptions opts;
    opts.seed = seed;
    opts.headless = true;
    opts.dataDir = dataDir_.string();
    opts.resourcesDir = ResourcesDir();
    engine_ = std::make_unique<Engine>(opts);
    auto clock = std::make_unique<ManualWallClock>();
    // Kept raw because the engine takes ownership on the next line.
    clock_ = clock.get();
    engine_->SetClock(std::move(clock));
    auto random = std::make_unique<ScriptedRandom>(seed);
    random_ = random.get();
    engine_->SetRandom(std::move(random));
    capture_ = std::make_shared<CaptureSink>();
    engine_->log().AddSink(capture_);
}

TestWorld::~TestWorld() {
    // The engine goes first, so its shutdown still finds the data folder.
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

void TestWorld::Step(float dt, int frames) {
    for (int i = 0; i < frames; ++i) {
        clock_->Advance(dt);
        engine_->Step(dt);
    }
}

void TestWorld::RunFor(double seconds, float dt) {
    // Rounds to the nearest frame: 0.4 s at 1/60 gives 24.
    int frames = static_cast<int>(seconds / dt + 0.5);
    Step(dt, frames);
}

}  // namespace pomelu::test
