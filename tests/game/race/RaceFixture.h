#pragma once
// A race scene in miniature, built in code: the "GameManager" object with the controller and the
// HUD (every HUD object a plain object, so shown/hidden is what the tests read), a sound desk,
// and racers standing where a test puts them. Offline (`online` false), so nothing waits for a
// room. One frame is one fixed step (0.02 s).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <unistd.h>
#include <memory>

#include "engine/analytics/Analytics.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/character/PlayerMovement.h"
#include "game/profile/Variables.h"
#include "game/race/GameManager.h"
#include "game/race/UI_Race.h"
#include "game/sound/AudioManager.h"

namespace rr::test {

class RaceFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.02f;  // s

  struct Racer {
    PlayerMovement* motor = nullptr;
    CapsuleCollider* solid = nullptr;
    SphereCollider* trigger = nullptr;
    Animator* animator = nullptr;
  };

  void SetUp() override {
    RegisterGameTypes();
    Input::Reset();
    Analytics::SetFileEnabled(false);
    Analytics::ClearRecent();
    Device::SetOffline(false);
    // Leaving for the menu loads its profile: keep that away from the real data folder.
    dataDir = std::filesystem::temp_directory_path() / ("rr_race_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataDir);
    Device::SetDataDir(dataDir.string());
    Variables::place = 0;
    Variables::raceFinished = false;
    world.GetOrAddSystem<InputSystem>();

    world.CreateObject("AudioManager")->AddComponent<AudioManager>();
    joystick = world.CreateObject("Joystick")->AddComponent<FloatingJoystick>();
    GameObject* g = world.CreateObject("GameManager");
    gm = g->AddComponent<GameManager>();
    ui = g->AddComponent<UI_Race>();
    gm->online = false;
    gm->joystick = joystick;
    gm->punchButton = world.CreateObject("PunchButton");
    gm->fireworks = Hidden("Fireworks");
    gm->fireworks2 = Hidden("Fireworks2");
    gm->noInternet = Hidden("NoInternet");
    ui->clock = world.CreateObject("Clock");
    ui->players = world.CreateObject("Players");
    ui->timeClock = Label("TimeClock", ui->clock);
    ui->playersFinished = Label("PlayersFinished", ui->players);
    ui->playersTotal = Label("PlayersTotal", ui->players);
    ui->countDown = Label("CountDown");
    ui->endRaceText = Label("EndRaceText");
    AddPopUpClips(ui->endRaceText->gameObject());
    ui->fadeIn = world.CreateObject("FadeIn");
    ui->fadeOut = world.CreateObject("FadeOut");
    ui->okButton = world.CreateObject("OkButton");
    AddPopUpClips(*ui->okButton);
    ui->punchPanel = world.CreateObject("PunchPanel");
    ui->exitPopUp = Hidden("ExitPopUp");
    AddPopUpClips(*world.CreateObject("Panel", &ui->exitPopUp->transform()));
  }
  void TearDown() override {
    Input::Reset();
    Device::SetOffline(false);
    Device::SetDataDir("");
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }

  // A racer at z along the course. The local one becomes the controller's `player`; another
  // player's racer carries a network identity that is not this device's.
  Racer MakeRacer(float z, bool local = false, bool bot = false) {
    GameObject* g = world.CreateObject(local ? "Local" : "Racer");
    g->tag = "Player";
    g->transform().SetPosition({0, 0, z});
    Racer r;
    r.solid = g->AddComponent<CapsuleCollider>();
    r.trigger = g->AddComponent<SphereCollider>();
    r.trigger->isTrigger = true;
    r.animator = g->AddComponent<Animator>();
    r.animator->SetController(Controller());
    r.motor = g->AddComponent<PlayerMovement>();
    r.motor->anim = r.animator;
    r.motor->isBot = bot;
    r.motor->isEnemy = !local;
    if (!local && !bot) g->AddComponent<NetworkIdentity>();
    if (local) gm->player = g;
    return r;
  }
  // The usual field: the local racer and two others.
  Racer MakeField() {
    MakeRacer(0);
    MakeRacer(0, false, true);
    return MakeRacer(0, true);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kFrame);
  }
  void Seconds(double s) { Frames(static_cast<int>(std::lround(s / kFrame))); }
  // The scene's first frame: every Start has run.
  void StartScene() { Frames(1); }

  static bool Shown(const GameObject* g) { return g && g->activeSelf(); }
  static bool Shown(const Component* c) { return c && c->gameObject().activeSelf(); }
  // The menu load was asked for (it swaps in at the next frame start).
  bool LeftForMenu() const { return world.sceneLoadPending() || world.activeSceneIndex() == 0; }

  std::filesystem::path dataDir;
  World world;
  GameManager* gm = nullptr;
  UI_Race* ui = nullptr;
  FloatingJoystick* joystick = nullptr;

 private:
  GameObject* Hidden(const char* name) {
    GameObject* g = world.CreateObject(name);
    g->SetActive(false);
    return g;
  }
  Text* Label(const char* name, GameObject* parent = nullptr) {
    return world.CreateObject(name, parent ? &parent->transform() : nullptr)->AddComponent<Text>();
  }
  static void AddPopUpClips(GameObject& g) {
    auto* a = g.AddComponent<Animation>();
    a->AddClip(std::make_shared<AnimationClip>("PopUp", 0.25f), "PopUp");
    a->AddClip(std::make_shared<AnimationClip>("PopUpHide", 0.2f), "PopUpHide");
  }
  static std::shared_ptr<const AnimatorController> Controller() {
    static auto c = AnimatorController::FromJson(nlohmann::json::parse(R"({"parameters": [
      {"name": "Run", "type": "bool"}, {"name": "Idle", "type": "bool"}, {"name": "Walking", "type": "bool"},
      {"name": "IsFalling", "type": "bool"}, {"name": "Finished", "type": "bool"},
      {"name": "Victory", "type": "trigger"}, {"name": "Sit", "type": "trigger"}],
      "layers": [{"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle"}]}]})"), "RaceTest");
    return c;
  }
};

}  // namespace rr::test
