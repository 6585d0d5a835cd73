#pragma once
#include <SDL.h>
#include "platform/core/Math.h"
#include "platform/render/Texture.h"
