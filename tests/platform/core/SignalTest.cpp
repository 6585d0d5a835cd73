#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Signal.h"

using namespace pomelu;

namespace {

// A signal with named listeners that write their name into a journal. A listener may carry a deed
// that it performs on its first call only.
struct Rig {
    std::unique_ptr<Signal<int>> signal = std::make_unique<Signal<int>>();
    std::string journal;
    std::map<std::string, ScopedConnection> conns;

    void Add(const std::string& name, std::function<void(Rig&)> deed = {}) {
        auto done = std::make_shared<bool>(false);
        conns[name] = signal->Connect([this, name, deed, done](int) {
            journal += name;
            if (deed && !*done) {
                *done = true;
                deed(*this);
            }
        });
    }
    std::string Emit() {
        journal.clear();
        if (signal) signal->Emit(0);
        return journal;
    }
};

struct ReentryCase {
    const char* what;
    std::function<void(Rig&)> deedOfA;  // A, B and C connect in that order; A does this on its first call
    const char* first;                   // who is called by the first Emit
    const char* second;                  // and by the next one
};

TEST(Signal, ChangesDuringADispatch) {
    const std::vector<ReentryCase> cases = {
        {"nothing", {}, "ABC", "ABC"},
        {"A disconnects itself", [](Rig& r) { r.conns["A"].Disconnect(); }, "ABC", "BC"},
        {"A disconnects a later listener", [](Rig& r) { r.conns["C"].Disconnect(); }, "AB", "AB"},
        {"A disconnects everyone", [](Rig& r) { r.signal->DisconnectAll(); }, "A", ""},
        {"A connects D", [](Rig& r) { r.Add("D"); }, "ABC", "ABCD"},
        {"A replaces B by D", [](Rig& r) { r.conns["B"].Disconnect(); r.Add("D"); }, "AC", "ACD"},
        {"A emits again", [](Rig& r) { r.signal->Emit(1); }, "AABCBC", "ABC"},
        {"A connects D, then emits again", [](Rig& r) { r.Add("D"); r.signal->Emit(1); }, "AABCDBC", "ABCD"},
        {"A disconnects C in a nested emit",
         [](Rig& r) {
             r.Add("D", [](Rig& rr) { rr.conns["C"].Disconnect(); });
             r.signal->Emit(1);
         },
         "AABCDB", "ABD"},
        {"A connects B again (B runs twice)",
         [](Rig& r) { r.conns["B2"] = r.signal->Connect([&r](int) { r.journal += "b"; }); }, "ABC", "ABCb"},
        {"A destroys the signal", [](Rig& r) { r.signal.reset(); }, "A", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        rig.Add("A", c.deedOfA);
        rig.Add("B");
        rig.Add("C");
        EXPECT_EQ(rig.Emit(), c.first);
        EXPECT_EQ(rig.Emit(), c.second);
        size_t connected = 0;
        for (auto& [name, conn] : rig.conns) connected += conn.Connected() ? 1 : 0;
        EXPECT_EQ(rig.signal ? rig.signal->ConnectionCount() : 0u, connected);
    }
}

TEST(Signal, ListenerExceptionEndsTheDispatchAndLeavesTheSignalWhole) {
    Rig rig;
    bool throwing = true;
    rig.Add("A", [](Rig& r) { r.conns["C"].Disconnect(); });  // leaves a tombstone before the throw
    rig.conns["B"] = rig.signal->Connect([&](int) {
        rig.journal += "B";
        if (throwing) throw std::runtime_error("boom");
    });
    rig.Add("C");
    rig.Add("D");
    EXPECT_THROW(rig.signal->Emit(0), std::runtime_error);
    EXPECT_EQ(rig.journal, "AB");
    EXPECT_EQ(rig.signal->ConnectionCount(), 3u);

    throwing = false;
    EXPECT_EQ(rig.Emit(), "ABD");
    // No dispatch is left open: a disconnection now takes effect at once.
    rig.conns["A"].Disconnect();
    EXPECT_EQ(rig.Emit(), "BD");
}

TEST(Signal, ConnectionsAndSignalMayEndInEitherOrder) {
    int calls = 0;
    Connection plain;
    ScopedConnection scoped;
    {
        Signal<> s;
        {
            ScopedConnection inner = s.Connect([&] { ++calls; });
            EXPECT_EQ(s.ConnectionCount(), 1u);
        }
        EXPECT_EQ(s.ConnectionCount(), 0u);
        s.Emit();
        EXPECT_EQ(calls, 0);

        plain = s.Connect([&] { ++calls; });
        scoped = s.Connect([&] { ++calls; });
        Signal<> moved = std::move(s);  // connections follow the listeners, not the object
        moved.Emit();
        EXPECT_EQ(calls, 2);
        EXPECT_TRUE(plain.Connected());
    }
    // The signal is gone: the handles answer and do nothing.
    EXPECT_FALSE(plain.Connected());
    EXPECT_FALSE(scoped.Connected());
    plain.Disconnect();
    scoped.Disconnect();
}

TEST(Signal, ScopedConnectionMovesAndReassigns) {
    Signal<int> s;
    std::string got;
    ScopedConnection a = s.Connect([&](int v) { got += "a" + std::to_string(v); });
    ScopedConnection b = std::move(a);
    EXPECT_FALSE(a.Connected());
    s.Emit(1);
    b = s.Connect([&](int v) { got += "b" + std::to_string(v); });  // ends the one it held
    s.Emit(2);
    EXPECT_EQ(got, "a1b2");
    Connection kept = b.Release();
    { ScopedConnection gone = std::move(b); }
    s.Emit(3);
    EXPECT_EQ(got, "a1b2b3");
    kept.Disconnect();
    EXPECT_TRUE(s.Empty());
    EXPECT_FALSE(s.Connect(std::function<void(int)>()).Connected());  // nothing to call
}

TEST(Signal, ListenerOwningAConnectionToItsOwnSignalIsReleasedSafely) {
    // The listener's captures hold another connection of the same signal; dropping them disconnects
    // it from inside the sweep.
    Signal<> s;
    int calls = 0;
    auto other = std::make_shared<ScopedConnection>(s.Connect([&] { ++calls; }));
    ScopedConnection self;
    self = s.Connect([&self, other, &calls] {
        ++calls;
        self.Disconnect();
    });
    other.reset();  // only the listener keeps it now
    s.Emit();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(s.ConnectionCount(), 0u);
    s.Emit();
    EXPECT_EQ(calls, 2);

    // A listener that alone owns its own connection, ended from outside: the handle goes with it.
    auto own = std::make_shared<ScopedConnection>();
    ScopedConnection* handle = own.get();
    *own = s.Connect([own, &calls] { ++calls; });
    own.reset();
    handle->Disconnect();
    EXPECT_EQ(s.ConnectionCount(), 0u);
}

TEST(Signal, ReferenceArgumentsReachEveryListener) {
    Signal<std::string&> s;
    ScopedConnection a = s.Connect([](std::string& v) { v += "a"; });
    ScopedConnection b = s.Connect([](std::string& v) { v += "b"; });
    std::string text;
    s.Emit(text);
    EXPECT_EQ(text, "ab");
}

}  // namespace
