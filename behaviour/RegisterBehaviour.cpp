#include "behaviour/RegisterBehaviour.h"

#include "behaviour/FurnitureTasks.h"
#include "behaviour/NavTasks.h"
#include "behaviour/PetActionTasks.h"
#include "behaviour/PetConditions.h"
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
}

}  // namespace pomelu
