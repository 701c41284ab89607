/*
 * Runs one race on this device as a chain of flags. Start builds the grid, loads the start time
 * and schedules the roster check; ReadyToStart sets ready, which lets FixedUpdate poll
 * WaitForStart until the countdown begins; StartRaceTime sets raceTimeStarted, which switches
 * FixedUpdate to RunClock. The race ends in either TimeUp or Finish, and whichever sets finished
 * first stops the clock and decides the outcome. Update runs beside this each frame, passing the
 * joystick to the racer's motor and hiding the controls while the network is unreachable.
 */
#include "game/race/GameManager.h"

#include <spdlog/spdlog.h>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/net/Network.h"
#include "engine/render/FollowCamera.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldLabel.h"
#include "game/character/PlayerMovement.h"
#include "game/common/SkinName.h"
#include "game/profile/ProfileRules.h"
#include "game/profile/SkinSelector.h"
#include "game/profile/Variables.h"
#include "game/race/NetVocabulary.h"
#include "game/race/RaceRules.h"
#include "game/race/UI_Race.h"
#include "game/sound/AudioManager.h"

namespace rr {

// The skin table is used only when the profile has no mySkins object at all; once that object
// exists, its entry for the skin decides the speed, whatever it holds.
int GameManager::SelectedSkinSpeed() {
  const std::string name = ToString(Variables::skinSelected);
  const OrderedJson& skins = ProfileRules::Member(Variables::variablesJSON, "mySkins");
  // A hand-edited file may hold anything there (2.5, "7", 1e10): the profile's reading rules.
  if (skins.is_object()) return ProfileRules::Int(ProfileRules::Member(ProfileRules::Member(skins, name), "speed"));
  return Variables::SkinSpeed(name);
}

// The offset depends on numberOfPlayers as well as the index, so Start sets that count before it
// places anyone. Without a startPosition the grid is laid out from the world origin.
Vector3 GameManager::SlotPosition(int index) const {
  const Vector3 origin = startPosition ? startPosition->position() : Vector3(0);
  return origin + RaceRules::GridSlotOffset(index, numberOfPlayers);
}

void GameManager::Start() {
  numberOfPlayers = RaceRules::kNumberOfPlayers;
  if (online) CreateLocalRacer();
  if (Network::IsMasterClient()) CreateBots();
  UI = GetComponent<UI_Race>();
  ShowControls(false);
  // Has to follow CreateLocalRacer, which fills player; without a motor here, Update passes on no
  // steering and TimeUp has no racer to finish.
  if (player) playerMovemment = player->GetComponent<PlayerMovement>();
  raceTime = RaceRules::kRaceTime;
  leftTime = RaceRules::kRaceTime;
  if (!audio) audio = AudioManager::Find();
  if (audio) audio->PlayRaceMusic();
  StartCoroutine(MusicDown());
  if (online) {
    NetRoom* room = Network::CurrentRoom();
    const PropertyValue* value = nullptr;
    if (room) {
      auto it = room->customProperties.find(NetVocabulary::kRaceTimeStartMs);
      if (it != room->customProperties.end()) value = &it->second;
    }
    // A property of another type is handled like a missing one, so std::get below cannot throw.
    if (value && std::holds_alternative<int32_t>(*value)) {
      maxServerTimeToStart = std::get<int32_t>(*value);
    } else {
      // Without a start time there is nobody to wait for: start as soon as the camera is in.
      spdlog::warn("race: the room has no {}; the countdown starts when ready", NetVocabulary::kRaceTimeStartMs);
      maxServerTimeToStart = static_cast<int32_t>(Network::ServerTimestamp());
    }
  }
  Invoke("CheckPlayers", 1);
}

Routine GameManager::MusicDown() {
  co_await WaitForSeconds(1);
  if (audio) audio->MusicVolume(0.3f);
}

void GameManager::CreateLocalRacer() {
  NetRoom* room = Network::CurrentRoom();
  NetPlayer* local = Network::LocalPlayer();
  if (!room || !local) {
    spdlog::warn("race: not in a room, no racer of our own");
    return;
  }
  // The racer's slot is its player's index in the room list, and CreateBots begins at the player
  // count, so the two ranges do not overlap.
  const auto list = room->Players();
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] != local) continue;
    GameObject* racer = Network::Instantiate(playerTemplate, SlotPosition(static_cast<int>(i)), Quat::identity);
    if (!racer) return;
    const int speed = SelectedSkinSpeed();
    local->SetCustomProperties({{NetVocabulary::kSkinSelected, static_cast<int32_t>(Variables::skinSelected)},
                                {NetVocabulary::kPlayerId, Variables::playerNick},
                                {NetVocabulary::kSkinSpeed, static_cast<int32_t>(speed)}});
    if (auto* pm = racer->GetComponent<PlayerMovement>()) {
      pm->isBot = false;
      // UpdateLivePlace collects only enemies, so clearing this keeps the local racer from being
      // compared with itself.
      pm->isEnemy = false;
    }
    if (auto* skin = racer->GetComponent<SkinSelector>(); skin && skin->raceNickName)
      skin->raceNickName->text = Variables::playerNick;
    player = racer;
    if (freeLook) {
      freeLook->SetFollow(&racer->transform());
      freeLook->SetLookAt(&racer->transform());
    }
    return;
  }
}

void GameManager::CreateBots() {
  NetRoom* room = Network::CurrentRoom();
  if (!room) return;
  // Bots take the slots the players leave: with 3 players and 10 racers, slots 3 to 9 get seven
  // bots. A full room gets none.
  for (int i = room->PlayerCount(); i < numberOfPlayers; ++i) {
    GameObject* bot = Network::InstantiateRoomObject(playerTemplate, SlotPosition(i), Quat::identity);
    if (!bot) continue;
    playerInstance = bot;
    if (auto* skin = bot->GetComponent<SkinSelector>()) skin->SetUpBot();
  }
}

void GameManager::CheckPlayers() {
  // A large enough roster ends the checks, since returning here schedules no further one.
  if (!RaceRules::RosterTooSmall(static_cast<int>(GameObject::FindGameObjectsWithTag("Player").size()))) return;
  // Online, the others' racers and the bots come from devices that load the race in their own
  // time: a host slower to load than this device has made none of them a second in. Until the
  // race start time the check looks again each second; too few racers then means the room is gone.
  if (online && !RaceRules::ServerTimeReached(static_cast<int32_t>(Network::ServerTimestamp()), maxServerTimeToStart)) {
    Invoke("CheckPlayers", 1);
    return;
  }
  LeaveRace();
}

void GameManager::ReadyToStart() {
  if (NetPlayer* local = Network::LocalPlayer())
    local->SetCustomProperties({{NetVocabulary::kPlayerReadyToStart, static_cast<int32_t>(Variables::skinSelected)}});
  ready = true;
  if (UI) UI->WaitingForPlayers();
}

// Between the start of the countdown and StartRaceTime both calls have nothing to do: WaitForStart
// still runs but returns at once on waitingPlayers.
void GameManager::FixedUpdate() {
  if (ready && !raceTimeStarted) WaitForStart();
  if (raceTimeStarted && !finished) RunClock();
}

void GameManager::WaitForStart() {
  if (!waitingPlayers) return;
  // Offline there is nobody to wait for. Online, reaching the start time is enough by itself;
  // before it, every racer must be ready, so 9 ready out of 10 keeps waiting.
  bool go = !online || RaceRules::ServerTimeReached(static_cast<int32_t>(Network::ServerTimestamp()), maxServerTimeToStart);
  if (!go) {
    int readyCount = 0;
    for (PlayerMovement* pm : world().FindObjectsOfType<PlayerMovement>())
      if (pm->isReadyToStart) ++readyCount;
    go = readyCount == numberOfPlayers;
  }
  if (!go) return;
  // Cleared before the HUD is called, so later physics steps cannot start a second countdown.
  waitingPlayers = false;
  if (UI) UI->StartCountDown();
}

void GameManager::StartRaceTime() {
  startTime = static_cast<float>(Time::time);
  raceTimeStarted = true;
  EnableAllPlayers();
  ShowControls(true);
  if (audio) audio->MusicVolume(0.3f);
}

void GameManager::RunClock() {
  // The cast drops fractions, so a second counts only once it is complete. With a raceTime of 120,
  // 75.8 s gives elapsed 75, minutes 1, seconds 15 and leftTime 45; time is up at elapsed 120.
  const int elapsed = static_cast<int>(static_cast<float>(Time::time) - startTime);
  seconds = elapsed % 60;
  minutes = elapsed / 60;
  if (UI && UI->timeClock) UI->timeClock->text = RaceRules::ClockText(elapsed, raceTime);
  leftTime = raceTime - 60 * minutes - seconds;
  if (leftTime <= 0) TimeUp();
  UpdateLivePlace();
}

// Progress is measured along world z alone. RunClock is the caller, so the shown place freezes
// once finished is set.
void GameManager::UpdateLivePlace() {
  if (!player) return;
  std::vector<float> others;
  for (PlayerMovement* pm : world().FindObjectsOfType<PlayerMovement>())
    if (pm->isEnemy) others.push_back(pm->transform().position().z);
  currentPlace = RaceRules::LivePlace(player->transform().position().z, others);
  if (UI && UI->playersFinished) UI->playersFinished->text = std::to_string(currentPlace);
}

void GameManager::EnableAllPlayers() {
  for (PlayerMovement* pm : world().FindObjectsOfType<PlayerMovement>()) pm->StartRace();
}

void GameManager::DisableAllPlayers() {
  for (PlayerMovement* pm : world().FindObjectsOfType<PlayerMovement>()) {
    pm->canRotate = false;
    pm->canJump = false;
    pm->DisableRun();
    pm->DisablePunch();
    Animator* anim = pm->anim ? pm->anim : pm->gameObject().GetComponentInChildren<Animator>();
    if (anim) anim->SetBool("Idle", true);
  }
}

void GameManager::TimeUp() {
  // Set before the controls are hidden, because Update shows them again on each frame in which the
  // race is not finished and the network is reachable.
  finished = true;
  if (audio) audio->TimeUp();
  if (UI && UI->timeClock) UI->timeClock->text = "0:00";
  if (UI) UI->TimeUp();
  // The racers stand still from here: controls that no longer do anything leave the screen.
  ShowControls(false);
  DisableAllPlayers();
  if (playerMovemment) playerMovemment->FinishRace(true);
}

void GameManager::PlayerFinished() {
  ++playerFinished;
  if (UI && UI->players) UI->players->SetActive(true);
}

void GameManager::Finish() {
  // After time up (or a finish) the outcome stands: no place replaces "Time Up!".
  if (finished) return;
  finished = true;
  if (freeLook) freeLook->SetFollow(nullptr);
  // FinishLine calls PlayerFinished before Finish, so the count already includes the local racer:
  // two earlier crossings make it 3, third place.
  finishedPlace = playerFinished;
  ShowControls(false);
  if (UI) UI->FinishRace();
  StartCoroutine(Fireworks());
}

Routine GameManager::Fireworks() {
  if (fireworks) fireworks->SetActive(true);
  co_await WaitForSeconds(1);
  if (fireworks2) fireworks2->SetActive(true);
}

void GameManager::Update() {
  // The follow camera keeps to the track's height once the racer is off its feet and going down.
  if (freeLook && playerMovemment)
    freeLook->SetTargetSupported(playerMovemment->_isGrounded || playerMovemment->_isOnPlayer ||
                                 playerMovemment->isClimbing);
  // Before "GO!" neither the controls nor the network notice is touched here, so the controls stay
  // hidden through the intro and countdown.
  if (!raceTimeStarted) return;
  if (playerMovemment && joystick) {
    playerMovemment->horizontalJoystick = joystick->Horizontal();
    playerMovemment->verticalJoystick = joystick->Vertical();
  }
  if (Network::ServiceReachable()) {
    if (noInternet) noInternet->SetActive(false);
    if (!finished) ShowControls(true);
  } else {
    if (noInternet) noInternet->SetActive(true);
    ShowControls(false);
  }
}

void GameManager::OnApplicationPause(bool paused) {
  // Called for both pausing and resuming; only the resume, with paused false, can leave the race.
  if (!exitOnPause || paused) return;
  LeaveRace();
}

void GameManager::LeaveRace() {
  // Leaving this way records -1 whatever finishedPlace holds. Both values are written before the
  // load is requested, ready for the scene that reads them.
  Variables::place = -1;
  Variables::raceFinished = true;
  if (Network::InRoom()) Network::LeaveRoom();
  SceneManager::LoadSceneAsync(0);
}

void GameManager::ShowControls(bool on) {
  if (joystick) joystick->gameObject().SetActive(on);
  if (punchButton) punchButton->SetActive(on);
}

}  // namespace rr
