#include "platform/tween/Tween.h"
