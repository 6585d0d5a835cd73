#pragma once
// The title screen's view of the TapTap login manager: forwards its five events to the sign-in gate and
// says when sign-in cannot work at all (no client settings). InstallTapTapSignIn puts the provider in
// the gate; the title screen calls it as it sets up sign-in, and it first makes the sign-in services
// (SDK configuration, login manager) through the function the application gives it.
#include <functional>
#include <string>

#include "account/TapTapLoginManager.h"
#include "flow/SignInGate.h"
#include "platform/core/Component.h"

namespace pomelu {

class Engine;

class TapTapSignInAdapter : public Component, public ISignInManager {
public:
    POMELU_COMPONENT(TapTapSignInAdapter)
    static constexpr const char* UNAVAILABLE_TEXT = "登录服务不可用\n（未配置TapTap客户端）";

    // The adapter on the registered login manager (added to it when missing); none without a manager.
    static TapTapSignInAdapter* ObtainFor();

    bool IsLoggedIn() const override;
    bool HasCurrentAccount() const override;
    void StartLoginAsync() override;
    std::string UnavailableReason() const override;

    void Attach(TapTapLoginManager* login);
    // Raises OnLogout on the next frame, for a title screen that comes back after a sign-out in play.
    void ReplayLogoutNextFrame() { replayLogout_ = 2; }

    void Update(float dt) override;
    void OnDestroy() override;

private:
    void Detach();
    Ref<TapTapLoginManager> login_;
    ScopedConnection forwards_[5];  // the login manager's events, passed on as the gate's
    int replayLogout_ = 0;  // frames to wait
};

// Puts the TapTap provider into the title screen's sign-in gate and applies the run's sign-in setting.
// The provider calls `startServices` with the title scene first, to make what sign-in needs.
void InstallTapTapSignIn(Engine& engine, std::function<void(Scene&)> startServices);

}  // namespace pomelu
