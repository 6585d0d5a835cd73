#pragma once
// The room the game builds (every component, the authored scene and its interface), started in a test
// world as the program starts it without sign-in, and run one second past its start-up.
#include <gtest/gtest.h>

#include "app/lib/AccountHookup.h"
#include "app/lib/GameContent.h"
#include "app/lib/Options.h"
#include "flow/GameInitializer.h"
#include "tests/support/TestWorld.h"

namespace pomelu::test {

inline void StartGameRoom(TestWorld& w) {
    app::RegisterGameContent(w.engine());
    app::AppOptions options;
    options.noSignIn = true;
    app::InstallAccountServices(w.engine(), options);
    w.engine().scenes().LoadScene("Gameplay");
    w.engine().scenes().ApplyPendingLoad();
    GameInitializer* init = nullptr;
    for (int i = 0; i < 600 && !(init && init->IsInitialized()); ++i) {
        w.Step();
        init = w.engine().scenes().FindObjectOfType<GameInitializer>();
    }
    EXPECT_TRUE(init && init->IsInitialized());
    w.RunFor(1.0);
}

}  // namespace pomelu::test
