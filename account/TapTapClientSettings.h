#pragma once
// Where the TapTap client identifier and token come from: the file "taptap.json" in the data folder,
// overridden by the environment (POMELU_TAPTAP_CLIENT_ID, POMELU_TAPTAP_CLIENT_TOKEN). Nothing is built
// in, and the token is never logged. The same file may switch the sign-in requirement off for
// development ("requireSignIn": false), as the --no-sign-in flag does.
#include <functional>
#include <optional>
#include <string>

namespace pomelu {

class Engine;
class Log;

struct TapTapClientSettings {
    static constexpr const char* FILE_NAME = "taptap.json";
    static constexpr const char* ENV_CLIENT_ID = "POMELU_TAPTAP_CLIENT_ID";
    static constexpr const char* ENV_CLIENT_TOKEN = "POMELU_TAPTAP_CLIENT_TOKEN";

    std::string clientId;
    std::string clientToken;
    std::optional<bool> requireSignIn;  // set by the file; none: the title screen's own setting
    std::string source;                 // where the values came from, for the log ("taptap.json", "环境变量")

    bool IsConfigured() const { return !clientId.empty() && !clientToken.empty(); }

    // Reads the file in `dataDir` and then the environment through `getEnv`. A damaged file is logged
    // (without its content) and ignored.
    static TapTapClientSettings Load(const std::string& dataDir, const std::function<const char*(const char*)>& getEnv,
                                     Log& log);
};

// Engine service: the settings of this run, loaded from the engine's data folder and the process
// environment on first use. The program (or a test) may set them first.
class TapTapClientConfiguration {
public:
    explicit TapTapClientConfiguration(Engine& engine) : engine_(engine) {}
    const TapTapClientSettings& Get();
    void Set(TapTapClientSettings settings) { settings_ = std::move(settings); }
    // The --no-sign-in flag of the program: forces sign-in off whatever the file says.
    void ForceSignInOff() { signInForcedOff_ = true; }
    // Whether the title screen should require sign-in, given its own setting.
    bool SignInRequired(bool sceneSetting);

private:
    Engine& engine_;
    std::optional<TapTapClientSettings> settings_;
    bool signInForcedOff_ = false;
};

}  // namespace pomelu
