#include "platform/tween/TweenManager.h"
