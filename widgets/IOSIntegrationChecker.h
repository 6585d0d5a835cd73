#pragma once
// Diagnostics of the iOS widget side: logs whether the bridge, the save manager and the pet catalogue
// are there, the widget fields of the save and the catalogue's pets without a head icon, and writes a
// text report to the data folder when asked.
#include <string>

#include "platform/core/Component.h"

namespace pomelu {

class IOSIntegrationChecker : public Component {
public:
    POMELU_COMPONENT(IOSIntegrationChecker)
    static constexpr const char* REPORT_FILE = "ios_integration_report.txt";
    static constexpr const char* ENGINE_VERSION = "Pomelu Engine 1.0";

    // Settings.
    bool autoCheckOnStart = true;

    void Fields(FieldVisitor& v) override;
    void Start() override;

    void CheckIntegrationStatus();
    void ReinitializeIntegration() { TestDataSync(); }
    void TestDataSync();
    // The report text (also logged and written to REPORT_FILE, replacing an older one).
    std::string GenerateConfigReport();
};

}  // namespace pomelu
