/*
 * Tests the bridge through which the game calls Java: a runtime that refuses Java calls, a fake
 * whose answers and failures are scripted, and a simulated device that keeps preferences and the
 * widget record in files. DeviceTest installs the fake for each test, while SimulatedDeviceTest
 * installs a device when the test asks, with the settings it wants. Tests usually start from the
 * current activity and call methods by name to reach further Java objects. Messages back to scene
 * objects are delivered by the world's frames, so a test has to step the world before it can see
 * them.
 */
#include <filesystem>
#include <fstream>
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/android/FakeAndroidRuntime.h"
#include "platform/android/NoAndroidRuntime.h"
#include "platform/android/SimulatedAndroidDevice.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/io/Files.h"
#include "tests/support/TestWorld.h"

namespace pomelu {
namespace {

using ::testing::HasSubstr;

// IsAndroid is the one question this runtime answers; the calls in the table throw instead of
// returning a default, so a caller cannot mistake a missing platform for an empty result.
TEST(NoAndroidRuntime, EveryCallFailsWithTheSameReason) {
    NoAndroidRuntime rt;
    EXPECT_FALSE(rt.IsAndroid());
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"PlayerClass", [&] { rt.PlayerClass(); }},
        {"CurrentActivity", [&] { rt.CurrentActivity(); }},
        {"NewObject", [&] { rt.NewObject(DeviceRuntime::PLUGIN_CLASS, {}); }},
        {"CallStatic", [&] { rt.CallStatic(DeviceRuntime::HELPER_CLASS, "openWidgetPicker", {}); }},
        {"Call on null", [&] { rt.CallBool(JavaObject(), "getBoolean", {"k", false}); }},
    };
    for (auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        EXPECT_THROW(call(), JavaException);
    }
    // The table has already shown that CurrentActivity throws, so the catch is reached; this part
    // checks the wording.
    try {
        rt.CurrentActivity();
    } catch (const JavaException& e) {
        EXPECT_STREQ(e.what(), NoAndroidRuntime::MESSAGE);
    }
}

TEST(JavaValue, TypesDoNotConvertSilently) {
    // C++ prefers converting a string literal's pointer to bool over building a std::string from
    // it, so without its own constructor for C strings this value would become a boolean.
    EXPECT_EQ(JavaValue("text").kind(), JavaValue::Kind::String);  // a literal is never a boolean
    // A literal 0 is also a null pointer constant, yet it has to be taken as an Int.
    EXPECT_EQ(JavaValue(0).kind(), JavaValue::Kind::Int);
    EXPECT_EQ(JavaValue(int64_t{5}).AsLong(), 5);
    EXPECT_EQ(JavaValue(7).AsLong(), 7);  // int widens to long
    // Text is not parsed into a number, even when it looks like one.
    EXPECT_THROW(JavaValue("1").AsInt(), JavaException);
    // A value built without arguments is not false; asking it for a boolean is an error.
    EXPECT_THROW(JavaValue().AsBool(), JavaException);
    EXPECT_EQ(JavaValue(true).Describe(), "true");
}

class DeviceTest : public ::testing::Test {
protected:
    test::TestWorld world;
    // Declared after world because its initialiser needs the world's engine; members are
    // initialised in order of declaration. The reference does not own the fake.
    FakeAndroidRuntime& fake = InstallFakeAndroid(world.engine());
};

TEST_F(DeviceTest, LaunchIntentActionAndExtras) {
    JavaObject activity = fake.CurrentActivity();
    EXPECT_TRUE(fake.CallObject(activity, "getIntent").IsNull());  // started without an intent

    fake.SetLaunchIntent(SimulatedAndroidDevice::RefreshIntent(1700000000123, "widget_click"));
    // Fetched again after the change; the null result from before does not turn into an intent.
    JavaObject intent = fake.CallObject(activity, "getIntent");
    ASSERT_FALSE(intent.IsNull());
    EXPECT_EQ(fake.CallString(intent, "getAction"), "com.kelm.nabu.REFRESH_DATA");
    EXPECT_EQ(fake.CallString(intent, "getStringExtra", {"refresh_source"}), "widget_click");
    // The value is far above the int limit of 2147483647, so it has to travel as a long from end
    // to end. The default is written as int64_t for the same reason.
    EXPECT_EQ(fake.CallLong(intent, "getLongExtra", {"timestamp", int64_t{0}}), 1700000000123);
    // The unusual default of -4 shows that the caller's own default comes back, not a plain 0.
    EXPECT_EQ(fake.CallLong(intent, "getLongExtra", {"missing", int64_t{-4}}), -4);
    EXPECT_EQ(fake.CallString(intent, "getStringExtra", {"missing"}), "");  // null

    // Unlike the first case there is an intent here, but its action is null and reads as an empty
    // string.
    fake.SetLaunchIntent(LaunchIntent{});  // an intent without action
    EXPECT_EQ(fake.CallString(fake.CallObject(activity, "getIntent"), "getAction"), "");
}

TEST_F(DeviceTest, PreferencesReadWithDefaultsAndTypes) {
    JavaObject activity = fake.CurrentActivity();
    // Fetched before anything is stored, yet it sees the values set below, so the handle reads the
    // store on each call and holds no snapshot.
    JavaObject prefs = fake.CallObject(activity, "getSharedPreferences", {"PlayerPrefs", 0});
    EXPECT_FALSE(fake.CallBool(prefs, "getBoolean", {"PrivacyAcceptedKey", false}));

    fake.SetPreference("PlayerPrefs", "PrivacyAcceptedKey", true);
    fake.SetPreference("PlayerPrefs", "name", "小白");
    EXPECT_TRUE(fake.CallBool(prefs, "getBoolean", {"PrivacyAcceptedKey", false}));
    EXPECT_EQ(fake.CallString(prefs, "getString", {"name", ""}), "小白");
    EXPECT_TRUE(fake.CallBool(prefs, "contains", {"name"}));
    // The default covers only a missing key. Here the key exists with a String under it, so asking
    // for a boolean throws.
    EXPECT_THAT([&] { fake.CallBool(prefs, "getBoolean", {"name", false}); },
                ::testing::ThrowsMessage<JavaException>(HasSubstr("ClassCastException")));

    // Another file is another store.
    JavaObject other = fake.CallObject(activity, "getSharedPreferences", {"Other", 0});
    EXPECT_FALSE(fake.CallBool(other, "getBoolean", {"PrivacyAcceptedKey", false}));

    // Edits show after apply, not before.
    JavaObject editor = fake.CallObject(prefs, "edit");
    // The editor collects changes on its own: after putInt and remove, prefs still gives the
    // default 0 for count. commit then publishes both together, so count reads 3 and name is gone.
    fake.CallObject(editor, "putInt", {"count", 3});
    fake.CallObject(editor, "remove", {"name"});
    EXPECT_EQ(fake.CallInt(prefs, "getInt", {"count", 0}), 0);
    EXPECT_TRUE(fake.CallBool(editor, "commit"));
    EXPECT_EQ(fake.CallInt(prefs, "getInt", {"count", 0}), 3);
    EXPECT_FALSE(fake.CallBool(prefs, "contains", {"name"}));
}

TEST_F(DeviceTest, UnknownClassesAndMethodsFail) {
    JavaObject activity = fake.CurrentActivity();
    EXPECT_THAT([&] { fake.NewObject("com.example.Missing", {activity}); },
                ::testing::ThrowsMessage<JavaException>(HasSubstr("ClassNotFoundException")));
    EXPECT_THAT([&] { fake.Call(activity, "noSuchMethod"); },
                ::testing::ThrowsMessage<JavaException>(HasSubstr("NoSuchMethodError")));
    EXPECT_THROW(fake.NewObject(DeviceRuntime::PLUGIN_CLASS, {}), JavaException);  // needs the activity
    JavaObject plugin = fake.NewObject(DeviceRuntime::PLUGIN_CLASS, {activity});
    // The requested type must match what the method returns; the result is not converted.
    EXPECT_THROW(fake.CallBool(plugin, "getDeviceInfo"), JavaException);  // a String, not a boolean
}

TEST_F(DeviceTest, ScriptedFailuresAndTheCallLog) {
    JavaObject activity = fake.CurrentActivity();
    JavaObject plugin = fake.NewObject(DeviceRuntime::PLUGIN_CLASS, {activity});
    // The key is the class name without its package, a dot, and the method name. The message
    // becomes the text of the exception.
    fake.FailCall("AndroidWidgetPlugin.updateWidgetData", "java.lang.RuntimeException: 磁盘已满");
    EXPECT_THAT([&] { fake.CallVoid(plugin, "updateWidgetData", {"{}"}); },
                ::testing::ThrowsMessage<JavaException>(HasSubstr("磁盘已满")));
    // The scripted failure happens before the method has any effect, so nothing was recorded.
    EXPECT_TRUE(fake.widgetRecords.empty());
    // Setting the same key again ends the scripted failure, and the next call goes through.
    fake.FailCall("AndroidWidgetPlugin.updateWidgetData", "");
    fake.CallVoid(plugin, "updateWidgetData", {"{\"a\":1}"});
    EXPECT_EQ(fake.widgetRecords, std::vector<std::string>{"{\"a\":1}"});
    // The log counts attempts, not successes: one call that failed and one that worked make 2.
    ASSERT_EQ(fake.CallsTo("updateWidgetData").size(), 2u);
    // Constructors are logged under the name <init>, here with the activity as first argument.
    EXPECT_EQ(fake.CallsTo("<init>").at(0).args.at(0).kind(), JavaValue::Kind::Object);

    // Failures can be scripted for the player class too, not only for plugin methods.
    fake.FailCall("PomeluPlayer.currentActivity", "no activity");
    EXPECT_THROW(fake.CurrentActivity(), JavaException);
}

// Counts handles, not JavaObject variables. activity and copy share one and prefs has its own,
// which makes 2. Disposing prefs leaves 1, disposing activity changes nothing while copy still
// holds the handle, and disposing copy brings the count to 0.
TEST_F(DeviceTest, HandlesCountUntilReleased) {
    EXPECT_EQ(fake.LiveHandles(), 0);
    JavaObject activity = fake.CurrentActivity();
    JavaObject copy = activity;  // a copy is the same handle
    JavaObject prefs = fake.CallObject(activity, "getSharedPreferences", {"PlayerPrefs", 0});
    EXPECT_EQ(fake.LiveHandles(), 2);
    prefs.Dispose();
    activity.Dispose();
    EXPECT_EQ(fake.LiveHandles(), 1);
    copy.Dispose();
    EXPECT_EQ(fake.LiveHandles(), 0);
}

// A scene component that takes Android messages.
class Receiver : public Component, public AndroidMessageReceiver {
public:
    POMELU_COMPONENT(Receiver)
    bool OnAndroidMessage(std::string_view method, const std::string& message) override {
        // Returning false reports the method as unknown, which the sender turns into a warning;
        // only accepted messages reach got.
        if (method != "OnWidgetAddedSuccess") return false;
        got.push_back(message);
        return true;
    }
    std::vector<std::string> got;
};

TEST_F(DeviceTest, MessagesReachTheNamedObjectOnTheNextFrame) {
    auto* receiver = world.Create("WidgetCallbackReceiver")->AddComponent<Receiver>();
    auto& services = AndroidServices::Of(world.engine());
    services.SendMessage("WidgetCallbackReceiver", "OnWidgetAddedSuccess", "ok");
    EXPECT_TRUE(receiver->got.empty());  // never inside the sender's call
    world.Step();
    EXPECT_EQ(receiver->got, std::vector<std::string>{"ok"});

    // The first message finds its object but not the method, the second finds no object. Each
    // gives its own warning, and neither throws at the sender.
    services.SendMessage("WidgetCallbackReceiver", "OnUnknown", "x");
    services.SendMessage("Nobody", "OnWidgetAddedSuccess", "x");
    world.Step();
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "没有方法 OnUnknown"));
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "消息目标不存在: Nobody"));

    receiver->gameObject()->SetActive(false);  // inactive objects are not found
    // The size stays 1, so the message was dropped and not kept for when the object becomes active
    // again.
    services.SendMessage("WidgetCallbackReceiver", "OnWidgetAddedSuccess", "late");
    world.Step();
    EXPECT_EQ(receiver->got.size(), 1u);
}

class SimulatedDeviceTest : public ::testing::Test {
protected:
    // The raw pointer is taken before the move, which leaves device empty. AndroidServices owns
    // the runtime from then on, and a further Install puts a new one in its place, so do not keep
    // a reference from an earlier call.
    SimulatedAndroidDevice& Install(SimulatedDeviceSettings s = {}) {
        auto device = std::make_unique<SimulatedAndroidDevice>(world.engine(), std::move(s));
        auto* raw = device.get();
        AndroidServices::Of(world.engine()).SetRuntime(std::move(device));
        return *raw;
    }
    test::TestWorld world;
};

TEST_F(SimulatedDeviceTest, PreferenceFileIsSharedWithAnotherCopy) {
    auto& device = Install();
    JavaObject prefs = device.CallObject(device.CurrentActivity(), "getSharedPreferences", {"PlayerPrefs", 0});
    EXPECT_FALSE(device.CallBool(prefs, "getBoolean", {"PrivacyAcceptedKey", false}));
    EXPECT_FALSE(Exists(device.PreferencesPath("PlayerPrefs")));  // reading creates nothing

    // A second copy of the game (its own device on the same folder) stores the consent...
    SimulatedAndroidDevice second(world.engine(), {});
    // second is used directly and never installed, so the first device stays the engine's runtime.
    // What they have in common is the folder on disk.
    JavaObject editor = second.CallObject(
        second.CallObject(second.CurrentActivity(), "getSharedPreferences", {"PlayerPrefs", 0}), "edit");
    second.CallObject(editor, "putBoolean", {"PrivacyAcceptedKey", true});
    second.CallVoid(editor, "apply");
    // ...and the first sees it on its next read.
    EXPECT_TRUE(device.CallBool(prefs, "getBoolean", {"PrivacyAcceptedKey", false}));
    auto text = ReadAllText(device.PreferencesPath("PlayerPrefs"));
    EXPECT_THAT(text.value, HasSubstr("\"PrivacyAcceptedKey\": true"));

    // A damaged file reads as empty, with a warning.
    WriteAllText(device.PreferencesPath("PlayerPrefs"), "{not json");
    // The key was true a moment ago, so getting the default shows that the file is read again and
    // no older copy is used.
    EXPECT_FALSE(device.CallBool(prefs, "getBoolean", {"PrivacyAcceptedKey", false}));
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "偏好文件已损坏"));
}

TEST_F(SimulatedDeviceTest, PreferenceNamesStayInsideTheFolder) {
    auto& device = Install();
    // The name tries to climb two folders up. Its slashes become underscores and its dots stay, so
    // ../../escape is stored under .._.._escape in the preferences folder.
    JavaObject prefs = device.CallObject(device.CurrentActivity(), "getSharedPreferences", {"../../escape", 0});
    JavaObject editor = device.CallObject(prefs, "edit");
    device.CallObject(editor, "putBoolean", {"k", true});
    device.CallVoid(editor, "apply");
    EXPECT_FALSE(Exists(JoinPath(world.dataDir().string(), "escape.json")));
    EXPECT_TRUE(Exists(device.PreferencesPath(".._.._escape")));
}

TEST_F(SimulatedDeviceTest, PinningAnswersTheSettingAndConfirmsLater) {
    auto* receiver = world.Create("WidgetCallbackReceiver")->AddComponent<Receiver>();
    // These codes come back unchanged, and no confirmation follows within 3 seconds. The receiver
    // lives in the world, so it stays in place while each pass installs another device.
    for (int code : {1, -1, -2, -3}) {
        auto& device = Install({.pinResult = code});
        EXPECT_EQ(device.CallStaticInt(DeviceRuntime::HELPER_CLASS, "openWidgetPicker", {device.CurrentActivity()}), code);
        world.RunFor(3);
        EXPECT_TRUE(receiver->got.empty()) << code;
    }
    // With a confirmation after 1.5 s, the receiver is still empty at 1.0 s and has exactly one
    // message at 2.0 s, when the widget also counts as placed.
    auto& device = Install({.pinResult = 0, .addedConfirmSeconds = 1.5f});
    EXPECT_EQ(device.CallStaticInt(DeviceRuntime::HELPER_CLASS, "openWidgetPicker", {device.CurrentActivity()}), 0);
    world.RunFor(1.0);
    EXPECT_TRUE(receiver->got.empty());
    world.RunFor(1.0);
    EXPECT_EQ(receiver->got.size(), 1u);
    EXPECT_TRUE(device.widgetPlaced());
}

TEST_F(SimulatedDeviceTest, WidgetRecordIsKeptAndBadRecordsRejected) {
    auto& device = Install();
    JavaObject plugin = device.NewObject(DeviceRuntime::PLUGIN_CLASS, {device.CurrentActivity()});
    const std::string record = R"({"widgetEnabled": true, "selectedPetId": "pet_001",
        "selectedPetData": {"petId": "pet_001", "petName": "小白", "energy": 40, "satiety": 90, "ageInDays": 3}})";
    device.CallVoid(plugin, "updateWidgetData", {record});
    // Compared as text, so the record is stored just as it was passed, line break and spacing
    // included, and not written out again from parsed values.
    EXPECT_EQ(ReadAllText(device.RecordPath()).value, record);
    EXPECT_TRUE(device.view().hasPet);
    EXPECT_EQ(device.view().petName, "小白");
    EXPECT_EQ(device.view().energy, 40);

    // Two kinds of bad record: text that is not JSON at all, and valid JSON whose energy is a
    // string where a number is expected.
    EXPECT_THROW(device.CallVoid(plugin, "updateWidgetData", {"not json"}), JavaException);
    EXPECT_THROW(device.CallVoid(plugin, "updateWidgetData", {R"({"selectedPetData": {"energy": "high"}})"}),
                 JavaException);
    // A record is checked before it replaces anything, so after both failures the file and the
    // view still show the earlier pet.
    EXPECT_EQ(ReadAllText(device.RecordPath()).value, record);  // the last good record stays
    EXPECT_EQ(device.view().petName, "小白");

    // No temporary files are left next to the record.
    int files = 0;
    // is_regular_file adds 0 or 1 per entry, so folders do not count. This test writes no
    // preferences, which leaves the record as the one file expected.
    for (auto& e : std::filesystem::directory_iterator(device.FolderPath())) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

}  // namespace
}  // namespace pomelu
