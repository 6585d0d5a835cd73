#pragma once
// The add-widget button: asks the Android side to pin the pet widget and, by its answer, does nothing
// more (the launcher confirms by itself), says that a widget exists, or shows a guide for adding it by
// hand (MIUI, vivo, other launchers; the error guide when the request itself failed). A guide whose
// panel is not in the scene is shown as a toast.
#include <string>

#include "core/SharedInstance.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"
#include "ui/PanelContracts.h"
#include "widgets/WidgetGuideTexts.h"

namespace pomelu {

class AndroidWidgetLauncher : public Component, public IWidgetGuidePopups {
public:
    POMELU_COMPONENT(AndroidWidgetLauncher)
    POMELU_SERVICE(RegisteredOnly, OwnRule)
    static constexpr const char* HELPER_CLASS = "com.kelm.nabu.widget.WidgetHelper";

    // Settings. A panel left unset is looked up by its usual name (MIUIWidgetGuidePanel,
    // VivoWidgetGuidePanel, GeneralWidgetGuidePanel, ErrorWidgetGuidePanel, WidgetAddedPanel).
    bool showDebugInfo = false;
    Ref<GameObject> miuiWidgetGuidePanel;
    Ref<GameObject> vivoWidgetGuidePanel;
    Ref<GameObject> generalWidgetGuidePanel;
    Ref<GameObject> errorWidgetGuidePanel;  // optional: the error guide as a panel
    Ref<GameObject> widgetAddedPanel;       // optional: the added message as a panel
    Ref<GameObject> widgetButton;           // none: the button on this object

    // The launcher that started last.
    static AndroidWidgetLauncher* instance();

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    // The pinning request (the button's click).
    void OnLaunchWidgetPicker();
    void CloseMIUIWidgetGuidePanel() { Hide(miuiWidgetGuidePanel); }
    void CloseVivoWidgetGuidePanel() { Hide(vivoWidgetGuidePanel); }
    void CloseGeneralWidgetGuidePanel() { Hide(generalWidgetGuidePanel); }
    // Hides every guide that is showing (the settings panel does this when it hides).
    void CloseAllPopups() override;
    // Shows the added message.
    void OnWidgetAddedSuccess(const std::string& message);
    // OnWidgetAddedSuccess on the registered launcher, or a warning when there is none.
    static void HandleWidgetAddedSuccess();
    bool IsWidgetSupported() const { return true; }
    bool IsLauncherVisible() const;

private:
    void ShowGuide(Ref<GameObject>& panel, const char* which, const TitledMessage& message);
    static void Hide(Ref<GameObject>& panel);
    void FindPanels();

    ScopedConnection click_;
};

}  // namespace pomelu
