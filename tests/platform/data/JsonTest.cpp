/*
 * Pins down the JSON helpers: parsing gives a value or, when a string pointer is passed, the
 * reason it failed, and key order is kept. Floats are written in a short form that reads back to
 * the same float. The printer that appends to a string must match DumpPretty exactly.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/data/Json.h"

using namespace pomelu;

namespace {

TEST(Json, ParsesValidTextAndKeepsKeyOrder) {
    // Starts non-empty to show that a successful parse clears an old message.
    std::string error = "stale";
    auto j = ParseJson(R"({"zeta": 1, "alpha": "小白", "mid": [1.5, true]})", &error);
    ASSERT_TRUE(j);
    EXPECT_TRUE(error.empty());
    std::vector<std::string> keys;
    for (auto& [k, v] : j->items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ((*j)["alpha"].get<std::string>(), "小白");
}

TEST(Json, RejectsBadTextWithAReason) {
    struct Case { const char* what; std::string text; };
    // The bytes e5 b0 begin a three-byte character that never ends. The brackets in the last case
    // are balanced, so only their depth of 100000 can be the reason to refuse it.
    const Case cases[] = {
        {"empty", ""},
        {"blank", "  \n\t"},
        {"trailing garbage", R"({"a": 1} x)"},
        {"two values", "1 2"},
        {"unterminated", R"({"a": )"},
        {"invalid utf-8 in string", std::string("\"a\xff\xfe\"")},
        {"truncated utf-8 sequence", std::string("\"\xe5\xb0\"")},
        {"comment", "// hi\n{}"},
        {"deep nesting", std::string(100000, '[') + std::string(100000, ']')},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseJson(c.text, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_FALSE(ParseJson(c.text, nullptr)) << c.what;  // no error sink is fine too
    }
}

TEST(Json, DepthCountIgnoresBracketsInsideStrings) {
    // The escaped quote does not end the string. A depth count that took it for the end, or that
    // counted the 2000 brackets, would misjudge this flat value.
    std::string text = "\"" + std::string(2000, '[') + "\\\"\"";
    EXPECT_TRUE(ParseJson(text));
}

TEST(Json, DumpPrettyIndentsFourSpacesAndKeepsUtf8) {
    Json j = Json::object();
    j["name"] = "小白";
    j["list"] = Json::array({1, 2});
    EXPECT_EQ(DumpPretty(j), "{\n    \"name\": \"小白\",\n    \"list\": [\n        1,\n        2\n    ]\n}");
}

TEST(Json, DumpNeverThrowsOnInvalidUtf8InAString) {
    // The byte ff cannot occur in UTF-8, so the string cannot be printed as it stands.
    Json j = std::string("ok\xff");
    std::string text;
    EXPECT_NO_THROW(text = DumpPretty(j));
    EXPECT_TRUE(ParseJson(text));  // still valid JSON
}

TEST(Json, FloatJsonWritesTheShortestFormThatReadsBackTheSameFloat) {
    struct Case { float f; const char* text; };
    // One third needs eight digits to read back exactly, where 0.1 needs one. Whole values keep a
    // trailing .0, so they stay floats when parsed again.
    const Case cases[] = {
        {0.1f, "0.1"}, {1.0f / 3.0f, "0.33333334"}, {3.0f, "3.0"}, {-2.5f, "-2.5"},
        {16777216.0f, "16777216.0"}, {1e-7f, "1e-07"}, {0.0f, "0.0"},
    };
    for (const auto& c : cases) {
        Json j = FloatJson(c.f);
        EXPECT_EQ(j.dump(), c.text) << c.f;
        auto back = ParseJson(j.dump());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->get<float>(), c.f) << c.text;
    }
}

TEST(Json, FloatJsonOfNonFiniteIsNull) {
    // JSON has no way to write NaN or infinity, so null stands in for them.
    EXPECT_TRUE(FloatJson(std::numeric_limits<float>::quiet_NaN()).is_null());
    EXPECT_TRUE(FloatJson(std::numeric_limits<float>::infinity()).is_null());
}

}  // namespace

TEST(Json, AppendedPrettyTextIsDumpPrettys) {
    // Mixes what two printers could easily treat differently: empty containers at the top and
    // nested, negative zero, a large exponent, and keys with quotes or Chinese text.
    for (const char* text : {R"({})", R"([])", R"({"a": {}, "b": [], "c": [{}, [], [[]]]})", R"([1, -0.0, 1e300, "x\"y", null, true])",
                             R"({"深": {"层": {"键": [1.5, {"k": "v"}]}}, "e\"k": 0})"}) {
        auto j = ParseJson(text);
        ASSERT_TRUE(j) << text;
        std::string out;
        AppendPrettyText(out, *j, 0);
        EXPECT_EQ(out, DumpPretty(*j)) << text;
    }
}
