/*
 * Simulates the Java objects of a phone: the activity, its launch intent, shared preferences and
 * the widget plugin. Each object is a DevicePeer whose Invoke checks that the runtime still lives,
 * records the call through Enter, and then lets the subclass answer by method name. The game gets
 * these objects only inside HandlePeer wrappers made by Hand, which lets the runtime count the
 * handles still held. Preferences are kept in stores owned by the runtime, and plugin calls end in
 * the runtime's overridable hooks.
 */
#include "platform/android/DeviceRuntime.h"

#include <algorithm>

namespace pomelu {

namespace {

// Keeps what follows the last dot, so "android.content.Intent" gives "Intent"; a name without a
// dot is returned whole.
std::string ShortName(std::string_view className) {
    auto dot = className.rfind('.');
    return std::string(dot == std::string_view::npos ? className : className.substr(dot + 1));
}

// Being noreturn, it can end an Answer that has a result type without a return statement after it.
[[noreturn]] void NoSuchMethod(const std::string& className, std::string_view method) {
    throw JavaException("java.lang.NoSuchMethodError: " + className + "." + std::string(method));
}

// Called before args is indexed. A wrong count is reported as a missing method because Java looks
// a method up by its whole signature.
void ExpectArgs(const std::string& className, std::string_view method, const std::vector<JavaValue>& args,
                size_t count) {
    if (args.size() != count)
        throw JavaException("java.lang.NoSuchMethodError: " + className + "." + std::string(method) + " 参数个数为 " +
                            std::to_string(args.size()));
}

// A handle given to the game: forwards to the object, and counts as held while any copy lives.
class HandlePeer final : public JavaPeer {
public:
    // Shares ownership of the target, so an object made for one call, such as an intent, lives as
    // long as a handle to it does.
    explicit HandlePeer(std::shared_ptr<JavaPeer> target) : target_(std::move(target)) {}
    std::string ClassName() const override { return target_->ClassName(); }
    JavaValue Invoke(std::string_view method, const std::vector<JavaValue>& args) override {
        return target_->Invoke(method, args);
    }
    const std::shared_ptr<JavaPeer>& target() const { return target_; }

private:
    std::shared_ptr<JavaPeer> target_;
};

}  // namespace

// Base of the device's objects: reaches the runtime while it lives.
class DevicePeer : public JavaPeer {
public:
    // rt points to a shared cell that holds the runtime's address, not to the runtime itself.
    // Peers may outlive the runtime; its destructor sets the cell to null and they see that on
    // their next call.
    DevicePeer(std::shared_ptr<DeviceRuntime*> rt, std::string className)
        : rt_(std::move(rt)), className_(std::move(className)) {}
    std::string ClassName() const override { return className_; }
    // Enter comes before Answer, so a call scripted to fail is still logged but changes nothing.
    JavaValue Invoke(std::string_view method, const std::vector<JavaValue>& args) override {
        DeviceRuntime& r = Runtime();
        r.Enter(className_, method, args);
        return Answer(r, method, args);
    }

protected:
    virtual JavaValue Answer(DeviceRuntime& r, std::string_view method, const std::vector<JavaValue>& args) = 0;
    DeviceRuntime& Runtime() const {
        if (!*rt_) throw JavaException("java.lang.IllegalStateException: 设备已关闭");
        return **rt_;
    }
    // Hand and Intent pass the runtime's own members on to the subclasses, which reach them
    // through this base.
    static JavaObject Hand(DeviceRuntime& r, std::shared_ptr<JavaPeer> p) { return r.Hand(std::move(p)); }
    static std::optional<LaunchIntent>& Intent(DeviceRuntime& r) { return r.intent_; }
    const std::shared_ptr<DeviceRuntime*>& rt() const { return rt_; }
    const std::string& className() const { return className_; }

private:
    std::shared_ptr<DeviceRuntime*> rt_;
    std::string className_;
};

namespace {

// Answers no method at all: a call is logged by Invoke and then ends in NoSuchMethodError.
class ClassPeer final : public DevicePeer {
public:
    using DevicePeer::DevicePeer;
    JavaValue Answer(DeviceRuntime&, std::string_view method, const std::vector<JavaValue>&) override {
        NoSuchMethod(className(), method);
    }
};

// Holds its own copy of the launch intent, so a handle already given out keeps its values when the
// runtime's intent changes.
class IntentPeer final : public DevicePeer {
public:
    IntentPeer(std::shared_ptr<DeviceRuntime*> rt, LaunchIntent intent)
        : DevicePeer(std::move(rt), "android.content.Intent"), intent_(std::move(intent)) {}
    JavaValue Answer(DeviceRuntime&, std::string_view method, const std::vector<JavaValue>& args) override {
        if (method == "getAction") {
            ExpectArgs(className(), method, args, 0);
            // An empty action stands for null, which AndroidRuntime::CallString turns into an
            // empty string.
            if (intent_.action.empty()) return JavaObject();  // null
            return intent_.action;
        }
        if (method == "getStringExtra") {
            ExpectArgs(className(), method, args, 1);
            auto it = intent_.stringExtras.find(args[0].AsString());
            if (it == intent_.stringExtras.end()) return JavaObject();
            return it->second;
        }
        if (method == "getLongExtra") {
            ExpectArgs(className(), method, args, 2);
            auto it = intent_.longExtras.find(args[0].AsString());
            return it == intent_.longExtras.end() ? args[1].AsLong() : it->second;
        }
        if (method == "hasExtra") {
            ExpectArgs(className(), method, args, 1);
            const auto& k = args[0].AsString();
            // Strings and longs are kept in separate maps, so both have to be searched.
            return intent_.stringExtras.count(k) > 0 || intent_.longExtras.count(k) > 0;
        }
        NoSuchMethod(className(), method);
    }

private:
    LaunchIntent intent_;
};

// Collects changes in edits_ and clear_ without touching the store; apply or commit writes them in
// one go. The store belongs to the runtime, and Invoke throws before Answer is reached once the
// runtime is gone.
class EditorPeer final : public DevicePeer {
public:
    EditorPeer(std::shared_ptr<DeviceRuntime*> rt, PreferenceStore* store)
        : DevicePeer(std::move(rt), "android.content.SharedPreferences$Editor"), store_(store) {}
    JavaValue Answer(DeviceRuntime& r, std::string_view method, const std::vector<JavaValue>& args) override {
        // Chained calls such as putInt(...).putString(...) get a new handle to this same editor,
        // so they add to the same list of edits.
        auto self = [&] { return Hand(r, shared_from_this_()); };
        if (method == "putBoolean" || method == "putInt" || method == "putLong" || method == "putFloat" ||
            method == "putString") {
            ExpectArgs(className(), method, args, 2);
            const auto& key = args[0].AsString();
            if (method == "putBoolean") edits_.push_back({key, args[1].AsBool()});
            else if (method == "putInt") edits_.push_back({key, args[1].AsInt()});
            else if (method == "putLong") edits_.push_back({key, args[1].AsLong()});
            else if (method == "putFloat") edits_.push_back({key, args[1].AsFloat()});
            else edits_.push_back({key, args[1].AsString()});
            return self();
        }
        if (method == "remove") {
            ExpectArgs(className(), method, args, 1);
            // An edit with no value marks a removal, which keeps it apart from any stored value.
            edits_.push_back({args[0].AsString(), std::nullopt});
            return self();
        }
        if (method == "clear") {
            clear_ = true;
            return self();
        }
        if (method == "apply" || method == "commit") {
            // clear takes effect before the edits, wherever it was called in the chain. With
            // {"a":1,"b":2} stored, putInt("c",3) followed by clear() and commit() leaves {"c":3}.
            auto values = clear_ ? nlohmann::ordered_json::object() : store_->Values();
            // Edits are replayed in call order, so the last one for a key wins: putInt("a",1) then
            // remove("a") leaves no "a".
            for (auto& [key, value] : edits_) {
                if (value) values[key] = *value;
                else values.erase(key);
            }
            // The pending state is dropped before the write, so the editor starts empty afterwards
            // even if Commit fails; a caller that retries must put its values again.
            edits_.clear();
            clear_ = false;
            std::string error;
            const bool ok = store_->Commit(std::move(values), &error);
            // The two differ only in how they report a failed write: commit returns false, apply
            // throws.
            if (method == "commit") return ok;
            if (!ok) throw JavaException("java.io.IOException: " + error);
            return {};
        }
        NoSuchMethod(className(), method);
    }
    void SetSelf(std::weak_ptr<JavaPeer> self) { self_ = std::move(self); }

private:
    std::shared_ptr<JavaPeer> shared_from_this_() { return self_.lock(); }
    PreferenceStore* store_;
    // Weak, because a shared pointer to itself would keep the editor alive for ever. The lock
    // succeeds during a call since the handle in use owns the editor.
    std::weak_ptr<JavaPeer> self_;
    std::vector<std::pair<std::string, std::optional<nlohmann::ordered_json>>> edits_;
    bool clear_ = false;
};

class PrefsPeer final : public DevicePeer {
public:
    PrefsPeer(std::shared_ptr<DeviceRuntime*> rt, PreferenceStore* store)
        : DevicePeer(std::move(rt), "android.content.SharedPreferences"), store_(store) {}
    JavaValue Answer(DeviceRuntime& r, std::string_view method, const std::vector<JavaValue>& args) override {
        if (method == "contains") {
            ExpectArgs(className(), method, args, 1);
            return store_->Values().contains(args[0].AsString());
        }
        if (method == "edit") {
            // Each edit() makes a separate editor, so the pending changes of one are not seen by
            // another.
            auto editor = std::make_shared<EditorPeer>(rt(), store_);
            editor->SetSelf(editor);
            return Hand(r, editor);
        }
        // The getters all take a key and a default, so one check serves them all. It also runs for
        // unknown names, which reach NoSuchMethod only when given two arguments.
        ExpectArgs(className(), method, args, 2);
        const auto& values = store_->Values();
        auto it = values.find(args[0].AsString());
        const bool has = it != values.end();
        auto cast = [&](const char* type) {
            return JavaException("java.lang.ClassCastException: " + args[0].AsString() + " 不是 " + type);
        };
        if (method == "getBoolean") {
            // The default is read only when the key is absent, so a default of the wrong type goes
            // unnoticed while a value is stored.
            if (!has) return args[1].AsBool();
            if (!it->is_boolean()) throw cast("Boolean");
            return it->get<bool>();
        }
        if (method == "getInt") {
            if (!has) return args[1].AsInt();
            // The store holds JSON, which has one integer kind; a value written with putInt can
            // therefore be read with getLong as well.
            if (!it->is_number_integer()) throw cast("Integer");
            return static_cast<int32_t>(it->get<int64_t>());
        }
        if (method == "getLong") {
            if (!has) return args[1].AsLong();
            if (!it->is_number_integer()) throw cast("Long");
            return it->get<int64_t>();
        }
        if (method == "getFloat") {
            if (!has) return args[1].AsFloat();
            // Accepts integers too, so a stored 2 is read as 2.0.
            if (!it->is_number()) throw cast("Float");
            return it->get<float>();
        }
        if (method == "getString") {
            // The default is passed on unconverted, so a null default comes back as null.
            if (!has) return args[1];
            if (!it->is_string()) throw cast("String");
            return it->get<std::string>();
        }
        NoSuchMethod(className(), method);
    }

private:
    PreferenceStore* store_;
};

class ActivityPeer final : public DevicePeer {
public:
    explicit ActivityPeer(std::shared_ptr<DeviceRuntime*> rt)
        : DevicePeer(std::move(rt), DeviceRuntime::ACTIVITY_CLASS) {}
    JavaValue Answer(DeviceRuntime& r, std::string_view method, const std::vector<JavaValue>& args) override {
        if (method == "getIntent") {
            ExpectArgs(className(), method, args, 0);
            auto& intent = Intent(r);
            // Without a launch intent the game receives a null handle, and calling a method on
            // that throws in AndroidRuntime::Call.
            if (!intent) return JavaObject();
            return Hand(r, std::make_shared<IntentPeer>(rt(), *intent));
        }
        if (method == "getSharedPreferences") {
            ExpectArgs(className(), method, args, 2);
            // The result is dropped; the conversion is there so that a mode that is not an int is
            // refused.
            args[1].AsInt();  // the mode; every file is private here
            // Handles for the same file name point to the same store, as Preferences creates one
            // store for each name.
            return Hand(r, std::make_shared<PrefsPeer>(rt(), &r.Preferences(args[0].AsString())));
        }
        if (method == "getPackageName") return std::string(DeviceRuntime::PACKAGE_NAME);
        NoSuchMethod(className(), method);
    }
};

class PluginPeer final : public DevicePeer {
public:
    using DevicePeer::DevicePeer;
    // Defined after PluginDispatch, whose declaration it needs.
    JavaValue Answer(DeviceRuntime& r, std::string_view method, const std::vector<JavaValue>& args) override;
};

}  // namespace

// The plugin's methods call the runtime's protected hooks.
class PluginDispatch {
public:
    static JavaValue Call(DeviceRuntime& r, const std::string& cls, std::string_view method, const std::vector<JavaValue>& args);
};

// Checks the argument count and types before calling a hook, so hooks receive plain C++ values. A
// new plugin method needs a branch here and a hook on the runtime.
JavaValue PluginDispatch::Call(DeviceRuntime& r, const std::string& cls, std::string_view method,
                               const std::vector<JavaValue>& args) {
    auto& hooks = r;
    if (method == "updateWidgetData") {
        ExpectArgs(cls, method, args, 1);
        hooks.OnUpdateWidgetData(args[0].AsString());
        return {};
    }
    if (method == "playPetAnimation") {
        ExpectArgs(cls, method, args, 2);
        hooks.OnPlayPetAnimation(args[0].AsString(), args[1].AsString());
        return {};
    }
    if (method == "refreshAllWidgets") {
        ExpectArgs(cls, method, args, 0);
        hooks.OnRefreshAllWidgets();
        return {};
    }
    if (method == "isWidgetSupported") {
        ExpectArgs(cls, method, args, 0);
        return hooks.OnIsWidgetSupported();
    }
    if (method == "getDeviceInfo") {
        ExpectArgs(cls, method, args, 0);
        return hooks.OnGetDeviceInfo();
    }
    NoSuchMethod(cls, method);
}

namespace {
JavaValue PluginPeer::Answer(DeviceRuntime& r, std::string_view method, const std::vector<JavaValue>& args) {
    return PluginDispatch::Call(r, className(), method, args);
}
}  // namespace

// self_ must be set before the activity is built, since the activity copies it. The activity is
// kept unwrapped for the runtime's whole life and so does not count as a live handle.
DeviceRuntime::DeviceRuntime() : self_(std::make_shared<DeviceRuntime*>(this)) {
    activity_ = std::make_shared<ActivityPeer>(self_);
}

// Peers still held by the game share this cell; from here on their calls throw
// IllegalStateException instead of following a dangling pointer.
DeviceRuntime::~DeviceRuntime() { *self_ = nullptr; }

// Makes a new wrapper for each call, so calling CurrentActivity twice and keeping both results
// counts as two live handles on one activity. handles_ holds weak references, and expired ones are
// removed here so that the list does not keep growing.
JavaObject DeviceRuntime::Hand(std::shared_ptr<JavaPeer> peer) {
    auto handle = std::make_shared<HandlePeer>(std::move(peer));
    handles_.erase(std::remove_if(handles_.begin(), handles_.end(), [](auto& w) { return w.expired(); }), handles_.end());
    handles_.push_back(handle);
    return JavaObject(handle);
}

// Expired entries can remain until the next Hand, so they are skipped here and not merely counted
// by size.
int DeviceRuntime::LiveHandles() const {
    return static_cast<int>(std::count_if(handles_.begin(), handles_.end(), [](auto& w) { return !w.expired(); }));
}

void DeviceRuntime::Enter(std::string_view className, std::string_view method, const std::vector<JavaValue>& args) {
    // The log keeps no handle alive: objects are recorded as null handles of the same kind.
    std::vector<JavaValue> logged;
    for (const auto& a : args) logged.push_back(a.kind() == JavaValue::Kind::Object ? JavaValue(JavaObject()) : a);
    calls_.push_back({std::string(className), std::string(method), std::move(logged)});
    // The failure is looked up after logging, under the short class name: an entry
    // "Intent.getAction" matches a call on android.content.Intent. Constructors are found under
    // "<init>".
    auto it = failures_.find(ShortName(className) + "." + std::string(method));
    if (it != failures_.end()) throw JavaException(it->second);
}

// The key must use the short class name, as Enter builds it. A failure repeats on each matching
// call until it is removed with an empty message.
void DeviceRuntime::FailCall(const std::string& classAndMethod, std::string message) {
    if (message.empty()) failures_.erase(classAndMethod);
    else failures_[classAndMethod] = std::move(message);
}

std::vector<JavaCall> DeviceRuntime::CallsTo(std::string_view method) const {
    std::vector<JavaCall> out;
    for (auto& c : calls_)
        if (c.method == method) out.push_back(c);
    return out;
}

PreferenceStore& DeviceRuntime::Preferences(const std::string& name) {
    auto& slot = prefs_[name];
    // Stores are created on first use and then kept, so peers can hold a plain pointer to them.
    if (!slot) slot = MakePreferences(name);
    return *slot;
}

JavaObject DeviceRuntime::PlayerClass() {
    Enter(PLAYER_CLASS, "<class>", {});
    return Hand(std::make_shared<ClassPeer>(self_, "java.lang.Class<" + std::string(PLAYER_CLASS) + ">"));
}

JavaObject DeviceRuntime::CurrentActivity() {
    Enter(PLAYER_CLASS, "currentActivity", {});
    return Hand(activity_);
}

JavaObject DeviceRuntime::NewObject(std::string_view className, const std::vector<JavaValue>& args) {
    // An unknown class is refused before Enter and leaves no log entry, whereas a known class with
    // bad arguments is logged first.
    if (className != PLUGIN_CLASS) throw JavaException("java.lang.ClassNotFoundException: " + std::string(className));
    Enter(className, "<init>", args);
    // The constructor takes exactly one object that is not null; its class is not checked.
    if (args.size() != 1 || args[0].kind() != JavaValue::Kind::Object || args[0].AsObject().IsNull())
        throw JavaException("java.lang.NoSuchMethodError: " + std::string(className) + ".<init> 需要 Activity 参数");
    return Hand(std::make_shared<PluginPeer>(self_, std::string(className)));
}

JavaValue DeviceRuntime::CallStatic(std::string_view className, std::string_view method,
                                    const std::vector<JavaValue>& args) {
    // As in NewObject, an unknown class throws without being logged, while an unknown method on
    // the helper class is logged and then refused.
    if (className != HELPER_CLASS) throw JavaException("java.lang.ClassNotFoundException: " + std::string(className));
    Enter(className, method, args);
    if (method != "openWidgetPicker") NoSuchMethod(std::string(className), method);
    ExpectArgs(std::string(className), method, args, 1);
    if (args[0].kind() != JavaValue::Kind::Object || args[0].AsObject().IsNull())
        throw JavaException("java.lang.NullPointerException: openWidgetPicker 需要 Activity");
    return OnOpenWidgetPicker();
}

}  // namespace pomelu
