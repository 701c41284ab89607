#include "game/menu/QuickPlay.h"

#include <string>

#include <spdlog/spdlog.h>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/ui/Text.h"
#include "game/profile/RacerTemplate.h"
#include "game/profile/SkinSelector.h"
#include "game/profile/Variables.h"
#include "game/race/NetworkManager.h"

namespace rr {

void QuickPlay::RegisterMenuCharacter() {
  Scenes::RegisterBuilder("Menu", [](World& world) {
    GameObject* character = world.CreateObject("MenuCharacter");
    character->transform().SetRotation(Quat::Euler(0, 180, 0));  // facing the camera
    // The Animator has to be on the character before BuildModel, which looks it up there and gives
    // it the rig.
    auto* animator = character->AddComponent<Animator>();
    animator->controllerName = "MenuCharacter";
    auto* selector = character->AddComponent<SkinSelector>();
    selector->isMenu = true;
    RacerTemplate::BuildModel(world, *character, *selector);
  });
}

void QuickPlay::Start() {
  // The profile has loaded by now (it loads first): dress the character in the selected skin.
  if (GameObject* character = GameObject::Find("MenuCharacter"))
    if (auto* selector = character->GetComponent<SkinSelector>()) selector->ShowSkin(Variables::skinSelected, SkinColor::White);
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
    // Said once: the profile could not be read (so nothing is saved) or could not be saved.
    if (std::string notice = Variables::TakeNotice(); !notice.empty()) statusText->text = notice;
  }
}

void QuickPlay::Update() {
  sinceStart_ += Time::deltaTime;
  // A player waits for the menu to be connected before pressing Play; so does autoplay, or the
  // join would be refused while the connection is still being made.
  if (autoPressNow_ && !pressed_ && sinceStart_ >= autoPressDelay && Network::IsConnectedAndReady()) PlayButton();
  // A failure ends any wait: say why; Play tries again.
  if (network_ && !network_->connectionError.empty()) {
    pressed_ = false;
    if (statusText) statusText->text = network_->connectionError + " Press Play to try again.";
    return;
  }
  if (pressed_ && statusText) {
    if (Network::InRoom() && Network::CurrentRoom())
      statusText->text = "Waiting for players " + std::to_string(Network::CurrentRoom()->PlayerCount()) + "/10";
    else
      statusText->text = "Connecting...";
  }
}

void QuickPlay::PlayButton() {
  if (pressed_) return;
  // Latched first: Update tests it before an automatic press, and it switches the status text to
  // matchmaking progress.
  pressed_ = true;
  if (!network_) {
    spdlog::error("QuickPlay: no NetworkManager in the menu scene");
    return;
  }
  Variables::Save();
  network_->JoinRoom();
}

}  // namespace rr
