#pragma once
#include "core/Events.h"
#include "furniture/Piece.h"
