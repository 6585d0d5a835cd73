/*
 * Hands the toolkit's component types to a ComponentRegistry, one Register call per type, so a
 * type this function should make known needs its own call here.
 */
#include "platform/ui/UIComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/CanvasGroup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace pomelu {

void RegisterUIComponents(ComponentRegistry& registry) {
    registry.Register<Canvas>();
    registry.Register<RectTransform>();
    registry.Register<Image>();
    registry.Register<Text>();
    registry.Register<Button>();
    registry.Register<Slider>();
    registry.Register<Dropdown>();
    registry.Register<InputField>();
    registry.Register<ScrollRect>();
    registry.Register<VerticalLayoutGroup>();
    registry.Register<ContentSizeFitter>();
    // CanvasGroup belongs to the render headers, so it may be registered before this runs; the
    // check by kTypeName avoids a second registration.
    if (!registry.Has(CanvasGroup::kTypeName)) registry.Register<CanvasGroup>();
}

}  // namespace pomelu
