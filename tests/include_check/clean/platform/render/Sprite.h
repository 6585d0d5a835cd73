#pragma once
#include <fmt/format.h>
#include "platform/core/Math.h"
#include "platform/render/Texture.h"
