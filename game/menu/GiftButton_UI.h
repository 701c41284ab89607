#pragma once
// Dresses a control that is paid for with an advert (the timed gift's claim): while the button on
// this object can be pressed, its background and the advert marker are shown.
#include "engine/core/Component.h"

namespace rr {

class GiftButton_UI : public Component {
 public:
  GameObject* background = nullptr;
  GameObject* adImage = nullptr;

  void Update() override;
};

}  // namespace rr
