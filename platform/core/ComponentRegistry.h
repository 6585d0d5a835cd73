#pragma once
// Engine service: component types by name, so templates and scenes written as data can create them.
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace pomelu {

class ComponentRegistry : public TypeRegistry<Component> {};

}  // namespace pomelu
