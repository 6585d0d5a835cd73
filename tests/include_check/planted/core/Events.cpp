#include "pets/Pet.h"
