/*
 * Builds a wired menu scene for each test and gives the tests a clock they step by hand. SetUp
 * resets static state, creates the objects and fills in the controller's fields, but runs no
 * frame, so a test can still change settings before the first Start. StartScene or ToMainMenu then
 * brings the scene to life, and time moves on through Frames, which Seconds and SecondsUntil also
 * use. Tests call the controller's methods directly and read the outcome with Shown and Clip.
 * TearDown undoes the static settings and deletes the data folder.
 */
#pragma once
// The menu scene in miniature, built in code: the "MenuManager" object with the controller, the
// camera glide and the remote switches, a sound desk with a music player, the menu character with
// its gesture controller, and every screen the controller shows or hides as a plain object, so
// shown/hidden is what the tests read. No NetworkManager: the room request is counted by the
// controller, and nothing connects anywhere. One frame is 0.02 s.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/net/Network.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/menu/CameraMovement.h"
#include "game/menu/HowToPlay.h"
#include "game/menu/LoadingScreen.h"
#include "game/menu/MenuManager.h"
#include "game/menu/MenuPlayer.h"
#include "game/menu/PopUpUserID.h"
#include "game/menu/RemoteVariables.h"
#include "game/menu/Shop.h"
#include "game/profile/Variables.h"
#include "game/sound/AudioManager.h"

namespace rr::test {

// The raw pointers below refer to objects created in world and are not owned here; nothing in the
// fixture deletes them. GoogleTest makes a new fixture for each test, so no scene object carries
// over.
class MenuFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.02f;  // s

  // Variables, Input, Device and Network are static and outlive a test, so what an earlier test
  // left there is overwritten before the scene is built.
  void SetUp() override {
    RegisterGameTypes();
    Input::Reset();
    // A fixed seed makes random waits and gesture draws repeat from run to run; a test that needs
    // other sequences seeds again itself.
    Random::InitState(7);
    Device::SetOffline(false);
    Network::serverSettings = {};
    // The process id keeps test processes running side by side out of each other's saved profiles.
    // Tests within one process share this path, so TearDown has to empty it.
    dataDir = std::filesystem::temp_directory_path() / ("rr_menu_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataDir);
    Device::SetDataDir(dataDir.string());
    // With this nickname Play opens the nickname popup instead of starting a race; ToMainMenu
    // replaces it.
    Variables::playerNick = "Guest";
    // Makes the first frame a first visit, with the loading screen, rather than a return from a
    // race.
    Variables::raceFinished = false;
    Variables::place = 0;
    world.GetOrAddSystem<InputSystem>();

    GameObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    camera = cam->AddComponent<Camera>();
    mainStation = world.CreateObject("CameraMain");
    mainStation->transform().SetPosition({0, 2, -5});
    shopStation = world.CreateObject("CameraShop");
    shopStation->transform().SetPosition({-1, 1.5f, -3});
    // The main station keeps its default rotation, so a glide between the two has to turn the
    // camera as well as move it.
    shopStation->transform().SetRotation(Quat::Euler(6, 40, 0));
    // Starts the camera on its main station, so the first glide a test measures begins from a
    // known point.
    cam->transform().SetPosition(mainStation->transform().position());

    GameObject* a = world.CreateObject("AudioManager");
    audio = a->AddComponent<AudioManager>();
    audio->audioSource = a->AddComponent<AudioSource>();
    music = world.CreateObject("Music", &a->transform())->AddComponent<AudioSource>();
    // The level the music must return to after a connection error; the wait for a race lowers it
    // from 0.2 down to 0.
    music->volume = 0.7f;
    audio->audioSourceMusic = music;

    GameObject* character = world.CreateObject("MenuCharacter");
    animator = character->AddComponent<Animator>();
    animator->SetController("MenuCharacter");
    player = character->AddComponent<MenuPlayer>();
    player->circle = world.CreateObject("Circle");
    player->canvas = world.CreateObject("NameLabel");

    GameObject* host = world.CreateObject("MenuManager");
    remote = host->AddComponent<RemoteVariables>();
    menu = host->AddComponent<MenuManager>();
    cameraMovement = host->AddComponent<CameraMovement>();
    cameraMovement->mainPosition = &mainStation->transform();
    cameraMovement->shopSkinPosition = &shopStation->transform();
    // The controller takes the character's object, while the fixture's own player is the
    // MenuPlayer component on it.
    menu->player = character;
    menu->audio = audio;
    menu->remoteVariables = remote;
    menu->menuUI = world.CreateObject("MenuUI");
    // A child of menuUI with its own active flag: hiding menuUI does not change what Shown reports
    // for the buttons.
    menu->mainMenuButtons = world.CreateObject("MainMenuButtons", &menu->menuUI->transform());
    menu->shopButtons = Hidden("ShopButtons");
    menu->nickName = Label("NickName");
    menu->coins = Label("Coins");
    menu->stars = Label("Stars");
    menu->playButton = world.CreateObject("PlayButton", &menu->mainMenuButtons->transform());
    Clips(*menu->playButton);
    menu->lookingForPlayers = Label("LookingForPlayers");
    // Label creates its object active, so this one is switched off by hand.
    menu->lookingForPlayers->gameObject().SetActive(false);
    menu->noInternet = Hidden("NoInternet");
    menu->newVersion = Hidden("NewVersion");
    menu->conectionErrorPopup = Hidden("ConectionErrorPopup");
    menu->exitPopUp = Hidden("ExitPopUp");
    // Has to stay the first child of the popup, because the quit test looks up the closing clip on
    // children()[0].
    Clips(*world.CreateObject("Panel", &menu->exitPopUp->transform()));
    menu->rankingPopUP = Hidden("RankingPopUp");
    menu->rankingPopUPContent = world.CreateObject("Content", &menu->rankingPopUP->transform());
    Clips(*menu->rankingPopUPContent);
    menu->friendsPopUp = Hidden("FriendsPopUp");
    menu->friendsPopUpContent = world.CreateObject("Content", &menu->friendsPopUp->transform());
    Clips(*menu->friendsPopUpContent);
    menu->rewardsPanel = Hidden("RewardsPanel");
    Clips(*world.CreateObject("Content", &menu->rewardsPanel->transform()));
    GameObject* shopObject = world.CreateObject("Shop");
    shop = shopObject->AddComponent<Shop>();
    shop->popUp = world.CreateObject("ShopPopUp", &shopObject->transform());
    // Hidden can only create objects without a parent, so this child is switched off separately.
    shop->popUp->SetActive(false);
    // Here the clips sit on the popup itself, whereas ranking and friends play theirs on a Content
    // child.
    Clips(*shop->popUp);
    menu->shop = shop;

    // The loading screen: its object is the tap; the bar and the tap text inside.
    menu->loadingScreen = Hidden("LoadingScreen");
    loading = menu->loadingScreen->AddComponent<LoadingScreen>();
    loadingButton = menu->loadingScreen->AddComponent<Button>();
    loading->tapToContinue = world.CreateObject("TapToContinue", &menu->loadingScreen->transform());
    loading->loadingBar = world.CreateObject("LoadingBar", &menu->loadingScreen->transform());
    loading->loadingBarFill = world.CreateObject("Fill", &loading->loadingBar->transform())->AddComponent<Image>();

    // The tutorial panel with its four pictures and the hand.
    menu->howToPlayPopUp = Hidden("HowToPlayPopUp");
    howToPlay = menu->howToPlayPopUp->AddComponent<HowToPlay>();
    Transform* panel = &menu->howToPlayPopUp->transform();
    howToPlay->blackBackgroud = world.CreateObject("BlackBackground", panel);
    howToPlay->blackBackgroud->SetActive(false);
    // Walks over the addresses of the panel's fields, so one loop both creates each object and
    // stores it in its field. The first entry spells out std::pair because the type of the list is
    // deduced from it; the bare braces after it convert to that type.
    for (auto [field, name] : {std::pair{&howToPlay->turn, "Turn"}, {&howToPlay->jump, "Jump"},
                               {&howToPlay->speed, "Speed"}, {&howToPlay->punch, "Punch"}, {&howToPlay->hand, "Hand"}}) {
      *field = world.CreateObject(name, panel);
      Clips(**field);
    }

    // The nickname popup: a text field and a content panel that hides with "PopUpHide".
    menu->nickNamePopUp = Hidden("NickNamePopUp");
    nickPopUp = menu->nickNamePopUp->AddComponent<PopUpUserID>();
    nickPopUp->userId = world.CreateObject("Field", &menu->nickNamePopUp->transform())->AddComponent<InputField>();
    nickPopUp->popUp = world.CreateObject("Panel", &menu->nickNamePopUp->transform());
    Clips(*nickPopUp->popUp);

    menu->profileNotice = Hidden("ProfileNotice");
    menu->profileNoticeText = world.CreateObject("Message", &menu->profileNotice->transform())->AddComponent<Text>();
  }

  void TearDown() override {
    Input::Reset();
    Device::SetOffline(false);
    Device::SetDataDir("");
    Network::serverSettings = {};
    // The error_code overload reports a failed removal here instead of throwing out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kFrame);
  }
  // Rounds to the nearest frame, so 0.14 s is 7 frames and 0.06 s is 3. A span under half a frame
  // runs none.
  void Seconds(double s) { Frames(static_cast<int>(std::lround(s / kFrame))); }
  // The scene's first frame: every Start has run.
  void StartScene() { Frames(1); }
  // Through the loading screen to the main menu, with a nickname chosen.
  void ToMainMenu(const std::string& nick = "Ana") {
    // Set before the first frame, because the nickname label is already filled in when that frame
    // ends.
    Variables::playerNick = nick;
    StartScene();
    // Called directly, which skips the 5 s the loading bar would otherwise take.
    menu->TapToContinueButton();
    Frames(1);
  }

  // Steps frames until `done` holds (or `limit` seconds pass) and returns the seconds that took.
  template <class F>
  double SecondsUntil(F done, double limit = 60) {
    // The condition is tested before any frame runs, so one that already holds gives 0. A result
    // at or above limit means the time ran out, which the caller has to check for itself.
    const double t0 = Time::time;
    while (!done() && Time::time - t0 < limit) Frames(1);
    return Time::time - t0;
  }

  // Reads the object's own flag and ignores its parents, so a child of a hidden popup can count as
  // shown. A null pointer counts as hidden.
  static bool Shown(const GameObject* g) { return g && g->activeSelf(); }
  static bool Shown(const Component* c) { return c && c->gameObject().activeSelf(); }
  // Gives an empty string for a null object, one without an Animation, or one whose clip is not
  // playing.
  static std::string Clip(const GameObject* g) {
    auto* a = g ? g->GetComponent<Animation>() : nullptr;
    return a && a->isPlaying() ? a->currentClip() : std::string();
  }

  std::filesystem::path dataDir;
  World world;
  MenuManager* menu = nullptr;
  RemoteVariables* remote = nullptr;
  CameraMovement* cameraMovement = nullptr;
  Camera* camera = nullptr;
  GameObject* mainStation = nullptr;
  GameObject* shopStation = nullptr;
  AudioManager* audio = nullptr;
  AudioSource* music = nullptr;
  Animator* animator = nullptr;
  MenuPlayer* player = nullptr;
  LoadingScreen* loading = nullptr;
  Button* loadingButton = nullptr;
  HowToPlay* howToPlay = nullptr;
  PopUpUserID* nickPopUp = nullptr;
  Shop* shop = nullptr;

 private:
  GameObject* Hidden(const char* name) {
    GameObject* g = world.CreateObject(name);
    g->SetActive(false);
    return g;
  }
  Text* Label(const char* name) { return world.CreateObject(name)->AddComponent<Text>(); }
  // Every clip the menu plays on its screens, as short stand-ins (long enough to be seen playing).
  static void Clips(GameObject& g) {
    auto* a = g.AddComponent<Animation>();
    for (const char* n : {"PopUp", "PopUpShow", "PopUpHide", "ClickButton", "HowToPlayFadeIn", "HowToPlayFadeOut",
                          "Hand_Turn", "Hand_Jump", "Hand_ReduceSpeed", "Hand_Tap"})
      a->AddClip(std::make_shared<AnimationClip>(n, 60.f), n);
  }
};

}  // namespace rr::test
