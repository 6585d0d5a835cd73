#include "platform/anim/AnimatorController.h"
