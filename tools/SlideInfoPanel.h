#pragma once
// What the sliding selection panels (pet, food, plant) share: the slide settings and the motion.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"
#include "tools/PanelMotion.h"

namespace pomelu {

class SlideInfoPanel : public Component {
public:
    // Settings.
    float animationDuration = 0.3f;
    Ease animationEase = Ease::OutBack;
    Vec2 hiddenPosition{0, 100};

    Vec2 shownPosition() const { return slide_.shownPosition(); }
    float Alpha() const { return slide_.Alpha(); }
    const PanelSlide& slide() const { return slide_; }

protected:
    void SlideFields(FieldVisitor& v);
    // The panel's own layout and group; the current position is the shown one.
    void PrepareSlide();
    void ShowPanel(bool animated);
    void HidePanel(bool animated);
    void OnDestroy() override { slide_.Kill(); }

    PanelSlide slide_;
};

}  // namespace pomelu
