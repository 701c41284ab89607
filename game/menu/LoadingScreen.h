#pragma once
// The screen of the first start: a scripted bar that fills in 5.0 s (it loads nothing; the
// scene is already there) and then offers a tap to continue. The screen's own object carries the
// button that is the tap; the menu's TapToContinueButton is bound to it.
#include "engine/core/Component.h"

namespace rr {

class Button;
class Image;

class LoadingScreen : public Component {
 public:
  GameObject* tapToContinue = nullptr;  // shown when the bar is done
  GameObject* loadingBar = nullptr;     // the bar with its frame
  Image* loadingBarFill = nullptr;      // drawn filled to a fraction
  float fillValue = 0;                  // the bar's target fraction

  void Start() override;
  void Update() override;

  void ClickLoadingScreen();
  void EnableButton();
  // A forced update keeps the player here: the bar goes and the tap never comes. The menu calls
  // this every frame while the update is forced.
  void StopLoading();

 private:
  Routine Loading();
  Button* Tap() const;
  bool stopped_ = false;
};

}  // namespace rr
