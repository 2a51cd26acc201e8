#include "game/ui/PopupCommonLarge.h"
