#pragma once
// The native widget plugin object on the Android side, wrapped call by call. The plugin object is made
// once per run (the first time any call is used) and never retried after a failure; every failure of
// the Android side ends in a log line and a neutral answer.
#include <string>

#include "platform/android/JavaValue.h"

namespace pomelu {

class AndroidWidgetPlugin {
public:
    static constexpr const char* ANDROID_PLUGIN_CLASS = "com.kelm.nabu.widget.AndroidWidgetPlugin";

    static void InitializePlugin();
    static void UpdateWidgetData(const std::string& jsonData);
    static void PlayPetAnimation(const std::string& petPrefabName, const std::string& animationType);
    static void RefreshAllWidgets();
    // False without a plugin object or on failure.
    static bool IsWidgetSupported();
    // "{}" without a plugin object or on failure.
    static std::string GetDeviceInfo();
    // Releases the plugin, activity and player-class handles.
    static void Cleanup();

    // Whether the plugin object exists now.
    static bool HasPluginInstance();
};

// The plugin's process-wide state, kept in the running engine.
struct AndroidWidgetPluginState {
    JavaObject pluginInstance;
    JavaObject playerClass;
    JavaObject activity;
    bool initializeTried = false;
};

}  // namespace pomelu
