#pragma once
// The game's JNI-shaped view of the Android side. One runtime runs per engine (AndroidServices):
//   - NoAndroidRuntime: not on Android; every call throws a JavaException,
//   - SimulatedAndroidDevice: a desktop stand-in for a phone that works for real (--platform android-sim),
//   - FakeAndroidRuntime: scripted answers and a call log for tests.
//
//     AndroidRuntime& android = AndroidServices::Of(engine).runtime();
//     JavaObject activity = android.CurrentActivity();                       // may throw JavaException
//     JavaObject prefs = android.CallObject(activity, "getSharedPreferences", {"PlayerPrefs", 0});
//     bool accepted = android.CallBool(prefs, "getBoolean", {"PrivacyAcceptedKey", false});
//
// Every call runs on the main thread and returns once the Java side returned. Callers catch
// JavaException where they call; nothing else is thrown.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/JavaValue.h"

namespace pomelu {

class Engine;

class AndroidRuntime {
public:
    virtual ~AndroidRuntime() = default;

    // Whether a device (real or simulated) answers; false for NoAndroidRuntime.
    virtual bool IsAndroid() const = 0;

    // A handle to the engine's Android player class (holds the running activity).
    virtual JavaObject PlayerClass() = 0;
    // The player class's static field `currentActivity`: the running activity.
    virtual JavaObject CurrentActivity() = 0;
    // new className(args...)
    virtual JavaObject NewObject(std::string_view className, const std::vector<JavaValue>& args) = 0;
    // static className.method(args...)
    virtual JavaValue CallStatic(std::string_view className, std::string_view method,
                                 const std::vector<JavaValue>& args) = 0;

    // target.method(args...); a null target throws (java.lang.NullPointerException).
    virtual JavaValue Call(const JavaObject& target, std::string_view method, const std::vector<JavaValue>& args = {});

    // Calls that expect a result of one type (a JavaException on any other).
    void CallVoid(const JavaObject& target, std::string_view method, const std::vector<JavaValue>& args = {});
    bool CallBool(const JavaObject& target, std::string_view method, const std::vector<JavaValue>& args = {});
    int32_t CallInt(const JavaObject& target, std::string_view method, const std::vector<JavaValue>& args = {});
    int64_t CallLong(const JavaObject& target, std::string_view method, const std::vector<JavaValue>& args = {});
    std::string CallString(const JavaObject& target, std::string_view method, const std::vector<JavaValue>& args = {});
    // A null object result is returned as a null handle.
    JavaObject CallObject(const JavaObject& target, std::string_view method, const std::vector<JavaValue>& args = {});
    int32_t CallStaticInt(std::string_view className, std::string_view method, const std::vector<JavaValue>& args);

    // Advances the Java side's own timers by one frame (delayed call-backs); the engine calls it.
    virtual void Tick(float /*dt*/) {}
};

// Implemented by components that take messages from the Android side, addressed by the name of their
// scene object and a method name with one text argument.
class AndroidMessageReceiver {
public:
    virtual ~AndroidMessageReceiver() = default;
    // Returns false when the component has no method of that name.
    virtual bool OnAndroidMessage(std::string_view method, const std::string& message) = 0;
};

// Engine service: the runtime in use and the messages the Android side sends to scene objects.
class AndroidServices {
public:
    explicit AndroidServices(Engine& engine);
    ~AndroidServices();
    AndroidServices(const AndroidServices&) = delete;
    AndroidServices& operator=(const AndroidServices&) = delete;

    static AndroidServices& Of(Engine& engine);

    AndroidRuntime& runtime() { return *runtime_; }
    // Replaces the runtime (the app chooses it at start-up; tests install a fake).
    void SetRuntime(std::unique_ptr<AndroidRuntime> runtime);
    template <class T> T* RuntimeAs() { return dynamic_cast<T*>(runtime_.get()); }

    // Queues a message from the Android side; delivered on the main thread at the start of a frame.
    void SendMessage(std::string objectName, std::string method, std::string message);
    // Delivers the queued messages now (the frame hook does this); returns how many reached a receiver.
    int DeliverMessages();
    size_t PendingMessages() const { return queue_.size(); }

private:
    struct Message { std::string objectName, method, text; };
    bool Deliver(const Message& m);

    Engine& engine_;
    std::unique_ptr<AndroidRuntime> runtime_;
    std::deque<Message> queue_;
    int hookId_ = 0;
};

}  // namespace pomelu
