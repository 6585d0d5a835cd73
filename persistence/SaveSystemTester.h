#pragma once
// Diagnostics on the function keys, outside the game flow: F1 summary, load and save (each result to
// the log); F2 adds a test pet to the save and writes it; F3 deletes the save; F4 logs a summary of
// the current save. A developer tool: the keys answer only when DeveloperKeys is on (`--dev-keys`), so
// a player's F3 never deletes the save.
#include "platform/core/Component.h"

namespace pomelu {

// Engine service: whether developer keys are on for this run.
struct DeveloperKeys {
    bool enabled = false;
};

class SaveSystemTester : public Component {
public:
    POMELU_COMPONENT(SaveSystemTester)

    void Update(float dt) override;

    void TestSummaryLoadSave();  // F1
    void CreateTestPet();        // F2
    void DeleteSave();           // F3
    void PrintSaveSummary();     // F4
};

}  // namespace pomelu
