#include "platform/tween/Sequence.h"
