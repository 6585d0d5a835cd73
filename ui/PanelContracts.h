#pragma once
// What the room's interface shell needs from panels that live in other modules (heart shop, toolkit,
// settings, selection info). Each panel component also derives from the matching interface, so the
// shell finds it in the scene without depending on the panel's module.
#include "core/WorldInitializer.h"  // the room's world initialiser, which the loading cover waits for

namespace pomelu {

class PlantController;

// The heart shop (opened and closed from the bottom bar).
class IHeartShop {
public:
    virtual ~IHeartShop() = default;
    virtual void OpenShop() = 0;
    virtual void CloseShop() = 0;
};

// The system settings panel: ShowPanel/HidePanel with or without animation.
class ISystemSettingsPanel {
public:
    virtual ~ISystemSettingsPanel() = default;
    virtual void ShowPanel(bool animate) = 0;
    virtual void HidePanel(bool animate) = 0;
};

// The widget pinning guides, closed when the settings panel hides.
class IWidgetGuidePopups {
public:
    virtual ~IWidgetGuidePopups() = default;
    virtual void CloseAllPopups() = 0;
};

// The toolkit panel (hidden with the bottom bar while a tool is in use).
class IToolkitPanel {
public:
    virtual ~IToolkitPanel() = default;
};

// The plant information panel, driven by the UI manager.
class IPlantInfoPanel {
public:
    virtual ~IPlantInfoPanel() = default;
    virtual void ShowPlantInfo(PlantController* plant) = 0;
    virtual void HidePlantInfo() = 0;
};

// Markers of the other selection panels, so the UI manager can find their objects.
class ISelectedPetInfoPanel {
public:
    virtual ~ISelectedPetInfoPanel() = default;
};
class ISelectedFoodInfoPanel {
public:
    virtual ~ISelectedFoodInfoPanel() = default;
};
class ISelectedSpeakerInfoPanel {
public:
    virtual ~ISelectedSpeakerInfoPanel() = default;
};
class ISelectedTVInfoPanel {
public:
    virtual ~ISelectedTVInfoPanel() = default;
};

}  // namespace pomelu
