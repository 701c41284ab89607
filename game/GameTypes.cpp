/*
 * Gathers the registration functions of the engine's and the game's modules behind one call,
 * guarded by a function-local flag, so the list runs once per process however many worlds are
 * built. The fuzz targets that build a world call it again for each input and rely on that. A
 * module joins by including its header here and adding its call to the list.
 */
#include "game/GameTypes.h"

#include "engine/ads/AdsTypes.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/input/InputTypes.h"
#include "engine/net/NetTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/rewards/RewardsTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/character/CharacterTypes.h"
#include "game/common/CommonTypes.h"
#include "game/course/CourseTypes.h"
#include "game/menu/MenuTypes.h"
#include "game/menu/ShopTypes.h"
#include "game/profile/ProfileTypes.h"
#include "game/profile/SkinTypes.h"
#include "game/race/RaceTypes.h"
#include "game/sound/SoundTypes.h"

namespace rr {

void RegisterGameTypes() {
  static bool done = false;
  if (done) return;
  // Set before the calls below, so a nested call would return at once.
  done = true;
  // The engine's modules.
  RegisterPhysicsTypes();
  RegisterAnimationTypes();
  RegisterRenderTypes();
  RegisterUiTypes();
  RegisterAudioTypes();
  RegisterInputTypes();
  RegisterNetTypes();
  RegisterAdsTypes();
  RegisterRewardsTypes();
  // The game.
  RegisterCommonTypes();
  RegisterProfileTypes();
  RegisterSoundTypes();
  RegisterCharacterTypes();
  RegisterSkinTypes();
  RegisterRaceTypes();
  RegisterCourseTypes();
  RegisterMenuTypes();
  RegisterShopTypes();
}

}  // namespace rr
