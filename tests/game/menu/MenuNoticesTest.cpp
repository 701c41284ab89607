// The small screens around the menu: the tutorial's timeline, the forced update notice, the remote
// switches, the frame time overlay and the hit filter.
#include "tests/game/menu/MenuFixture.h"

#include <fstream>

#include "engine/core/Assets.h"
#include "engine/ui/DebugOverlay.h"
#include "game/menu/FPSDisplay.h"
#include "game/menu/IgnoreUiRaycastWhenInactive.h"
#include "game/menu/NewVersion.h"

namespace rr::test {
namespace {

using TutorialTest = MenuFixture;

// What the panel shows at a moment of its timeline: the one picture up, and the hand's gesture
// ("" while the hand is hidden).
struct TutorialMoment {
  double at;  // s after the panel first showed
  const char* picture;
  const char* hand;
  bool dimmed;
};

TEST_F(TutorialTest, TheTimelineWalksThroughTheFourPicturesOncePerVisit) {
  ToMainMenu();
  GameObject* pictures[] = {howToPlay->turn, howToPlay->jump, howToPlay->speed, howToPlay->punch};
  const char* names[] = {"turn", "jump", "speed", "punch"};
  auto check = [&](const TutorialMoment& m) {
    SCOPED_TRACE(m.at);
    // Pictures fading out stay up for their clip; the newest one is the one fading in.
    GameObject* in = nullptr;
    for (int i = 0; i < 4; ++i)
      if (Shown(pictures[i]) && Clip(pictures[i]) == "HowToPlayFadeIn") in = pictures[i];
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(names[in == howToPlay->turn ? 0 : in == howToPlay->jump ? 1 : in == howToPlay->speed ? 2 : 3],
              std::string(m.picture));
    EXPECT_EQ(Shown(howToPlay->hand) ? Clip(howToPlay->hand) : "", std::string(m.hand));
    EXPECT_EQ(Shown(howToPlay->blackBackgroud), m.dimmed);
  };
  menu->PlayButton();
  Frames(1);
  EXPECT_FALSE(Shown(howToPlay->jump)) << "the pictures start hidden";
  const TutorialMoment timeline[] = {
      {0.5, "turn", "", false},        {1.5, "turn", "Hand_Turn", false},   {5.5, "jump", "", true},
      {6.5, "jump", "Hand_Jump", true}, {10.5, "speed", "", true},         {11.5, "speed", "Hand_ReduceSpeed", true},
      {15.5, "punch", "", true},       {16.5, "punch", "Hand_Tap", true},  {21.0, "punch", "Hand_Tap", true},
  };
  double now = kFrame;
  for (const TutorialMoment& m : timeline) {
    Seconds(m.at - now);
    now = m.at;
    if (!Shown(menu->howToPlayPopUp)) break;
    check(m);
  }

  // The connection error hides the panel; the next press shows it as it was, without starting over.
  menu->ConectionError();
  menu->ConectionErrorBackButton();
  menu->PlayButton();
  Seconds(6);
  EXPECT_TRUE(Shown(menu->howToPlayPopUp));
  EXPECT_EQ(Clip(howToPlay->turn), "HowToPlayFadeOut") << "the first picture did not come back";
  check({0, "punch", "Hand_Tap", true});
}

TEST(NewVersionTest, BothControlsLeaveTheGameOneThroughTheStorePage) {
  World world;
  auto* notice = world.CreateObject("NewVersion")->AddComponent<NewVersion>();
  Device::ClearOpenedURLs();
  const bool wasHeadless = Application::isHeadless;
  Application::isHeadless = true;  // nothing is started, the address is only recorded
  notice->OpenPlayStore();
  ASSERT_EQ(Device::OpenedURLs().size(), 1u);
  EXPECT_EQ(Device::OpenedURLs()[0], "market://details?id=" + NewVersion::StoreApplicationId());
  EXPECT_FALSE(NewVersion::StoreApplicationId().empty()) << "the store id is a setting of the app";
  EXPECT_TRUE(world.quitRequested());

  World again;
  again.CreateObject("NewVersion")->AddComponent<NewVersion>()->Close();
  EXPECT_TRUE(again.quitRequested());
  Application::isHeadless = wasHeadless;
}

TEST(RemoteVariablesTest, ADocumentSetsWhatItHasAndIgnoresWrongTypes) {
  World world;
  auto* rv = world.CreateObject("MenuManager")->AddComponent<RemoteVariables>();
  rv->googleAds = true;
  rv->version = "1.0.0";
  rv->forceUpdate = false;
  rv->Apply(nlohmann::json::parse(R"({"googleAds": false, "forceUpdate": "yes", "version": 2})"));
  EXPECT_FALSE(rv->googleAds);
  EXPECT_FALSE(rv->forceUpdate) << "a text is not a switch";
  EXPECT_EQ(rv->version, "1.0.0") << "a number is not a version text";
  rv->Apply(nlohmann::json::parse(R"({"forceUpdate": true, "version": "1.1.0"})"));
  EXPECT_TRUE(rv->forceUpdate);
  EXPECT_EQ(rv->version, "1.1.0");
  EXPECT_FALSE(rv->googleAds) << "what a document leaves out stays";
  rv->Apply(nlohmann::json::array());
  EXPECT_TRUE(rv->forceUpdate);
}

// A build that ships switches forcing itself to update would lock every player out at start.
TEST(RemoteVariablesTest, TheShippedSwitchesNeverForceThisBuildToUpdate) {
  World world;
  auto* rv = world.CreateObject("MenuManager")->AddComponent<RemoteVariables>();
  world.Tick(0.02f);
  ASSERT_TRUE(Assets::Resolve(RemoteVariables::kAssetPath));
  EXPECT_FALSE(rv->forceUpdate && rv->version != Device::Version()) << "shipped version " << rv->version;
}

// A deployment replaces the file without a rebuild: a folder put in front of the assets wins.
TEST(RemoteVariablesTest, ADeploymentsFileInFrontOfTheAssetsIsRead) {
  auto dir = std::filesystem::temp_directory_path() / ("rr_remote_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "settings");
  std::ofstream(dir / "settings" / "RemoteVariables.json") << R"({"googleAds": false, "version": "7.0", "forceUpdate": true})";
  Assets::AddSearchFolder(dir);
  World world;
  auto* rv = world.CreateObject("MenuManager")->AddComponent<RemoteVariables>();
  world.Tick(0.02f);
  EXPECT_FALSE(rv->googleAds);
  EXPECT_EQ(rv->version, "7.0");
  EXPECT_TRUE(rv->forceUpdate);
  std::filesystem::remove_all(dir);
}

TEST(FPSDisplayTest, SmoothsTheFrameTimeAndDrawsItRedAtTheTopLeftInDevelopment) {
  World world;
  auto* fps = world.CreateObject("FPS")->AddComponent<FPSDisplay>();
  Device::SetDevelopment(false);
  DebugOverlay::SetScreenSize(1280, 720);
  for (int i = 0; i < 200; ++i) world.Tick(1.f / 60.f);
  EXPECT_NEAR(fps->deltaTime, 1.f / 60.f, 1e-4);
  EXPECT_EQ(fps->Label(), "16.7 ms (60 fps)");
  DebugOverlay::Clear();
  world.Tick(1.f / 60.f);
  EXPECT_TRUE(DebugOverlay::labels().empty()) << "players never see it";

  Device::SetDevelopment(true);
  DebugOverlay::Clear();
  world.Tick(1.f / 60.f);
  ASSERT_EQ(DebugOverlay::labels().size(), 1u);
  const auto& l = DebugOverlay::labels()[0];
  EXPECT_EQ(l.fontSize, 720 * 2 / 50);
  EXPECT_FLOAT_EQ(l.height, 720 * 2 / 100);
  EXPECT_FLOAT_EQ(l.width, 1280);
  EXPECT_EQ(l.color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(l.alignment, TextAnchor::UpperLeft);
  Device::SetDevelopment(false);
  DebugOverlay::Clear();
}

TEST(IgnoreUiRaycastWhenInactiveTest, TakesHitsOnlyWhileActiveInTheHierarchy) {
  World world;
  GameObject* parent = world.CreateObject("Panel");
  auto* filter = world.CreateObject("Element", &parent->transform())->AddComponent<IgnoreUiRaycastWhenInactive>();
  EXPECT_TRUE(filter->IsRaycastLocationValid({10, 10}));
  parent->SetActive(false);
  EXPECT_FALSE(filter->IsRaycastLocationValid({10, 10}));
}

}  // namespace
}  // namespace rr::test
