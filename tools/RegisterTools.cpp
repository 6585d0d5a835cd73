/*
 * Makes this folder's components known to the engine's ComponentRegistry service, one call per
 * concrete type. It creates no component itself, so it has to run before a scene or template that
 * names one of these types is loaded.
 */
#include "tools/RegisterTools.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "tools/HeartShopButtonController.h"
#include "tools/HeartShopController.h"
#include "tools/HeartShopItem.h"
#include "tools/SelectedFoodInfo.h"
#include "tools/SelectedPetInfo.h"
#include "tools/SelectedPlantInfo.h"
#include "tools/SelectedSpeakerInfo.h"
#include "tools/SelectedTVInfo.h"
#include "tools/PetDayChart.h"
#include "tools/PetRowController.h"
#include "tools/RoomBackTargets.h"
#include "tools/ToolInteractionManager.h"
#include "tools/ToolUsePanelController.h"
#include "tools/ToolkitPanelController.h"

namespace pomelu {

void RegisterTools(Engine& engine) {
    auto& components = engine.Service<ComponentRegistry>();
    components.Register<ToolInteractionManager>();
    components.Register<RoomBackTargets>();
    components.Register<PetRowController>();
    components.Register<ToolkitPanelController>();
    components.Register<ToolUsePanelController>();
    // Heart shop and selection panels.
    components.Register<HeartShopController>();
    components.Register<HeartShopItem>();
    components.Register<HeartShopButtonController>();
    components.Register<SelectedPetInfo>();
    components.Register<SelectedFoodInfo>();
    components.Register<SelectedPlantInfo>();
    components.Register<SelectedSpeakerInfo>();
    components.Register<SelectedTVInfo>();
    // The sampler and the chart are separate entries because they work independently: samples can
    // be gathered in a room whose chart is never opened. PopInfoPanel has no entry, being an
    // abstract base that cannot be created.
    components.Register<PetDaySampler>();
    components.Register<PetDayChart>();
}

}  // namespace pomelu
