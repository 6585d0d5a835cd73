// The home-screen widget's costs: one sync pass that finds nothing changed (every 2 s in the game), and
// one picture of the simulated phone's widget (after each change it shows).
#include <benchmark/benchmark.h>

#include "app/lib/WidgetPainter.h"
#include "catalogue/PetDatabaseManager.h"
#include "persistence/SaveManager.h"
#include "platform/android/FakeAndroidRuntime.h"
#include "platform/io/Files.h"
#include "platform/ui/Font.h"
#include "platform/sdl/SdlFonts.h"
#include "tests/support/TestWorld.h"
#include "widgets/AndroidDataBridge.h"

namespace pomelu {
namespace {

// The saved state is built and stepped once before the loop, so the time covers SyncToAndroid
// alone.
void BM_UnchangedSyncPass(benchmark::State& state) {
    test::TestWorld w;
    InstallFakeAndroid(w.engine());
    // Called for its effect: the catalogue service is created here, outside the timed loop.
    PetDatabaseManager::Instance();
    SaveData save;
    for (int i = 0; i < 4; ++i) {
        PetSaveData pet("Pet_CatWhite");
        pet.displayName = "雪球";
        save.petsData.push_back(pet);
    }
    // The id is read back from the third record, so the selection names a saved pet whatever id
    // the constructor gave it.
    save.playerData.selectedDynamicIslandPetId = save.petsData[2].petId;
    SaveManager::Instance()->SetCurrentSaveData(save);
    auto* bridge = AndroidDataBridge::Instance();
    w.Step();
    for (auto _ : state) bridge->SyncToAndroid();
}
BENCHMARK(BM_UnchangedSyncPass);

void BM_WidgetPicture(benchmark::State& state) {
    test::TestWorld w;
    // Font metrics are installed before the painter is built and used.
    w.engine().Service<FontLibrary>().SetMetrics(std::make_shared<SdlFonts>());
    app::SdlWidgetPainter painter(w.engine());
    WidgetView view;
    view.hasPet = true;
    view.petName = "雪球";
    view.prefabName = "Pet_CatWhite";
    view.energy = 63;
    view.satiety = 82;
    view.ageInDays = 8;
    view.introduction = "爱晒太阳的小白猫，最喜欢逗猫棒。";
    view.lastUpdateTime = "2026-12-30 20:04:00";
    const std::string path = JoinPath(w.dataDir().string(), "widget.png");
    for (auto _ : state) {
        // Makes each picture differ from the one before it: 63 becomes 64, and 99 wraps to 0, so
        // energy stays within 0 to 99.
        view.energy = (view.energy + 1) % 100;
        std::string error;
        // A failed painting turns the result into an error, so no time is reported for a picture
        // that was not made.
        if (!painter.Paint(view, path, &error)) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_WidgetPicture)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pomelu
