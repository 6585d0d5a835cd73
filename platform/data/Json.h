#pragma once
// JSON values for records, templates and resources. Keys keep insertion (declaration) order.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace pomelu {

using Json = nlohmann::ordered_json;

// Parses a whole JSON text. Never throws: empty text, bad syntax, trailing garbage, invalid UTF-8 or
// absurd nesting give nullopt and, when `error` is given, a readable reason.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

// Pretty text: 4-space indent, one key per line, non-ASCII kept as UTF-8. Never throws (an invalid
// UTF-8 byte inside a string is written as U+FFFD).
std::string DumpPretty(const Json& value);

// Appends DumpPretty's text of `value` as it appears nested `indent` spaces deep.
void AppendPrettyText(std::string& out, const Json& value, int indent);
// Appends `"key": ` as DumpPretty writes an object's key.
void AppendJsonKey(std::string& out, std::string_view key);

// Compact one-line text, same guarantees as DumpPretty.
std::string DumpCompact(const Json& value);

// A float as the shortest decimal that reads back as the same float (0.1f -> 0.1).
// NaN and infinities have no JSON form and become null.
Json FloatJson(float f);

// "object", "string", "number", ... for messages.
const char* JsonTypeName(const Json& value);

}  // namespace pomelu
