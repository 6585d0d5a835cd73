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
        guard->returnedAfterSignOut = false;
        adapter->ReplayLogoutNextFrame();
    }
    return adapter;
}

void TapTapSignInAdapter::Attach(TapTapLoginManager* login) {
    Detach();
    login_ = Ref<TapTapLoginManager>(login);
    if (!login) return;
    onSuccess_ = [this](const TapTapAccount&) { OnLoginSuccess.Invoke(); };
    onFailed_ = [this](const std::string& e) { OnLoginFailed.Invoke(e); };
    onCancelled_ = [this] { OnLoginCancelled.Invoke(); };
    onLogout_ = [this] { OnLogout.Invoke(); };
    onReady_ = [this] { OnSDKReady.Invoke(); };
    login->OnLoginSuccess.Add(onSuccess_);
    login->OnLoginFailed.Add(onFailed_);
    login->OnLoginCancelled.Add(onCancelled_);
    login->OnLogout.Add(onLogout_);
    login->OnSDKReady.Add(onReady_);
}

void TapTapSignInAdapter::Detach() {
    onSuccess_.Revoke();
    onFailed_.Revoke();
    for (auto* a : {&onCancelled_, &onLogout_, &onReady_}) a->Revoke();
    if (TapTapLoginManager* login = login_.get()) {
        login->OnLoginSuccess.Remove(onSuccess_);
        login->OnLoginFailed.Remove(onFailed_);
        login->OnLoginCancelled.Remove(onCancelled_);
        login->OnLogout.Remove(onLogout_);
        login->OnSDKReady.Remove(onReady_);
    }
    login_.Reset();
}

void TapTapSignInAdapter::OnDestroy() { Detach(); }

void TapTapSignInAdapter::Update(float) {
    if (replayLogout_ > 0 && --replayLogout_ == 0) OnLogout.Invoke();
}

bool TapTapSignInAdapter::IsLoggedIn() const {
    TapTapLoginManager* login = login_.get();
    return login && login->IsLoggedIn();
}

bool TapTapSignInAdapter::HasCurrentAccount() const { return IsLoggedIn(); }

void TapTapSignInAdapter::StartLoginAsync() {
    if (TapTapLoginManager* login = login_.get()) login->StartLoginAsync();
}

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
        if (start) start(scene);
        return TapTapSignInAdapter::ObtainFor();
    };
    if (config.Get().requireSignIn) gate.requireLogin = true;
}

}  // namespace pomelu
