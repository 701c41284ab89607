#include "game/menu/MenuAutopilot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/net/Network.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/menu/MenuManager.h"
#include "game/menu/PopUpUserID.h"
#include "game/menu/RaceCompletePopUp.h"

namespace rr {

namespace {
bool Up(const GameObject* g) { return g && g->activeInHierarchy(); }
}  // namespace

MenuAutopilot* MenuAutopilot::AddTo(World& world, const std::string& nickname, bool playOnce) {
  GameObject* host = world.Find("MenuManager");
  if (!host) return nullptr;
  auto* pilot = host->GetComponent<MenuAutopilot>();
  if (!pilot) pilot = host->AddComponent<MenuAutopilot>();
  pilot->nickname = nickname;
  pilot->playOnce = playOnce;
  return pilot;
}

bool MenuAutopilot::PressBound(GameObject* root, const std::string& method) {
  if (!Up(root)) return false;
  for (Button* b : root->GetComponentsInChildren<Button>())
    for (const ButtonCall& call : b->onClick.persistentCalls)
      if (call.method == method) return b->Press();
  return false;
}

void MenuAutopilot::Update() {
  if (done_) return;
  sinceAction_ += Time::deltaTime;
  if (sinceAction_ < thinkTime) return;
  if (Act()) sinceAction_ = 0;
}

// True once what is on screen has been up for `readTime` (counted from the first ask).
bool MenuAutopilot::Read() {
  if (readingSince_ < 0) readingSince_ = Time::time;
  if (Time::time - readingSince_ < readTime) return false;
  readingSince_ = -1;
  return true;
}

// One action a frame, in the order a player meets the screens; true when something was pressed.
bool MenuAutopilot::Act() {
  MenuManager* m = MenuManager::Find();
  if (!m || Up(m->newVersion)) return false;  // a forced update: nothing to do but leave
  if (Up(m->loadingScreen)) return PressBound(m->loadingScreen, "TapToContinueButton");
  if (Up(m->exitPopUp)) return PressBound(m->exitPopUp, "PopUpCloseNoButton");
  if (Up(m->nickNamePopUp)) {
    auto* popUp = m->nickNamePopUp->GetComponent<PopUpUserID>();
    if (nickname.empty() || !popUp || !popUp->userId) return false;
    popUp->userId->SetText(nickname);
    return PressBound(m->nickNamePopUp, "PopUpUserIDYesButton");
  }
  if (Up(m->profileNotice)) return PressBound(m->profileNotice, "CloseProfileNotice");
  if (m->resultsPending()) {
    // The result is read once the popup offers its choice; then the normal payout is taken.
    auto* popUp = m->raceCompletePopUp ? m->raceCompletePopUp->GetComponent<RaceCompletePopUp>() : nullptr;
    if (!popUp || !Up(popUp->closeButton)) return false;
    if (!Read()) return false;
    return PressBound(popUp->closeButton, "CloseAdPopUp");
  }
  if (Up(m->conectionErrorPopup)) {
    // Read the message first, as a player would.
    if (!Read()) return false;
    return PressBound(m->conectionErrorPopup, "ConectionErrorBackButton");
  }
  // A player waits for the connection to be made before pressing play, but not for ever: with
  // the connection given up, play is pressed anyway and the menu tells what went wrong.
  if (m->waiting() || (Network::Client().state() != ClientState::Disconnected && !Network::IsConnectedAndReady()))
    return false;
  if (!pressPlay) return false;
  if (playNotBefore && static_cast<int32_t>(Network::ServerTimestamp() - *playNotBefore) < 0) return false;
  if (!PressBound(m->playButton, "PlayButton")) return false;
  ++playPresses_;
  if (m->waiting()) playNotBefore.reset();
  done_ = playOnce;
  return true;
}

}  // namespace rr
