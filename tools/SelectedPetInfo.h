#pragma once
// The selected pet's panel: picture, name, age, energy and satiety bars that glide to the live values,
// how long until the pet gets hungry and tired, its introduction, and the edit button that opens the
// pet info edit dialog. Follows PetSelected / PetUnselected; closes by itself when its pet is gone.
#include <string>

#include "core/EventManager.h"
#include "platform/core/Object.h"
#include "tools/SlideInfoPanel.h"
#include "ui/PanelContracts.h"

namespace pomelu {

class PetController2D;
class PetInfoEditDialog;

class SelectedPetInfo : public SlideInfoPanel, public ISelectedPetInfoPanel {
public:
    POMELU_COMPONENT(SelectedPetInfo)

    // Settings.
    Ref<GameObject> petAvatar, petName, petAge, energySlider, satietySlider, introductionText, editInfoButton;
    Ref<GameObject> hungerForecastText, tirednessForecastText;  // optional
    std::string editDialogPrefab;  // template path of the pet info edit dialog

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Update(float dt) override;
    void OnDestroy() override;

    void Show(PetController2D* pet);
    void Hide();
    void RefreshUI();
    void OnEditInfoClicked();
    // The dialog's confirm: stores name and introduction on the pet and in the save.
    void OnPetInfoUpdated(const std::string& newName, const std::string& newIntroduction);

    PetController2D* currentPet() const { return currentPet_.get(); }
    PetInfoEditDialog* editDialog() const;

private:
    void RefreshForecasts();
    // The shown pet's needs and name, taken when it says they changed; the bars glide toward them.
    void TakeNeeds();
    float energyTarget_ = 0, satietyTarget_ = 0;
    ScopedConnection needsChanged_;
    Coroutine SavePetInfo(Ref<PetController2D> pet);

    Ref<PetController2D> currentPet_;
    bool showing_ = false;
    float forecastTimer_ = 0;
    // The pet's picture is taken from what it does: when that changes (it fell asleep, woke, began to
    // eat), the picture is taken again once the new pose shows.
    void RefreshAvatar();
    int shownActivity_ = -1;
    float activityChangedFor_ = 0;
    Ref<GameObject> dialogObject_;
    ScopedConnection onSelected_, onUnselected_;
    ScopedConnection editClick_;
};

}  // namespace pomelu
