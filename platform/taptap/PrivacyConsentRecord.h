#pragma once
// Reading the player's privacy consent that the device's native side records: the Android preference
// file "PlayerPrefs", opened in private mode, boolean "PrivacyAcceptedKey" (absent counts as false).
// By default it is read through the Android runtime (which fails off Android); the desktop build installs
// the simulated device's record instead.
#include <functional>
#include <memory>
#include <string>

namespace pomelu {

class Engine;

class PrivacyConsentRecord {
public:
    static constexpr const char* PREFS_FILE = "PlayerPrefs";
    static constexpr const char* ACCEPTED_KEY = "PrivacyAcceptedKey";
    virtual ~PrivacyConsentRecord() = default;
    // The stored consent. Throws std::exception when it cannot be read.
    virtual bool ReadAccepted() = 0;
};

// Through the Android runtime: the running activity, getSharedPreferences("PlayerPrefs", 0), then
// getBoolean("PrivacyAcceptedKey", false). Every handle is released before it returns, also on failure.
// `onNotAccepted` runs when the answer is no (the simulated phone shows its consent dialog then).
class AndroidConsentRecord final : public PrivacyConsentRecord {
public:
    explicit AndroidConsentRecord(Engine& engine, std::function<void()> onNotAccepted = {})
        : engine_(engine), onNotAccepted_(std::move(onNotAccepted)) {}
    bool ReadAccepted() override;

private:
    Engine& engine_;
    std::function<void()> onNotAccepted_;
};

// Engine service: the consent record in use.
class PrivacyConsentPlatform {
public:
    explicit PrivacyConsentPlatform(Engine& engine) : engine_(engine) {}
    PrivacyConsentRecord& record();
    void Install(std::unique_ptr<PrivacyConsentRecord> record) { record_ = std::move(record); }

private:
    Engine& engine_;
    std::unique_ptr<PrivacyConsentRecord> record_;
};

}  // namespace pomelu
