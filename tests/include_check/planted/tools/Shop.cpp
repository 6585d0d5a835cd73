// A sideways include: ui is on the floor of tools, not below it.
#include "ui/Panel.h"
