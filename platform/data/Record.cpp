#include "platform/data/Record.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace pomelu {

void ReadReport::Note(std::string_view path, std::string_view what) {
    notes.push_back(path.empty() ? std::string(what) : fmt::format("{}: {}", path, what));
}

namespace record_detail {

std::string Join(std::string_view parent, std::string_view key) {
    if (parent.empty()) return std::string(key);
    return fmt::format("{}.{}", parent, key);
}

std::string Index(std::string_view parent, size_t i) { return fmt::format("{}[{}]", parent, i); }

void NoteWrongType(const Json& j, const char* expected, std::string_view path, ReadReport* report) {
    if (report) report->Note(path, fmt::format("expected {}, got {}", expected, JsonTypeName(j)));
}

namespace {

// Whole numbers in [lo, hi]; a float with no fraction counts as whole.
template <class I> void ReadInteger(const Json& j, I& out, const char* name, std::string_view path, ReadReport* report) {
    constexpr auto lo = std::numeric_limits<I>::min();
    constexpr auto hi = std::numeric_limits<I>::max();
    if (j.is_number_unsigned()) {
        auto v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(hi)) {
            if (report) report->Note(path, fmt::format("{} out of {} range", v, name));
            return;
        }
        out = static_cast<I>(v);
    } else if (j.is_number_integer()) {
        auto v = j.get<int64_t>();
        if (v < static_cast<int64_t>(lo) || v > static_cast<int64_t>(hi)) {
            if (report) report->Note(path, fmt::format("{} out of {} range", v, name));
            return;
        }
        out = static_cast<I>(v);
    } else if (j.is_number_float()) {
        double d = j.get<double>();
        if (!std::isfinite(d) || std::trunc(d) != d) {
            if (report) report->Note(path, fmt::format("{} is not a whole number", d));
            return;
        }
        // hi as double may round up (int64), so compare with a strict bound.
        if (d < static_cast<double>(lo) || d >= -static_cast<double>(lo)) {
            if (report) report->Note(path, fmt::format("{} out of {} range", d, name));
            return;
        }
        out = static_cast<I>(d);
    } else {
        NoteWrongType(j, name, path, report);
    }
}

// Reads the listed components of an object; missing ones stay.
void ReadComponents(const Json& j, std::initializer_list<std::pair<const char*, float*>> parts, std::string_view path,
                    ReadReport* report) {
    if (!j.is_object()) {
        NoteWrongType(j, "object", path, report);
        return;
    }
    for (auto [key, dst] : parts)
        if (auto it = j.find(key); it != j.end()) Read(*it, *dst, Join(path, key), report);
}

}  // namespace

void Read(const Json& j, int& out, std::string_view path, ReadReport* report) {
    ReadInteger(j, out, "int", path, report);
}

void Read(const Json& j, int64_t& out, std::string_view path, ReadReport* report) {
    ReadInteger(j, out, "int64", path, report);
}

void Read(const Json& j, double& out, std::string_view path, ReadReport* report) {
    if (!j.is_number()) return NoteWrongType(j, "number", path, report);
    out = j.get<double>();
}

void Read(const Json& j, float& out, std::string_view path, ReadReport* report) {
    if (!j.is_number()) return NoteWrongType(j, "number", path, report);
    double d = j.get<double>();
    if (std::fabs(d) > std::numeric_limits<float>::max()) {
        if (report) report->Note(path, fmt::format("{} out of float range", d));
        return;
    }
    out = static_cast<float>(d);
}

void Read(const Json& j, bool& out, std::string_view path, ReadReport* report) {
    if (!j.is_boolean()) return NoteWrongType(j, "bool", path, report);
    out = j.get<bool>();
}

void Read(const Json& j, std::string& out, std::string_view path, ReadReport* report) {
    if (!j.is_string()) return NoteWrongType(j, "string", path, report);
    out = j.get<std::string>();
}

void Read(const Json& j, Vec2& out, std::string_view path, ReadReport* report) {
    ReadComponents(j, {{"x", &out.x}, {"y", &out.y}}, path, report);
}

void Read(const Json& j, Vec3& out, std::string_view path, ReadReport* report) {
    ReadComponents(j, {{"x", &out.x}, {"y", &out.y}, {"z", &out.z}}, path, report);
}

void Read(const Json& j, Color& out, std::string_view path, ReadReport* report) {
    ReadComponents(j, {{"r", &out.r}, {"g", &out.g}, {"b", &out.b}, {"a", &out.a}}, path, report);
}

Json Write(int v) { return v; }
Json Write(int64_t v) { return v; }
Json Write(float v) { return FloatJson(v); }
Json Write(double v) { return std::isfinite(v) ? Json(v) : Json(nullptr); }
Json Write(bool v) { return v; }
Json Write(const std::string& v) { return v; }
Json Write(Vec2 v) { return Json{{"x", FloatJson(v.x)}, {"y", FloatJson(v.y)}}; }
Json Write(Vec3 v) { return Json{{"x", FloatJson(v.x)}, {"y", FloatJson(v.y)}, {"z", FloatJson(v.z)}}; }
Json Write(Color v) {
    return Json{{"r", FloatJson(v.r)}, {"g", FloatJson(v.g)}, {"b", FloatJson(v.b)}, {"a", FloatJson(v.a)}};
}

}  // namespace record_detail
}  // namespace pomelu
