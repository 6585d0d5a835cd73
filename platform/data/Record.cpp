/*
 * Converts scalars, vectors and colours in three parallel sets of overloads: Read fills a C++
 * value from Json, Write builds a Json, and AppendText prints straight into a string. A Read that
 * cannot use a value leaves the target as it was and, if a report is given, notes the reason under
 * the value's path; nothing is returned to the caller. AppendText has to give the same text as
 * printing the result of Write, so the two must change together.
 */
#include "platform/data/Record.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>

namespace pomelu {

// An empty path stands for the top-level value, so its note has no prefix.
void ReadReport::Note(std::string_view path, std::string_view what) {
    notes.push_back(path.empty() ? std::string(what) : fmt::format("{}: {}", path, what));
}

namespace record_detail {

// Paths grow as the reading goes deeper: "pos" and "x" give "pos.x", and Index gives "items[2]"
// for "items" and 2.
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
    // This test comes first because nlohmann also counts unsigned values as integers. Read as
    // int64_t, a number above the int64 maximum would wrap to a negative one and could pass the
    // range check.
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
        // 3.0 is taken as 3, while 3.5 is noted and dropped. The upper bound below is the negated
        // minimum, a power of two that a double holds exactly: for int, 2147483647.0 passes and
        // 2147483648.0 does not.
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
    // Each component stands alone: {"x": 1, "y": "a"} at path "pos" sets x, keeps the old y and
    // notes "pos.y: expected number, got string". Keys that are not listed are ignored.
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
    // Integers are accepted too, but beyond 2^53 they may lose their last digits. Null is not a
    // number, so the null that Write makes of a NaN leaves the target unchanged when read back.
    if (!j.is_number()) return NoteWrongType(j, "number", path, report);
    out = j.get<double>();
}

void Read(const Json& j, float& out, std::string_view path, ReadReport* report) {
    if (!j.is_number()) return NoteWrongType(j, "number", path, report);
    double d = j.get<double>();
    // Checked before the cast, because converting a double outside float's range is undefined.
    // 1e39 is noted; 0.1 is merely rounded to the nearest float.
    if (std::fabs(d) > std::numeric_limits<float>::max()) {
        if (report) report->Note(path, fmt::format("{} out of float range", d));
        return;
    }
    out = static_cast<float>(d);
}

void Read(const Json& j, bool& out, std::string_view path, ReadReport* report) {
    // No conversion from numbers: 0 and 1 are noted as the wrong type.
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
// JSON has no form for NaN or infinity, so they become null, as FloatJson does for floats.
Json Write(double v) { return std::isfinite(v) ? Json(v) : Json(nullptr); }
Json Write(bool v) { return v; }
Json Write(const std::string& v) { return v; }
// nlohmann reads a braced list of pairs that each start with a string as an object, not as an
// array of arrays. The keys keep the order given here, which AppendText repeats.
Json Write(Vec2 v) { return Json{{"x", FloatJson(v.x)}, {"y", FloatJson(v.y)}}; }
Json Write(Vec3 v) { return Json{{"x", FloatJson(v.x)}, {"y", FloatJson(v.y)}, {"z", FloatJson(v.z)}}; }
Json Write(Color v) {
    return Json{{"r", FloatJson(v.r)}, {"g", FloatJson(v.g)}, {"b", FloatJson(v.b)}, {"a", FloatJson(v.a)}};
}

// ---- text ----------------------------------------------------------------------------------
// Each scalar as nlohmann's printer writes it (tested against it): integers in decimal, floats by its
// shortest round-trip digits of the double that FloatJson makes, non-finite as null.

namespace {

void AppendDouble(std::string& out, double d) {
    if (!std::isfinite(d)) {
        out += "null";
        return;
    }
    char buf[64];
    // This is the library's own internal routine, used so that the digits agree with dump(): 1
    // comes out as "1.0". It needs a finite value, hence the test above, and returns the end of
    // the text without writing a terminator.
    out.append(buf, nlohmann::detail::to_chars(buf, buf + sizeof buf, d));
}

void AppendFloat(std::string& out, float f) {
    if (!std::isfinite(f)) {
        out += "null";
        return;
    }
    // Going through text keeps the digits short: 0.1f becomes "0.1" and then the double 0.1,
    // whereas a direct cast would print 0.10000000149011612. One byte is held back for the
    // terminator, which format_to_n does not write and strtod needs.
    char buf[64];
    *fmt::format_to_n(buf, sizeof buf - 1, "{}", f).out = '\0';
    AppendDouble(out, std::strtod(buf, nullptr));
}

template <class I> void AppendInteger(std::string& out, I v) {
    // The longest int64_t, -9223372036854775808, takes 20 characters, so to_chars cannot run out
    // of room.
    char buf[24];
    out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// {"x": ..., ...} at `indent`, one key a line.
void AppendFloats(std::string& out, std::initializer_list<std::pair<const char*, float>> fields, int indent) {
    // The opening brace is not indented because it follows a key or other text on the same line.
    // At indent 4 the keys start at column 8 and the closing brace goes back to column 4.
    out += "{\n";
    size_t left = fields.size();
    for (const auto& [key, value] : fields) {
        out.append(static_cast<size_t>(indent + 4), ' ');
        AppendJsonKey(out, key);
        AppendFloat(out, value);
        // The count drops before the test, so the last field gets no comma.
        out += --left ? ",\n" : "\n";
    }
    out.append(static_cast<size_t>(indent), ' ');
    out += '}';
}

}  // namespace

// Scalars fit on one line, so these overloads ignore the indent; it is there to let callers treat
// every type alike.
void AppendText(std::string& out, int v, int) { AppendInteger(out, v); }
void AppendText(std::string& out, int64_t v, int) { AppendInteger(out, v); }
void AppendText(std::string& out, float v, int) { AppendFloat(out, v); }
void AppendText(std::string& out, double v, int) { AppendDouble(out, v); }
void AppendText(std::string& out, bool v, int) { out += v ? "true" : "false"; }
void AppendText(std::string& out, const std::string& v, int) {
    // Printable ASCII other than the quote and the backslash stands as it is; anything else is left
    // to nlohmann's printer (escapes, UTF-8 checks).
    bool plain = true;
    // Bytes of non-ASCII UTF-8 fail this test whether char is signed or not: they are negative in
    // one case and above 0x7f in the other.
    for (char c : v) plain &= c >= 0x20 && c < 0x7f && c != '"' && c != '\\';
    if (!plain) {
        out += DumpCompact(Json(v));
        return;
    }
    out += '"';
    out += v;
    out += '"';
}
void AppendText(std::string& out, Vec2 v, int indent) { AppendFloats(out, {{"x", v.x}, {"y", v.y}}, indent); }
void AppendText(std::string& out, Vec3 v, int indent) { AppendFloats(out, {{"x", v.x}, {"y", v.y}, {"z", v.z}}, indent); }
void AppendText(std::string& out, Color v, int indent) {
    AppendFloats(out, {{"r", v.r}, {"g", v.g}, {"b", v.b}, {"a", v.a}}, indent);
}

}  // namespace record_detail
}  // namespace pomelu
