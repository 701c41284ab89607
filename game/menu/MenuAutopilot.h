#pragma once
// Plays the menu the way a player would, through its own controls: taps the loading screen once
// the tap is offered, types a nickname when the game asks for one, claims a race's results once
// they are offered, presses play, and finds its way back from a connection error or a quit
// question. Used by --autoplay runs (the race has its
// own autopilot) and, pressing play once, by the straight-into-a-race shortcut.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"

namespace rr {

class MenuAutopilot : public Component {
 public:
  // Clients that raced together press play together: the next press waits until this server
  // time (ms), by which the room's race is over for everybody. Unset: play when ready.
  static inline std::optional<uint32_t> playNotBefore;

  std::string nickname;    // typed when asked; empty leaves the nickname popup to the player
  bool playOnce = false;   // press play once, then leave the menu to the player
  bool pressPlay = true;   // false: go through the screens (results, notices) but never play
  float thinkTime = 0.4f;  // s between two actions, as a player takes
  float readTime = 2.f;    // s a message stays before its control is pressed

  // Puts an autopilot on the menu scene's "MenuManager" object (or returns the one there); null
  // when there is no such object.
  static MenuAutopilot* AddTo(World& world, const std::string& nickname, bool playOnce = false);

  void Update() override;

  int playPresses() const { return playPresses_; }

  // Presses the active control below `root` (itself included) that is bound to `method`, the
  // way a tap on it would. False when there is none or it ignores presses.
  static bool PressBound(GameObject* root, const std::string& method);

 private:
  bool Act();
  bool Read();
  float sinceAction_ = 0;
  double readingSince_ = -1;  // s: when the message being read was first seen
  int playPresses_ = 0;
  bool done_ = false;
};

}  // namespace rr
