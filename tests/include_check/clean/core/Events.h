#pragma once
#include <string>
#include "platform/core/Component.h"
#include "core/Other.h"
#include "Beside.h"
