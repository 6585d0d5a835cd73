#pragma once
// Plain records to and from JSON through one field table per record:
//
//     struct PlayerSaveData {
//         int heartCurrency = 0;
//         std::vector<PetSaveData> petsData;
//         template <class V> void Fields(V& v) { v("heartCurrency", heartCurrency); v("petsData", petsData); }
//     };
//
// Field types: int (32-bit), int64_t, float, double, bool, std::string, Vec2, Vec3 ({"x","y","z"}), Color
// ({"r","g","b","a"}), enums (as int), nested records (anything with such a Fields) and std::vector of any
// of these. Writing emits every field in declaration order. Reading keeps the default of every field that
// is missing or unusable and says why in the ReadReport; unknown keys are ignored.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/data/Json.h"

namespace pomelu {

// What a read could not use, as "path: reason" notes ("petsData[1].energy: expected int, got string").
struct ReadReport {
    std::vector<std::string> notes;
    bool ok() const { return notes.empty(); }
    void Note(std::string_view path, std::string_view what);
};

namespace record_detail {

struct FieldProbe {
    template <class T> void operator()(const char*, T&) {}
};
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};

// "parent.key" / "parent[3]"
std::string Join(std::string_view parent, std::string_view key);
std::string Index(std::string_view parent, size_t i);

// Scalar readers: on a usable value set `out`, else leave it and note why.
void Read(const Json& j, int& out, std::string_view path, ReadReport* report);
void Read(const Json& j, int64_t& out, std::string_view path, ReadReport* report);
void Read(const Json& j, float& out, std::string_view path, ReadReport* report);
void Read(const Json& j, double& out, std::string_view path, ReadReport* report);
void Read(const Json& j, bool& out, std::string_view path, ReadReport* report);
void Read(const Json& j, std::string& out, std::string_view path, ReadReport* report);
void Read(const Json& j, Vec2& out, std::string_view path, ReadReport* report);
void Read(const Json& j, Vec3& out, std::string_view path, ReadReport* report);
void Read(const Json& j, Color& out, std::string_view path, ReadReport* report);

Json Write(int v);
Json Write(int64_t v);
Json Write(float v);
Json Write(double v);
Json Write(bool v);
Json Write(const std::string& v);
Json Write(Vec2 v);
Json Write(Vec3 v);
Json Write(Color v);

// Scalar text as DumpPretty writes it, nested `indent` spaces deep (Vec2, Vec3 and Color are objects).
void AppendText(std::string& out, int v, int indent);
void AppendText(std::string& out, int64_t v, int indent);
void AppendText(std::string& out, float v, int indent);
void AppendText(std::string& out, double v, int indent);
void AppendText(std::string& out, bool v, int indent);
void AppendText(std::string& out, const std::string& v, int indent);
void AppendText(std::string& out, Vec2 v, int indent);
void AppendText(std::string& out, Vec3 v, int indent);
void AppendText(std::string& out, Color v, int indent);

// Notes a value that should have been an object or an array.
void NoteWrongType(const Json& j, const char* expected, std::string_view path, ReadReport* report);

}  // namespace record_detail

// True for types that declare `template <class V> void Fields(V&)`.
template <class R>
concept FieldRecord = requires(R& r, record_detail::FieldProbe& p) { r.Fields(p); };

template <class T> Json ValueToJson(const T& v);
template <class T> void ValueFromJson(const Json& j, T& out, std::string_view path, ReadReport* report);

// Every field of `r`, in declaration order.
template <FieldRecord R> Json ToJson(const R& r) {
    Json out = Json::object();
    auto writer = [&out](const char* key, const auto& value) { out[key] = ValueToJson(value); };
    const_cast<R&>(r).Fields(writer);  // the writer only reads
    return out;
}

// Fills `r` from `j`, keeping defaults for anything missing or unusable.
template <FieldRecord R> void FromJson(const Json& j, R& r, ReadReport* report = nullptr, std::string_view path = {}) {
    if (!j.is_object()) {
        record_detail::NoteWrongType(j, "object", path, report);
        return;
    }
    auto reader = [&](const char* key, auto& value) {
        auto it = j.find(key);
        if (it == j.end()) return;
        ValueFromJson(*it, value, record_detail::Join(path, key), report);
    };
    r.Fields(reader);
}

namespace record_detail {

// Appends the pretty text of a record or value at `indent`, exactly as DumpPretty(ToJson(...)) would
// write it, without building the JSON tree first (a save is written every second).
template <class T> void AppendValueText(std::string& out, const T& v, int indent);

template <FieldRecord R> void AppendRecordText(std::string& out, const R& r, int indent) {
    int fields = 0;
    auto count = [&fields](const char*, const auto&) { ++fields; };
    const_cast<R&>(r).Fields(count);  // the visitors only read
    if (fields == 0) {
        out += "{}";
        return;
    }
    out += "{\n";
    int written = 0;
    auto writer = [&](const char* key, const auto& value) {
        out.append(static_cast<size_t>(indent + 4), ' ');
        AppendJsonKey(out, key);
        AppendValueText(out, value, indent + 4);
        out += ++written < fields ? ",\n" : "\n";
    };
    const_cast<R&>(r).Fields(writer);
    out.append(static_cast<size_t>(indent), ' ');
    out += '}';
}

template <class T> void AppendValueText(std::string& out, const T& v, int indent) {
    if constexpr (IsVector<T>::value) {
        if (v.empty()) {
            out += "[]";
            return;
        }
        out += "[\n";
        for (size_t i = 0; i < v.size(); ++i) {
            out.append(static_cast<size_t>(indent + 4), ' ');
            AppendValueText(out, static_cast<const typename T::value_type&>(v[i]), indent + 4);
            out += i + 1 < v.size() ? ",\n" : "\n";
        }
        out.append(static_cast<size_t>(indent), ' ');
        out += ']';
    } else if constexpr (FieldRecord<T>) {
        AppendRecordText(out, v, indent);
    } else if constexpr (std::is_enum_v<T>) {
        AppendText(out, static_cast<int>(v), indent);
    } else {
        AppendText(out, v, indent);
    }
}

}  // namespace record_detail

// Pretty JSON text of a record: the same text as DumpPretty(ToJson(r)).
template <FieldRecord R> std::string ToJsonText(const R& r) {
    std::string out;
    record_detail::AppendRecordText(out, r, 0);
    return out;
}

// Parses `text` into `r`. False (with a note) when the text is not JSON; `r` is then untouched.
template <FieldRecord R> bool FromJsonText(std::string_view text, R& r, ReadReport* report = nullptr) {
    std::string error;
    auto j = ParseJson(text, &error);
    if (!j) {
        if (report) report->Note("", error);
        return false;
    }
    FromJson(*j, r, report);
    return true;
}

template <class T> Json ValueToJson(const T& v) {
    if constexpr (std::is_enum_v<T>) {
        return record_detail::Write(static_cast<int>(v));
    } else if constexpr (record_detail::IsVector<T>::value) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(ValueToJson(static_cast<const typename T::value_type&>(e)));
        return a;
    } else if constexpr (FieldRecord<T>) {
        return ToJson(v);
    } else {
        return record_detail::Write(v);
    }
}

template <class T> void ValueFromJson(const Json& j, T& out, std::string_view path, ReadReport* report) {
    if constexpr (std::is_enum_v<T>) {
        int v = static_cast<int>(out);
        record_detail::Read(j, v, path, report);
        out = static_cast<T>(v);
    } else if constexpr (record_detail::IsVector<T>::value) {
        if (!j.is_array()) {
            record_detail::NoteWrongType(j, "array", path, report);
            return;
        }
        T list;
        list.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            typename T::value_type e{};  // an unusable element stays at its type's default
            ValueFromJson(j[i], e, record_detail::Index(path, i), report);
            list.push_back(std::move(e));
        }
        out = std::move(list);
    } else if constexpr (FieldRecord<T>) {
        FromJson(j, out, report, path);
    } else {
        record_detail::Read(j, out, path, report);
    }
}

}  // namespace pomelu
