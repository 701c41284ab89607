#pragma once
// The shop's confirmation popup. Its own object carries an image that blocks the screen behind
// the popup while it is shown; `popUp` is the panel with the title, the item's icon, the message
// and the confirm control (whose child text shows the price, or "Ver " for an advert).
#include <string>

#include "engine/core/Component.h"
#include "game/menu/PopUpType.h"

namespace rr {

class Animation;
class Image;
class ShopButton;
class Text;

class PopUpShop : public Component {
 public:
  GameObject* popUp = nullptr;
  Text* title = nullptr;
  Text* message = nullptr;
  GameObject* button = nullptr;  // the confirm control
  Image* buttonIcon = nullptr;
  Image* popUpIcon = nullptr;
  PopUpType popUpType = PopUpType::SHOP;
  bool buttonEnabled = true;  // false: the confirm control does nothing
  Animation* animation = nullptr;  // the panel's, with "PopUpShow" and "PopUpHide"

  // Asks to confirm buying `item` (or watching its advert).
  void ShowPopUpVideo(ShopButton* item);
  void ShowPopUp(std::string title, std::string message, std::string button, PopUpType type);
  // The confirm control's handler.
  void ClickButton();
  void HidePopUp();

 private:
  void Open(const std::string& titleText, const std::string& messageText, const std::string& buttonText,
            const std::string& iconPath);
  Routine HideAfter(float seconds);
  void SetBlocking(bool on);
};

}  // namespace rr
