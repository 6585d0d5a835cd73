#pragma once
// The phone of a desktop run (--platform android-sim). It works for real:
//   - the widget plugin keeps each record it receives in <data>/device/widget_data.json and draws the
//     widget to <data>/device/widget.png (both replaced atomically);
//   - preference files live in <data>/device/shared_prefs/<name>.json (the privacy consent is
//     "PlayerPrefs" / "PrivacyAcceptedKey");
//   - the launch intent comes from the settings (the --widget-refresh flag starts with the widget's
//     refresh intent);
//   - pinning answers the code of the settings; for 0 the launcher confirms a little later by sending
//     "OnWidgetAddedSuccess" to the scene object "WidgetCallbackReceiver".
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/android/DeviceRuntime.h"
#include "platform/android/WidgetView.h"

namespace pomelu {

class Engine;

struct SimulatedDeviceSettings {
    std::optional<LaunchIntent> launchIntent;
    int pinResult = 0;                   // 0 issued, 1 already placed, -1 failed, -2 MIUI, -3 vivo
    float addedConfirmSeconds = 1.5f;    // time until the launcher reports the widget as added
    std::string model = "Pomelu 模拟手机";
};

class SimulatedAndroidDevice final : public DeviceRuntime {
public:
    static constexpr const char* REFRESH_ACTION = "com.kelm.nabu.REFRESH_DATA";
    // The intent the widget starts the game with when it wants fresh data.
    static LaunchIntent RefreshIntent(int64_t timestamp, std::string source = "widget");

    SimulatedAndroidDevice(Engine& engine, SimulatedDeviceSettings settings);
    ~SimulatedAndroidDevice() override;

    void SetPainter(std::unique_ptr<WidgetPainter> painter) { painter_ = std::move(painter); }
    SimulatedDeviceSettings& settings() { return settings_; }

    std::string FolderPath() const;       // <data>/device
    std::string RecordPath() const;       // <data>/device/widget_data.json
    std::string PicturePath() const;      // <data>/device/widget.png
    std::string PreferencesPath(const std::string& name) const;

    // What the widget shows now, and a number that grows with every change of it.
    const WidgetView& view() const { return view_; }
    // The view as the widget draws it now: computed from the record's snapshot and forecast.
    WidgetView ViewNow() const;
    bool hasRecord() const { return hasRecord_; }
    int viewVersion() const { return viewVersion_; }
    bool widgetPlaced() const { return placed_; }

    void Tick(float dt) override;

protected:
    void OnUpdateWidgetData(const std::string& json) override;
    void OnPlayPetAnimation(const std::string& prefab, const std::string& animation) override;
    void OnRefreshAllWidgets() override;
    bool OnIsWidgetSupported() override { return true; }
    std::string OnGetDeviceInfo() override;
    int OnOpenWidgetPicker() override;
    std::unique_ptr<PreferenceStore> MakePreferences(const std::string& name) override;

private:
    void Redraw();
    void LoadLastRecord();

    Engine& engine_;
    SimulatedDeviceSettings settings_;
    std::unique_ptr<WidgetPainter> painter_;
    WidgetView view_;
    bool hasRecord_ = false;
    std::string drawnMood_;  // the mood of the last picture, logged when it changes
    bool placed_ = false;
    int viewVersion_ = 0;
    struct Delayed { float remaining; std::string object, method, text; };
    std::vector<Delayed> delayed_;
};

}  // namespace pomelu
