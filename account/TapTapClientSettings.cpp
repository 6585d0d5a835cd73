#include "account/TapTapClientSettings.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/io/Files.h"
#include "platform/taptap/SmallFile.h"
#include "platform/io/Log.h"

namespace pomelu {

TapTapClientSettings TapTapClientSettings::Load(const std::string& dataDir,
                                                const std::function<const char*(const char*)>& getEnv, Log& log) {
    TapTapClientSettings s;
    const std::string path = JoinPath(dataDir, FILE_NAME);
    if (!dataDir.empty() && Exists(path)) {
        auto read = ReadSmallFile(path);
        // The parser's own message may quote the file's bytes (the token), so only the place is logged.
        nlohmann::json doc = read ? nlohmann::json::parse(read.value, nullptr, false) : nlohmann::json();
        if (!read || !doc.is_object()) {
            log.Warning("[TapTapSDK] 配置文件无法读取或不是JSON对象，已忽略: " + path);
        } else {
            auto text = [&](const char* key) {
                auto it = doc.find(key);
                return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
            };
            s.clientId = text("clientId");
            s.clientToken = text("clientToken");
            if (auto it = doc.find("requireSignIn"); it != doc.end() && it->is_boolean()) s.requireSignIn = it->get<bool>();
            if (!s.clientId.empty() || !s.clientToken.empty()) s.source = FILE_NAME;
        }
    }
    bool fromEnv = false;
    if (const char* id = getEnv(ENV_CLIENT_ID); id && *id) { s.clientId = id; fromEnv = true; }
    if (const char* token = getEnv(ENV_CLIENT_TOKEN); token && *token) { s.clientToken = token; fromEnv = true; }
    if (fromEnv) s.source = s.source.empty() ? "环境变量" : s.source + " + 环境变量";
    return s;
}

const TapTapClientSettings& TapTapClientConfiguration::Get() {
    if (!settings_)
        settings_ = TapTapClientSettings::Load(engine_.dataDir(), [](const char* name) { return std::getenv(name); },
                                               engine_.log());
    return *settings_;
}

bool TapTapClientConfiguration::SignInRequired(bool sceneSetting) {
    if (signInForcedOff_) return false;
    const auto& s = Get();
    return s.requireSignIn.value_or(sceneSetting);
}

}  // namespace pomelu
