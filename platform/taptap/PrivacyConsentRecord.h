#pragma once
// Reading the player's privacy consent that the device's native side records (the Android preference
// file "PlayerPrefs", boolean "PrivacyAcceptedKey"). The desktop build reads a simulated device's file;
// without a device every read fails, as it does off Android.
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
    // The stored consent (absent counts as false). Throws std::exception when it cannot be read.
    virtual bool ReadAccepted() = 0;
};

// No device: every read fails.
class NoDeviceConsentRecord final : public PrivacyConsentRecord {
public:
    bool ReadAccepted() override;
};

// Engine service: the consent record in use.
class PrivacyConsentPlatform {
public:
    PrivacyConsentRecord& record();
    void Install(std::unique_ptr<PrivacyConsentRecord> record) { record_ = std::move(record); }

private:
    std::unique_ptr<PrivacyConsentRecord> record_;
};

}  // namespace pomelu
