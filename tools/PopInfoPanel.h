#pragma once
// What the popping selection panels (speaker, TV) share: the pop settings and motion, and the rule
// for the other selection events (they close the panel while it shows something).
#include "core/EventManager.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "tools/PanelMotion.h"

namespace pomelu {

class PopInfoPanel : public Component {
public:
    // Settings.
    float animationDuration = 0.3f;
    Vec3 showScale{1, 1, 1};

    // Something is shown and the panel is open (scale above 0.1).
    bool IsShowing() const { return HasCurrent() && pop_.ScaleX() > 0.1f; }
    // Redraws when something is shown.
    void RefreshUI() {
        if (HasCurrent()) Refresh();
    }

protected:
    void PopFields(FieldVisitor& v);
    void PreparePop() { pop_.Prepare(*gameObject()); }
    void ShowPop() {
        Refresh();
        pop_.Show(animationDuration, showScale);
    }
    void HidePop() {
        ClearCurrent();
        pop_.Hide(animationDuration);
    }
    // Listens to the selection events of the other kinds (`except` is the panel's own kind).
    void ListenToOtherSelections(bool speaker);
    void OnDestroy() override;

    virtual bool HasCurrent() const = 0;
    virtual void ClearCurrent() = 0;
    virtual void Refresh() = 0;

    PanelPop pop_;
    std::vector<ScopedConnection> listeners_;
    std::vector<ScopedConnection> clicks_;
    void Bind(const Ref<GameObject>& button, std::function<void()> fn);
};

}  // namespace pomelu
