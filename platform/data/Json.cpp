#include "platform/data/Json.h"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

namespace pomelu {

namespace {

constexpr int kMaxDepth = 512;

// Deepest array/object nesting outside strings; stops counting once past the limit.
int NestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            if (deepest > kMaxDepth) break;
        } else if (c == ']' || c == '}') --depth;
    }
    return deepest;
}

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        SetError(error, "empty JSON text");
        return std::nullopt;
    }
    if (NestingDepth(text) > kMaxDepth) {
        SetError(error, fmt::format("JSON nested deeper than {} levels", kMaxDepth));
        return std::nullopt;
    }
    try {
        Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/true,
                                 /*ignore_comments=*/false);
        if (error) error->clear();
        return value;
    } catch (const std::exception& e) {
        SetError(error, e.what());
        return std::nullopt;
    }
}

std::string DumpPretty(const Json& value) {
    return value.dump(4, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

void AppendJsonKey(std::string& out, std::string_view key) {
    // Printable ASCII other than the quote and the backslash stands as it is; anything else is
    // escaped by nlohmann's printer.
    bool plain = true;
    for (char c : key) plain &= c >= 0x20 && c < 0x7f && c != '"' && c != '\\';
    if (plain) {
        out += '"';
        out += key;
        out += '"';
    } else {
        out += DumpCompact(Json(std::string(key)));
    }
    out += ": ";
}

void AppendPrettyText(std::string& out, const Json& value, int indent) {
    // The layout of nlohmann's pretty printer; scalars are printed by it.
    const bool object = value.is_object();
    if (!object && !value.is_array()) {
        out += DumpCompact(value);
        return;
    }
    if (value.empty()) {
        out += object ? "{}" : "[]";
        return;
    }
    out += object ? "{\n" : "[\n";
    size_t left = value.size();
    auto line = [&](const Json& item) {
        AppendPrettyText(out, item, indent + 4);
        out += --left ? ",\n" : "\n";
    };
    if (object) {
        for (const auto& [key, item] : value.get_ref<const Json::object_t&>()) {
            out.append(static_cast<size_t>(indent + 4), ' ');
            AppendJsonKey(out, key);
            line(item);
        }
    } else {
        for (const auto& item : value) {
            out.append(static_cast<size_t>(indent + 4), ' ');
            line(item);
        }
    }
    out.append(static_cast<size_t>(indent), ' ');
    out += object ? '}' : ']';
}

std::string DumpCompact(const Json& value) {
    return value.dump(-1, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

Json FloatJson(float f) {
    if (!std::isfinite(f)) return nullptr;
    // fmt prints the shortest text that round-trips as a float; the double read from it then prints
    // the same digits, so the file shows "0.1" rather than the double expansion of 0.1f.
    std::string text = fmt::format("{}", f);
    return std::strtod(text.c_str(), nullptr);
}

const char* JsonTypeName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "object";
        case Json::value_t::array: return "array";
        case Json::value_t::string: return "string";
        case Json::value_t::boolean: return "bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "integer";
        case Json::value_t::number_float: return "number";
        case Json::value_t::binary: return "binary";
        case Json::value_t::discarded: return "discarded";
    }
    return "unknown";
}

}  // namespace pomelu
