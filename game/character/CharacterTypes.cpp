/*
 * Binds the text names of the racer's components, fields and methods to C++ types and members, so
 * that data and calls made by name can reach them. RegisterCharacterTypes creates no component; it
 * fills the engine's registries and has to run before anything looks these names up. Most fields
 * bind straight to a member, while the two layer masks pass through ReadLayerMask because data may
 * write them in two forms. The values bound here are starting values: a component's own Start may
 * replace them.
 */
#include "game/character/CharacterTypes.h"

#include "engine/animation/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "game/character/BoostUI.h"
#include "game/character/BotCollider.h"
#include "game/character/BotColliderGroup.h"
#include "game/character/ClimbTopBehaviour.h"
#include "game/character/Climber.h"
#include "game/character/ClimberTop.h"
#include "game/character/JoystickShow.h"
#include "game/character/PlayerCombat.h"
#include "game/character/PlayerMovement.h"
#include "game/character/PunchBehaviour.h"
#include "game/character/PunchCollider.h"
#include "game/character/PunchRefresh.h"
#include "game/character/Rigging.h"
#include "game/character/RacerJuice.h"

namespace rr {

namespace {
// A layer mask in scene data: a number, or a list of layer names (["Ground"]).
void ReadLayerMask(unsigned& out, const Json& j) {
  // Other JSON, such as a lone string, a fraction or null, matches neither branch and leaves the
  // mask as it was.
  if (j.is_number_unsigned() || j.is_number_integer()) {
    // The number is the mask itself, not a layer index: 256 selects layer 8, because
    // PlayerMovement's ground probe tests 1 << layer against it. Going through a signed wide type
    // lets -1 become a mask with all bits set.
    out = static_cast<unsigned>(j.get<long long>());
  } else if (j.is_array()) {
    // Entries that are not text are skipped, so ["Ground", 3] counts as ["Ground"].
    std::vector<std::string> names;
    for (auto& e : j)
      if (e.is_string()) names.push_back(e.get<std::string>());
    // Assigned even when no name was collected, so an empty list replaces the default mask rather
    // than keeping it.
    out = Layers::GetMask(names);
  }
}
}  // namespace

// The strings are a contract with data and callers and must match letter for letter, spellings
// such as AddFoward and KnokBack included; a C++ member can be renamed freely as long as its
// string stays. PlayerMovement's Speed and JumpHeight are not bound, since its Start sets both
// from constants.
void RegisterCharacterTypes() {
  Registry::Register<RacerJuice>("RacerJuice")
      .Field("minAirTime", &RacerJuice::minAirTime)
      .Field("squash", &RacerJuice::squash)
      .Field("stretch", &RacerJuice::stretch)
      .Field("squashAndStretch", &RacerJuice::squashAndStretch);

  // Early, so a racer's flags and speed are set up before its neighbours' first frame reads them.
  Registry::Register<PlayerMovement>("PlayerMovement")
      .Order(-10)
      .Field("isMenu", &PlayerMovement::isMenu)
      .Field("isBot", &PlayerMovement::isBot)
      .Field("isEnemy", &PlayerMovement::isEnemy)
      .Field("anim", &PlayerMovement::anim)
      .FieldFn("Ground", [](PlayerMovement& p, const Json& j, const FieldContext&) { ReadLayerMask(p.Ground, j); })
      .FieldFn("PlayerMask",
               [](PlayerMovement& p, const Json& j, const FieldContext&) { ReadLayerMask(p.PlayerMask, j); })
      .Field("GroundDistance", &PlayerMovement::GroundDistance)
      .Field("DashDistance", &PlayerMovement::DashDistance)
      .Field("_groundChecker", &PlayerMovement::_groundChecker)
      .Field("playerCollider", &PlayerMovement::playerCollider)
      .Field("marker", &PlayerMovement::marker)
      .Field("respawnPosition", &PlayerMovement::respawnPosition)
      .Method("StartRace", &PlayerMovement::StartRace)
      .Method("FinishRace", &PlayerMovement::FinishRace)
      .Method("SetSpeed", &PlayerMovement::SetSpeed)
      .Method("Respawn", &PlayerMovement::Respawn)
      .Method("DisableInputs", &PlayerMovement::DisableInputs)
      .Method("EnableInput", &PlayerMovement::EnableInput)
      .Method("EnableMovement", &PlayerMovement::EnableMovement)
      .Method("DisableMovement", &PlayerMovement::DisableMovement)
      .Method("EnableRun", &PlayerMovement::EnableRun)
      .Method("DisableRun", &PlayerMovement::DisableRun)
      .Method("EnablePunch", &PlayerMovement::EnablePunch)
      .Method("DisablePunch", &PlayerMovement::DisablePunch)
      .Method("EnableRotation", &PlayerMovement::EnableRotation)
      .Method("DisableRotation", &PlayerMovement::DisableRotation)
      .Method("EnableJump", &PlayerMovement::EnableJump)
      .Method("DisableJump", &PlayerMovement::DisableJump)
      .Method("PointerDown", &PlayerMovement::PointerDown)
      .Method("AddHorizontal", &PlayerMovement::AddHorizontal)
      .Method("AddFoward", &PlayerMovement::AddFoward)
      .Method("Jump", &PlayerMovement::Jump)
      .Method("MoveToEndPosition", &PlayerMovement::MoveToEndPosition)
      .Method("StopMoveToEndPosition", &PlayerMovement::StopMoveToEndPosition)
      .Method("StopVertical", &PlayerMovement::StopVertical)
      .Method("BoostSpeed", &PlayerMovement::BoostSpeed)
      .Method("BoostJump", &PlayerMovement::BoostJump)
      .Method("KnockDown", &PlayerMovement::KnockDown)
      .Method("Disassemble", &PlayerMovement::Disassemble)
      .Method("Push", &PlayerMovement::Push)
      .Method("GlassFall", &PlayerMovement::GlassFall)
      .Method("GetUp", &PlayerMovement::GetUp)
      .Method("KnockUp", &PlayerMovement::KnockUp)
      .Method("KnokBack", &PlayerMovement::KnokBack)
      .Method("GetHit", &PlayerMovement::GetHit)
      .Method("GetPunch", &PlayerMovement::GetPunch)
      .Method("EnableKnockDown", &PlayerMovement::EnableKnockDown)
      .Method("EnablePushes", &PlayerMovement::EnablePushes)
      .Method("GetUpIfStillDown", &PlayerMovement::GetUpIfStillDown)
      .Method("BotJump", &PlayerMovement::BotJump)
      .Method("BotTurn", &PlayerMovement::BotTurn)
      .Method("ClimbEnd", &PlayerMovement::ClimbEnd);

  // AttackRPC must keep this exact text, because AttackClosestEnemy sends it by name to the other
  // devices. Two values from data do not outlast the start: PlayerCombat sets punchRefresh to 1,
  // and PlayerMovement switches canPunch off unless the racer is the menu character.
  Registry::Register<PlayerCombat>("PlayerCombat")
      .Field("rightHandCollider", &PlayerCombat::rightHandCollider)
      .Field("leftHandCollider", &PlayerCombat::leftHandCollider)
      .Field("punchRefresh", &PlayerCombat::punchRefresh)
      .Field("canPunch", &PlayerCombat::canPunch)
      .Method("AttackClosestEnemy", &PlayerCombat::AttackClosestEnemy)
      .Method("AttackRPC", &PlayerCombat::AttackRPC)
      .Method("EnableHandCollider", &PlayerCombat::EnableHandCollider)
      .Method("DisableHandCollider", &PlayerCombat::DisableHandCollider)
      .Method("GetHit", &PlayerCombat::GetHit)
      .Method("DisableColliders", &PlayerCombat::DisableColliders);
  // The isActive value from data holds until the skin is ready; then PlayerCombat's SetUpHands
  // turns it on for both hands.
  Registry::Register<PunchCollider>("PunchCollider")
      .Field("isActive", &PunchCollider::isActive)
      .Field("knockerDirection", &PunchCollider::knockerDirection);
  // This type is the refill bar. PlayerCombat's field punchRefresh is something else, the cooldown
  // in seconds, which AttackClosestEnemy hands to ShowPunchBar.
  Registry::Register<PunchRefresh>("PunchRefresh")
      .Field("punchFill", &PunchRefresh::punchFill)
      .Field("punchRefreshTime", &PunchRefresh::punchRefreshTime)
      .Method("ShowPunchBar", &PunchRefresh::ShowPunchBar);
  // State hooks go to the animation system's own register, because they belong to controller
  // states and not to game objects. ClimbTopBehaviour, for one, is handed the Animator and finds
  // its racer through it.
  StateMachineBehaviour::Register<PunchBehaviour>("PunchBehaviour");
  StateMachineBehaviour::Register<ClimbTopBehaviour>("ClimbTopBehaviour");

  Registry::Register<Rigging>("Rigging")
      .Field("player", &Rigging::player)
      .Method("TurnOnRagdoll", &Rigging::TurnOnRagdoll)
      .Method("TurnOffRagdoll", &Rigging::TurnOffRagdoll);

  // Enum fields can be written by name, such as "TurnLeft", which EnumNames turns into the value.
  // Under a BotColliderGroup the colliderType given here is replaced at the start.
  Registry::Register<BotCollider>("BotCollider")
      .Field("enableMesh", &BotCollider::enableMesh)
      .Field("colliderType", &BotCollider::colliderType);
  // Left out of the data, groupType stays All, and the markers then draw their types one by one.
  Registry::Register<BotColliderGroup>("BotColliderGroup").Field("groupType", &BotColliderGroup::groupType);

  // Without a nextPosition the climb heads for the position of the volume itself, so the field may
  // be left out.
  Registry::Register<Climber>("Climber").Field("type", &Climber::type).Field("nextPosition", &Climber::nextPosition);
  // Has no fields or behaviour, but course data that names it still needs a type to find.
  Registry::Register<ClimberTop>("ClimberTop");

  // After the stick (which reads its input early in the frame), so the ring follows this frame.
  Registry::Register<JoystickShow>("JoystickShow");

  // The two icons are named twice, once to bind the member and once to declare it a sprite asset,
  // so both strings have to change together.
  Registry::Register<BoostUI>("BoostUI")
      .Field("boost", &BoostUI::boost)
      .Field("speedIcon", &BoostUI::speedIcon)
      .Field("jumpIcon", &BoostUI::jumpIcon)
      .Asset("speedIcon", "sprite", true)  // without them the panel shows a plain square
      .Asset("jumpIcon", "sprite", true)
      .Field("currentIcon", &BoostUI::currentIcon)
      .Field("background", &BoostUI::background)
      .Field("time", &BoostUI::time)
      .Field("maxTime", &BoostUI::maxTime)
      .Field("timeFill", &BoostUI::timeFill)
      .Method("StartBoost", &BoostUI::StartBoost)
      .Method("EndBoost", &BoostUI::EndBoost);
}

}  // namespace rr
