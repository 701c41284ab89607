#include "game/character/PlayerCombat.h"

// Nothing out of line yet: the motor only flips canPunch.
