#pragma once
// A model of the Android side of the game for desktop runs and tests: the player class with the running
// activity, its launch intent, preference files, and the native widget plugin classes the game calls:
//
//   com.kelm.nabu.widget.AndroidWidgetPlugin  new(activity); updateWidgetData(String),
//       playPetAnimation(String, String), refreshAllWidgets(), isWidgetSupported(), getDeviceInfo()
//   com.kelm.nabu.widget.WidgetHelper         static int openWidgetPicker(activity)
//   activity   getIntent(), getSharedPreferences(String, int), getPackageName()
//   intent     getAction(), getStringExtra(String), getLongExtra(String, long), hasExtra(String)
//   prefs      getBoolean/getInt/getLong/getFloat/getString(key, default), contains(key), edit()
//   editor     putBoolean/putInt/putLong/putFloat/putString(key, value), remove(key), clear(), apply(), commit()
//
// What the plugin does with its calls is up to the subclass (the simulated device draws the widget, the
// fake records the calls). Every call is logged in calls(); a call can be made to fail (FailCall).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/android/AndroidRuntime.h"
#include "platform/android/SharedPreferences.h"

namespace pomelu {

// The launch intent of the activity.
struct LaunchIntent {
    std::string action;
    std::map<std::string, std::string> stringExtras;
    std::map<std::string, int64_t> longExtras;
};

// One call that reached the Android side, for tests and diagnostics.
struct JavaCall {
    std::string className;  // "com.kelm.nabu.widget.AndroidWidgetPlugin"
    std::string method;     // "<init>" for constructors
    std::vector<JavaValue> args;  // object arguments are kept as null handles
};

class DeviceRuntime : public AndroidRuntime {
public:
    static constexpr const char* PLAYER_CLASS = "com.kelm.nabu.PomeluPlayer";
    static constexpr const char* ACTIVITY_CLASS = "com.kelm.nabu.PomeluActivity";
    static constexpr const char* PLUGIN_CLASS = "com.kelm.nabu.widget.AndroidWidgetPlugin";
    static constexpr const char* HELPER_CLASS = "com.kelm.nabu.widget.WidgetHelper";
    static constexpr const char* PACKAGE_NAME = "com.kelm.nabu";
    // The object and methods the native side sends its call-backs to.
    static constexpr const char* CALLBACK_OBJECT = "WidgetCallbackReceiver";

    DeviceRuntime();
    ~DeviceRuntime() override;

    bool IsAndroid() const override { return true; }
    JavaObject PlayerClass() override;
    JavaObject CurrentActivity() override;
    JavaObject NewObject(std::string_view className, const std::vector<JavaValue>& args) override;
    JavaValue CallStatic(std::string_view className, std::string_view method, const std::vector<JavaValue>& args) override;

    // The activity's launch intent (none: the activity was started without one).
    void SetLaunchIntent(std::optional<LaunchIntent> intent) { intent_ = std::move(intent); }
    const std::optional<LaunchIntent>& launchIntent() const { return intent_; }

    // The preference file of that name (created on first use).
    PreferenceStore& Preferences(const std::string& name);

    // Makes a call fail with a Java exception: "Class.method" ("<init>" for the constructor,
    // "PomeluPlayer.currentActivity" for the activity). An empty message stops failing it.
    void FailCall(const std::string& classAndMethod, std::string message);
    const std::vector<JavaCall>& calls() const { return calls_; }
    // The calls of one method name, in order.
    std::vector<JavaCall> CallsTo(std::string_view method) const;
    void ClearCalls() { calls_.clear(); }
    // Handles the game still holds (activity, intent, plugin, preferences...).
    int LiveHandles() const;

protected:
    // The plugin's behaviour; each may throw JavaException.
    virtual void OnUpdateWidgetData(const std::string& json) = 0;
    virtual void OnPlayPetAnimation(const std::string& prefabName, const std::string& animation) = 0;
    virtual void OnRefreshAllWidgets() = 0;
    virtual bool OnIsWidgetSupported() = 0;
    virtual std::string OnGetDeviceInfo() = 0;
    virtual int OnOpenWidgetPicker() = 0;
    // Where a preference file of that name lives.
    virtual std::unique_ptr<PreferenceStore> MakePreferences(const std::string& name) = 0;

    // Records the call and throws when it was made to fail.
    void Enter(std::string_view className, std::string_view method, const std::vector<JavaValue>& args);
    // A new handle to `peer` for the game.
    JavaObject Hand(std::shared_ptr<JavaPeer> peer);

private:
    friend class DevicePeer;
    friend class PluginDispatch;
    std::shared_ptr<DeviceRuntime*> self_;  // peers reach the runtime through this while it lives
    std::shared_ptr<JavaPeer> activity_;
    std::optional<LaunchIntent> intent_;
    std::map<std::string, std::unique_ptr<PreferenceStore>> prefs_;
    std::map<std::string, std::string> failures_;
    std::vector<JavaCall> calls_;
    std::vector<std::weak_ptr<JavaPeer>> handles_;
};

}  // namespace pomelu
