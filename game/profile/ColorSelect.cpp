#include "game/profile/ColorSelect.h"
