#include "game/menu/MenuManager.h"

#include <array>

#include <spdlog/spdlog.h>

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/ui/Text.h"
#include "game/character/PlayerMovement.h"
#include "game/menu/GoogleAds.h"
#include "game/menu/LoadingScreen.h"
#include "game/menu/MenuPlayer.h"
#include "game/menu/RemoteVariables.h"
#include "game/menu/ScriptClock.h"
#include "game/menu/Shop.h"
#include "game/profile/SkinSelector.h"
#include "game/profile/Variables.h"
#include "game/race/NetworkManager.h"
#include "game/sound/AudioManager.h"

namespace rr {

namespace {

void ShowObject(GameObject* g, bool on) {
  if (g) g->SetActive(on);
}

// The scripted part of the waiting sequence after the room request: the player counts are for
// show and do not follow the room. A negative volume leaves the music as it is.
struct WaitStep {
  const char* text;
  float volume;
  float minWait, maxWait;  // s
};
constexpr std::array<WaitStep, 11> kLookingSteps{{
    {"Looking for Players.", -1, 0, 1},
    {"Looking for Players: 01/10..", 0.15f, 0, 2},
    {"Looking for Players: 02/10...", -1, 0, 1},
    {"Looking for Players: 03/10.", -1, 0, 1},
    {"Looking for Players: 04/10..", -1, 1, 3},
    {"Looking for Players: 05/10...", 0.1f, 1, 2},
    {"Looking for Players: 06/10.", -1, 0, 0.5f},
    {"Looking for Players: 07/10..", 0.05f, 0, 2},
    {"Looking for Players: 08/10...", -1, 0, 1},
    {"Looking for Players: 09/10.", 0, 1, 3},
    {"Looking for Players: 10/10..", -1, 15, 15},
}};

const char* ConnectingText(int tick) {
  switch (tick % 3) {
    case 1: return "Connecting.";
    case 2: return "Connecting..";
    default: return "Connecting...";
  }
}

}  // namespace

MenuManager* MenuManager::Find() {
  if (instance) return instance;
  GameObject* g = GameObject::Find("MenuManager");
  return g ? g->GetComponent<MenuManager>() : nullptr;
}

void MenuManager::Awake() {
  instance = this;
  // Marked before anybody's first frame, so the character's motor never starts as a racer.
  if (player)
    if (auto* motor = player->GetComponent<PlayerMovement>()) motor->isMenu = true;
}

void MenuManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// Runs after the profile has loaded and the character's selector has started (their types come
// earlier in the scene-start order), so both are read here in their final state.
void MenuManager::Start() {
  if (player) {
    menuPlayer = player->GetComponent<MenuPlayer>();
    skinSelector = player->GetComponent<SkinSelector>();
  }
  if (AudioManager* a = Audio(); a && a->audioSourceMusic) musicVolume_ = a->audioSourceMusic->volume;
  if (conectionErrorMessage) conectionErrorDefault_ = conectionErrorMessage->text;
  Inicializar();
  CheckFinishedRace();
  Device::SetKeepScreenAwake(true);
  if (std::string notice = Variables::TakeNotice(); !notice.empty()) {
    if (profileNoticeText) profileNoticeText->text = notice;
    ShowObject(profileNotice, true);
  }
}

void MenuManager::CloseProfileNotice() {
  if (AudioManager* a = Audio()) a->ClickSimple();
  ShowObject(profileNotice, false);
}

void MenuManager::Inicializar() {
  UpdateValues();
  if (levelText) levelText->text = std::to_string(Variables::level);
  if (skinSelector) skinSelector->ShowSkin(Variables::skinSelected, SkinColor::White);
  ShowSkinInfo();
}

void MenuManager::UpdateValues() {
  if (coins) coins->text = std::to_string(Variables::coins);
  if (stars) stars->text = std::to_string(Variables::stars);
  if (nickName) nickName->text = Variables::playerNick;
  if (playerLabel) playerLabel->text = Variables::playerNick;
}

void MenuManager::Update() {
  // Holding back keeps the quit question up and the rest of the frame's checks wait.
  if (Input::BackPressed()) {
    PopUpQuit();
    return;
  }
  if (remoteVariables && remoteVariables->forceUpdate && Device::Version() != remoteVariables->version) {
    ShowObject(newVersion, true);
    if (LoadingScreen* l = Loading()) l->StopLoading();
  }
  ShowObject(noInternet, !Network::ServiceReachable());
  // The service has said the room cannot come (the server cannot be reached, or refused us):
  // no need to sit out the rest of the script.
  if (waiting_ && roomAsked_)
    if (NetworkManager* nm = Matchmaking(); nm && !nm->connectionError.empty()) ConectionError();
  currentTimeWaitingAnimation += Time::deltaTime;
  if (currentTimeWaitingAnimation > timeWaitingAnimationInterval) {
    if (menuPlayer) menuPlayer->RandomWaitingAnimation();
    currentTimeWaitingAnimation = 0;
  }
}

void MenuManager::TapToContinueButton() {
  if (AudioManager* a = AudioManager::Find()) a->ClickSpecial();
  ShowObject(loadingScreen, false);
  StartCoroutine(HelloAnimation());
}

Routine MenuManager::HelloAnimation() {
  co_await WaitForSeconds(2);
  if (menuPlayer) menuPlayer->RandomHelloAnimation();
}

void MenuManager::PlayButton() {
  // One sequence at a time: a second press while waiting would ask for a second room.
  if (waiting_) return;
  if (Variables::playerNick == "Guest") {
    ShowObject(nickNamePopUp, true);
    return;
  }
  if (skinSelector) Variables::skinSelected = skinSelector->skin;
  Variables::Save();
  if (AudioManager* a = Audio()) a->ClickSpecial();
  PlayClip(playButton, "ClickButton");
  waiting_ = true;
  waitingRoutine_ = StartCoroutine(LoadEscene());
}

Routine MenuManager::LoadEscene() {
  ScriptClock script;
  ShowObject(howToPlayPopUp, true);
  if (AudioManager* a = Audio()) a->MusicVolume(0.2f);
  co_await script.Wait(2);
  if (lookingForPlayers) lookingForPlayers->gameObject().SetActive(true);
  int tick = 1;
  Say(ConnectingText(tick));
  co_await script.Wait(0.2);
  while (++tick < 10) {
    Say(ConnectingText(tick));
    co_await script.Wait(0.2);
  }
  ++roomRequests_;
  roomAsked_ = true;
  if (NetworkManager* nm = Matchmaking()) {
    nm->JoinRoom();
  } else {
    spdlog::error("MenuManager: no NetworkManager beside the menu; no room can be joined");
  }
  for (size_t i = 0; i < kLookingSteps.size(); ++i) co_await script.Wait(LookingStep(i));
  // Normally the race scene has replaced this one long before: no race is coming.
  waitingRoutine_ = 0;
  ConectionError();
}

void MenuManager::Say(const char* text) {
  if (lookingForPlayers) lookingForPlayers->text = text;
}

float MenuManager::LookingStep(size_t i) {
  const WaitStep& step = kLookingSteps[i];
  Say(step.text);
  if (step.volume >= 0)
    if (AudioManager* a = Audio()) a->MusicVolume(step.volume);
  return Random::Range(step.minWait, step.maxWait);
}

void MenuManager::ConectionError() {
  if (waitingRoutine_) StopCoroutine(waitingRoutine_);
  waitingRoutine_ = 0;
  waiting_ = roomAsked_ = false;
  if (conectionErrorMessage) {
    NetworkManager* nm = Matchmaking();
    conectionErrorMessage->text = nm && !nm->connectionError.empty() ? nm->connectionError + " Try again in a moment."
                                                                     : conectionErrorDefault_;
  }
  ShowObject(howToPlayPopUp, false);
  if (lookingForPlayers) lookingForPlayers->gameObject().SetActive(false);
  ShowObject(conectionErrorPopup, true);
}

// Without this control the player would be left on the error for good. Back in the menu the
// device is out of any room it was stuck in and (re)connecting, so the next play starts afresh.
void MenuManager::ConectionErrorBackButton() {
  if (AudioManager* a = Audio()) {
    a->ClickSimple();
    a->MusicVolume(musicVolume_);
  }
  ShowObject(conectionErrorPopup, false);
  ShowObject(mainMenuButtons, true);
  if (NetworkManager* nm = Matchmaking()) {
    nm->currentWaitTime = 0;
    nm->isLoadingLevel = false;
    if (Network::InRoom()) Network::LeaveRoom();
    if (!Network::IsConnected()) nm->ConnectToService();
  }
}

void MenuManager::ShopButton() {
  // Rewarded ads that failed to load get another go before the shop can ask for one.
  if (auto* ads = GetComponent<GoogleAds>()) ads->CheckRewardedAd();
  if (shop) shop->ShowPopUp();
  ShowObject(mainMenuButtons, false);
  if (AudioManager* a = Audio()) a->ClickSpecial();
}

void MenuManager::CloseShop() {
  if (shop) shop->HidePopUp();
  if (AudioManager* a = Audio()) a->ClickSimple();
  ShowObject(mainMenuButtons, true);
}

void MenuManager::RewardButton() {
  if (AudioManager* a = Audio()) a->ClickSpecial();
  ShowObject(mainMenuButtons, false);
  ShowObject(rewardsPanel, true);
}

void MenuManager::OpenOverMenu(GameObject* popUp) {
  ShowObject(mainMenuButtons, false);
  ShowObject(popUp, true);
  if (AudioManager* a = Audio()) a->ClickSpecial();
}

// The menu comes back at once; the popup hides with its clip and goes when the clip is done.
void MenuManager::CloseOverMenu(GameObject* content, const std::string& hideMethod) {
  PlayClip(content, "PopUpHide");
  Invoke(hideMethod, 0.3f);
  ShowObject(mainMenuButtons, true);
  if (AudioManager* a = Audio()) a->ClickSimple();
}

void MenuManager::RankingButton() { OpenOverMenu(rankingPopUP); }
void MenuManager::CloseRankingPopUp() { CloseOverMenu(rankingPopUPContent, "HideRankingPopUp"); }
void MenuManager::HideRankingPopUp() { ShowObject(rankingPopUP, false); }

void MenuManager::FriendsButton() { OpenOverMenu(friendsPopUp); }
void MenuManager::CloseFriendsPopUp() { CloseOverMenu(friendsPopUpContent, "HideFriendsPopUp"); }
void MenuManager::HideFriendsPopUp() { ShowObject(friendsPopUp, false); }

void MenuManager::PopUpQuit() { ShowObject(exitPopUp, true); }

void MenuManager::PopUpCloseYesButton() { Device::Quit(); }

void MenuManager::PopUpCloseNoButton() {
  if (exitPopUp)
    if (auto* anim = exitPopUp->GetComponentInChildren<Animation>(true)) anim->Play("PopUpHide");
  StartCoroutine(ClosePopUp());
}

Routine MenuManager::ClosePopUp() {
  co_await WaitForSeconds(0.2f);
  ShowObject(exitPopUp, false);
}

void MenuManager::PlayClip(GameObject* g, const std::string& clip) {
  if (!g) return;
  if (auto* anim = g->GetComponent<Animation>()) anim->Play(clip);
}

AudioManager* MenuManager::Audio() {
  if (!audio) audio = AudioManager::Find();
  return audio;
}

NetworkManager* MenuManager::Matchmaking() { return GetComponent<NetworkManager>(); }

LoadingScreen* MenuManager::Loading() { return loadingScreen ? loadingScreen->GetComponent<LoadingScreen>() : nullptr; }

}  // namespace rr
