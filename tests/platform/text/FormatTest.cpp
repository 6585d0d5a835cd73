/*
 * Pins down the exact text that Format and ReplaceAll return. Each test fills a table of expected
 * and actual strings, so the calls run while the table is being built, and ExpectAll then compares
 * the rows. The tables go from plain values through number formats, grouping and alignment to
 * escapes and malformed placeholders. The tests share no state and can run in any order.
 */
#include "platform/text/Format.h"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace pomelu {
namespace {

// Expected text comes first in a row. Both members are strings, so a swapped row still compiles
// and compares the same, but its failure message names the two the wrong way round.
struct Case {
    std::string expected;
    std::string actual;
};

// EXPECT_EQ lets the remaining rows run after a mismatch. Failures are reported at this helper's
// own line, so the zero-based index in the message is what finds the row: "case 3" is the fourth.
void ExpectAll(const std::vector<Case>& cases) {
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
}

// The integer rows sit on type limits. 4294967295u would print as -1 if it passed through a signed
// 32-bit value, and the smallest int64_t has no positive counterpart, so its digits cannot come
// from simply negating it. A char prints as a character while uint8_t prints as a number, so the
// two must stay distinct types on the way in. A null C string gives empty text.
TEST(Format, PlainValuesOfEveryArgumentType) {
    const std::string name = "小白";
    const std::string_view view = "view";
    ExpectAll({
        {"42", Format("{0}", 42)},
        {"-7", Format("{0}", -7)},
        {"9000000000", Format("{0}", int64_t{9000000000})},
        {"4294967295", Format("{0}", 4294967295u)},
        {"18446744073709551615", Format("{0}", std::numeric_limits<uint64_t>::max())},
        {"-9223372036854775808", Format("{0}", std::numeric_limits<int64_t>::min())},
        {"True False", Format("{0} {1}", true, false)},
        {"小白 view c-str", Format("{0} {1} {2}", name, view, "c-str")},
        {"x", Format("{0}", 'x')},
        {"", Format("{0}", static_cast<const char*>(nullptr))},
        {"200", Format("{0}", static_cast<uint8_t>(200))},  // small integer types print numbers
    });
}

// 0.1 + 0.2 needs all 17 digits because "0.3" reads back as a different double. The switch to
// exponent form depends on the type: a double is still plain at 123456789012345 and changes at
// 1E+15, a float already at 1E+07. On the small side 0.0001 is plain and 0.00001 is not.
TEST(Format, FloatsPrintShortestTextThatReadsBack) {
    ExpectAll({
        {"1.5", Format("{0}", 1.5)},
        {"2", Format("{0}", 2.0)},
        {"2", Format("{0}", 2.0f)},
        {"0.1", Format("{0}", 0.1f)},  // not the double expansion of the float
        {"0.1", Format("{0}", 0.1)},
        {"0.30000000000000004", Format("{0}", 0.1 + 0.2)},
        {"-0.25", Format("{0}", -0.25)},
        {"0", Format("{0}", 0.0)},
        {"-0", Format("{0}", -0.0)},
        {"0.0001", Format("{0}", 0.0001)},
        {"1E-05", Format("{0}", 0.00001)},
        {"123456789012345", Format("{0}", 123456789012345.0)},
        {"1E+15", Format("{0}", 1e15)},
        {"1.5E+20", Format("{0}", 1.5e20)},
        {"1234567", Format("{0}", 1234567.0f)},
        {"1E+07", Format("{0}", 1e7f)},
        {"NaN", Format("{0}", std::numeric_limits<double>::quiet_NaN())},
        {"Infinity -Infinity", Format("{0} {1}", std::numeric_limits<double>::infinity(),
                                      -std::numeric_limits<float>::infinity())},
    });
}

// The number after D is a minimum count of digits and leaves out the sign, so -7 with D3 takes
// four characters. Hex shows a negative value in the width of its own type: int -1 gives eight F
// digits, int8_t -1 gives two. Widening the argument without remembering its size would break the
// last row.
TEST(Format, IntegerPadding) {
    ExpectAll({
        {"pet_007", Format("pet_{0:D3}", 7)},
        {"pet_1234", Format("pet_{0:D3}", 1234)},  // never cut
        {"-007", Format("{0:D3}", -7)},             // sign before the zeros
        {"0", Format("{0:D}", 0)},
        {"000", Format("{0:d3}", 0u)},
        {"-9223372036854775808", Format("{0:D5}", std::numeric_limits<int64_t>::min())},
        {"ff 00FF FFFFFFFF FF", Format("{0:x} {0:X4} {1:X} {2:X}", 255, -1, int8_t{-1})},
    });
}

// 2.5 and 3.5 stand together because rounding half to even would give 2 and 4, not 3 and 4. Only
// values that binary can hold exactly, such as 0.125, are real ties; working from the shortest
// text would wrongly turn 1.005 into 1.01. The sign survives even when every printed digit is
// zero.
TEST(Format, FixedDecimalsRoundHalfAwayFromZeroOnTheExactValue) {
    ExpectAll({
        {"3.14", Format("{0:F2}", 3.14159)},
        {"0.13", Format("{0:F2}", 0.125)},   // exact tie: away from zero
        {"-0.13", Format("{0:F2}", -0.125)},
        {"3", Format("{0:F0}", 2.5)},
        {"4", Format("{0:F0}", 3.5)},
        {"1", Format("{0:F0}", 0.5)},
        {"1.00", Format("{0:F2}", 1.005)},   // 1.005 is really 1.00499999...
        {"2.67", Format("{0:F2}", 2.675)},
        {"9.9", Format("{0:F1}", 9.95)},     // 9.95 is really 9.9499999...
        {"9.99", Format("{0:F2}", 9.995)},   // 9.995 is really 9.99499999...
        {"100", Format("{0:F0}", 99.5)},     // carry through every digit
        {"1.50", Format("{0:F}", 1.5)},      // two decimals by default
        {"2.5", Format("{0:F1}", 2.5f)},
        {"0.1000000015", Format("{0:F10}", 0.1f)},  // a float's exact value
        {"5.000", Format("{0:F3}", 5)},
        {"-12", Format("{0:F0}", -12)},
        {"-0.00", Format("{0:F2}", -0.001)},
        {"剩余:3.5秒", Format("剩余:{0:F1}秒", 3.45f)},  // 3.45f is 3.4500000477 -> up
        {"Bowl_1.50_-2.25", Format("{0}_{1:F2}_{2:F2}", "Bowl", 1.5f, -2.25f)},
        {"NaN", Format("{0:F2}", std::numeric_limits<double>::quiet_NaN())},
    });
}

// Grouping has to follow rounding: 999.95 with one decimal becomes 1000.0 and only then needs a
// comma. The minus sign is not counted as a digit, so -100000 does not get a comma right after it.
TEST(Format, GroupedNumbers) {
    ExpectAll({
        {"1,234,567", Format("{0:N0}", 1234567)},
        {"-1,234.50", Format("{0:N}", -1234.5)},
        {"999", Format("{0:N0}", 999)},
        {"1,000.0", Format("{0:N1}", 999.95)},
        {"-100,000", Format("{0:N0}", -100000)},
    });
}

// A positive width aligns right, a negative one left, and text that is already longer is never
// cut. The two Chinese characters are six bytes but two code points, so width 4 adds two spaces;
// counting bytes would add none. The number format is applied before padding: 3.5 becomes "3.50",
// then gets one space.
TEST(Format, AlignmentPadsByCodePoints) {
    ExpectAll({
        {"[   42]", Format("[{0,5}]", 42)},
        {"[42   ]", Format("[{0,-5}]", 42)},
        {"[ 3.50]", Format("[{0,5:F2}]", 3.5)},
        {"[  小白]", Format("[{0,4}]", "小白")},
        {"[toolong]", Format("[{0,3}]", "toolong")},
        {"[ 7]", Format("[{0 , 2}]", 7)},
    });
}

// In "{{{0}}}" the first two braces make one literal brace, {0} becomes 5, and the last two close
// with another literal brace.
TEST(Format, EscapesAndRepeatedOrUnusedArguments) {
    ExpectAll({
        {"{0} = 5", Format("{{0}} = {0}", 5)},
        {"{5}", Format("{{{0}}}", 5)},
        {"a a b", Format("{0} {0} {1}", "a", "b")},
        {"only b", Format("only {1}", "a", "b")},
        {"no placeholders", Format("no placeholders")},
        {"", Format("")},
        {"+3", Format("+{0}", 3)},
    });
}

// Anything that is not a usable placeholder stays exactly as written.
TEST(Format, BadPlaceholdersAreKeptVerbatim) {
    // After a failed placeholder, scanning resumes at the brace that broke it: "{0 {0}" keeps "{0
    // " and still fills in the second one. Whether a format is usable depends on the argument as
    // well: D3 on a double keeps the placeholder, while text and bool ignore the format and print
    // normally.
    ExpectAll({
        {"x {1} y", Format("x {1} y", 1)},                        // index out of range
        {"{0}", Format("{0}")},                                    // no arguments at all
        {"{} {-1} {a} { 0}", Format("{} {-1} {a} { 0}", 1)},
        {"你好 {PetName}!", Format("你好 {PetName}!", 1)},         // named placeholders pass through
        {"{0", Format("{0", 1)},                                   // unclosed at the end
        {"{0 1", Format("{0 {0}", 1)},                             // unclosed before another brace
        {"a } b", Format("a } b", 1)},                             // lone closing brace
        {"{99999999999999999999}", Format("{99999999999999999999}", 1)},  // no overflow
        {"{0:D3}", Format("{0:D3}", 1.5)},                         // a float takes no D
        {"{0:Q} {0:F100} {0:D1x} {0:0.00} {0:G5}", Format("{0:Q} {0:F100} {0:D1x} {0:0.00} {0:G5}", 3)},
        {"{0,} {0,x} {0,5x}", Format("{0,} {0,x} {0,5x}", 3)},
        {"{0,5000}", Format("{0,5000}", 3)},
        {"abc", Format("{0:D3}", "abc")},  // text ignores the format
        {"True", Format("{0:F2}", true)},
    });
}

// Nested calls run from the inside out, each on the previous result, so a later key would also
// match inside text inserted earlier. Within one call, the search continues after the inserted
// text; otherwise a replacement containing its own key would never finish. An empty key returns
// the input unchanged.
TEST(ReplaceAll, SubstitutesEveryOccurrence) {
    ExpectAll({
        {"给小白用了逗猫棒,获得5颗心", ReplaceAll(ReplaceAll(ReplaceAll("给{PetName}用了{ToolName},获得{HeartReward}颗心",
                                                                    "{PetName}", "小白"),
                                                         "{ToolName}", "逗猫棒"),
                                              "{HeartReward}", "5")},
        {"b b b", ReplaceAll("a a a", "a", "b")},
        {"xa", ReplaceAll("aaaa", "aaa", "x")},  // non-overlapping, left to right
        {"unchanged", ReplaceAll("unchanged", "", "x")},
        {"", ReplaceAll("{PetName}", "{PetName}", "")},
        {"{PetName}{PetName}", ReplaceAll("{PetName}", "{PetName}", "{PetName}{PetName}")},  // no re-scan
    });
}

}  // namespace
}  // namespace pomelu
