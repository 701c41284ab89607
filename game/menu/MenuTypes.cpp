/*
 * Gives the menu scene's component classes their text names in the registry, together with the
 * fields and methods that can be reached by name, and supplies the code that builds the menu
 * character's body. RegisterMenuTypes is the single way in: it runs the four registration helpers,
 * then hands BuildMenuCharacter to the scene loader, to be called later with a World. Nothing here
 * creates a component or keeps state of its own. Each field or method entry pairs a string with a
 * member pointer; the compiler checks the pointer but not the string, so renaming a member leaves
 * its string behind unchanged.
 */
#include "game/menu/MenuTypes.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/menu/CameraMovement.h"
#include "game/menu/FPSDisplay.h"
#include "game/menu/FireworksShow.h"
#include "game/menu/HowToPlay.h"
#include "game/menu/IgnoreUiRaycastWhenInactive.h"
#include "game/menu/LoadingScreen.h"
#include "game/menu/MenuAutopilot.h"
#include "game/menu/MenuManager.h"
#include "game/menu/MenuPlayer.h"
#include "game/menu/NewVersion.h"
#include "game/menu/PopUpShop.h"
#include "game/menu/PopUpUserID.h"
#include "game/menu/RaceCompletePopUp.h"
#include "game/menu/RemoteVariables.h"
#include "game/menu/UI_Manager.h"
#include "game/profile/RacerTemplate.h"
#include "game/profile/SkinSelector.h"
#include "game/profile/UpgradeStat.h"
#include "game/sound/AudioManager.h"

namespace rr {

namespace {

// The strings repeat the members' own spelling, as in "OpenShopButon" or "ConectionError", so
// whatever names them has to use it too. Some members without an entry get their values at run
// time: skinSelector and menuPlayer at scene start, coinsReward from coinsRewarBase and the place.
// The listed methods take no arguments, so a name alone is enough to call one. CloseAdPopUp and
// GiveAdReward both end in PayResults, which pays once per opened popup, so a second call by
// either route does nothing.
void RegisterMenuManager() {
  // After the profile's load (-100), the character's motor (-10) and its selector (0): the menu's
  // scene start reads all three.
  Registry::Register<MenuManager>("MenuManager")
      .Order(50)
      .Field("player", &MenuManager::player)
      .Field("menuUI", &MenuManager::menuUI)
      .Field("nickName", &MenuManager::nickName)
      .Field("coins", &MenuManager::coins)
      .Field("stars", &MenuManager::stars)
      .Field("skinName", &MenuManager::skinName)
      .Field("skinPrice", &MenuManager::skinPrice)
      .Field("skinPriceIcon", &MenuManager::skinPriceIcon)
      .Field("playButton", &MenuManager::playButton)
      .Field("buySkinButton", &MenuManager::buySkinButton)
      .Field("nextSkinButton", &MenuManager::nextSkinButton)
      .Field("previousSkinButton", &MenuManager::previousSkinButton)
      .Field("upgradeSpeedButton", &MenuManager::upgradeSpeedButton)
      .Field("selectSkinButton", &MenuManager::selectSkinButton)
      .Field("selectedSkinButton", &MenuManager::selectedSkinButton)
      .Field("rewardsPanel", &MenuManager::rewardsPanel)
      .Field("shopButtons", &MenuManager::shopButtons)
      .Field("mainMenuButtons", &MenuManager::mainMenuButtons)
      .Field("howToPlayPopUp", &MenuManager::howToPlayPopUp)
      .Field("lookingForPlayers", &MenuManager::lookingForPlayers)
      .Field("raceCompletePopUp", &MenuManager::raceCompletePopUp)
      .Field("exitPopUp", &MenuManager::exitPopUp)
      .Field("loadingScreen", &MenuManager::loadingScreen)
      .Field("noInternet", &MenuManager::noInternet)
      .Field("newVersion", &MenuManager::newVersion)
      .Field("nickNamePopUp", &MenuManager::nickNamePopUp)
      .Field("rankingPopUP", &MenuManager::rankingPopUP)
      .Field("rankingPopUPContent", &MenuManager::rankingPopUPContent)
      .Field("friendsPopUp", &MenuManager::friendsPopUp)
      .Field("friendsPopUpContent", &MenuManager::friendsPopUpContent)
      .Field("conectionErrorPopup", &MenuManager::conectionErrorPopup)
      .Field("fireworksFX", &MenuManager::fireworksFX)
      .Field("godRayFX", &MenuManager::godRayFX)
      .Field("confettiFX", &MenuManager::confettiFX)
      .Field("coinsFX", &MenuManager::coinsFX)
      .Field("remoteVariables", &MenuManager::remoteVariables)
      .Field("popUpShop", &MenuManager::popUpShop)
      .Field("shop", &MenuManager::shop)
      .Field("coinsRewarBase", &MenuManager::coinsRewarBase)
      .Field("audio", &MenuManager::audio)
      .Field("stat", &MenuManager::stat)
      .Field("timeWaitingAnimationInterval", &MenuManager::timeWaitingAnimationInterval)
      .Field("levelText", &MenuManager::levelText)
      .Field("playerLabel", &MenuManager::playerLabel)
      .Field("conectionErrorMessage", &MenuManager::conectionErrorMessage)
      .Field("profileNotice", &MenuManager::profileNotice)
      .Field("profileNoticeText", &MenuManager::profileNoticeText)
      .Method("UpdateValues", &MenuManager::UpdateValues)
      .Method("ConectionError", &MenuManager::ConectionError)
      .Method("PlayButton", &MenuManager::PlayButton)
      .Method("TapToContinueButton", &MenuManager::TapToContinueButton)
      .Method("ShopButton", &MenuManager::ShopButton)
      .Method("CloseShop", &MenuManager::CloseShop)
      .Method("RewardButton", &MenuManager::RewardButton)
      .Method("RankingButton", &MenuManager::RankingButton)
      .Method("CloseRankingPopUp", &MenuManager::CloseRankingPopUp)
      .Method("HideRankingPopUp", &MenuManager::HideRankingPopUp)
      .Method("FriendsButton", &MenuManager::FriendsButton)
      .Method("CloseFriendsPopUp", &MenuManager::CloseFriendsPopUp)
      .Method("HideFriendsPopUp", &MenuManager::HideFriendsPopUp)
      .Method("PopUpQuit", &MenuManager::PopUpQuit)
      .Method("PopUpCloseYesButton", &MenuManager::PopUpCloseYesButton)
      .Method("PopUpCloseNoButton", &MenuManager::PopUpCloseNoButton)
      .Method("ConectionErrorBackButton", &MenuManager::ConectionErrorBackButton)
      .Method("CloseProfileNotice", &MenuManager::CloseProfileNotice)
      .Method("OpenShopButon", &MenuManager::OpenShopButon)
      .Method("BackToMenuButton", &MenuManager::BackToMenuButton)
      .Method("RightButton", &MenuManager::RightButton)
      .Method("LeftButton", &MenuManager::LeftButton)
      .Method("BuySkinButton", &MenuManager::BuySkinButton)
      .Method("SelectSkinButton", &MenuManager::SelectSkinButton)
      .Method("IncreaseSpeeedButton", &MenuManager::IncreaseSpeeedButton)
      .Method("ShowSkinInfo", &MenuManager::ShowSkinInfo)
      .Method("ShowBuySkinButton", &MenuManager::ShowBuySkinButton)
      .Method("ShowSelectSkinButton", &MenuManager::ShowSelectSkinButton)
      .Method("ShowSelectedSkinButton", &MenuManager::ShowSelectedSkinButton)
      .Method("CheckFinishedRace", &MenuManager::CheckFinishedRace)
      .Method("ShowFinishedRacePopUp", &MenuManager::ShowFinishedRacePopUp)
      .Method("CloseAdPopUp", &MenuManager::CloseAdPopUp)
      .Method("UserWatchAdButton", &MenuManager::UserWatchAdButton)
      .Method("GiveAdReward", &MenuManager::GiveAdReward)
      .Method("SkippedAd", &MenuManager::SkippedAd);
}

// MenuManager's results code works on several of these fields directly: it writes the amounts into
// rewardValue, adReward and expValue, plays "PopUpHide" on popUp, and switches adButton and
// closeButton off after the payout. Those three texts and two buttons may stay unset, since a null
// one is skipped.
void RegisterResultsPopUp() {
  // rewardValue has a second use: the coins and stars that fly to the top bar start from its
  // RectTransform. Left unset, FlyToCounter returns early and the counters are not animated.
  Registry::Register<RaceCompletePopUp>("RaceCompletePopUp")
      .Field("popUp", &RaceCompletePopUp::popUp)
      .Field("place", &RaceCompletePopUp::place)
      .Field("rewardPanel", &RaceCompletePopUp::rewardPanel)
      .Field("reward", &RaceCompletePopUp::reward)
      .Field("rewardValue", &RaceCompletePopUp::rewardValue)
      .Field("coinIcon", &RaceCompletePopUp::coinIcon)
      .Field("expPanel", &RaceCompletePopUp::expPanel)
      .Field("expValue", &RaceCompletePopUp::expValue)
      .Field("adReward", &RaceCompletePopUp::adReward)
      .Field("starsPanel", &RaceCompletePopUp::starsPanel)
      .Field("star1", &RaceCompletePopUp::star1)
      .Field("star2", &RaceCompletePopUp::star2)
      .Field("star3", &RaceCompletePopUp::star3)
      .Field("closeButton", &RaceCompletePopUp::closeButton)
      .Field("adButton", &RaceCompletePopUp::adButton)
      .Field("icon", &RaceCompletePopUp::icon)
      .Field("adRewardValue", &RaceCompletePopUp::adRewardValue)
      .Method("DisableAll", &RaceCompletePopUp::DisableAll)
      .Method("ShowPopUp", &RaceCompletePopUp::ShowPopUp)
      .Method("GiveRewardMode", &RaceCompletePopUp::GiveRewardMode)
      .Method("CloseButton", &RaceCompletePopUp::CloseButton);
}

// The trail is named twice, once as a field and once as an asset of kind "effect", so a new name
// has to go into both strings.
void RegisterCelebrations() {
  Registry::Register<FireworksShow>("FireworksShow")
      .Field("bursts", &FireworksShow::bursts)
      .Field("trail", &FireworksShow::trail)
      .Asset("trail", "effect", true)
      .Field("area", &FireworksShow::area)
      .Field("height", &FireworksShow::height)
      .Field("interval", &FireworksShow::interval)
      .Field("riseTime", &FireworksShow::riseTime);
}

// None of these entries sets an Order, unlike MenuManager's 50, so they start at the registry's
// default place. Anything MenuManager needs from them during its own start depends on that
// difference.
void RegisterMenuPieces() {
  // MenuManager switches the object that carries this on when the menu opens without a finished
  // race behind it; after a race it stays out of the way of the results.
  Registry::Register<LoadingScreen>("LoadingScreen")
      .Field("tapToContinue", &LoadingScreen::tapToContinue)
      .Field("loadingBar", &LoadingScreen::loadingBar)
      .Field("loadingBarFill", &LoadingScreen::loadingBarFill)
      .Method("ClickLoadingScreen", &LoadingScreen::ClickLoadingScreen)
      .Method("EnableButton", &LoadingScreen::EnableButton)
      .Method("StopLoading", &LoadingScreen::StopLoading);
  // Here too the names follow the members letter for letter, "HowYoPlayAnimations" and
  // "blackBackgroud" included.
  Registry::Register<HowToPlay>("HowToPlay")
      .Field("blackBackgroud", &HowToPlay::blackBackgroud)
      .Field("turn", &HowToPlay::turn)
      .Field("jump", &HowToPlay::jump)
      .Field("speed", &HowToPlay::speed)
      .Field("punch", &HowToPlay::punch)
      .Field("hand", &HowToPlay::hand)
      .Method("HowYoPlayAnimations", &HowToPlay::HowYoPlayAnimations)
      .Method("ShowTurnImage", &HowToPlay::ShowTurnImage)
      .Method("ShowJumpImage", &HowToPlay::ShowJumpImage)
      .Method("ShowReduceSpeedImage", &HowToPlay::ShowReduceSpeedImage)
      .Method("ShowPunchImage", &HowToPlay::ShowPunchImage);
  // Has no settings, only the two actions that can be called by name.
  Registry::Register<NewVersion>("NewVersion")
      .Method("Close", &NewVersion::Close)
      .Method("OpenPlayStore", &NewVersion::OpenPlayStore);
  // googleAds steers the results as well: when it is off, UserWatchAdButton skips the advert and
  // pays the double reward at once through GiveAdReward.
  Registry::Register<RemoteVariables>("RemoteVariables")
      .Field("googleAds", &RemoteVariables::googleAds)
      .Field("version", &RemoteVariables::version)
      .Field("forceUpdate", &RemoteVariables::forceUpdate);
  // The two methods are the popup's answers, yes and no; the object that carries this is the one
  // MenuManager holds as nickNamePopUp.
  Registry::Register<PopUpUserID>("PopUpUserID")
      .Field("userId", &PopUpUserID::userId)
      .Field("popUp", &PopUpUserID::popUp)
      .Method("PopUpUserIDYesButton", &PopUpUserID::PopUpUserIDYesButton)
      .Method("PopUpUserIDNoButton", &PopUpUserID::PopUpUserIDNoButton);
  Registry::Register<FPSDisplay>("FPSDisplay").Field("developmentOnly", &FPSDisplay::developmentOnly);
  // This class and the next are registered by name alone: a component can be attached without
  // having any field or method to expose.
  Registry::Register<IgnoreUiRaycastWhenInactive>("IgnoreUiRaycastWhenInactive");
  Registry::Register<UI_Manager>("UI_Manager");
  // The animator has no entry because Start takes it from the character's own object and would
  // overwrite a value set before. Gestures asked for until then are lost, so this has to start
  // before MenuManager requests its victory or defeat gesture.
  Registry::Register<MenuPlayer>("MenuPlayer")
      .Field("circle", &MenuPlayer::circle)
      .Field("canvas", &MenuPlayer::canvas)
      .Method("RandomWaitingAnimation", &MenuPlayer::RandomWaitingAnimation)
      .Method("RandomHelloAnimation", &MenuPlayer::RandomHelloAnimation)
      .Method("RandomVictoryAnimation", &MenuPlayer::RandomVictoryAnimation)
      .Method("RandomDefeatAnimation", &MenuPlayer::RandomDefeatAnimation)
      .Method("RandomBuyAnimation", &MenuPlayer::RandomBuyAnimation)
      .Method("RandomSelectAnimation", &MenuPlayer::RandomSelectAnimation)
      .Method("RandomPlayAnimation", &MenuPlayer::RandomPlayAnimation)
      .Method("Shop", &MenuPlayer::Shop)
      .Method("Main", &MenuPlayer::Main);
  // MenuManager looks this up with GetComponent on its own object, so it belongs beside the menu;
  // elsewhere the camera moves are skipped. CameraToShop serves both the skin browser and the
  // results popup, so a change to how it frames the character shows in both.
  Registry::Register<CameraMovement>("CameraMovement")
      .Field("mainPosition", &CameraMovement::mainPosition)
      .Field("shopSkinPosition", &CameraMovement::shopSkinPosition)
      .Method("CameraToMain", &CameraMovement::CameraToMain)
      .Method("CameraToShop", &CameraMovement::CameraToShop);
  // Only settings are exposed, no methods: nothing is meant to drive it by name.
  Registry::Register<MenuAutopilot>("MenuAutopilot")
      .Field("nickname", &MenuAutopilot::nickname)
      .Field("playOnce", &MenuAutopilot::playOnce)
      .Field("thinkTime", &MenuAutopilot::thinkTime)
      .Field("readTime", &MenuAutopilot::readTime);
}

// The menu character's body is built in code (the racer's model builder); the scene data gives
// the object, its components, its podium, circle and label.
void BuildMenuCharacter(World& world) {
  // The lookup goes by object name, so renaming "MenuCharacter" in the scene means changing it
  // here as well.
  GameObject* character = world.Find("MenuCharacter");
  auto* selector = character ? character->GetComponent<SkinSelector>() : nullptr;
  // One test covers both failures, because a missing object leaves the selector null too. Past it
  // both pointers are known to be set, which the dereferences in the last call rely on.
  if (!selector) {
    spdlog::error("the menu scene has no MenuCharacter with a SkinSelector");
    // Returning here leaves the character without a body, and the logged error is the only sign
    // this function gives.
    return;
  }
  // The selector handed over is the one on the character itself, so the model is built for the
  // same component the menu browses skins with.
  RacerTemplate::BuildModel(world, *character, *selector);
}

}  // namespace

// Has to run before the menu scene is loaded, as its components and its builder are found through
// what is registered here. The four helpers cover different classes and use nothing from each
// other, so their order is free.
void RegisterMenuTypes() {
  RegisterMenuManager();
  RegisterResultsPopUp();
  RegisterCelebrations();
  RegisterMenuPieces();
  // The function is passed, not called: the body is built only when the loader runs the builder
  // for "Menu". By then the scene's objects must exist, or the search for the character fails.
  Scenes::RegisterBuilder("Menu", BuildMenuCharacter);
}

}  // namespace rr
