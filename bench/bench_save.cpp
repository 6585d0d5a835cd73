// Save speed: a blocking write of a full save (4 pets, 10 furniture records) through the save manager,
// including the locked atomic replace, next to the raw floor (ordered_json dump plus a plain write of the
// same bytes), and a load of the same file. Prints the write/floor ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include <unistd.h>

#include "persistence/SaveManager.h"
#include "platform/core/Engine.h"
#include "platform/data/Record.h"
#include "platform/io/Files.h"

using namespace pomelu;

namespace {

// Owns the engine and its data folder for the whole program. The order in the constructor matters:
// the folder exists before the engine is pointed at it, and the save manager is fetched once the
// engine is there.
struct Fixture {
    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    // Borrowed, not owned: the fixture never deletes it, and uses it only while the engine is
    // alive.
    SaveManager* saves = nullptr;

    Fixture() {
        // The process id keeps two runs at the same time out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("pomelu-bench-save-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        EngineOptions o;
        o.dataDir = dir.string();
        engine = std::make_unique<Engine>(o);
        saves = SaveManager::Instance();
        SaveData save;
        for (int i = 0; i < 4; ++i) {
            PetSaveData pet("Pet_CatBrown");
            pet.displayName = "小白" + std::to_string(i);
            pet.introduction = "一只喜欢晒太阳、追玩具老鼠的小猫。";
            pet.position = {1.25f * i, -0.5f * i, 0};
            save.petsData.push_back(pet);
        }
        // The four furniture loops share one run of numbers, 0 to 9, so each of the ten records
        // has an id of its own.
        for (int i = 0; i < 3; ++i) save.worldData.foods.emplace_back("furniture_" + std::to_string(i), "猫粮", "Bowl", "slot", false, Vec3(float(i), 1, 0), 3, 25);
        for (int i = 3; i < 6; ++i) save.worldData.plants.emplace_back("furniture_" + std::to_string(i), "Plant", "slot", 80, Vec3(float(i), 2, 0), 0, 25);
        for (int i = 6; i < 8; ++i) save.worldData.speakers.emplace_back("furniture_" + std::to_string(i), "Speaker", "slot", Vec3(float(i), 3, 0), 1, 12.5f, true);
        for (int i = 8; i < 10; ++i) save.worldData.tvs.emplace_back("furniture_" + std::to_string(i), "TV", "slot", Vec3(float(i), 4, 0), true);
        saves->SetCurrentSaveData(save);
    }
    ~Fixture() {
        // The engine goes before the folder, so nothing it still writes while closing can meet a
        // deleted directory. The error_code overload keeps a failed removal from throwing out of
        // the destructor.
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

Fixture& F() {
    // Built on the first call, which each benchmark makes before its timed loop, so set-up is not
    // counted. The benchmarks then share one engine and one save.
    static Fixture f;
    return f;
}

double g_saveNs = 0, g_floorNs = 0;

void BM_SaveBlocking(benchmark::State& state) {
    auto& f = F();
    for (auto _ : state) {
        bool ok = f.saves->Save();
        benchmark::DoNotOptimize(ok);
    }
    state.counters["bytes"] = static_cast<double>(Length(f.saves->SavePath()).value);
}

void BM_RawFloor(benchmark::State& state) {
    auto& f = F();
    const std::string path = (f.dir / "floor.json").string();
    for (auto _ : state) {
        // Converting the save to JSON is inside the loop on purpose: the floor pays for
        // serialising as well as for writing.
        std::string text = ToJson(*f.saves->GetCurrentSaveData()).dump(4);
        std::FILE* out = std::fopen(path.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), out);
        // Closing hands the buffered bytes to the system but does not force them to disk.
        std::fclose(out);
    }
}

void BM_Load(benchmark::State& state) {
    auto& f = F();
    // Makes sure there is a file to load even when a filter runs this benchmark alone.
    f.saves->Save();
    for (auto _ : state) {
        SaveData& save = f.saves->LoadSave();
        benchmark::DoNotOptimize(&save);
    }
}

// The ratio in one run: time both the same number of times, here.
void BM_SaveOverFloorRatio(benchmark::State& state) {
    auto& f = F();
    const std::string path = (f.dir / "floor.json").string();
    constexpr int kRounds = 50;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kRounds; ++i) f.saves->Save();
        // One reading ends the saves and starts the floor writes, so the two spans lie back to
        // back.
        auto t1 = std::chrono::steady_clock::now();
        for (int i = 0; i < kRounds; ++i) {
            std::string text = ToJson(*f.saves->GetCurrentSaveData()).dump(4);
            std::FILE* out = std::fopen(path.c_str(), "wb");
            std::fwrite(text.data(), 1, text.size(), out);
            std::fclose(out);
        }
        auto t2 = std::chrono::steady_clock::now();
        // Mean of one write: 25 ms for 50 rounds gives 500,000 ns, shown as 500 us. Each iteration
        // overwrites the last, so the counters show the final one.
        g_saveNs = std::chrono::duration<double, std::nano>(t1 - t0).count() / kRounds;
        g_floorNs = std::chrono::duration<double, std::nano>(t2 - t1).count() / kRounds;
    }
    state.counters["save_us"] = g_saveNs / 1000;
    state.counters["floor_us"] = g_floorNs / 1000;
    state.counters["ratio"] = g_floorNs > 0 ? g_saveNs / g_floorNs : 0;
}

}  // namespace

BENCHMARK(BM_SaveBlocking)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);
// The fixed count adds "/iterations:3" to the reported name, and bench_table.cpp looks the ratio
// up under that name. Change both together.
BENCHMARK(BM_SaveOverFloorRatio)->Unit(benchmark::kMillisecond)->Iterations(3);
