#include "platform/anim/AnimationClip.h"
