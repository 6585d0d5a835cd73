/*
 * Forwards widget calls to one Java plugin object and keeps C++ callers clear of its exceptions.
 * The calls that need the object go through Ready, which makes the single attempt to create it,
 * and then test the handle before using it. The handles and the "tried" flag live in an engine
 * service, so all callers share them and this class needs no instance.
 */
#include "widgets/AndroidWidgetPlugin.h"

#include "platform/android/AndroidRuntime.h"
#include "platform/core/Engine.h"

namespace pomelu {

namespace {

AndroidWidgetPluginState& State() { return Engine::Get().Service<AndroidWidgetPluginState>(); }
AndroidRuntime& Android() { return AndroidServices::Of(Engine::Get()).runtime(); }

// Creates the plugin object on first use.
AndroidWidgetPluginState& Ready() {
    // The returned state may still have no plugin object, because creation can fail; callers must
    // test pluginInstance themselves.
    auto& s = State();
    if (!s.initializeTried) AndroidWidgetPlugin::InitializePlugin();
    return s;
}

}  // namespace

void AndroidWidgetPlugin::InitializePlugin() {
    auto& s = State();
    if (s.initializeTried) return;
    // Set before the attempt, not after it, so a failure is remembered too. Later calls then stop
    // at the null test instead of repeating the Java calls and the error each time.
    s.initializeTried = true;
    try {
        auto& android = Android();
        s.playerClass = android.PlayerClass();
        s.activity = android.CurrentActivity();
        // The constructor takes the activity, so that handle has to be obtained first.
        s.pluginInstance = android.NewObject(ANDROID_PLUGIN_CLASS, {s.activity});
        GameLog().Info("[AndroidWidgetPlugin] 插件初始化成功");
    } catch (const std::exception& e) {
        // Leaves the plugin handle empty, which is what the other calls test for. The activity and
        // class handles may already be filled and stay until Cleanup.
        s.pluginInstance.Dispose();
        GameLog().Error(std::string("[AndroidWidgetPlugin] 插件初始化失败: ") + e.what());
    }
}

void AndroidWidgetPlugin::UpdateWidgetData(const std::string& jsonData) {
    auto& s = Ready();
    if (!s.pluginInstance) {
        GameLog().Warning("[AndroidWidgetPlugin] 插件未初始化");
        return;
    }
    try {
        // The method name is a string the compiler cannot check. Renaming the Java method without
        // changing it here shows up only at run time, as the error logged below.
        Android().CallVoid(s.pluginInstance, "updateWidgetData", {jsonData});
        GameLog().Info("[AndroidWidgetPlugin] 小组件数据已更新");
    } catch (const std::exception& e) {
        GameLog().Error(std::string("[AndroidWidgetPlugin] 更新小组件数据失败: ") + e.what());
    }
}

void AndroidWidgetPlugin::PlayPetAnimation(const std::string& petPrefabName, const std::string& animationType) {
    auto& s = Ready();
    if (!s.pluginInstance) {
        GameLog().Warning("[AndroidWidgetPlugin] 插件未初始化");
        return;
    }
    try {
        Android().CallVoid(s.pluginInstance, "playPetAnimation", {petPrefabName, animationType});
    } catch (const std::exception& e) {
        GameLog().Error(std::string("[AndroidWidgetPlugin] 播放动画失败: ") + e.what());
    }
}

void AndroidWidgetPlugin::RefreshAllWidgets() {
    auto& s = Ready();
    if (!s.pluginInstance) {
        GameLog().Warning("[AndroidWidgetPlugin] 插件未初始化");
        return;
    }
    try {
        Android().CallVoid(s.pluginInstance, "refreshAllWidgets");
        GameLog().Info("[AndroidWidgetPlugin] 已刷新所有小组件");
    } catch (const std::exception& e) {
        GameLog().Error(std::string("[AndroidWidgetPlugin] 刷新小组件失败: ") + e.what());
    }
}

bool AndroidWidgetPlugin::IsWidgetSupported() {
    auto& s = Ready();
    // No warning is logged in this case, unlike in the calls that send something; the caller just
    // gets false.
    if (!s.pluginInstance) return false;
    try {
        return Android().CallBool(s.pluginInstance, "isWidgetSupported");
    } catch (const std::exception& e) {
        GameLog().Error(std::string("[AndroidWidgetPlugin] 检查小组件支持失败: ") + e.what());
        return false;
    }
}

std::string AndroidWidgetPlugin::GetDeviceInfo() {
    auto& s = Ready();
    // An empty JSON object, so a caller that parses the answer needs no special case for a missing
    // plugin.
    if (!s.pluginInstance) return "{}";
    try {
        return Android().CallString(s.pluginInstance, "getDeviceInfo");
    } catch (const std::exception& e) {
        GameLog().Error(std::string("[AndroidWidgetPlugin] 获取设备信息失败: ") + e.what());
        return "{}";
    }
}

// initializeTried stays true, so the plugin is not created again afterwards: later updates log a
// warning and return, and IsWidgetSupported answers false.
void AndroidWidgetPlugin::Cleanup() {
    auto& s = Ready();
    try {
        s.pluginInstance.Dispose();
        s.activity.Dispose();
        s.playerClass.Dispose();
        GameLog().Info("[AndroidWidgetPlugin] 插件资源已清理");
    } catch (const std::exception& e) {
        GameLog().Error(std::string("[AndroidWidgetPlugin] 清理插件资源失败: ") + e.what());
    }
}

// Reads State rather than Ready, so asking does not create the plugin.
bool AndroidWidgetPlugin::HasPluginInstance() { return !State().pluginInstance.IsNull(); }

}  // namespace pomelu
