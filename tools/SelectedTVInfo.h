#pragma once
// The selected TV's panel: name, picture and the power button. Pops in on TVSelected, away on
// TVUnselected for its TV or when another kind is selected.
#include <string>

#include "platform/core/Object.h"
#include "tools/PopInfoPanel.h"
#include "ui/PanelContracts.h"

namespace pomelu {

class TVController;

class SelectedTVInfo : public PopInfoPanel, public ISelectedTVInfoPanel {
public:
    POMELU_COMPONENT(SelectedTVInfo)

    // Settings.
    Ref<GameObject> tvNameText, tvImage, powerButton, powerButtonText;
    std::string turnOnButtonText = "开启";
    std::string turnOffButtonText = "关闭";

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update(float dt) override;

    TVController* currentTV() const { return currentTV_.get(); }
    void OnPowerClicked();

protected:
    bool HasCurrent() const override { return currentTV_.get() != nullptr; }
    void ClearCurrent() override { currentTV_ = {}; }
    void Refresh() override;

private:
    Ref<TVController> currentTV_;
    bool shown_ = false;
};

}  // namespace pomelu
