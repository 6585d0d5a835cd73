#include <gtest/gtest.h>

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "tests/support/TestWorld.h"

using namespace pomelu;
using pomelu::test::TestWorld;

namespace {

int Guarded(int* p) {
    if (!POMELU_ASSERT(p, "a value is given")) return -1;
    return *p;
}

TEST(Assert, HoldingConditionsPassQuietly) {
    TestWorld w;
    int v = 7;
    EXPECT_EQ(Guarded(&v), 7);
    EXPECT_TRUE(w.log().entries.empty());
}

// A broken invariant stops debug and sanitizer builds at the place; release builds log it and the
// caller takes its way out.
TEST(Assert, BrokenConditionsStopOrLogAndRecover) {
    if constexpr (kAssertsAbort) {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_DEATH(Guarded(nullptr), "a value is given \\(p\\)");
        EXPECT_DEATH(Engine::Get(), "none alive");
    } else {
        {
            TestWorld w;
            EXPECT_EQ(Guarded(nullptr), -1);
            EXPECT_TRUE(w.log().Contains(LogLevel::Error, "[Assert] a value is given (p) at"));
        }
        // With no engine alive, the caller still gets a usable (detached) one, and none becomes current.
        ASSERT_EQ(Engine::Current(), nullptr);
        testing::internal::CaptureStderr();
        Engine& e = Engine::Get();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(e.frameCount(), 0);
        EXPECT_NE(err.find("none alive"), std::string::npos) << err;
        EXPECT_EQ(Engine::Current(), nullptr);
    }
}

}  // namespace
