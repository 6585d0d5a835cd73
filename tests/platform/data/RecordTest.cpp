/*
 * Checks reading and writing plain structs as JSON through a templated Fields method that names
 * each member once for both directions. Pet and Save cover defaults, nesting, lists and number
 * rules. A field given a bad value keeps what it had, the ReadReport notes it under its key path,
 * and the rest is still read. The last test produces text in two ways, with ToJsonText and with
 * DumpPretty on the ToJson tree, and requires both to match over random records.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/data/Record.h"

using namespace pomelu;

namespace {

enum class Kind { Cat = 0, Dog = 1 };

struct Pet {
    // The tests rely on these defaults: a refused value shows as an energy of 100, a speed of 1.5
    // or a position of (1, 2, 3).
    std::string id = "none";
    int energy = 100;
    float speed = 1.5f;
    Kind kind = Kind::Cat;
    Vec3 position{1, 2, 3};
    // V is the visitor. Being a template parameter, it lets one list serve reading and writing,
    // and the order of the calls is the key order in the text.
    template <class V> void Fields(V& v) {
        v("id", id);
        v("energy", energy);
        v("speed", speed);
        v("kind", kind);
        v("position", position);
    }
};

struct Save {
    int hearts = 5;
    bool music = true;
    std::string name;
    Pet favourite;
    std::vector<Pet> pets;
    // Not empty by default, so a list that was left alone can be told from one that was never
    // filled.
    std::vector<std::string> tags{"a"};
    std::vector<int> counts;
    std::vector<float> weights;
    template <class V> void Fields(V& v) {
        v("hearts", hearts);
        v("music", music);
        v("name", name);
        v("favourite", favourite);
        v("pets", pets);
        v("tags", tags);
        v("counts", counts);
        v("weights", weights);
    }
};

// Looks for a fragment, so a case can name just the part of a note it cares about.
bool HasNote(const ReadReport& r, const std::string& fragment) {
    for (auto& n : r.notes)
        if (n.find(fragment) != std::string::npos) return true;
    return false;
}

TEST(Record, WritesEveryFieldInDeclarationOrder) {
    Save s;
    s.pets.push_back(Pet{"pet_001", 40, 0.1f, Kind::Dog, {0.5f, -1, 0}});
    // Whole floats keep a .0 while ints do not, enums are written as numbers, and an empty list
    // stays on one line.
    EXPECT_EQ(ToJsonText(s), R"({
    "hearts": 5,
    "music": true,
    "name": "",
    "favourite": {
        "id": "none",
        "energy": 100,
        "speed": 1.5,
        "kind": 0,
        "position": {
            "x": 1.0,
            "y": 2.0,
            "z": 3.0
        }
    },
    "pets": [
        {
            "id": "pet_001",
            "energy": 40,
            "speed": 0.1,
            "kind": 1,
            "position": {
                "x": 0.5,
                "y": -1.0,
                "z": 0.0
            }
        }
    ],
    "tags": [
        "a"
    ],
    "counts": [],
    "weights": []
})");
}

TEST(Record, RoundTripsThroughText) {
    Save s;
    s.hearts = -7;
    s.music = false;
    // The quotes and the line break have to be escaped on writing and restored on reading.
    s.name = "小白 \"quoted\"\n";
    s.favourite.kind = Kind::Dog;
    s.pets = {Pet{"a", 1, 0.3f, Kind::Cat, {}}, Pet{"b", 2, 2.75f, Kind::Dog, {9, 8, 7}}};
    s.tags = {"x", "y"};
    s.counts = {1, -2};
    s.weights = {0.1f, 1e-5f};
    Save back;
    // Three elements before the read and two in the text: appending would give five, and filling
    // in place without shrinking would leave three.
    back.pets = {Pet{}, Pet{}, Pet{}};  // a read replaces lists
    ReadReport report;
    ASSERT_TRUE(FromJsonText(ToJsonText(s), back, &report));
    EXPECT_TRUE(report.ok());
    // The trees are compared because the structs define no equality of their own.
    EXPECT_EQ(ToJson(back), ToJson(s));
    EXPECT_EQ(back.pets.size(), 2u);
    EXPECT_EQ(back.weights[0], 0.1f);
}

TEST(Record, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    Save s;
    ReadReport report;
    // The nested object and its position are partial too, so the rule for missing keys is checked
    // at each level.
    ASSERT_TRUE(FromJsonText(R"({"hearts": 9, "surprise": [1, 2], "favourite": {"energy": 3, "position": {"y": 5}}})",
                             s, &report));
    EXPECT_TRUE(report.ok());
    EXPECT_EQ(s.hearts, 9);
    EXPECT_TRUE(s.music);
    EXPECT_EQ(s.tags, std::vector<std::string>{"a"});
    EXPECT_EQ(s.favourite.energy, 3);
    EXPECT_EQ(s.favourite.id, "none");
    EXPECT_EQ(s.favourite.position, (Vec3{1, 5, 3}));  // missing components stay
}

// Each case: one field of Pet set to a JSON value; the expected energy/speed after reading,
// and the note expected (empty: none).
TEST(Record, ReadsNumbersByTheirRules) {
    struct Case { const char* json; int energy; float speed; const char* note; };
    // 3.0 is whole and so passes as an int, and both int limits pass while one step beyond either
    // is refused. 18446744073709551615 is the largest unsigned 64-bit value, which would turn into
    // -1 if it were forced into a signed one. 1e300 fits a double but is far above the largest
    // float, about 3.4e38.
    const Case cases[] = {
        {R"({"energy": 42})", 42, 1.5f, ""},
        {R"({"energy": 3.0})", 3, 1.5f, ""},
        {R"({"energy": -2147483648})", -2147483648, 1.5f, ""},
        {R"({"energy": 2147483647})", 2147483647, 1.5f, ""},
        {R"({"energy": 3.5})", 100, 1.5f, "energy: 3.5 is not a whole number"},
        {R"({"energy": 2147483648})", 100, 1.5f, "energy: 2147483648 out of int range"},
        {R"({"energy": -2147483649})", 100, 1.5f, "energy: -2147483649 out of int range"},
        {R"({"energy": 1e10})", 100, 1.5f, "out of int range"},
        {R"({"energy": 18446744073709551615})", 100, 1.5f, "out of int range"},
        {R"({"energy": "7"})", 100, 1.5f, "energy: expected int, got string"},
        {R"({"energy": true})", 100, 1.5f, "energy: expected int, got bool"},
        {R"({"energy": null})", 100, 1.5f, "energy: expected int, got null"},
        {R"({"speed": 2})", 100, 2.0f, ""},
        {R"({"speed": 0.25})", 100, 0.25f, ""},
        {R"({"speed": 1e300})", 100, 1.5f, "speed: 1e+300 out of float range"},
        {R"({"speed": "fast"})", 100, 1.5f, "speed: expected number, got string"},
    };
    for (const auto& c : cases) {
        Pet p;
        ReadReport report;
        ASSERT_TRUE(FromJsonText(c.json, p, &report)) << c.json;
        EXPECT_EQ(p.energy, c.energy) << c.json;
        EXPECT_EQ(p.speed, c.speed) << c.json;
        // An empty note means that the report must hold nothing at all. The text after << is built
        // only when the check fails, so notes[0] is not read from an empty list.
        if (*c.note) EXPECT_TRUE(HasNote(report, c.note)) << c.json << " -> " << (report.ok() ? "" : report.notes[0]);
        else EXPECT_TRUE(report.ok()) << c.json << " -> " << report.notes[0];
    }
}

TEST(Record, WrongTypesKeepDefaultsAndNoteTheKeyPath) {
    Save s;
    // Differs from the default empty list, so the check below shows that a refused value keeps
    // what the field held before the read.
    s.counts = {4};
    ReadReport report;
    ASSERT_TRUE(FromJsonText(R"({
        "music": 1,
        "name": null,
        "favourite": [],
        "pets": [{"id": 5, "kind": 1}, "junk", {"position": {"x": "left"}}],
        "tags": [1, "ok"],
        "counts": {"a": 1}
    })", s, &report));
    EXPECT_TRUE(s.music);
    EXPECT_EQ(s.name, "");
    EXPECT_EQ(s.favourite.id, "none");
    // Unusable elements keep their slots, so positions in the list still match the text and the
    // indexes in the notes.
    ASSERT_EQ(s.pets.size(), 3u);
    EXPECT_EQ(s.pets[0].id, "none");
    EXPECT_EQ(s.pets[0].kind, Kind::Dog);  // the rest of the element still reads
    EXPECT_EQ(s.pets[1].energy, 100);     // an unusable element is a default record
    EXPECT_EQ(s.pets[2].position, (Vec3{1, 2, 3}));
    EXPECT_EQ(s.tags, (std::vector<std::string>{"", "ok"}));
    EXPECT_EQ(s.counts, std::vector<int>{4});
    for (const char* note : {"music: expected bool, got integer", "name: expected string, got null",
                             "favourite: expected object, got array", "pets[0].id: expected string",
                             "pets[1]: expected object, got string", "pets[2].position.x: expected number",
                             "tags[0]: expected string", "counts: expected array, got object"})
        EXPECT_TRUE(HasNote(report, note)) << note;
    // One note for each bad value: music, name, favourite, counts and tags[0] make five, and the
    // three inside pets make eight.
    EXPECT_EQ(report.notes.size(), 8u);
}

TEST(Record, NonObjectTextKeepsDefaults) {
    // All four texts are valid JSON, so the call succeeds and only the report tells that nothing
    // was read.
    for (const char* text : {"[]", "3", "\"save\"", "null"}) {
        Save s;
        ReadReport report;
        EXPECT_TRUE(FromJsonText(text, s, &report)) << text;
        EXPECT_FALSE(report.ok()) << text;
        EXPECT_EQ(s.hearts, 5);
    }
}

TEST(Record, UnparsableTextLeavesTheRecordAndFails) {
    Save s;
    ReadReport report;
    // Broken text makes the call itself fail, unlike valid JSON of the wrong shape. The hearts
    // value stands before the break but must still not be applied.
    EXPECT_FALSE(FromJsonText(R"({"hearts": 1,)", s, &report));
    EXPECT_EQ(s.hearts, 5);
    ASSERT_EQ(report.notes.size(), 1u);
    EXPECT_FALSE(FromJsonText("", s));  // without a report
}

TEST(Record, NonFiniteFloatsAreWrittenAsNullAndReadBackAsDefaults) {
    Pet p;
    p.speed = std::numeric_limits<float>::infinity();
    Json j = ToJson(p);
    EXPECT_TRUE(j["speed"].is_null());
    Pet back;
    ReadReport report;
    // The null written for infinity is a wrong type for speed, so back keeps its own 1.5 and the
    // report gets a note.
    FromJson(j, back, &report);
    EXPECT_EQ(back.speed, 1.5f);
    EXPECT_FALSE(report.ok());
}

}  // namespace

// ---- the text writer against the tree printer ----------------------------------------------------

struct Leaf {
    // A record without fields, to cover an empty object printed alone, as a member and as a list
    // element.
    template <class V> void Fields(V&) {}
};

// Adds what Pet and Save lack: a 64-bit integer, a double, Vec2, Color, lists inside a list and
// records without fields.
struct Every {
    int i = 0;
    int64_t big = 0;
    float f = 0;
    double d = 0;
    bool b = false;
    std::string s;
    Vec2 v2;
    Vec3 v3;
    Color c;
    Kind kind = Kind::Cat;
    Leaf empty;
    std::vector<Leaf> empties;
    std::vector<Pet> pets;
    std::vector<std::vector<float>> grid;
    std::vector<std::string> words;
    template <class V> void Fields(V& v) {
        v("i", i);
        v("big", big);
        v("f", f);
        v("d", d);
        v("b", b);
        v("s", s);
        v("v2", v2);
        v("v3", v3);
        v("c", c);
        v("kind", kind);
        v("empty", empty);
        v("empties", empties);
        v("pets", pets);
        v("grid", grid);
        v("words", words);
    }
};

// These field names hold quotes, a backslash, a tab or Chinese text, because keys have to be
// escaped as carefully as values.
struct OddKeys {
    int a = 1, b = 2, c = 3, d = 4;
    template <class V> void Fields(V& v) {
        v("with \"quotes\"", a);
        v("back\\slash", b);
        v("tab\there", c);
        v("猫的名字", d);
    }
};

// Random records of every field type, with the floats and strings that print unusually (NaN, infinity,
// -0, subnormals, huge; quotes, control bytes, Chinese, broken UTF-8), and empty records and lists.
TEST(Record, TextIsWhatTheTreePrinterWrites) {
    // The fixed seed gives the same 300 records on each run, so a failing record number can be
    // reproduced.
    uint32_t state = 99;
    // Unsigned arithmetic wraps modulo 2 to the 32nd, so overflow here is part of the generator.
    auto next = [&state] { return state = state * 1664525u + 1013904223u; };
    const float floats[] = {0.0f, -0.0f, 0.1f, 1.0f, -2.5f, 1e-40f, 3.4e38f, 123456.789f, 1e7f, 1e-7f,
                            std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    const std::string strings[] = {"", "plain", "say \"hi\"", "C:\\path", "del\x7f", "line\nbreak\ttab\x01\x1f\x7f", "小猫 咪咪", "bad \xff\xfe utf8",
                                   "\xe4\xb8"};
    // A draw that 3 does not divide picks a listed value; otherwise a whole number below 100000 is
    // divided by 7, which mostly gives a long fraction.
    auto anyFloat = [&] { return next() % 3 ? floats[next() % std::size(floats)] : static_cast<float>(next() % 100000) / 7.0f; };
    auto anyString = [&] { return strings[next() % std::size(strings)]; };
    for (int n = 0; n < 300; ++n) {
        Every e;
        e.i = static_cast<int>(next());
        // A 32-bit draw shifted left by 20 stays below 2 to the 52nd, so big goes far past the int
        // range and is never negative.
        e.big = static_cast<int64_t>(next()) << 20;
        e.f = anyFloat();
        // Dividing by 3.0 in double gives digits that a float could not hold.
        e.d = next() % 4 ? static_cast<double>(anyFloat()) / 3.0 : std::numeric_limits<double>::infinity();
        e.b = next() % 2;
        e.s = anyString();
        // Braced lists are evaluated from left to right, so the draws fall in the same order with
        // each compiler and the records stay reproducible.
        e.v2 = {anyFloat(), anyFloat()};
        e.v3 = {anyFloat(), anyFloat(), anyFloat()};
        e.c = {anyFloat(), anyFloat(), anyFloat(), anyFloat()};
        e.kind = next() % 2 ? Kind::Dog : Kind::Cat;
        // Sizes run from 0 to 2, so empty lists come up often among the filled ones.
        e.empties.resize(next() % 3);
        for (uint32_t k = next() % 4; k > 0; --k) e.pets.push_back(Pet{anyString(), static_cast<int>(next() % 101), anyFloat(), Kind::Dog, {anyFloat(), 0, 1}});
        e.grid.resize(next() % 3);
        for (auto& row : e.grid)
            for (uint32_t k = next() % 3; k > 0; --k) row.push_back(anyFloat());
        for (uint32_t k = next() % 3; k > 0; --k) e.words.push_back(anyString());
        // The two texts are compared directly. Reading back would not work as a check, since NaN
        // and infinity are written as null.
        ASSERT_EQ(ToJsonText(e), DumpPretty(ToJson(e))) << "record " << n;
    }
    EXPECT_EQ(ToJsonText(Leaf{}), DumpPretty(ToJson(Leaf{})));
    EXPECT_EQ(ToJsonText(OddKeys{}), DumpPretty(ToJson(OddKeys{})));
}
