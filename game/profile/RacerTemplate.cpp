#include "game/profile/RacerTemplate.h"

#include <spdlog/spdlog.h>

#include "engine/animation/Animator.h"
#include "engine/animation/Rig.h"
#include "engine/animation/RigBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/net/NetworkAnimator.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkTransform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/WorldLabel.h"
#include "game/character/PlayerCombat.h"
#include "game/character/PlayerMovement.h"
#include "game/character/RacerJuice.h"
#include "game/character/Rigging.h"
#include "game/profile/SimpleCelebration.h"
#include "game/profile/SimpleCitizens.h"
#include "game/profile/SimplePeople01.h"
#include "game/profile/SkinBody.h"
#include "game/profile/SkinOutfits.h"
#include "game/profile/SkinPart.h"
#include "game/profile/SkinSelector.h"

namespace rr {

namespace {

// Adds a component known only by its registered name (types of other modules that may not be
// there in every build) and sets its scene fields; references resolve to `root`.
Component* AddByName(GameObject& g, const std::string& type, const Json& fields, GameObject& root) {
  // A type that is unknown or has no factory is only logged at debug level and gives null; the
  // callers here ignore the result, so the racer is built without it.
  const TypeInfo* info = Registry::Find(type);
  if (!info || !info->factory) {
    spdlog::debug("racer: no component type '{}' registered; '{}' goes without it", type, g.name);
    return nullptr;
  }
  Component* c = g.AddComponent(type);
  if (!c) return nullptr;
  // The resolver ignores what the reference says and returns root, so {"ref": "."} points "player"
  // at the character.
  FieldContext ctx{[&root](const Json&) { return &root; }};
  // Field names the type has not registered are skipped.
  for (auto& [name, value] : fields.items())
    if (auto f = info->fields.find(name); f != info->fields.end()) f->second(*c, value, ctx);
  return c;
}

// The layer is copied once, at creation, so a parent needs its own layer before it gets children.
GameObject* Child(World& world, GameObject& parent, const std::string& name, const Vector3& at = {0, 0, 0}) {
  GameObject* g = world.CreateObject(name, &parent.transform());
  g->layer = parent.layer;
  g->transform().SetLocalPosition(at);
  return g;
}

// A part object under its pack: one skinned mesh posed by the character's bones, in the given look.
GameObject* Part(World& world, const std::shared_ptr<SkinBones>& bones, GameObject& pack, const std::string& name,
                 const std::vector<SkinPiece>& pieces, const std::string& material, bool shown) {
  GameObject* g = Child(world, pack, name);
  SkinPart* part = SkinBody::Build(*g, bones, pack.name + "_" + name, pieces);
  part->SetMaterial(Material::Load(material));
  g->SetActive(shown);
  part->Sync();
  return g;
}

Collider* HandCollider(World& world, Rig& rig, const char* bone, const char* name, const char* knock,
                       GameObject& root) {
  Transform* hand = rig.FindBone(bone);
  if (!hand) return nullptr;
  GameObject* g = world.CreateObject(name, hand);
  g->layer = root.layer;
  auto* box = g->AddComponent<BoxCollider>();
  // A fist a little larger than the hand: a punch lands on a racer the puncher is rubbing
  // shoulders with, not only on one it could hug.
  box->size = {0.28f, 0.28f, 0.28f};
  box->center = {0, -0.06f, 0};
  box->isTrigger = true;
  // Off until the punch animation switches the punching hand on.
  box->SetEnabled(false);
  AddByName(*g, "PunchCollider", {{"knockerDirection", knock}}, root);
  return box;
}

void BuildCitizens(World& world, const std::shared_ptr<SkinBones>& bones, GameObject& pack, SimpleCitizens& c) {
  auto mat = [](SkinName s) { return SimpleCitizens::MaterialPath(s, SkinColor::White); };
  auto outfit = [&](const std::string& name, SkinName look) {
    return Part(world, bones, pack, name, SkinOutfits::Part(name), mat(look), false);
  };
  // Until a skin is applied the racer shows the plain base look.
  c.BaseMesh = Part(world, bones, pack, "BaseMesh", SkinOutfits::CitizensBody(), mat(SkinName::Base), true);
  c.Biker = outfit("Biker", SkinName::Biker);
  c.Cap = outfit("Cap", SkinName::Grandpa);
  c.Cheerleader = outfit("Cheerleader", SkinName::Cheerleader);
  c.Clown = outfit("Clown", SkinName::Clown);
  c.Emo = outfit("Emo", SkinName::Emo);
  c.Footballer = outfit("Footballer", SkinName::Footballer);
  c.Grandma = outfit("Grandma", SkinName::Grandma);
  c.Hair = Part(world, bones, pack, "Hair", SkinOutfits::CitizensHair(), mat(SkinName::Base), true);
  c.Hippie = outfit("Hippie", SkinName::Hippie);
  c.Luchador = outfit("Luchador", SkinName::Luchador);
  c.Mountie = outfit("Mountie", SkinName::Mountie);
  c.Runner = outfit("Runner", SkinName::Runner);
  c.ShopKeeper = outfit("ShopKeeper", SkinName::ShopKeeper);
  c.Tourist = outfit("Tourist", SkinName::Tourist);
}

void BuildPeople(World& world, const std::shared_ptr<SkinBones>& bones, GameObject& pack, SimplePeople01& p) {
  auto mat = [](SkinName s) { return SimplePeople01::MaterialPath(s, SkinColor::White); };
  auto outfit = [&](const std::string& name, SkinName look) {
    return Part(world, bones, pack, name, SkinOutfits::Part(name), mat(look), false);
  };
  p.BaseMesh = Part(world, bones, pack, "BaseMesh", SkinOutfits::PeopleBody(), mat(SkinName::Hobo), true);
  p.BusinessMan = outfit("BusinessMan", SkinName::BusinessMan);
  p.FireFighter = outfit("FireFighter", SkinName::FireFighter);
  p.Hobo = outfit("Hobo", SkinName::Hobo);
  p.Pimp = outfit("Pimp", SkinName::Pimp);
  p.Police = outfit("Police", SkinName::Police);
  p.Prostitute = outfit("Prostitute", SkinName::Prostitute);
  p.Punk = outfit("Punk", SkinName::Punk);
  p.RiotCop = outfit("RiotCop", SkinName::RiotCop);
  p.Roadworker = outfit("Roadworker", SkinName::Roadworker);
  p.Robber = outfit("Robber", SkinName::Robber);
  p.Sheriff = outfit("Sheriff", SkinName::Sheriff);
  p.StreetMan = outfit("StreetMan", SkinName::StreetMan);
  p.Trucker = outfit("Trucker", SkinName::Trucker);
  p.Woman = outfit("Woman", SkinName::Woman);
}

void BuildCelebration(World& world, const std::shared_ptr<SkinBones>& bones, GameObject& pack, SimpleCelebration& c) {
  auto costume = [&](SkinName look) {
    return Part(world, bones, pack, ToString(look), SkinOutfits::Costume(look), SimpleCelebration::MaterialPath(look),
                false);
  };
  c.Devil = costume(SkinName::Devil);
  c.DayOfTheDead = costume(SkinName::DayOfTheDead);
  c.BunnyGuy = costume(SkinName::BunnyGuy);
  c.ChristmasElf = costume(SkinName::ChristmasElf);
  c.Frankestein = costume(SkinName::Frankestein);
  c.Leprechaun = costume(SkinName::Leprechaun);
  c.Santa = costume(SkinName::Santa);
  c.UncleSam = costume(SkinName::UncleSam);
  c.Dracula = costume(SkinName::Dracula);
  c.Witch = costume(SkinName::Witch);
}

}  // namespace

void RacerTemplate::Register() { Templates::RegisterBuilder(kName, [](World& w) { return Build(w); }); }

void RacerTemplate::BuildModel(World& world, GameObject& character, SkinSelector& selector) {
  Rig* rig = RigBuilder::Build(world, &character.transform());
  GameObject& skeleton = rig->gameObject();
  skeleton.layer = character.layer;
  // The rag-doll of the reactions, linked to the character's motor: bone bodies first, so the
  // rigging finds them when it is created.
  Rigging::AddBones(*rig);
  AddByName(skeleton, "Rigging", {{"player", {{"ref", "."}}}}, character);

  // All three packs share the one rig, and so its hands.
  Collider* right = HandCollider(world, *rig, HumanoidBone::kHandR, "HandCollider_R", "Right", character);
  Collider* left = HandCollider(world, *rig, HumanoidBone::kHandL, "HandCollider_L", "Left", character);

  // Every part of the three packs is posed by the same bones, worked out once per drawn frame.
  const std::shared_ptr<SkinBones> bones = SkinBody::BonesOf(*rig, character.transform());
  GameObject* citizens = Child(world, character, "SimpleCitizens");
  auto* c = citizens->AddComponent<SimpleCitizens>();
  BuildCitizens(world, bones, *citizens, *c);
  GameObject* people = Child(world, character, "SimplePeople01");
  auto* p = people->AddComponent<SimplePeople01>();
  BuildPeople(world, bones, *people, *p);
  GameObject* celebration = Child(world, character, "SimpleCelebration");
  auto* e = celebration->AddComponent<SimpleCelebration>();
  BuildCelebration(world, bones, *celebration, *e);
  people->SetActive(false);
  celebration->SetActive(false);
  // Inside a template load the parts get no OnDisable yet: hide their pieces here.
  for (SkinPart* part : character.GetComponentsInChildren<SkinPart>(true)) part->Sync();
  c->Avatar = p->Avatar = e->Avatar = rig;
  c->rightHandCollider = p->rightHandCollider = e->rightHandCollider = right;
  c->leftHandCollider = p->leftHandCollider = e->leftHandCollider = left;

  selector.simpleCitizensModels = c;
  selector.simplePeople01Models = p;
  selector.simpleCelebrationsModels = e;
  selector.animator = character.GetComponent<Animator>();
  if (selector.animator) selector.animator->SetAvatar(rig);
}

GameObject* RacerTemplate::Build(World& world) {
  const RacerSettings& s = settings;
  GameObject* root = world.CreateObject(kName);
  root->tag = "Player";
  root->layer = Layers::NameToLayer("Player");

  root->AddComponent<NetworkIdentity>();
  auto* body = root->AddComponent<Rigidbody>();
  body->mass = s.mass;
  body->drag = s.drag;
  body->freezeRotation = true;
  auto* solid = root->AddComponent<CapsuleCollider>();
  solid->radius = s.radius;
  solid->height = s.height;
  solid->center = {0, s.height / 2, 0};
  solid->friction = s.friction;
  auto* trigger = root->AddComponent<CapsuleCollider>();
  trigger->radius = s.triggerRadius;
  trigger->height = s.height + 2 * (s.triggerRadius - s.radius);
  trigger->center = {0, s.height / 2, 0};
  trigger->isTrigger = true;

  auto* anim = root->AddComponent<Animator>();
  anim->controllerName = "Racer";
  anim->avatarName = "Skeleton";

  auto* move = root->AddComponent<PlayerMovement>();
  root->AddComponent<PlayerCombat>();
  root->AddComponent<RacerJuice>();
  auto* selector = root->AddComponent<SkinSelector>();

  // Only the controlling device moves a racer; everybody else sees it through these streams.
  root->AddComponent<NetworkTransform>();
  auto* netAnim = root->AddComponent<NetworkAnimator>();
  netAnim->floatParameters = {"Vertical"};
  netAnim->boolParameters = {"Run", "Walking", "Idle", "IsFalling", "Climb", "Finished"};
  // The punches travel by their own call (AttackRPC), which plays them on every device.
  netAnim->triggerParameters = {"Jump", "KnockDown", "GetHit", "Falling", "ClimbTop", "Victory", "Sit"};

  GameObject* ground = Child(world, *root, "GroundCheck");
  GameObject* marker = Child(world, *root, "Marker", {0, s.markerHeight, 0});
  auto* arrow = marker->AddComponent<MeshRenderer>();
  arrow->mesh = Mesh::Cone(0.14f, 0.3f, 12);
  arrow->SetMaterial("SkinMaterials/RacerMarker");
  arrow->castShadows = false;
  marker->transform().SetLocalEulerAngles({180, 0, 0});  // tip down, at the racer
  marker->SetActive(false);
  GameObject* nick = Child(world, *root, "NickName");
  auto* label = nick->AddComponent<WorldLabel>();
  label->offset = {0, s.labelHeight, 0};
  // Names of the pack far ahead would sit on top of each other: only racers close by are named
  // in full.
  label->fadeDistance = 10;
  label->maxDistance = 40;

  move->anim = anim;
  move->Ground = Layers::GetMask({"Ground"});
  move->PlayerMask = Layers::GetMask({"Player"});
  move->GroundDistance = s.groundDistance;
  move->DashDistance = s.dashDistance;
  move->_groundChecker = &ground->transform();
  move->playerCollider = solid;
  move->marker = marker;

  selector->raceNickName = label;
  BuildModel(world, *root, *selector);
  return root;
}

}  // namespace rr
