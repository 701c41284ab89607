#pragma once
// The nickname popup, shown when play is pressed under the default nickname "Guest". Whatever is
// typed becomes the nickname, an empty text too; it is saved with the next save of the profile
// (the play button saves).
#include "engine/core/Component.h"

namespace rr {

class InputField;

class PopUpUserID : public Component {
 public:
  InputField* userId = nullptr;  // the text field
  GameObject* popUp = nullptr;   // the popup's content, which carries "PopUpHide"

  void PopUpUserIDYesButton();
  void PopUpUserIDNoButton();

 private:
  Routine Hide();
};

}  // namespace rr
