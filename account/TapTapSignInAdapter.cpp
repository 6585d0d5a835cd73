/*
 * Connects the title screen's sign-in gate to the TapTap login manager. InstallTapTapSignIn stores
 * a provider in the gate; when called, it runs the service setup and then obtains an adapter
 * living on the login manager's own object. The adapter relays the manager's events and answers
 * state queries from it, and can replay a sign-out that happened before the title screen was
 * listening.
 */
#include "account/TapTapSignInAdapter.h"

#include "account/TapTapClientSettings.h"
#include "account/TapTapPlayGuard.h"
#include "account/TapTapSDKConfig.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace pomelu {

TapTapSignInAdapter* TapTapSignInAdapter::ObtainFor() {
    TapTapLoginManager* login = TapTapLoginManager::Instance();
    if (!login) return nullptr;
    GameObject* holder = login->gameObject();
    auto* adapter = holder->GetComponent<TapTapSignInAdapter>();
    if (!adapter) {
        adapter = holder->AddComponent<TapTapSignInAdapter>();
        adapter->Attach(login);
    }
    // Back from the room after the account was dropped: the title screen hears the sign-out too.
    if (auto* guard = holder->GetComponent<TapTapPlayGuard>(); guard && guard->returnedAfterSignOut) {
        // Cleared as it is read, so one sign-out in play is replayed once, not on each later call.
        guard->returnedAfterSignOut = false;
        adapter->ReplayLogoutNextFrame();
    }
    return adapter;
}

void TapTapSignInAdapter::Attach(TapTapLoginManager* login) {
    // Old forwards go first, otherwise attaching twice would pass each event on twice.
    Detach();
    login_ = Ref<TapTapLoginManager>(login);
    if (!login) return;
    forwards_[0] = login->OnLoginSuccess.Connect([this](const TapTapAccount&) { OnLoginSuccess.Emit(); });
    forwards_[1] = login->OnLoginFailed.Connect([this](const std::string& e) { OnLoginFailed.Emit(e); });
    forwards_[2] = login->OnLoginCancelled.Connect([this] { OnLoginCancelled.Emit(); });
    forwards_[3] = login->OnLogout.Connect([this] { OnLogout.Emit(); });
    forwards_[4] = login->OnSDKReady.Connect([this] { OnSDKReady.Emit(); });
}

void TapTapSignInAdapter::Detach() {
    for (auto& f : forwards_) f.Disconnect();
    login_.Reset();
}

void TapTapSignInAdapter::OnDestroy() { Detach(); }

void TapTapSignInAdapter::Update(float) {
    // Starting from 2, the first Update leaves 1 and the second reaches 0 and emits, which gives
    // the title screen time to connect. At 0 the first test fails, so the counter never goes
    // negative.
    if (replayLogout_ > 0 && --replayLogout_ == 0) OnLogout.Emit();
}

bool TapTapSignInAdapter::IsLoggedIn() const {
    TapTapLoginManager* login = login_.get();
    return login && login->IsLoggedIn();
}

bool TapTapSignInAdapter::HasCurrentAccount() const { return IsLoggedIn(); }

void TapTapSignInAdapter::StartLoginAsync() {
    if (TapTapLoginManager* login = login_.get()) login->StartLoginAsync();
}

// Gives a reason just when a configuration is registered and lacks its identifier or token; with
// none registered, no reason is reported.
std::string TapTapSignInAdapter::UnavailableReason() const {
    TapTapSDKConfig* config = TapTapSDKConfig::Instance();
    return config && !config->IsConfigured() ? UNAVAILABLE_TEXT : "";
}

void InstallTapTapSignIn(Engine& engine, std::function<void(Scene&)> startServices) {
    auto& gate = engine.Service<SignInGate>();
    auto& config = engine.Service<TapTapClientConfiguration>();
    // Sign-in switched off for development: no account service at all (no consent dialog either).
    if (!config.SignInRequired(true)) {
        gate.provider = nullptr;
        gate.requireLogin = false;
        return;
    }
    gate.provider = [start = std::move(startServices)](Scene& scene) -> ISignInManager* {
        // Must run before ObtainFor, which returns null while no login manager is registered.
        if (start) start(scene);
        return TapTapSignInAdapter::ObtainFor();
    };
    // Can only switch the requirement on; when the setting is false, the gate keeps the value it
    // already had.
    if (config.Get().requireSignIn) gate.requireLogin = true;
}

}  // namespace pomelu
