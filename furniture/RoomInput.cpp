/*
 * Answers both tap filters from optional engine services, treating a missing service as false.
 */
#include "furniture/RoomInput.h"

#include "platform/core/Engine.h"
#include "platform/ui/UIService.h"

namespace pomelu {

bool IsPointerOverUI(Engine& engine) {
    auto* ui = engine.FindService<UIService>();
    return ui && ui->IsPointerOverUI();
}

bool IsUsingTool(Engine& engine) {
    auto* filter = engine.FindService<RoomInputFilter>();
    // Calling an empty std::function would throw, so it is tested first.
    return filter && filter->isUsingTool && filter->isUsingTool();
}

}  // namespace pomelu
