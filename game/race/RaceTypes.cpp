/*
 * Tells the component registry about the race types, giving each a name and, where needed, a start
 * order, the fields that can be set from data and the methods that can be called by name. The
 * strings are separate from the C++ identifiers, so renaming a member doesn't rename its entry.
 * RegisterRaceTypes has to run before anything looks these types up by name.
 */
#include "game/race/RaceTypes.h"

#include "engine/core/Registry.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/render/FollowCamera.h"
#include "engine/ui/Text.h"
#include "game/race/Autopilot.h"
#include "game/race/BotsNames.h"
#include "game/race/NetworkManager.h"
#include "game/race/CameraIntro.h"
#include "game/race/FinishLine.h"
#include "game/race/GameManager.h"
#include "game/race/LookAtCamera.h"
#include "game/race/RespawnPoint.h"
#include "game/race/Respawner.h"
#include "game/race/StartRaceCollider.h"
#include "game/race/UI_Race.h"
#include "game/sound/AudioManager.h"

namespace rr {

// Each chain applies to the type registered at its head. A new field or method on a component is
// unknown to the registry until it gets a line here, even if it is public.
void RegisterRaceTypes() {
  // Exposes one method and no fields, so nothing on this type can be set through the registry.
  Registry::Register<BotsNames>("BotsNames").Method("InitializeBotsNames", &BotsNames::InitializeBotsNames);

  // The controller's Start sets raceTime and numberOfPlayers, which the HUD's Start reads.
  Registry::Register<GameManager>("GameManager")
      .Order(-50)
      .Field("online", &GameManager::online)
      .Field("playerTemplate", &GameManager::playerTemplate)
      .Asset("playerTemplate", "template")
      .Field("startPosition", &GameManager::startPosition)
      .Field("joystick", &GameManager::joystick)
      .Field("punchButton", &GameManager::punchButton)
      .Field("freeLook", &GameManager::freeLook)
      .Field("player", &GameManager::player)
      .Field("audio", &GameManager::audio)
      .Field("fireworks", &GameManager::fireworks)
      .Field("fireworks2", &GameManager::fireworks2)
      .Field("exitOnPause", &GameManager::exitOnPause)
      .Field("noInternet", &GameManager::noInternet)
      .Method("ReadyToStart", &GameManager::ReadyToStart)
      .Method("StartRaceTime", &GameManager::StartRaceTime)
      .Method("PlayerFinished", &GameManager::PlayerFinished)
      .Method("Finish", &GameManager::Finish)
      .Method("CheckPlayers", &GameManager::CheckPlayers)
      .Method("LeaveRace", &GameManager::LeaveRace);

  // Order -40 puts the HUD after the controller's -50; keep it the larger of the two, or the HUD's
  // Start would read raceTime and numberOfPlayers before they are set. The button handlers are
  // listed as methods so they can be reached by name.
  Registry::Register<UI_Race>("UI_Race")
      .Order(-40)
      .Field("clock", &UI_Race::clock)
      .Field("players", &UI_Race::players)
      .Field("timeClock", &UI_Race::timeClock)
      .Field("countDown", &UI_Race::countDown)
      .Field("playersFinished", &UI_Race::playersFinished)
      .Field("playersTotal", &UI_Race::playersTotal)
      .Field("endRaceText", &UI_Race::endRaceText)
      .Field("fadeOut", &UI_Race::fadeOut)
      .Field("fadeIn", &UI_Race::fadeIn)
      .Field("okButton", &UI_Race::okButton)
      .Field("punchPanel", &UI_Race::punchPanel)
      .Field("exitPopUp", &UI_Race::exitPopUp)
      .Field("boost", &UI_Race::boost)
      .Method("WaitingForPlayers", &UI_Race::WaitingForPlayers)
      .Method("StartCountDown", &UI_Race::StartCountDown)
      .Method("ShowBoostIcon", &UI_Race::ShowBoostIcon)
      .Method("OkButton", &UI_Race::OkButton)
      .Method("PopUpExitYesButton", &UI_Race::PopUpExitYesButton)
      .Method("PopUpExitNoButton", &UI_Race::PopUpExitNoButton)
      .Method("PunchButton", &UI_Race::PunchButton);

  // These five are registered by name alone, with no settings or callable methods. RespawnPoint
  // and Respawner are also added directly in code when the course is built, on its checkpoints and
  // fall-out zone.
  Registry::Register<LookAtCamera>("LookAtCamera");
  Registry::Register<StartRaceCollider>("StartRaceCollider");
  Registry::Register<FinishLine>("FinishLine");
  Registry::Register<RespawnPoint>("RespawnPoint");
  Registry::Register<Respawner>("Respawner");
  // Only the camera's path, target and timing are exposed; no method is, so it can't be started by
  // name through the registry.
  Registry::Register<CameraIntro>("CameraIntro")
      .Field("waypoints", &CameraIntro::waypoints)
      .Field("lookAt", &CameraIntro::lookAt)
      .Field("duration", &CameraIntro::duration)
      .Field("startDelay", &CameraIntro::startDelay);

  // All six entries are fields, so the driving can be adjusted through data without touching the
  // code.
  Registry::Register<Autopilot>("Autopilot")
      .Field("lookAhead", &Autopilot::lookAhead)
      .Field("laneSpacing", &Autopilot::laneSpacing)
      .Field("lanes", &Autopilot::lanes)
      .Field("punchRange", &Autopilot::punchRange)
      .Field("okDelay", &Autopilot::okDelay)
      .Field("thinkInterval", &Autopilot::thinkInterval);

  // The matchmaking component keeps its own list of fields and methods in its own source; change
  // its entries there, and keep this call so they are registered with the rest.
  NetworkManager::Register();
}

}  // namespace rr
