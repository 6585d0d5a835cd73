#include "tools/SlideInfoPanel.h"

#include "platform/core/FieldVisitor.h"
#include "tools/UIRefs.h"

namespace pomelu {

void SlideInfoPanel::SlideFields(FieldVisitor& v) {
    v("animationDuration", animationDuration);
    EaseField(v, "animationEase", animationEase);
    v("hiddenPosition", hiddenPosition);
}

void SlideInfoPanel::PrepareSlide() { slide_.Prepare(*gameObject()); }

void SlideInfoPanel::ShowPanel(bool animated) { slide_.Show(animated, animationDuration, animationEase, hiddenPosition); }

// A panel on its way out leaves taps to the room at once.
void SlideInfoPanel::HidePanel(bool animated) {
    slide_.Hide(animated, animationDuration, animationEase, hiddenPosition, 0.7f, true);
}

}  // namespace pomelu
