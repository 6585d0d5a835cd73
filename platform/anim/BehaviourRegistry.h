#pragma once
// Engine service: state behaviour types by name, so authored controllers can name them.
#include "platform/anim/StateMachineBehaviour.h"
#include "platform/core/TypeRegistry.h"

namespace pomelu {

class BehaviourRegistry : public TypeRegistry<StateMachineBehaviour> {};

}  // namespace pomelu
