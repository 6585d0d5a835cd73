// Room start-up (scene load to IsInitialized, in frames and milliseconds), one navigation build of
// the default room with its furniture obstacles, and how often a room of four awake pets writes its
// save.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "flow/GameInitializer.h"
#include "persistence/SaveManager.h"
#include "platform/data/Json.h"
#include "platform/io/Files.h"
#include "platform/data/SceneLoader.h"
#include "platform/nav/NavMeshSurface.h"
#include "tests/support/RoomFixture.h"

namespace {

using namespace pomelu;
using Clock = std::chrono::steady_clock;

// Loads "Gameplay" and steps until start-up completes; returns the frames it took (-1: never).
int RunStartup(test::RoomFixture& room, int maxFrames = 1200) {
    InstallSceneLoader(room.w.engine());
    room.w.engine().scenes().LoadScene("Gameplay");
    for (int frame = 1; frame <= maxFrames; ++frame) {
        room.w.Step();
        auto* init = room.w.engine().scenes().FindObjectOfType<GameInitializer>();
        if (init && init->IsInitialized()) return frame;
    }
    return -1;
}

// save.json of a room that ran once (default furnishing and the first pet), made on first use.
const std::filesystem::path& SavedRoomFile() {
    static const std::filesystem::path file = [] {
        auto out = std::filesystem::temp_directory_path() / "pomelu_bench_room_save.json";
        test::RoomFixture room;
        RunStartup(room);
        room.w.engine().Quit();
        std::filesystem::copy_file(room.w.dataDir() / "save.json", out,
                                   std::filesystem::copy_options::overwrite_existing);
        return out;
    }();
    return file;
}

// Arg 0: empty data folder (default save written, first pet created); 1: a folder with a saved room.
void BM_RoomStartup(benchmark::State& state) {
    const bool saved = state.range(0) == 1;
    if (saved) SavedRoomFile();
    int frames = 0;
    for (auto _ : state) {
        test::RoomFixture room;
        if (saved) std::filesystem::copy_file(SavedRoomFile(), room.w.dataDir() / "save.json");
        auto start = Clock::now();
        frames = RunStartup(room);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (frames < 0) state.SkipWithError("start-up did not complete");
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_RoomStartup)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DefaultRoomNavBuild(benchmark::State& state) {
    test::RoomFixture room;
    if (RunStartup(room) < 0) {
        state.SkipWithError("start-up did not complete");
        return;
    }
    room.w.Step(1.0f / 60, 120);  // the start-up's delayed bake has run: the furniture carries obstacles
    auto* surface = room.w.engine().scenes().FindObjectOfType<NavMeshSurface>();
    if (!surface) {
        state.SkipWithError("no NavMeshSurface in Gameplay");
        return;
    }
    surface->SetLogEnabled(false);
    for (auto _ : state) benchmark::DoNotOptimize(surface->BuildNavMesh());
}
BENCHMARK(BM_DefaultRoomNavBuild)->Unit(benchmark::kMillisecond);

// Files written a game-second by the room of the saved file with four awake pets (the first pet
// copied), over a minute of game time after start-up.
void BM_SaveWritesPerGameSecond(benchmark::State& state) {
    double perSecond = 0;
    for (auto _ : state) {
        test::RoomFixture room;
        std::string error;
        auto save = ParseJson(ReadAllText(SavedRoomFile().string()).value, &error);
        if (!save || (*save)["petsData"].empty()) {
            state.SkipWithError("no saved room");
            return;
        }
        Json first = (*save)["petsData"][0];
        const char* kinds[] = {"Pet_CatBrown", "Pet_CatWhite", "Pet_Dog", "Pet_CatWhite"};
        (*save)["petsData"] = Json::array();
        for (int i = 0; i < 4; ++i) {
            Json pet = first;
            pet["petId"] = "pet_00" + std::to_string(i + 1);
            pet["prefabName"] = kinds[i];
            pet["energy"] = 80;
            pet["satiety"] = 80;
            pet["position"] = {{"x", -3.0 + 2 * i}, {"y", 0.5}, {"z", 0.0}};
            (*save)["petsData"].push_back(pet);
        }
        WriteAllText((room.w.dataDir() / "save.json").string(), save->dump(4));
        if (RunStartup(room) < 0) {
            state.SkipWithError("start-up did not complete");
            return;
        }
        SaveManager* saves = SaveManager::Instance();
        const int64_t before = saves->asyncWritesStarted() + saves->blockingWrites();
        constexpr double kSeconds = 60;
        room.w.RunFor(kSeconds);
        perSecond = (saves->asyncWritesStarted() + saves->blockingWrites() - before) / kSeconds;
    }
    state.counters["writes_per_s"] = perSecond;
}
BENCHMARK(BM_SaveWritesPerGameSecond)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
