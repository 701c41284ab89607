#pragma once
// A popup that only holds its message line.
#include "engine/core/Component.h"

namespace rr {

class Text;

class PopUp : public Component {
 public:
  Text* message = nullptr;
};

}  // namespace rr
