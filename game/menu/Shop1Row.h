#pragma once
// A row of the shop holding one item.
#include "engine/core/Component.h"

namespace rr {

class ShopButton;

class Shop1Row : public Component {
 public:
  ShopButton* button = nullptr;
};

}  // namespace rr
