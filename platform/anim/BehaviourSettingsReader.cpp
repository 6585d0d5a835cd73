#include "platform/anim/BehaviourSettingsReader.h"
