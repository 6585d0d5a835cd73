/*
 * Reads typed settings out of a JSON object, one Field call per setting. The caller passes a
 * variable that already holds its default; Get finds the key, the overload checks the kind, and
 * the variable is written only when the whole value fits. Otherwise WrongKind logs a warning and
 * the default stays, so one bad setting does not stop the others.
 */
#include "platform/anim/BehaviourSettingsReader.h"

#include "platform/core/Engine.h"

namespace pomelu {

using nlohmann::ordered_json;

// Keeps a reference to the JSON, not a copy: `settings` must outlive the reader.
BehaviourSettingsReader::BehaviourSettingsReader(const ordered_json& settings, std::string owner)
    : settings_(settings), owner_(std::move(owner)) {}

const ordered_json* BehaviourSettingsReader::Get(const char* name) const {
    // Settings that are not an object act as if all keys were missing, without a warning.
    if (!settings_.is_object()) return nullptr;
    auto it = settings_.find(name);
    // An explicit null counts as missing too. The pointer refers into settings_.
    return it == settings_.end() || it->is_null() ? nullptr : &*it;
}

void BehaviourSettingsReader::WrongKind(const char* name) const {
    // With no current engine there is no log, and the warning is dropped.
    if (auto* e = Engine::Current())
        e->log().Warning("[AnimatorController] " + owner_ + " 的设置 " + name + " 类型不对，使用默认值");
}

void BehaviourSettingsReader::Field(const char* name, int& v) {
    if (auto* j = Get(name)) {
        // A fractional number is cut toward zero: 2.9 gives 2 and -2.9 gives -2.
        if (j->is_number()) v = j->is_number_integer() ? j->get<int>() : static_cast<int>(j->get<double>());
        else WrongKind(name);
    }
}

void BehaviourSettingsReader::Field(const char* name, float& v) {
    if (auto* j = Get(name)) {
        if (j->is_number()) v = j->get<float>();
        else WrongKind(name);
    }
}

void BehaviourSettingsReader::Field(const char* name, bool& v) {
    if (auto* j = Get(name)) {
        if (j->is_boolean()) v = j->get<bool>();
        else WrongKind(name);
    }
}

void BehaviourSettingsReader::Field(const char* name, std::string& v) {
    if (auto* j = Get(name)) {
        if (j->is_string()) v = j->get<std::string>();
        else WrongKind(name);
    }
}

namespace {
// [x, y, ...] or {"x": .., "y": ..}; false when it is neither.
bool Numbers(const ordered_json& j, const char* const* keys, float* out, size_t n) {
    if (j.is_array()) {
        // Extra elements are ignored; too few is an error.
        if (j.size() < n) return false;
        for (size_t i = 0; i < n; ++i) {
            // May fail after earlier elements were written to `out`, so callers pass a scratch
            // array and copy it back only on success.
            if (!j[i].is_number()) return false;
            out[i] = j[i].get<float>();
        }
        return true;
    }
    if (!j.is_object()) return false;
    for (size_t i = 0; i < n; ++i) {
        auto it = j.find(keys[i]);
        // A missing key keeps the value already in `out`: {"y": 5} over (1, 2) gives (1, 5), and
        // {} changes nothing.
        if (it != j.end()) {
            if (!it->is_number()) return false;
            out[i] = it->get<float>();
        }
    }
    return true;
}
}  // namespace

void BehaviourSettingsReader::Field(const char* name, Vec2& v) {
    static constexpr const char* kKeys[] = {"x", "y"};
    if (auto* j = Get(name)) {
        float f[2] = {v.x, v.y};
        if (Numbers(*j, kKeys, f, 2)) v = {f[0], f[1]};
        else WrongKind(name);
    }
}

void BehaviourSettingsReader::Field(const char* name, Vec3& v) {
    static constexpr const char* kKeys[] = {"x", "y", "z"};
    if (auto* j = Get(name)) {
        float f[3] = {v.x, v.y, v.z};
        // A two-element array sets x and y and keeps z: [4, 5] over (1, 2, 3) gives (4, 5, 3).
        bool ok = j->is_array() && j->size() == 2 ? Numbers(*j, kKeys, f, 2) : Numbers(*j, kKeys, f, 3);
        if (ok) v = {f[0], f[1], f[2]};
        else WrongKind(name);
    }
}

void BehaviourSettingsReader::Field(const char* name, Color& v) {
    static constexpr const char* kKeys[] = {"r", "g", "b", "a"};
    if (auto* j = Get(name)) {
        float f[4] = {v.r, v.g, v.b, v.a};
        // Three elements set r, g and b and keep the default alpha.
        bool ok = j->is_array() && j->size() == 3 ? Numbers(*j, kKeys, f, 3) : Numbers(*j, kKeys, f, 4);
        if (ok) v = {f[0], f[1], f[2], f[3]};
        else WrongKind(name);
    }
}

void BehaviourSettingsReader::Field(const char*, Ref<GameObject>&) {}

void BehaviourSettingsReader::Field(const char* name, std::vector<std::string>& v) {
    if (auto* j = Get(name)) {
        if (!j->is_array()) return WrongKind(name);
        // Collected aside so that a bad element leaves the default list whole. An empty array is
        // valid and clears it.
        std::vector<std::string> out;
        for (auto& e : *j) {
            if (!e.is_string()) return WrongKind(name);
            out.push_back(e.get<std::string>());
        }
        v = std::move(out);
    }
}

void BehaviourSettingsReader::Field(const char* name, std::vector<float>& v) {
    if (auto* j = Get(name)) {
        if (!j->is_array()) return WrongKind(name);
        std::vector<float> out;
        for (auto& e : *j) {
            if (!e.is_number()) return WrongKind(name);
            out.push_back(e.get<float>());
        }
        v = std::move(out);
    }
}

}  // namespace pomelu
