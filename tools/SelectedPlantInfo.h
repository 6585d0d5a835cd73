#pragma once
// The selected plant's panel: picture, name, health bar, state text and free watering (the bar and
// picture punch when it is done). Opened and closed by the UI manager on the plant's behalf; redraws
// every 30 frames while shown; closes by itself when its plant is gone.
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Signal.h"
#include "platform/tween/Tween.h"
#include "tools/SlideInfoPanel.h"
#include "ui/PanelContracts.h"

namespace pomelu {

class PlantController;

class SelectedPlantInfo : public SlideInfoPanel, public IPlantInfoPanel {
public:
    POMELU_COMPONENT(SelectedPlantInfo)

    // Settings.
    Ref<GameObject> plantImage, plantName, plantStatusText, healthSlider, wateringButton;
    std::string healthyText = "生机盎然";
    std::string thirstyText = "需要浇水";
    std::string witheredText = "快要枯萎";

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Update(float dt) override;
    void OnDestroy() override;

    void ShowPlantInfo(PlantController* plant) override;
    void HidePlantInfo() override;
    bool IsShowing() const { return Alpha() > 0.5f; }
    PlantController* CurrentPlant() const { return currentPlant_.get(); }
    void RefreshUI();
    void OnWateringClicked();

private:
    Ref<PlantController> currentPlant_;
    bool showing_ = false;
    ScopedConnection wateringClick_;
    ScopedConnection healthChanged_;  // the shown plant's: the panel follows its health as it changes
    TweenHandle barPunch_, imagePunch_;
};

}  // namespace pomelu
