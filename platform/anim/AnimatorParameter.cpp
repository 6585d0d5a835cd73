#include "platform/anim/AnimatorParameter.h"
