#include "game/menu/QuickPlay.h"

#include <string>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/ui/Text.h"
#include "game/profile/Variables.h"
#include "game/race/NetworkManager.h"

namespace rr {

void QuickPlay::Start() {
  autoPressNow_ = autoPress || autoPressOnce;
  autoPressOnce = false;
  network_ = gameObject().GetComponent<NetworkManager>();
  if (!network_) {
    if (GameObject* mm = GameObject::Find("MenuManager")) network_ = mm->GetComponent<NetworkManager>();
  }
  if (profileText)
    profileText->text = Variables::playerNick + "   coins " + std::to_string(Variables::coins) + "   stars " +
                        std::to_string(Variables::stars) + "   level " + std::to_string(Variables::level);
  if (statusText) {
    if (!Variables::raceFinished)
      statusText->text = "Press Play to race";
    else if (Variables::place > 0)
      statusText->text = "Last race: place " + std::to_string(Variables::place);
    else
      statusText->text = "Last race: no finish";
  }
}

void QuickPlay::Update() {
  sinceStart_ += Time::deltaTime;
  // A player waits for the menu to be connected before pressing Play; so does autoplay, or the
  // join would be refused while the connection is still being made.
  if (autoPressNow_ && !pressed_ && sinceStart_ >= autoPressDelay && Network::IsConnectedAndReady()) PlayButton();
  if (pressed_ && statusText) {
    if (Network::InRoom() && Network::CurrentRoom())
      statusText->text = "Waiting for players " + std::to_string(Network::CurrentRoom()->PlayerCount()) + "/10";
    else
      statusText->text = "Connecting...";
  }
}

void QuickPlay::PlayButton() {
  if (pressed_) return;
  pressed_ = true;
  if (!network_) {
    spdlog::error("QuickPlay: no NetworkManager in the menu scene");
    return;
  }
  Variables::Save();
  network_->JoinRoom();
}

}  // namespace rr
