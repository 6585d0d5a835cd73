#include "furniture/Piece.h"
#include "pets/PixelOutline.h"
