#include "platform/tween/Tweens.h"
