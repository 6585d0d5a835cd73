/*
 * Checks that looking objects up by tag gives the same objects, in the same order, as walking the
 * loaded scenes and filtering. Each table case builds a fresh Room, applies one change, then
 * compares the query with a written-out name list and with Scanned, which recomputes the answer
 * from the scenes' object lists. A second test tags and creates objects from OnDestroy while their
 * scene is being replaced, then checks that none of them can still be found.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "tests/support/TestWorld.h"

using namespace pomelu;
using pomelu::test::TestWorld;

namespace {

// Names keep the order of the result, so comparing them checks order too. Each pointer is
// dereferenced, so the list must hold no null.
std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> out;
    for (auto* g : objects) out.push_back(g->name());
    return out;
}

// What a walk over every object of both scenes finds: live, active in the hierarchy, that tag.
std::vector<std::string> Scanned(Engine& e, const std::string& tag) {
    std::vector<std::string> out;
    // The scene is the outer loop, so a match in an earlier scene precedes those in a later one,
    // whichever object was created first.
    for (auto* s : e.scenes().LoadedScenes())
        for (auto* g : s->Objects())
            if (g->activeInHierarchy() && g->tag() == tag) out.push_back(g->name());
    return out;
}

// A small room: three bowls (one inside a shelf), a bed and a lamp, in that creation order.
struct Room {
    TestWorld w;
    GameObject *bowl1, *lamp, *shelf, *bowl2, *bed, *bowl3;
    Room() {
        bowl1 = Tagged("Bowl1", "Food");
        lamp = w.Create("Lamp");
        shelf = w.Create("Shelf");
        bowl2 = Tagged("Bowl2", "Food", &shelf->transform());
        bed = Tagged("Bed", "Bed");
        bowl3 = Tagged("Bowl3", "Food");
    }
    // Creates first and tags second, so an object with a parent is already in place under it when
    // SetTag runs.
    GameObject* Tagged(const std::string& name, const std::string& tag, Transform* parent = nullptr) {
        auto* g = w.Create(name, parent);
        g->SetTag(tag);
        return g;
    }
    SceneManager& scenes() { return w.engine().scenes(); }
};

TEST(TagQueries, FindTheObjectsAScanWouldInItsOrder) {
    struct Case {
        const char* what;
        std::function<void(Room&)> change;
        std::vector<std::string> food;  // FindGameObjectsWithTag("Food") over both scenes
    };
    const std::vector<Case> cases = {
        {"as built", [](Room&) {}, {"Bowl1", "Bowl2", "Bowl3"}},
        {"an older object tagged later keeps its place",
         [](Room& r) { r.lamp->SetTag("Food"); }, {"Bowl1", "Lamp", "Bowl2", "Bowl3"}},
        {"retagged away and back", [](Room& r) {
             // Bowl2 takes the tag again after Bowl3 already has it, yet must be listed between
             // Bowl1 and Bowl3: order does not follow the time of tagging.
             r.bowl2->SetTag("Bed");
             r.bowl1->SetTag("Food");  // the same tag again changes nothing
             r.bowl2->SetTag("Food");
         }, {"Bowl1", "Bowl2", "Bowl3"}},
        {"retagged away", [](Room& r) { r.bowl1->SetTag("Untagged"); }, {"Bowl2", "Bowl3"}},
        {"inactive, or under an inactive parent", [](Room& r) {
             // Bowl3 is switched off itself, while Bowl2 drops out only because its parent Shelf
             // is off, which leaves Bowl1.
             r.bowl3->SetActive(false);
             r.shelf->SetActive(false);
         }, {"Bowl1"}},
        {"active again, at its old place", [](Room& r) {
             r.bowl1->SetActive(false);
             // A frame passes while Bowl1 is inactive, so its place has to survive a step and not
             // just an immediate toggle.
             r.w.Step();
             r.bowl1->SetActive(true);
         }, {"Bowl1", "Bowl2", "Bowl3"}},
        {"tagged while inactive", [](Room& r) {
             r.lamp->SetActive(false);
             r.lamp->SetTag("Food");
             r.lamp->SetActive(true);
         }, {"Bowl1", "Lamp", "Bowl2", "Bowl3"}},
        {"destroyed: gone as soon as marked", [](Room& r) { r.w.scene().Destroy(r.bowl1); }, {"Bowl2", "Bowl3"}},
        {"destroyed with its parent, then freed", [](Room& r) {
             // Bowl2 is not destroyed directly; it goes because Shelf is its parent.
             r.w.scene().Destroy(r.shelf);
             r.w.Step();
         }, {"Bowl1", "Bowl3"}},
        {"created after a destruction goes last", [](Room& r) {
             r.w.scene().Destroy(r.bowl1);
             r.w.Step();
             r.Tagged("Bowl4", "Food");
         }, {"Bowl2", "Bowl3", "Bowl4"}},
        {"kept across loads: the persistent scene comes first",
         [](Room& r) { r.bowl3->DontDestroyOnLoad(); }, {"Bowl3", "Bowl1", "Bowl2"}},
        {"a child made under a persistent parent lives there", [](Room& r) {
             // Blanket is the newest object but is listed first, because it joins Bed in the
             // persistent scene and that scene is walked first.
             r.bed->DontDestroyOnLoad();
             r.Tagged("Blanket", "Food", &r.bed->transform());
         }, {"Blanket", "Bowl1", "Bowl2", "Bowl3"}},
        {"retagged in the persistent scene", [](Room& r) {
             // Bed was created before Bowl3 but moves second, so Bowl3 is listed ahead of it: a
             // move puts an object at the end of the persistent scene.
             r.bowl3->DontDestroyOnLoad();
             r.bed->DontDestroyOnLoad();
             r.bed->SetTag("Food");
         }, {"Bowl3", "Bed", "Bowl1", "Bowl2"}},
        {"a new scene: only the kept ones stay", [](Room& r) {
             r.bowl2->DontDestroyOnLoad();  // leaves its parent
             // The callback fills the new scene when it is loaded. Fresh follows Bowl2, which by
             // then lives in the persistent scene.
             r.scenes().RegisterScene("Next", [](Scene& s) { s.CreateObject("Fresh")->SetTag("Food"); });
             r.scenes().LoadScene("Next");
             r.w.Step();
         }, {"Bowl2", "Fresh"}},
    };
    for (const auto& c : cases) {
        Room r;
        c.change(r);
        Engine& e = r.w.engine();
        // The written-out list is needed beside the scan, since the two could agree with each
        // other on a wrong order.
        EXPECT_EQ(Names(r.scenes().FindGameObjectsWithTag("Food")), c.food) << c.what;
        // No case sets the tag None, so it exercises the empty answer, where FindWithTag has to
        // return null.
        for (const char* tag : {"Food", "Bed", "Untagged", "None"}) {
            auto scanned = Scanned(e, tag);
            EXPECT_EQ(Names(r.scenes().FindGameObjectsWithTag(tag)), scanned) << c.what << " / " << tag;
            GameObject* first = r.scenes().FindWithTag(tag);
            // No match is turned into an empty name on both sides, so a null pointer is compared
            // and not dereferenced.
            EXPECT_EQ(first ? first->name() : "", scanned.empty() ? "" : scanned.front()) << c.what << " / " << tag;
        }
        // One scene's query sees only its own objects.
        std::vector<std::string> active;
        for (auto* g : r.w.scene().Objects())
            if (g->activeInHierarchy() && g->tag() == "Food") active.push_back(g->name());
        EXPECT_EQ(Names(r.w.scene().FindGameObjectsWithTag("Food")), active) << c.what;
    }
}

// Retags a neighbour and makes a tagged object from its OnDestroy.
struct Retagger : Component {
    POMELU_COMPONENT(Retagger)
    GameObject* other = nullptr;
    void OnDestroy() override {
        // The pointer is used unchecked, so a test must set other before the scene goes.
        other->SetTag("Food");
        gameObject()->scene()->CreateObject("Late")->SetTag("Food");
    }
};

TEST(TagQueries, HooksThatRetagAndCreateWhileTheSceneGoes) {
    Room r;
    r.lamp->AddComponent<Retagger>()->other = r.bed;
    r.scenes().RegisterScene("Next", [](Scene&) {});
    r.scenes().LoadScene("Next");
    // Bed and Late both carry the tag inside the scene that goes away, so neither may be found
    // after this step.
    r.w.Step();
    EXPECT_TRUE(r.scenes().FindGameObjectsWithTag("Food").empty());
    EXPECT_EQ(r.scenes().FindWithTag("Food"), nullptr);
    // After has to be the only answer: an entry left behind for Bed or Late would show up beside
    // it.
    r.w.Create("After")->SetTag("Food");
    EXPECT_EQ(Names(r.scenes().FindGameObjectsWithTag("Food")), std::vector<std::string>{"After"});
}

}  // namespace
