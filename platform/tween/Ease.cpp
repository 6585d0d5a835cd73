#include "platform/tween/Ease.h"
