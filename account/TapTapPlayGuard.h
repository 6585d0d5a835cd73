#pragma once
// Keeps play behind the account: when the account is dropped while the player is in the room (a minor's
// allowed hour ends, the play-time budget runs out, the account is switched), the room is saved and the
// title screen comes back, where the sign-in panel shows its failed state.
#include <string>

#include "core/SharedInstance.h"
#include "platform/core/Signal.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace pomelu {

class TapTapLoginManager;

class TapTapPlayGuard : public Component {
public:
    POMELU_COMPONENT(TapTapPlayGuard)
    POMELU_SERVICE(RegisteredOnly, OwnRule)

    // Settings.
    std::string titleSceneName = "Start";

    // The account was dropped during play and the title screen is being (or was) reloaded for it; the
    // title screen reads and clears it.
    bool returnedAfterSignOut = false;

    static TapTapPlayGuard* Instance();
    // Watches `login`'s sign-outs (the login manager calls this when it starts).
    void Watch(TapTapLoginManager* login);

    void OnDestroy() override;

private:
    void OnSignedOut();
    Ref<TapTapLoginManager> login_;
    ScopedConnection onLogout_;
};

}  // namespace pomelu
