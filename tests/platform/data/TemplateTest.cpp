/*
 * Builds object trees from JSON templates, given by resource path or as a parsed value, and checks
 * the tree, the warnings and the order in which components wake. Each test instantiates into its
 * own world, then reads three things: the returned objects, the captured log, and a journal that
 * probe components write to as they wake. Bad input falls into two groups: a faulty setting,
 * component or child costs only itself, while a missing, unparsable or non-object root gives null.
 */
#include <gtest/gtest.h>

#include "platform/data/Resources.h"
#include "platform/data/Template.h"
#include "tests/platform/data/Probe.h"
#include "tests/support/TestWorld.h"

using namespace pomelu;
using pomelu::test::Probe;
using pomelu::test::ProbeJournal;
using pomelu::test::TestWorld;

namespace {

// GoogleTest constructs a new fixture for each test, so the world, its log and the journal carry
// nothing over from one test to the next.
struct TemplateTest : ::testing::Test {
    TestWorld w;
    // Registration has to come before the first Instantiate, because an unregistered component
    // type is skipped with a warning and the probes would be missing from the tree.
    void SetUp() override { pomelu::test::RegisterProbe(w.engine()); }
    // An entry joins the object's name, the probe's label and its target's name, with "none" for
    // an unset target. Entries stand in wake order, so comparing the whole vector checks order as
    // well as content.
    std::vector<std::string>& awakes() { return w.engine().Service<ProbeJournal>().awakes; }
    // The path is relative to g and separated by slashes. A missing object gives null, so callers
    // assert on the result before they dereference it.
    GameObject* Child(GameObject* g, const char* path) {
        auto* t = g->transform().Find(path);
        return t ? t->gameObject() : nullptr;
    }
};

TEST_F(TemplateTest, BuildsTheWholeTreeWithObjectKeysAndSettings) {
    auto* pet = Instantiate(w.engine(), "Test/Pet");
    // ASSERT leaves the test body at once, which keeps the lines below from dereferencing null;
    // EXPECT would carry on.
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->name(), "Kitty(Clone)");
    EXPECT_EQ(pet->scene(), &w.scene());
    EXPECT_EQ(pet->tag(), "Pet");
    EXPECT_EQ(pet->layer(), "Pet");
    EXPECT_TRUE(pet->activeSelf());
    EXPECT_EQ(pet->transform().localPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(pet->transform().localScale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(pet->transform().localRotation(), 45.0f);

    auto probes = pet->GetComponents<Probe>();
    ASSERT_EQ(probes.size(), 2u);  // the unknown type is skipped
    Probe* p = probes[0];
    EXPECT_EQ(p->hp, 7);
    EXPECT_EQ(p->speed, 0.25f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "小猫");
    EXPECT_EQ(p->offset, (Vec3{0.5f, -1, 0}));
    EXPECT_EQ(p->tint, (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(p->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(p->weights, (std::vector<float>{0.1f, 2}));
    EXPECT_EQ(p->kind, pomelu::test::ProbeKind::Fancy);
    EXPECT_TRUE(p->enabled());
    EXPECT_FALSE(probes[1]->enabled());
    EXPECT_EQ(probes[1]->label, "second");
    EXPECT_EQ(probes[1]->hp, 10);

    auto* bubble = Child(pet, "Bubble");
    auto* icon = Child(pet, "Bubble/Icon");
    ASSERT_TRUE(bubble && icon && Child(pet, "Shadow"));
    EXPECT_FALSE(bubble->activeSelf());
    EXPECT_EQ(bubble->transform().localPosition(), (Vec3{0, 1, 0}));
    EXPECT_EQ(Child(pet, "Shadow")->tag(), "Shadow");
    EXPECT_EQ(Child(pet, "Shadow")->layer(), "Default");
    // The root's probe refers to an object two levels below it, so the reference can only be
    // filled in once that descendant exists.
    EXPECT_EQ(p->target.get(), icon);
    auto* iconProbe = icon->GetComponent<Probe>();
    EXPECT_EQ(iconProbe->target.get(), pet);  // "." is the template root
    EXPECT_EQ(iconProbe->hp, 10);            // "oops" is not an int

    EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "[Template] 未知组件类型: NoSuchComponent"));
    EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "hp: expected int, got string"));
}

TEST_F(TemplateTest, AwakeRunsOnceTheTreeIsCompleteAndSettingsAreRead) {
    Instantiate(w.engine(), "Test/Pet");
    // Both root probes woke with their settings and their reference already set; the icon's probe sits
    // under the inactive bubble and has not woken.
    EXPECT_EQ(awakes(), (std::vector<std::string>{"Kitty(Clone):小猫:target=Icon", "Kitty(Clone):second:target=none"}));
}

TEST_F(TemplateTest, InactiveTemplateStaysInactiveAndAsleep) {
    auto* g = Instantiate(w.engine(), "Test/Inactive");
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->activeSelf());
    EXPECT_TRUE(awakes().empty());
    // Activation is what wakes the probe: the journal was empty until here and gains exactly one
    // entry.
    g->SetActive(true);
    EXPECT_EQ(awakes(), std::vector<std::string>{"Sleeper(Clone):x:target=none"});
}

TEST_F(TemplateTest, ParentAndWorldPosition) {
    auto* holder = w.Create("Holder");
    holder->transform().SetLocalPosition({10, 0, 0});
    auto* a = Instantiate(w.engine(), "Test/Inactive", &holder->transform());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->transform().parent(), &holder->transform());
    // With no position argument the offset is local, so the object sits on its holder, at world x
    // = 10.
    EXPECT_EQ(a->transform().localPosition(), (Vec3{0, 0, 0}));
    auto* b = Instantiate(w.engine(), "Test/Pet", &holder->transform(), Vec3{4, 5, 0});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->transform().position(), (Vec3{4, 5, 0}));
    // The position argument is in world space and replaces the template's own (1, 2, 0). With the
    // holder at x = 10, the local x becomes 4 - 10 = -6.
    EXPECT_EQ(b->transform().localPosition(), (Vec3{-6, 5, 0}));
}

TEST_F(TemplateTest, NestedTemplatesWithOverrides) {
    auto* room = Instantiate(w.engine(), "Test/Room");
    ASSERT_NE(room, nullptr);
    // Nested instances are found by their plain name; the "(Clone)" suffix goes on the outermost
    // root alone.
    auto* left = Child(room, "LeftBowl");
    auto* right = Child(room, "RightBowl");
    ASSERT_TRUE(left && right);
    EXPECT_EQ(room->transform().childCount(), 2);  // the missing template is skipped
    EXPECT_TRUE(w.log().Contains(LogLevel::Error, "[Template] 模板不存在: Test/Missing"));

    EXPECT_EQ(left->tag(), "Food");  // from the template
    EXPECT_EQ(left->transform().localPosition(), (Vec3{-2, 0, 0}));
    EXPECT_TRUE(Child(left, "Food") && Child(left, "Sticker"));
    auto leftProbes = left->GetComponents<Probe>();
    ASSERT_EQ(leftProbes.size(), 2u);
    EXPECT_EQ(leftProbes[0]->hp, 9);          // overridden
    EXPECT_EQ(leftProbes[0]->label, "bowl");  // kept from the template
    EXPECT_EQ(leftProbes[0]->target.get(), Child(left, "Food"));  // the template's own path, from its root
    EXPECT_EQ(leftProbes[1]->label, "extra");                     // added
    EXPECT_EQ(leftProbes[1]->target.get(), right);                // the instance's path, from the outer root

    EXPECT_FALSE(right->activeSelf());
    EXPECT_EQ(right->GetComponent<Probe>()->hp, 3);
    // A path in the outer template can reach inside a nested instance, here to the bowl's own
    // child.
    EXPECT_EQ(room->GetComponent<Probe>()->target.get(), Child(left, "Food"));
    // Outer root first, then the active bowl; the inactive bowl sleeps.
    EXPECT_EQ(awakes(), (std::vector<std::string>{"Room(Clone):x:target=Food", "LeftBowl:bowl:target=Food",
                                                  "LeftBowl:extra:target=RightBowl"}));
}

TEST_F(TemplateTest, FailuresReturnNullAndLog) {
    struct Case { const char* path; const char* log; };
    const Case cases[] = {
        {"Test/Nothing", "[Template] 模板不存在: Test/Nothing"},
        {"Test/Broken", "[Resources] JSON 解析失败: Test/Broken"},
        {"../Test/Pet", "[Resources] 不安全的资源路径"},
    };
    for (const auto& c : cases) {
        // Clearing first means a message left by an earlier case cannot satisfy this one.
        w.log().Clear();
        EXPECT_EQ(Instantiate(w.engine(), c.path), nullptr) << c.path;
        EXPECT_TRUE(w.log().Contains(c.log)) << c.path;
    }
    // A failed call must leave no half-built object behind in the scene.
    EXPECT_EQ(w.scene().ObjectCount(), 0u);
}

TEST_F(TemplateTest, CyclicTemplatesStop) {
    auto* a = Instantiate(w.engine(), "Test/CycleA");
    // A cycle costs only the child that would close it, so the outer instance is still returned.
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(w.log().Contains(LogLevel::Error, "[Template] 模板循环引用"));
    // A -> B, and B's reference back to A is refused.
    EXPECT_TRUE(a->transform().Find("B"));
    EXPECT_EQ(a->transform().Find("B")->childCount(), 0);
}

TEST_F(TemplateTest, FromJsonValueWithBadShapes) {
    // The text is valid JSON whose values have the wrong types, so parsing succeeds and the
    // dereference has a value; the faults surface only in Instantiate.
    Json tmpl = *ParseJson(R"({
        "name": 5, "tag": false, "position": [1, 2], "components": {"type": "Probe"},
        "children": [7, {"name": "Ok", "components": [3, {"enabled": true}, {"type": "Probe", "enabled": "no"}]}]
    })");
    auto* g = Instantiate(w.engine(), tmpl);
    ASSERT_NE(g, nullptr);
    // The number 5 is rejected as a name, so the default "GameObject" is used and still gets the
    // suffix.
    EXPECT_EQ(g->name(), "GameObject(Clone)");
    EXPECT_EQ(g->tag(), "Untagged");
    // The object under "components" does name a Probe, but without the enclosing array it is not
    // read.
    EXPECT_EQ(g->GetComponent<Probe>(), nullptr);
    // The 7 is dropped from the children and its sibling is still built, which leaves one.
    ASSERT_EQ(g->transform().childCount(), 1);
    auto* ok = Child(g, "Ok");
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(ok->GetComponent<Probe>(), nullptr);
    EXPECT_TRUE(ok->GetComponent<Probe>()->enabled());
    // Component indexes in the messages count positions in the source array, skipped entries
    // included: 3 is components[0] and the entry without a type is components[1].
    for (const char* note : {"name: expected string", "tag: expected string", "position: expected object",
                             "components: expected array", "对象应为 JSON object", "components[0] 缺少组件类型",
                             "components[1] 缺少组件类型", "enabled: expected bool"})
        EXPECT_TRUE(w.log().Contains(LogLevel::Warning, note)) << note;

    // A root of the wrong shape has nothing to fall back on, unlike a bad child, so the whole call
    // fails.
    EXPECT_EQ(Instantiate(w.engine(), Json::array()), nullptr);
}

TEST_F(TemplateTest, InstancesAreIndependentAndTemplatesAreCached) {
    auto* a = Instantiate(w.engine(), "Test/Pet");
    auto* b = Instantiate(w.engine(), "Test/Pet");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // If the two instances shared component state, b would read 99 below instead of the template's
    // 7.
    a->GetComponent<Probe>()->hp = 99;
    EXPECT_EQ(b->GetComponent<Probe>()->hp, 7);
    EXPECT_EQ(b->GetComponent<Probe>()->target.get(), Child(b, "Bubble/Icon"));  // its own icon
    EXPECT_EQ(w.engine().Service<Resources>().Find("Test/Pet"), w.engine().Service<Resources>().Find("Test/Pet"));
}

}  // namespace
