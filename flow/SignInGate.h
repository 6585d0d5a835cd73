#pragma once
// The seam between the title screen's sign-in gate and the platform account. The account side
// registers a provider in the engine service below; without one the gate runs with sign-in not
// required.
//
//     engine.Service<SignInGate>().provider = [](Scene& scene) -> ISignInManager* {
//         StartSignInServices(scene);       // the application's: makes the login objects when missing
//         return MyLoginManager::Adapter();
//     };
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Signal.h"

namespace pomelu {

class Scene;

// What the gate needs of a login manager.
class ISignInManager {
public:
    virtual ~ISignInManager() = default;
    // A user is signed in.
    virtual bool IsLoggedIn() const = 0;
    // The signed-in user has an account record.
    virtual bool HasCurrentAccount() const = 0;
    // Starts the platform sign-in (and the age check); ends by raising exactly one of success, failure
    // or cancellation.
    virtual void StartLoginAsync() = 0;
    // Why sign-in cannot work at all (shown in the sign-in panel instead of the status), or "".
    virtual std::string UnavailableReason() const { return {}; }

    Signal<> OnLoginSuccess;
    Signal<> OnSDKReady;  // the platform SDK is usable
    Signal<const std::string&> OnLoginFailed;
    Signal<> OnLoginCancelled;
    Signal<> OnLogout;
};

// Engine service.
struct SignInGate {
    // Returns the login manager for the title scene, creating the SDK configuration and the manager's
    // objects in `scene` when missing; none when sign-in is unavailable.
    std::function<ISignInManager*(Scene& scene)> provider;
    // Overrides the title screen's requireLogin setting (a flag or setting of the run); none keeps it.
    std::optional<bool> requireLogin;
};

}  // namespace pomelu
