#pragma once
// The records and option sets the TapTap SDK layer speaks: accounts, initialisation options and the
// failure type of a platform call.
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace pomelu {

// A signed-in platform account; the game reads these four fields.
struct TapTapAccount {
    std::string unionId;    // the compliance user identifier
    std::string openId;
    std::string name;       // display name
    std::string avatar;     // avatar address
    bool operator==(const TapTapAccount&) const = default;
};

enum class TapTapRegion { China, Overseas };
enum class TapTapLanguage { ZhHans, ZhHant, En, Auto };
const char* RegionName(TapTapRegion region);      // "CN" / "Overseas"
const char* LanguageName(TapTapLanguage language);  // "ZH_HANS" ...

// The core option set of the initialisation.
struct TapTapCoreOptions {
    std::string clientId;
    std::string clientToken;
    TapTapRegion region = TapTapRegion::China;
    TapTapLanguage preferredLanguage = TapTapLanguage::ZhHans;
    bool enableLog = false;
};

// The compliance module's option set.
struct TapTapComplianceOptions {
    bool showSwitchAccount = true;
    bool useAgeRange = false;
};

// One further module option set handed to the initialisation (only compliance exists).
using TapTapModuleOptions = std::variant<TapTapComplianceOptions>;

// Outcome of a sign-in: an account, none (the SDK returned no user) or a cancellation by the player.
struct TapTapLoginResult {
    std::optional<TapTapAccount> account;
    bool cancelled = false;
    static TapTapLoginResult Cancelled() { return {std::nullopt, true}; }
};

// A failed platform call; what() is the platform's message.
class TapTapException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The compliance result codes the SDK calls back with.
namespace compliance_code {
constexpr int LOGIN_SUCCESS = 500;
constexpr int EXITED = 1000;
constexpr int SWITCH_ACCOUNT = 1001;
constexpr int PERIOD_RESTRICT = 1030;
constexpr int DURATION_LIMIT = 1050;
constexpr int AGE_LIMIT = 1100;
constexpr int INVALID_CLIENT_OR_NETWORK_ERROR = 1200;
constexpr int REAL_NAME_STOP = 9002;
}  // namespace compliance_code

}  // namespace pomelu
