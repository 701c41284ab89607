// The menu scene as shipped: every control is bound to a handler that exists, the controller's
// references are filled, the first visit starts on the loading screen, and the menu's autopilot
// plays through it against a room server the way a player would, into a room and on to the race.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/ui/Button.h"
#include "game/GameTypes.h"
#include "game/menu/LoadingScreen.h"
#include "game/menu/MenuAutopilot.h"
#include "game/menu/MenuManager.h"
#include "game/menu/MenuPlayer.h"
#include "game/profile/SkinSelector.h"
#include "game/profile/Variables.h"
#include "tests/engine/net/NetHarness.h"

namespace rr::test {
namespace {

// Each test gets the menu scene loaded into its own World, next to a room server run by the
// harness on a local port. SetUp puts all process-wide state in place before the scene loads, and
// TearDown undoes the network and data folder settings while the world and the server still exist.
// Two tests inspect the loaded objects, and the last one ticks the world until the race scene is
// requested.
class MenuSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameTypes();
    Input::Reset();
    dataDir = std::filesystem::temp_directory_path() / ("rr_menu_scene_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataDir);
    Device::SetDataDir(dataDir.string());
    // Statics outlive a test, so a finished race or an autopilot delay left by an earlier one
    // would change how this menu starts.
    Variables::raceFinished = false;
    MenuAutopilot::playNotBefore.reset();
    Network::serverSettings = {"127.0.0.1", h.port(), kTestPassword};
    world.LoadScene("Menu");
    menu = MenuManager::instance;
  }
  void TearDown() override {
    if (Network::InRoom()) Network::LeaveRoom();
    Network::serverSettings = {};
    Device::SetDataDir("");
    // With an error code the removal reports failure instead of throwing out of the teardown.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }

  // Declared before the world and so destroyed after it: the server outlasts the scene that talks
  // to it.
  NetHarness h;
  std::filesystem::path dataDir;
  World world;
  MenuManager* menu = nullptr;
};

TEST_F(MenuSceneTest, EveryControlCallsAHandlerThatExists) {
  int buttons = 0;
  for (Button* b : world.FindObjectsOfType<Button>(true)) {
    ++buttons;
    EXPECT_FALSE(b->onClick.persistentCalls.empty()) << b->gameObject().name << " does nothing";
    for (const ButtonCall& call : b->onClick.persistentCalls) {
      // A null target ends the test here, because the lookup below dereferences it.
      GameObject* target = call.target.get();
      ASSERT_NE(target, nullptr) << b->gameObject().name << "." << call.method;
      bool found = false;
      // The scene stores handlers as text, so the name is looked up in the method table of each
      // component's registered type; one match on the target is enough.
      for (auto& c : target->components())
        if (c->type() && c->type()->methods.count(call.method)) found = true;
      EXPECT_TRUE(found) << b->gameObject().name << " calls " << call.method << " on " << target->name;
    }
  }
  // The loop alone would pass on a scene without buttons.
  EXPECT_GE(buttons, 15);
}

TEST_F(MenuSceneTest, TheControllerIsWiredAndTheFirstVisitOpensOnTheLoadingScreen) {
  ASSERT_NE(menu, nullptr);
  // Casting to const void* lets references of different types share one list, and the name tells
  // which one is missing.
  for (auto [name, ref] : std::initializer_list<std::pair<const char*, const void*>>{
           {"player", menu->player}, {"menuUI", menu->menuUI}, {"nickName", menu->nickName}, {"coins", menu->coins},
           {"stars", menu->stars}, {"playButton", menu->playButton}, {"rewardsPanel", menu->rewardsPanel},
           {"shopButtons", menu->shopButtons}, {"mainMenuButtons", menu->mainMenuButtons},
           {"howToPlayPopUp", menu->howToPlayPopUp}, {"lookingForPlayers", menu->lookingForPlayers},
           {"exitPopUp", menu->exitPopUp}, {"loadingScreen", menu->loadingScreen}, {"noInternet", menu->noInternet},
           {"newVersion", menu->newVersion}, {"nickNamePopUp", menu->nickNamePopUp}, {"rankingPopUP", menu->rankingPopUP},
           {"rankingPopUPContent", menu->rankingPopUPContent}, {"friendsPopUp", menu->friendsPopUp},
           {"friendsPopUpContent", menu->friendsPopUpContent}, {"conectionErrorPopup", menu->conectionErrorPopup},
           {"remoteVariables", menu->remoteVariables}, {"shop", menu->shop}, {"audio", menu->audio}})
    EXPECT_NE(ref, nullptr) << name;
  // These two references are checked after a first frame, apart from the list above.
  world.Tick(0.02f);
  EXPECT_NE(menu->menuPlayer, nullptr);
  EXPECT_NE(menu->skinSelector, nullptr);
  EXPECT_TRUE(menu->loadingScreen->activeSelf());
  for (GameObject* hidden : {menu->howToPlayPopUp, menu->exitPopUp, menu->nickNamePopUp, menu->rankingPopUP,
                             menu->friendsPopUp, menu->conectionErrorPopup, menu->newVersion, menu->shopButtons,
                             menu->rewardsPanel})
    EXPECT_FALSE(hidden->activeSelf()) << hidden->name;
}

// Two minutes of the menu at most; the race is due some 22 s of game time after the start.
TEST_F(MenuSceneTest, TheAutopilotTapsOnNamesItselfPressesPlayAndTheRoomMovesOnToTheRace) {
  ASSERT_NE(MenuAutopilot::AddTo(world, "Robo"), nullptr);
  // Each poll also advances the game by 0.02 s, so 22 s of game time takes about 1100 polls.
  bool race = h.Until([&] {
    world.Tick(0.02f);
    // Stopping while the load is still pending keeps the menu scene, and with it the menu pointer,
    // available for the checks below.
    return world.sceneLoadPending();
  }, 20000);
  ASSERT_TRUE(race) << "no race after " << Time::time << " s";
  EXPECT_EQ(Variables::playerNick, "Robo");
  EXPECT_EQ(menu->roomRequests(), 1);
  EXPECT_TRUE(Network::InRoom());
  // The sum is 20.8 s, a lower bound that fails if one of the waits is skipped.
  EXPECT_GE(Time::time, 5.0 + 3.8 + 12) << "the tap, the wait for a room and the room's 12 s";
}

}  // namespace
}  // namespace rr::test
