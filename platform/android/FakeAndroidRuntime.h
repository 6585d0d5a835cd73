#pragma once
// A scripted Android side for tests: set the launch intent, preference values, the pinning answer and
// failures; read back every call the game made (calls(), CallsTo) and the widget records it sent.
//
//     auto& fake = InstallFakeAndroid(engine);
//     fake.pinResult = -2;
//     fake.FailCall("AndroidWidgetPlugin.updateWidgetData", "java.lang.RuntimeException: boom");
//     ... run the game ...
//     EXPECT_EQ(fake.widgetRecords.size(), 1u);
#include <string>
#include <vector>

#include "platform/android/DeviceRuntime.h"

namespace pomelu {

class FakeAndroidRuntime final : public DeviceRuntime {
public:
    int pinResult = 0;                  // what openWidgetPicker answers
    bool widgetSupported = true;        // what isWidgetSupported answers
    std::string deviceInfo = R"({"model":"fake"})";
    std::vector<std::string> widgetRecords;  // each updateWidgetData text, in order
    std::vector<std::pair<std::string, std::string>> animations;  // (template, animation) per playPetAnimation
    int refreshCount = 0;

    // A preference value, as the Android side would have stored it.
    void SetPreference(const std::string& file, const std::string& key, nlohmann::ordered_json value);

protected:
    void OnUpdateWidgetData(const std::string& json) override { widgetRecords.push_back(json); }
    void OnPlayPetAnimation(const std::string& prefab, const std::string& animation) override {
        animations.emplace_back(prefab, animation);
    }
    void OnRefreshAllWidgets() override { ++refreshCount; }
    bool OnIsWidgetSupported() override { return widgetSupported; }
    std::string OnGetDeviceInfo() override { return deviceInfo; }
    int OnOpenWidgetPicker() override { return pinResult; }
    std::unique_ptr<PreferenceStore> MakePreferences(const std::string&) override {
        return std::make_unique<MemoryPreferences>();
    }
};

class Engine;
// Installs a new fake as the engine's Android runtime and returns it.
FakeAndroidRuntime& InstallFakeAndroid(Engine& engine);

}  // namespace pomelu
