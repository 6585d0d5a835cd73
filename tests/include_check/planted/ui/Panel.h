#pragma once
// A panel of the interface.
#include "core/Events.h"
