#include "platform/taptap/PrivacyConsentRecord.h"

#include "platform/android/AndroidRuntime.h"

namespace pomelu {

bool AndroidConsentRecord::ReadAccepted() {
    AndroidRuntime& android = AndroidServices::Of(engine_).runtime();
    bool accepted = false;
    {
        // The handles go at the end of this block, whether the calls succeed or throw.
        JavaObject activity = android.CurrentActivity();
        JavaObject prefs = android.CallObject(activity, "getSharedPreferences", {std::string(PREFS_FILE), int32_t{0}});
        accepted = android.CallBool(prefs, "getBoolean", {std::string(ACCEPTED_KEY), false});
    }
    if (!accepted && onNotAccepted_) onNotAccepted_();
    return accepted;
}

PrivacyConsentRecord& PrivacyConsentPlatform::record() {
    if (!record_) record_ = std::make_unique<AndroidConsentRecord>(engine_);
    return *record_;
}

}  // namespace pomelu
