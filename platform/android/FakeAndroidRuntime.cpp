/*
 * Seeds preferences by committing an edited copy of the whole file, and hands tests a reference to
 * the fake given to the engine's services.
 */
#include "platform/android/FakeAndroidRuntime.h"

namespace pomelu {

void FakeAndroidRuntime::SetPreference(const std::string& file, const std::string& key, nlohmann::ordered_json value) {
    auto& store = Preferences(file);
    auto values = store.Values();
    values[key] = std::move(value);
    store.Commit(std::move(values), nullptr);
}

FakeAndroidRuntime& InstallFakeAndroid(Engine& engine) {
    auto fake = std::make_unique<FakeAndroidRuntime>();
    // Taken first, since the move empties `fake`.
    auto* raw = fake.get();
    AndroidServices::Of(engine).SetRuntime(std::move(fake));
    return *raw;
}

}  // namespace pomelu
