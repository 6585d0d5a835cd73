#include "behaviour/RegisterBehaviour.h"

#include "behaviour/FurnitureTasks.h"
#include "behaviour/NavTasks.h"
#include "behaviour/PetActionTasks.h"
#include "behaviour/PetConditions.h"
#include "behaviour/ToyActionTasks.h"
#include "behaviour/ToyConditions.h"
#include "platform/bt/TaskRegistry.h"
#include "platform/core/Engine.h"

namespace pomelu {

void RegisterBehaviourTasks(Engine& engine) {
    auto& r = engine.Service<bt::TaskRegistry>();
    r.Register<CheckPetEnergy>();
    r.Register<CheckPetSatiety>();
    r.Register<IsPatting>();
    r.Register<IsPetAvailable>();
    r.Register<FindFood>();
    r.Register<FindBed>();
    r.Register<ChangeObjUsingState>();
    r.Register<MoveToObj>();
    r.Register<WanderPet>();
    r.Register<StartEating>();
    r.Register<FinishEating>();
    r.Register<Sleep>();
    r.Register<GetUp>();
    r.Register<ChangePetPara>();
    r.Register<Patting>();
    r.Register<DetectCatTeaser>();
    r.Register<DetectToyMouse>();
    r.Register<IsCatTeaserInteractionAvailable>();
    r.Register<IsToyMouseInteractionAvailable>();
    r.Register<AttractedByCatTeaser>();
    r.Register<AttractedByToyMouse>();
    r.Register<CatchToyMouse>();
    r.Register<CatTeaserInteraction>();
    r.Register<ToyMouseInteraction>();
    r.Register<WanderMouse>();
}

}  // namespace pomelu
