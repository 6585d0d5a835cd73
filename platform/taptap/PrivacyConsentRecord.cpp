#include "platform/taptap/PrivacyConsentRecord.h"

#include <stdexcept>

namespace pomelu {

bool NoDeviceConsentRecord::ReadAccepted() { throw std::runtime_error("当前不是Android平台，无法读取隐私协议记录"); }

PrivacyConsentRecord& PrivacyConsentPlatform::record() {
    if (!record_) record_ = std::make_unique<NoDeviceConsentRecord>();
    return *record_;
}

}  // namespace pomelu
