#pragma once
#include "core/Events.h"
#include "furniture/Room.h"
#include "platform/render/Sprite.h"
