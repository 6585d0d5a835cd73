#pragma once
// The row of saved pets on the title screen: one still preview figure per pet, side by side between
// two bounds (squeezed when they do not fit at their spacing).
#include <string>
#include <vector>

#include "core/SharedInstance.h"
#include "platform/core/Signal.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace pomelu {

class StartScenePetDisplay : public Component {
public:
    POMELU_COMPONENT(StartScenePetDisplay)
    POMELU_SERVICE(FindOnly, DestroyNewcomer)

    // Settings.
    Ref<GameObject> petContainer;  // required: parent of the figures
    float fixedYPosition = 0;
    float minXPosition = -3;
    float maxXPosition = 3;        // kept above minXPosition
    float petSpacing = 1.5f;       // kept positive

    // Find only.
    static StartScenePetDisplay* Instance();

    // Builds the row unless it is built for the current save.
    void DisplayPetsFromSave();
    // Removes the figures and builds the row again.
    void RefreshPetDisplay();
    void ClearDisplayedPets();
    int GetDisplayedPetCount() const;
    const std::vector<Ref<GameObject>>& spawnedPets() const { return spawnedPets_; }
    bool isDisplayed() const { return isDisplayed_; }

    // Diagnostics.
    void TestDisplayPets() { RefreshPetDisplay(); }
    void TestClearPets() { ClearDisplayedPets(); }
    void ForceDisplayPets() { RefreshPetDisplay(); }
    void DiagnosePetDisplay();

    // x of each of n figures (the row's rule, with this component's bounds and spacing).
    std::vector<float> PositionsFor(int n) const;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Coroutine StartUp();
    void SanitiseBounds();

    std::vector<Ref<GameObject>> spawnedPets_;
    bool isDisplayed_ = false;
    ScopedConnection onDeleted_;
};

}  // namespace pomelu
