#pragma once
// The privacy consent of the simulated device: its native side shows a consent dialog the first time the
// game looks for the record and finds none, and stores the answer in its preference file
// <data folder>/device/shared_prefs/PlayerPrefs.json (the simulated phone keeps its preference files
// there too), so the dialog appears once.
#include <string>

#include "platform/taptap/PrivacyConsentRecord.h"

namespace pomelu {

class Engine;

class SimulatedDeviceConsent final : public PrivacyConsentRecord {
public:
    // `prefsPath`: the preference file to keep the answer in; "" is PrefsPath(data folder).
    explicit SimulatedDeviceConsent(Engine& engine, std::string prefsPath = "");
    bool ReadAccepted() override;

    // Shows the consent dialog unless it was shown in this run already.
    void PromptOnce();
    // The dialog's answers (also what its buttons do).
    void Accept();
    void Decline();
    bool IsDialogShowing() const;
    static std::string PrefsPath(const std::string& dataDir);

    static constexpr const char* SCREEN_NAME = "PrivacyConsent";

private:
    Engine& engine_;
    std::string path_;
    bool dialogShown_ = false;  // once per run; the answer is remembered in the file
};

}  // namespace pomelu
