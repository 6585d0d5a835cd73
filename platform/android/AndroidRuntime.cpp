/*
 * Carries calls from the game to Java objects and messages from the Android side back to scene
 * objects. The typed Call variants go through the virtual Call or CallStatic and then convert the
 * JavaValue, so a runtime that overrides those changes them all. AndroidServices owns the runtime
 * and a queue: SendMessage only appends, and a BeginFrame hook ticks the runtime and then hands
 * the queued messages to receivers.
 */
#include "platform/android/AndroidRuntime.h"

#include "platform/android/NoAndroidRuntime.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace pomelu {

JavaValue AndroidRuntime::Call(const JavaObject& target, std::string_view method, const std::vector<JavaValue>& args) {
    if (!target) throw JavaException("java.lang.NullPointerException: 对空对象调用 " + std::string(method));
    return target.peer()->Invoke(method, args);
}

void AndroidRuntime::CallVoid(const JavaObject& target, std::string_view method, const std::vector<JavaValue>& args) {
    Call(target, method, args);
}

bool AndroidRuntime::CallBool(const JavaObject& target, std::string_view method, const std::vector<JavaValue>& args) {
    return Call(target, method, args).AsBool();
}

int32_t AndroidRuntime::CallInt(const JavaObject& target, std::string_view method, const std::vector<JavaValue>& args) {
    return Call(target, method, args).AsInt();
}

int64_t AndroidRuntime::CallLong(const JavaObject& target, std::string_view method, const std::vector<JavaValue>& args) {
    return Call(target, method, args).AsLong();
}

std::string AndroidRuntime::CallString(const JavaObject& target, std::string_view method,
                                       const std::vector<JavaValue>& args) {
    JavaValue v = Call(target, method, args);
    // AsString expects a string, so a null object is caught first and becomes "". Callers
    // therefore cannot tell a null String from an empty one.
    if (v.kind() == JavaValue::Kind::Object && v.AsObject().IsNull()) return {};  // a null String
    return v.AsString();
}

JavaObject AndroidRuntime::CallObject(const JavaObject& target, std::string_view method,
                                      const std::vector<JavaValue>& args) {
    JavaValue v = Call(target, method, args);
    // A method without a result gives the same null handle as one that returned null.
    if (v.IsVoid()) return {};
    return v.AsObject();
}

int32_t AndroidRuntime::CallStaticInt(std::string_view className, std::string_view method,
                                      const std::vector<JavaValue>& args) {
    return CallStatic(className, method, args).AsInt();
}

AndroidServices::AndroidServices(Engine& engine)
    : engine_(engine), runtime_(std::make_unique<NoAndroidRuntime>()) {
    // Tick runs first, so messages queued by its delayed call-backs go out in the same frame. The
    // hook captures this, which is why the destructor has to remove it.
    hookId_ = engine_.AddFrameHook(FramePhase::BeginFrame, [this](float dt) {
        runtime_->Tick(dt);
        DeliverMessages();
    });
}

AndroidServices::~AndroidServices() { engine_.RemoveFrameHook(hookId_); }

AndroidServices& AndroidServices::Of(Engine& engine) { return engine.Service<AndroidServices>(); }

void AndroidServices::SetRuntime(std::unique_ptr<AndroidRuntime> runtime) {
    // A null argument puts NoAndroidRuntime back, so runtime() can always dereference the pointer.
    runtime_ = runtime ? std::move(runtime) : std::make_unique<NoAndroidRuntime>();
}

void AndroidServices::SendMessage(std::string objectName, std::string method, std::string message) {
    queue_.push_back({std::move(objectName), std::move(method), std::move(message)});
}

int AndroidServices::DeliverMessages() {
    int delivered = 0;
    // Messages sent while delivering wait for the next frame.
    std::deque<Message> now;
    // Receivers may call SendMessage during the loop; it then appends to the emptied queue_ and
    // leaves the deque being iterated alone.
    now.swap(queue_);
    for (auto& m : now)
        if (Deliver(m)) ++delivered;
    return delivered;
}

bool AndroidServices::Deliver(const Message& m) {
    GameObject* target = engine_.scenes().Find(m.objectName);
    if (!target) {
        engine_.log().Warning("[Android] 消息目标不存在: " + m.objectName + "." + m.method);
        return false;
    }
    bool handled = false;
    for (auto* receiver : target->GetComponents<AndroidMessageReceiver>()) {
        // The receiver interface is not itself a Component, hence the cross-cast. A disabled
        // component is skipped, and the loop goes on after a hit, so several receivers on one
        // object can take the same message.
        auto* component = dynamic_cast<Component*>(receiver);
        if (component && !component->isActiveAndEnabled()) continue;
        if (receiver->OnAndroidMessage(m.method, m.text)) handled = true;
    }
    if (!handled) engine_.log().Warning("[Android] " + m.objectName + " 没有方法 " + m.method + " 接收消息");
    return handled;
}

}  // namespace pomelu
