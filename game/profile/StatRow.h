#pragma once
// One labelled row of numbers on a panel ("SPEED  4"): what it shows is set in the scene or by
// whoever owns the panel; the row itself does nothing.
#include <string>

#include "engine/core/Component.h"

namespace rr {

class Text;

class StatRow : public Component {
 public:
  std::string statLabel;
  int statValue = 0;
  Text* statLabelText = nullptr;
  Text* statValueText = nullptr;
};

}  // namespace rr
