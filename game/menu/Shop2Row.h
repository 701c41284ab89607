#pragma once
// A row of the shop holding two items side by side.
#include "engine/core/Component.h"

namespace rr {

class ShopButton;

class Shop2Row : public Component {
 public:
  ShopButton* button1 = nullptr;
  ShopButton* button2 = nullptr;
};

}  // namespace rr
