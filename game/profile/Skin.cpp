/*
 * Fills in a catalogue entry, deriving its display name from the skin's enum name.
 */
#include "game/profile/Skin.h"

namespace rr {

Skin::Skin(SkinName codeName, int32_t price, PriceType priceType, int32_t levelUnlock)
    : skinName(codeName), priceType(priceType), nameToShow(ToString(codeName)), price(price), levelUnlock(levelUnlock) {}

}  // namespace rr
