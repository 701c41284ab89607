#pragma once
// The menu's way into a race until the full main menu exists: shows the profile and the last
// result, and its Play button starts matchmaking. Autoplay runs press Play by themselves.
#include "engine/core/Component.h"

namespace rr {

class Text;
class NetworkManager;

class QuickPlay : public Component {
 public:
  // Set by the app for --autoplay: Play is pressed this many seconds after the menu starts.
  static inline bool autoPress = false;
  // Press Play by itself the next time the menu starts, once (`ruckus --scene 01`).
  static inline bool autoPressOnce = false;
  float autoPressDelay = 1.f;  // s

  Text* profileText = nullptr;  // nickname, coins, stars, level
  Text* statusText = nullptr;   // matchmaking progress and the last race's result

  // Adds the character that stands in the menu, dressed in the selected skin (the menu scene's
  // builder; call once at start-up).
  static void RegisterMenuCharacter();

  void Start() override;
  void Update() override;
  void PlayButton();

 private:
  NetworkManager* network_ = nullptr;
  bool pressed_ = false;
  bool autoPressNow_ = false;
  float sinceStart_ = 0;
};

}  // namespace rr
