#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "tests/support/TestWorld.h"

using namespace pomelu;
using pomelu::test::TestWorld;

namespace {

using Events = std::vector<std::string>;

// Records its Update/LateUpdate so waits can be placed within a frame.
struct Host : Component {
    POMELU_COMPONENT(Host)
    explicit Host(Events* out = nullptr) : out_(out) {}
    void Update(float) override { if (out_) out_->push_back("Update"); }
    void LateUpdate(float) override { if (out_) out_->push_back("LateUpdate"); }
    Events* out_;
};

int64_t Frame() { return Engine::Get().frameCount(); }
std::string At(const std::string& what) { return what + "@" + std::to_string(Frame()); }

struct CoroutineTest : ::testing::Test {
    Events events;  // outlives the world
    TestWorld w;
    Host* host = nullptr;
    void SetUp() override {
        host = w.Create("Host")->AddComponent<Host>(&events);
        w.Step();  // frame 1: Start has run
        events.clear();
    }
};

Coroutine CountFrames(Events& out, int n) {
    for (int i = 0; i < n; ++i) {
        out.push_back(At("tick"));
        co_await NextFrame();
    }
    out.push_back(At("done"));
}

TEST_F(CoroutineTest, RunsAtOnceToTheFirstWaitThenOncePerFrameAfterUpdate) {
    auto h = host->StartCoroutine(CountFrames(events, 2));
    EXPECT_EQ(events, (Events{"tick@1"}));
    EXPECT_TRUE(h.IsRunning());
    w.Step();
    w.Step();
    EXPECT_EQ(events, (Events{"tick@1", "Update", "tick@2", "LateUpdate", "Update", "done@3", "LateUpdate"}));
    EXPECT_FALSE(h.IsRunning());
    w.Step();
    EXPECT_EQ(w.engine().RunningCoroutines(), 0u);
}

Coroutine WaitSeconds(Events& out, double s, bool real) {
    if (real) co_await RealSeconds(s);
    else co_await Seconds(s);
    out.push_back(At("woke"));
}

TEST_F(CoroutineTest, SecondsFollowTheGameClockAndRealSecondsDoNot) {
    struct Case { const char* name; float timeScale; bool real; int frameWoken; };
    // 0.1 s frames from frame 1; a 0.5 s wait ends at frame 6 at normal speed.
    Case cases[] = {
        {"game time", 1.0f, false, 6},
        {"half speed", 0.5f, false, 11},
        {"paused game", 0.0f, false, -1},
        {"real time at half speed", 0.5f, true, 6},
        {"real time while paused", 0.0f, true, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Events out;
        TestWorld world;
        auto* h = world.Create("H")->AddComponent<Host>();
        world.Step(0.1f);
        world.engine().time().SetTimeScale(c.timeScale);
        h->StartCoroutine(WaitSeconds(out, 0.5, c.real));
        for (int i = 0; i < 12 && out.empty(); ++i) world.Step(0.1f);
        if (c.frameWoken < 0) EXPECT_TRUE(out.empty());
        else EXPECT_EQ(out, (Events{"woke@" + std::to_string(c.frameWoken)}));
    }
}

Coroutine WaitUntilWhile(Events& out, const bool& go, const bool& hold) {
    co_await Until([&] { return go; });
    out.push_back(At("until"));
    co_await While([&] { return hold; });
    out.push_back(At("while"));
}

TEST_F(CoroutineTest, UntilAndWhilePollEachFrame) {
    bool go = false, hold = true;
    host->StartCoroutine(WaitUntilWhile(events, go, hold));
    w.Step(1.0f / 60, 2);
    go = true;
    w.Step();
    hold = false;
    w.Step();
    Events waits;
    for (auto& e : events)
        if (e != "Update" && e != "LateUpdate") waits.push_back(e);
    EXPECT_EQ(waits, (Events{"until@4", "while@5"}));
}

Coroutine AtEndOfFrame(Events& out) {
    co_await EndOfFrame();
    out.push_back(At("end"));
    co_await EndOfFrame();
    out.push_back(At("end"));
}

TEST_F(CoroutineTest, EndOfFrameResumesAfterUpdateAndLateUpdateOfTheSameFrame) {
    struct Starter : Component {
        explicit Starter(Events* e) : out(e) {}
        void Update(float) override { if (!started) { started = true; StartCoroutine(AtEndOfFrame(*out)); } }
        Events* out;
        bool started = false;
    };
    w.Create("S")->AddComponent<Starter>(&events);
    w.Step();
    w.Step();
    EXPECT_EQ(events, (Events{"Update", "LateUpdate", "end@2", "Update", "LateUpdate", "end@3"}));
}

Coroutine Child(Events& out, std::string name, int frames) {
    out.push_back(At(name + " in"));
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    out.push_back(At(name + " out"));
}

Coroutine Parent(Events& out) {
    out.push_back(At("parent"));
    co_await Child(out, "a", 2);
    co_await Child(out, "b", 0);  // finishes at once: no frame lost
    out.push_back(At("parent"));
    co_await Child(out, "c", 1);
    out.push_back(At("parent end"));
}

TEST_F(CoroutineTest, NestedSequencesRunInsideTheirParent) {
    host->out_ = nullptr;
    auto h = host->StartCoroutine(Parent(events));
    w.Step(1.0f / 60, 3);
    EXPECT_EQ(events, (Events{"parent@1", "a in@1", "a out@3", "b in@3", "b out@3", "parent@3", "c in@3",
                              "c out@4", "parent end@4"}));
    EXPECT_FALSE(h.IsRunning());
}

Coroutine AwaitTasks(Events& out, Task<int> number, Task<void> signal, Task<std::string> broken) {
    int n = co_await number;
    out.push_back(At("number " + std::to_string(n)));
    co_await signal;
    out.push_back(At("signal"));
    try {
        co_await broken;
    } catch (const TaskError& e) {
        out.push_back(At(std::string("caught ") + e.what()));
    }
    co_await Task<int>::FromResult(1);  // already done: no wait
    out.push_back(At("ready"));
}

TEST_F(CoroutineTest, AwaitsTasksAndSeesTheirFailures) {
    host->out_ = nullptr;
    TaskCompletionSource<int> number;
    TaskCompletionSource<void> signal;
    TaskCompletionSource<std::string> broken;
    host->StartCoroutine(AwaitTasks(events, number.task(), signal.task(), broken.task()));
    w.Step();
    EXPECT_TRUE(events.empty());
    number.SetResult(5);
    w.Step();
    signal.SetResult();
    broken.SetError("坏了");
    w.Step();
    EXPECT_EQ(events, (Events{"number 5@3", "signal@4", "caught 坏了@4", "ready@4"}));
}

Coroutine AwaitBroken(Events& out, Task<int> t) {
    co_await t;
    out.push_back("after");
}

Coroutine Throws(Events& out) {
    out.push_back("before");
    co_await NextFrame();
    throw std::runtime_error("bad state");
}

Coroutine ThrowsAnything(bool atOnce) {
    if (!atOnce) co_await NextFrame();
    throw 42;
}

TEST_F(CoroutineTest, AFailureIsLoggedAndStopsOnlyThatSequence) {
    host->out_ = nullptr;
    auto ok = host->StartCoroutine(CountFrames(events, 3));
    auto bad = host->StartCoroutine(Throws(events));
    auto badTask = host->StartCoroutine(AwaitBroken(events, Task<int>::FromError("no file")));
    auto odd = host->StartCoroutine(ThrowsAnything(false));
    auto oddAtOnce = host->StartCoroutine(ThrowsAnything(true));
    EXPECT_FALSE(badTask.IsRunning());
    EXPECT_FALSE(oddAtOnce.IsRunning());
    w.Step();
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_FALSE(odd.IsRunning());
    EXPECT_TRUE(ok.IsRunning());
    EXPECT_TRUE(w.log().Contains(LogLevel::Error, "bad state"));
    EXPECT_TRUE(w.log().Contains(LogLevel::Error, "no file"));
    EXPECT_EQ(w.log().Count("unknown error"), 2);
    w.Step(1.0f / 60, 3);
    EXPECT_EQ(events, (Events{"tick@1", "before", "tick@2", "tick@3", "done@4"}));
}

Coroutine FailsInChild(Events& out) {
    co_await Throws(out);
    out.push_back("parent after");
}

TEST_F(CoroutineTest, AFailureInANestedSequenceStopsItsParent) {
    host->out_ = nullptr;
    auto h = host->StartCoroutine(FailsInChild(events));
    w.Step(1.0f / 60, 2);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(events, (Events{"before"}));
    EXPECT_TRUE(w.log().Contains(LogLevel::Error, "bad state"));
}

TEST_F(CoroutineTest, StopsWhenItsOwnerGoes) {
    struct Case { const char* name; std::function<void(TestWorld&, GameObject*, Host*)> end; };
    Case cases[] = {
        {"object destroyed", [](TestWorld&, GameObject* g, Host*) { Destroy(g); }},
        {"component destroyed", [](TestWorld&, GameObject*, Host* h) { Destroy(h); }},
        {"object deactivated", [](TestWorld&, GameObject* g, Host*) { g->SetActive(false); }},
        {"parent deactivated", [](TestWorld& w, GameObject* g, Host*) {
             auto* parent = w.Create("Parent");
             g->transform().SetParent(&parent->transform());
             parent->SetActive(false);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Events out;
        TestWorld world;
        auto* obj = world.Create("Pet");
        auto* h = obj->AddComponent<Host>();
        world.Step();
        auto handle = h->StartCoroutine(CountFrames(out, 10));
        world.Step();
        c.end(world, obj, h);
        world.Step(1.0f / 60, 2);
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_EQ(out, (Events{"tick@1", "tick@2"}));
        if (std::string(c.name).find("deactivated") != std::string::npos) {
            obj->SetActive(true);  // not brought back by reactivation
            if (auto* parent = obj->transform().parent()) parent->gameObject()->SetActive(true);
            world.Step(1.0f / 60, 2);
            EXPECT_EQ(out.size(), 2u);
        }
    }
}

TEST_F(CoroutineTest, CannotStartOnAnInactiveObject) {
    host->gameObject()->SetActive(false);
    auto h = host->StartCoroutine(CountFrames(events, 1));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "Host"));
}

TEST_F(CoroutineTest, StopByHandleOrAllAtOnce) {
    host->out_ = nullptr;
    Events a, b, c;
    auto ha = host->StartCoroutine(CountFrames(a, 10));
    auto hb = host->StartCoroutine(CountFrames(b, 10));
    w.Step();
    host->StopCoroutine(ha);
    EXPECT_FALSE(ha.IsRunning());
    EXPECT_TRUE(hb.IsRunning());
    w.Step();
    EXPECT_EQ(a.size(), 2u);
    EXPECT_EQ(b.size(), 3u);

    auto* other = w.Create("Other")->AddComponent<Host>();
    auto hc = other->StartCoroutine(CountFrames(c, 10));
    host->StopAllCoroutines();
    w.Step();
    EXPECT_FALSE(hb.IsRunning());
    EXPECT_TRUE(hc.IsRunning());  // only the owner's sequences
    EXPECT_EQ(b.size(), 3u);
    EXPECT_EQ(c.size(), 2u);
    host->StopCoroutine(ha);  // stopping a finished sequence is harmless
    CoroutineHandle none;
    EXPECT_FALSE(none.IsRunning());
    none.Stop();
}

// Sequences that start or stop sequences of their own owner.
Coroutine StartsAnother(Host* owner, Events& out, int depth) {
    out.push_back("start " + std::to_string(depth));
    if (depth < 40) owner->StartCoroutine(StartsAnother(owner, out, depth + 1));
    co_await NextFrame();
    out.push_back("end " + std::to_string(depth));
}

TEST_F(CoroutineTest, ASequenceMayStartOthersBeforeItsFirstWait) {
    host->out_ = nullptr;
    host->StartCoroutine(StartsAnother(host, events, 0));
    ASSERT_EQ(events.size(), 41u);
    w.Step();
    EXPECT_EQ(events.size(), 82u);
    EXPECT_EQ(events.back(), "end 40");
}

Coroutine StopsItsOwner(Host* owner, Events& out) {
    co_await NextFrame();
    owner->StopAllCoroutines();
    out.push_back(At("stopped all"));
    co_await NextFrame();
    out.push_back(At("never"));
}

Coroutine StopsOwnerAtStart(Host* owner, Events& out) {
    owner->StopAllCoroutines();
    out.push_back(At("stopped at start"));
    co_await NextFrame();
    out.push_back(At("never"));
}

TEST_F(CoroutineTest, ASequenceMayStopAllOfItsOwnersSequencesIncludingItself) {
    host->out_ = nullptr;
    Events other;
    auto h = host->StartCoroutine(StopsItsOwner(host, events));
    auto sibling = host->StartCoroutine(CountFrames(other, 10));
    w.Step(1.0f / 60, 3);
    EXPECT_EQ(events, (Events{"stopped all@2"}));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_FALSE(sibling.IsRunning());

    events.clear();
    auto h2 = host->StartCoroutine(StopsOwnerAtStart(host, events));
    w.Step(1.0f / 60, 2);
    EXPECT_FALSE(h2.IsRunning());
    EXPECT_EQ(events.size(), 1u);
}

}  // namespace
