// The racer template: made from its name alone, with every part the race relies on wired up.
#include <gtest/gtest.h>

#include "game/GameTypes.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Rig.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/net/NetTypes.h"
#include "engine/net/NetworkAnimator.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkTransform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "engine/ui/WorldLabel.h"
#include "game/character/CharacterTypes.h"
#include "game/character/PlayerCombat.h"
#include "game/character/PlayerMovement.h"
#include "game/profile/SimpleCelebration.h"
#include "game/profile/SimpleCitizens.h"
#include "game/profile/SimplePeople01.h"
#include "game/profile/SkinPart.h"
#include "game/profile/SkinSelector.h"
#include "game/profile/SkinTypes.h"
#include "game/race/RaceTypes.h"

namespace rr {
namespace {


// Builds a racer from the template name and walks through its components, checking the links
// between them that other code follows without setting them up itself. It goes from the root
// object through physics and movement to the selector and the three skin packs, and ends with the
// look a racer has before a skin is chosen. ASSERT guards the pointers that later lines read
// through, while EXPECT lets the remaining checks run on.
TEST(RacerTemplate, InstantiatesWithAllItsParts) {
  // Comes before the template is asked for, because the racer is put together from the game's
  // component types.
  RegisterGameTypes();
  World world;
  ASSERT_TRUE(Templates::Exists("Racer"));
  GameObject* racer = world.Instantiate("Racer", {3, 0, 5});
  ASSERT_NE(racer, nullptr);
  world.StepFrames(2);

  EXPECT_EQ(racer->tag, "Player");
  EXPECT_EQ(racer->layer, Layers::NameToLayer("Player"));
  EXPECT_NE(racer->GetComponent<NetworkIdentity>(), nullptr);
  EXPECT_NE(racer->GetComponent<NetworkTransform>(), nullptr);
  auto* netAnim = racer->GetComponent<NetworkAnimator>();
  ASSERT_NE(netAnim, nullptr);
  EXPECT_FALSE(netAnim->boolParameters.empty());

  auto* body = racer->GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->freezeRotation);
  EXPECT_GT(body->drag, 0.f) << "without drag the dash throws move nobody";
  // Exactly one of the two capsules may be a trigger: the other gives the racer its solid body.
  // Comparing the flags leaves their order open.
  auto capsules = racer->GetComponents<CapsuleCollider>();
  ASSERT_EQ(capsules.size(), 2u);
  EXPECT_NE(capsules[0]->isTrigger, capsules[1]->isTrigger);

  auto* move = racer->GetComponent<PlayerMovement>();
  ASSERT_NE(move, nullptr);
  // These are masks built from a list of layer names, unlike the single layer number compared
  // above.
  EXPECT_EQ(move->Ground, Layers::GetMask({"Ground"}));
  EXPECT_EQ(move->PlayerMask, Layers::GetMask({"Player"}));
  ASSERT_NE(move->_groundChecker, nullptr);
  EXPECT_TRUE(move->_groundChecker->IsChildOf(&racer->transform()));
  EXPECT_FLOAT_EQ(move->_groundChecker->localPosition().y, 0.f) << "the ground probe sits at the feet";
  ASSERT_NE(move->playerCollider, nullptr);
  // Movement has to hold the solid capsule of the pair, not the trigger.
  EXPECT_FALSE(move->playerCollider->isTrigger);
  EXPECT_GT(move->DashDistance, 0.f);
  ASSERT_NE(move->marker, nullptr);
  // Measured from the racer's own origin at the feet, so the marker hangs above the figure
  // wherever the racer is placed.
  EXPECT_GT(move->marker->transform().localPosition().y, 2.f);
  ASSERT_NE(move->anim, nullptr);
  EXPECT_EQ(move->anim->controllerName, "Racer");
  EXPECT_NE(racer->GetComponent<PlayerCombat>(), nullptr);

  auto* skins = racer->GetComponent<SkinSelector>();
  ASSERT_NE(skins, nullptr);
  // The catalogue is smaller than the set of 45 names; three of them cannot be reached by
  // browsing.
  EXPECT_EQ(skins->skinsList.size(), 42u);
  ASSERT_NE(skins->raceNickName, nullptr);
  EXPECT_EQ(racer->GetComponentInChildren<WorldLabel>(true), skins->raceNickName) << "one name label";
  // Movement and skins must drive the same animator: the selector changes its avatar while
  // movement keeps using it.
  EXPECT_EQ(skins->animator, move->anim);
  ASSERT_TRUE(skins->simpleCitizensModels && skins->simplePeople01Models && skins->simpleCelebrationsModels);
  // The first pack's rig serves for the hand checks of all three packs below, so their colliders
  // have to hang on one shared skeleton.
  Rig* rig = skins->simpleCitizensModels->Avatar;
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(skins->animator->avatar(), rig);
  EXPECT_NE(rig->FindBone("Hand_R"), nullptr);

  // Every part field of every pack is set, and each pack's hands are triggers on the hand bones.
  for (const char* pack : {"SimpleCitizens", "SimplePeople01", "SimpleCelebration"}) {
    SCOPED_TRACE(pack);
    // Find gives null for a missing pack, and the object may only be taken from it after that
    // test.
    GameObject* g = racer->transform().Find(pack) ? &racer->transform().Find(pack)->gameObject() : nullptr;
    ASSERT_NE(g, nullptr);
    auto parts = g->GetComponentsInChildren<SkinPart>(true);
    EXPECT_GE(parts.size(), 10u);
    // A part without renderers would count as set up and still draw nothing.
    for (SkinPart* p : parts) EXPECT_FALSE(p->renderers.empty()) << p->gameObject().name;
  }
  auto hands = {std::pair{skins->simpleCitizensModels->rightHandCollider, skins->simpleCitizensModels->leftHandCollider},
                std::pair{skins->simplePeople01Models->rightHandCollider, skins->simplePeople01Models->leftHandCollider},
                std::pair{skins->simpleCelebrationsModels->rightHandCollider,
                          skins->simpleCelebrationsModels->leftHandCollider}};
  for (auto [right, left] : hands) {
    // Stops here if a pack lacks a hand, since the next lines read through both pointers.
    ASSERT_TRUE(right && left);
    EXPECT_TRUE(right->isTrigger && left->isTrigger);
    EXPECT_TRUE(right->transform().IsChildOf(rig->FindBone("Hand_R")));
    EXPECT_TRUE(left->transform().IsChildOf(rig->FindBone("Hand_L")));
  }
  // Before any skin arrives it shows the plain base look of the first pack.
  EXPECT_TRUE(skins->simpleCitizensModels->gameObject().activeSelf());
  EXPECT_FALSE(skins->simplePeople01Models->gameObject().activeSelf());
  EXPECT_FALSE(skins->simpleCelebrationsModels->gameObject().activeSelf());
  // Counts drawn pieces over the parts of all packs, so a piece of a hidden pack that is still
  // switched on makes the sum too large. Only the body and hair of the first pack may contribute.
  size_t drawn = 0;
  for (SkinPart* p : racer->GetComponentsInChildren<SkinPart>(true))
    for (auto& r : p->renderers) drawn += r && r->isActiveAndEnabled();
  EXPECT_EQ(drawn, skins->simpleCitizensModels->BaseMesh->GetComponent<SkinPart>()->renderers.size() +
                       skins->simpleCitizensModels->Hair->GetComponent<SkinPart>()->renderers.size());
}

}  // namespace
}  // namespace rr
