/*
 * Checks how a component's fields are filled from JSON settings and written back. The tests build
 * small object trees, attach a Probe and read or write it against a root object. References travel
 * as text paths, relative to that root or, with a leading slash, from the top of the scene. A
 * value of the wrong type leaves its field alone, while a path that finds nothing clears the
 * reference; both are noted in the returned report.
 */
#include <gtest/gtest.h>

#include "platform/data/JsonFields.h"
#include "tests/platform/data/Probe.h"
#include "tests/support/TestWorld.h"

using namespace pomelu;
using pomelu::test::Probe;
using pomelu::test::ProbeKind;
using pomelu::test::TestWorld;

namespace {

// One child per level, so the path from root to icon is Bubble/Icon and the name Icon alone finds
// nothing.
struct Tree {
    GameObject* root;
    GameObject* bubble;
    GameObject* icon;
};

Tree MakeTree(TestWorld& w) {
    auto* root = w.Create("Root");
    auto* bubble = w.Create("Bubble", &root->transform());
    auto* icon = w.Create("Icon", &bubble->transform());
    return {root, bubble, icon};
}

TEST(JsonFields, ReaderSetsEveryKindAndKeepsMissingOnes) {
    TestWorld w;
    auto t = MakeTree(w);
    auto* p = t.root->AddComponent<Probe>();
    // The key extra matches no field, and offset and tint are given only in part; neither may
    // spoil the report.
    auto settings = *ParseJson(R"({"hp": 4, "speed": 2, "flag": true, "label": "小白", "offset": {"y": 3},
        "tint": {"g": 0.5}, "target": "Bubble/Icon", "names": ["q"], "weights": [0.5], "kind": 1, "extra": 0})");
    auto report = ReadComponentFields(*p, settings, t.root, &w.engine().log());
    EXPECT_TRUE(report.ok());
    EXPECT_EQ(p->hp, 4);
    EXPECT_EQ(p->speed, 2.0f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "小白");
    // Only y and g were given, so the other components keep the Probe's defaults: zeros in the
    // offset, ones in the tint.
    EXPECT_EQ(p->offset, (Vec3{0, 3, 0}));
    EXPECT_EQ(p->tint, (Color{1, 0.5f, 1, 1}));
    EXPECT_EQ(p->target.get(), t.icon);
    EXPECT_EQ(p->names, std::vector<std::string>{"q"});
    EXPECT_EQ(p->weights, std::vector<float>{0.5f});
    EXPECT_EQ(p->kind, ProbeKind::Fancy);

    // A second read that holds just the label must leave hp and target as the first read set them,
    // not put them back to defaults.
    ReadComponentFields(*p, *ParseJson(R"({"label": "only"})"), t.root);
    EXPECT_EQ(p->hp, 4);
    EXPECT_EQ(p->target.get(), t.icon);
}

TEST(JsonFields, ReferencePathsResolveFromTheRoot) {
    TestWorld w;
    auto t = MakeTree(w);
    auto* other = w.Create("Other");
    w.Create("Deep", &other->transform());
    struct Case { Json value; GameObject* expected; bool warns; };
    const Case cases[] = {
        {"Bubble/Icon", t.icon, false},
        {"Bubble", t.bubble, false},
        {".", t.root, false},
        {"/Other", other, false},
        {"/Other/Deep", other->transform().Find("Deep")->gameObject(), false},
        {"", nullptr, false},
        {nullptr, nullptr, false},
        {"Bubble/Nope", nullptr, true},
        {"/Nobody", nullptr, true},
        {"Icon", nullptr, true},  // not a direct child
        {5, t.bubble, true},  // not a path: the old value stays
    };
    for (const auto& c : cases) {
        auto* p = t.root->AddComponent<Probe>();
        // Starting from Bubble instead of null lets the null cases prove that the read cleared the
        // reference, and the last case that it left it alone.
        p->target.Reset(t.bubble);  // a read replaces what was there
        // The log is shared by the cases, so a warning left from an earlier one would hide a
        // missing warning here.
        w.log().Clear();
        Json settings = {{"target", c.value}};
        auto report = ReadComponentFields(*p, settings, t.root, &w.engine().log(), "Ctx");
        EXPECT_EQ(p->target.get(), c.expected) << c.value.dump();
        EXPECT_EQ(!report.ok(), c.warns) << c.value.dump();
        EXPECT_EQ(w.log().Contains(LogLevel::Warning, "[JsonFields] Ctx"), c.warns) << c.value.dump();
    }
}

TEST(JsonFields, WrongTypesKeepDefaultsAndWarn) {
    TestWorld w;
    auto* g = w.Create("G");
    auto* p = g->AddComponent<Probe>();
    // Each value is near to valid: 1.5 is not whole, yes is text and not a bool, a is text and not
    // a list, and kind takes the number, not the enumerator's name.
    auto report = ReadComponentFields(*p, *ParseJson(R"({"hp": 1.5, "flag": "yes", "names": "a", "kind": "Fancy"})"),
                                      g, &w.engine().log());
    EXPECT_EQ(p->hp, 10);
    EXPECT_FALSE(p->flag);
    EXPECT_TRUE(p->names.empty());
    EXPECT_EQ(p->kind, ProbeKind::Plain);
    // Four bad values give four notes and, because a log was passed, four logged warnings.
    EXPECT_EQ(report.notes.size(), 4u);
    EXPECT_EQ(w.log().Count("设置值无效"), 4);

    // Settings that are not an object change nothing and say so.
    auto bad = ReadComponentFields(*p, Json::array({1}), g, nullptr);
    EXPECT_FALSE(bad.ok());
    EXPECT_EQ(p->hp, 10);
}

TEST(JsonFields, WriterRoundTripsThroughTheReader) {
    TestWorld w;
    auto t = MakeTree(w);
    auto* outside = w.Create("Outside");
    w.Create("Knob", &outside->transform());
    auto* a = t.root->AddComponent<Probe>();
    a->hp = -3;
    a->speed = 0.1f;
    a->label = "名字";
    a->offset = {1, 2, 3};
    a->names = {"x", "y"};
    a->weights = {0.2f};
    a->kind = ProbeKind::Fancy;
    a->target.Reset(t.icon);
    Json j = WriteComponentFields(*a, t.root);
    EXPECT_EQ(j["target"], "Bubble/Icon");
    // Widened to double, 0.1f would print as 0.10000000149011612, so the writer has to pick the
    // short form.
    EXPECT_EQ(j["speed"].dump(), "0.1");
    std::vector<std::string> keys;
    for (auto& [k, v] : j.items()) keys.push_back(k);
    // The keys come out in the order in which Probe::Fields visits them.
    EXPECT_EQ(keys, (std::vector<std::string>{"hp", "speed", "flag", "label", "offset", "tint", "target", "names",
                                              "weights", "kind"}));

    auto* b = t.root->AddComponent<Probe>();
    EXPECT_TRUE(ReadComponentFields(*b, j, t.root).ok());
    // Comparing the written JSON covers each visited field at once; a field left out of Fields
    // would go unnoticed here.
    EXPECT_EQ(WriteComponentFields(*b, t.root), j);

    // Other reference targets: the root, an object outside the tree, none.
    struct Case { GameObject* target; const char* path; };
    // The root is written as a dot, an object outside the tree as a path from the top of the
    // scene, and no target as an empty string.
    const Case cases[] = {{t.root, "."}, {outside->transform().Find("Knob")->gameObject(), "/Outside/Knob"},
                          {nullptr, ""}};
    for (const auto& c : cases) {
        a->target.Reset(c.target);
        Json out = WriteComponentFields(*a, t.root);
        EXPECT_EQ(out["target"], c.path);
        // Set to Icon first, so the case without a target passes only if the read clears the old
        // reference.
        b->target.Reset(t.icon);
        ReadComponentFields(*b, out, t.root);
        EXPECT_EQ(b->target.get(), c.target) << c.path;
    }
}

}  // namespace
