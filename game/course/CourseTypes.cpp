/*
 * Ties the names used in course data and in calls by name to the C++ component types, their fields
 * and their methods. RegisterCourseTypes runs one chain per type: Field binds a member directly,
 * FieldFn runs code where the JSON value has to be converted first, and Method exposes a function
 * by name. The quoted names are the contract with the data, so a C++ member can be renamed freely
 * as long as its text stays. MaterialOf and RegisterMaterialMarker hold what several chains share.
 */
#include "game/course/CourseTypes.h"

#include "engine/core/Registry.h"
#include "engine/render/Material.h"
#include "game/course/ArrowCollider.h"
#include "game/course/Ballon.h"
#include "game/course/BreakGlass.h"
#include "game/course/Cannon.h"
#include "game/course/CintaArrow.h"
#include "game/course/CintaMovimiento.h"
#include "game/course/CollectableInstance.h"
#include "game/course/CollectableItems.h"
#include "game/course/GlassBreaker.h"
#include "game/course/HitCollider.h"
#include "game/course/Knocker.h"
#include "game/course/MaterialMarker.h"
#include "game/course/ObjetoMovil.h"
#include "game/course/Obstacle.h"
#include "game/course/Pendulum.h"
#include "game/course/Puerta.h"
#include "game/course/Push.h"
#include "game/course/RandomSection.h"
#include "game/course/Rotate.h"
#include "game/course/Seccion.h"
#include "game/course/Spiner.h"
#include "game/course/Stage.h"
#include "game/course/TilesRow.h"

namespace rr {

namespace {
// Gives null for a value that is not a string and for an empty string, without trying to load
// anything. Callers treat null differently: skyboxes leaves the entry out, while ShardMaterial
// stores it.
std::shared_ptr<Material> MaterialOf(const Json& j) {
  return j.is_string() && !j.get<std::string>().empty() ? Material::Load(j.get<std::string>()) : nullptr;
}

// Registers each marker as its own type T, so the three stay distinct, while the method comes from
// their common base. The name "ChangeMaterial" leads to the overload that takes a path, because a
// call by name passes text and not a material pointer.
template <class T>
void RegisterMaterialMarker(const std::string& name) {
  Registry::Register<T>(name).Method("ChangeMaterial", &MaterialMarker::ChangeMaterialByPath);
}
}  // namespace

void RegisterCourseTypes() {
  // Before everything in the sections starts: the sections not raced are hidden first, so their
  // pick-up points never make an item.
  Registry::Register<Stage>("Stage")
      .Order(-60)
      .FieldFn("skyboxes",
               [](Stage& s, const Json& j, const FieldContext&) {
                 // Anything but an array leaves the list as it was; an empty array empties it.
                 if (!j.is_array()) return;
                 s.skyboxes.clear();
                 // Entries without a material are dropped, so positions can shift: of four entries
                 // whose second is an empty string, three remain and the fourth ends up at index
                 // 2.
                 for (const Json& e : j)
                   if (auto m = MaterialOf(e)) s.skyboxes.push_back(m);
               })
      .Asset("skyboxes", "material")
      .Method("ChangeSkybox", &Stage::ChangeSkybox)
      .Method("InitSections", &Stage::InitSections);
  Registry::Register<RandomSection>("RandomSection")
      .Field("sections", &RandomSection::sections)
      .Method("SelectSection", &RandomSection::SelectSection)
      .Method("SelectRandomSection", &RandomSection::SelectRandomSection);
  Registry::Register<Seccion>("Seccion")
      .Field("collectables", &Seccion::collectables)
      .Method("InstantiateObstacles", &Seccion::InstantiateObstacles);
  // One set of settings serves every kind of obstacle, and each kind's Init copies just the ones
  // it uses. ObjetoMovil takes speed, delay and range; Pendulum takes speed and delay; Puerta
  // takes inverval, delay, knockDirection and knockForce. Setting range on a pendulum's marker
  // therefore changes nothing in its Init.
  Registry::Register<Obstacle>("Obstacle")
      .Field("inverval", &Obstacle::inverval)
      .Field("delay", &Obstacle::delay)
      .Field("speed", &Obstacle::speed)
      .Field("range", &Obstacle::range)
      .Field("knockDirection", &Obstacle::knockDirection)
      .Field("knockForce", &Obstacle::knockForce)
      .Field("clockDirection", &Obstacle::clockDirection)
      .Field("type", &Obstacle::type);
  RegisterMaterialMarker<FirstMaterial>("FirstMaterial");
  RegisterMaterialMarker<SecondMaterial>("SecondMaterial");
  RegisterMaterialMarker<FloorMaterial>("FloorMaterial");

  // Moving obstacles.
  Registry::Register<ObjetoMovil>("ObjetoMovil")
      .Field("eje", &ObjetoMovil::eje)
      .Field("speed", &ObjetoMovil::speed)
      .Field("delay", &ObjetoMovil::delay)
      .Field("range", &ObjetoMovil::range);
  // Values given here for inverval and delay last only until Init copies the marker's over them.
  // Abrir and Cerrar ask for a change, while AbrirRPC and CerrarRPC carry it out; the latter two
  // are the handlers of the calls made in Ask, so their names have to agree with the NetVocabulary
  // constants.
  Registry::Register<Puerta>("Puerta")
      .Field("inverval", &Puerta::inverval)
      .Field("delay", &Puerta::delay)
      .Field("puerta", &Puerta::puerta)
      .Field("knockerCollider", &Puerta::knockerCollider)
      .Method("Abrir", &Puerta::Abrir)
      .Method("Cerrar", &Puerta::Cerrar)
      .Method("AbrirRPC", &Puerta::AbrirRPC)
      .Method("CerrarRPC", &Puerta::CerrarRPC);
  Registry::Register<Spiner>("Spiner")
      .Field("speed", &Spiner::speed)
      .Field("delay", &Spiner::delay)
      .Field("clockDirection", &Spiner::clockDirection);
  // timer, phase and delayTime are run-time state and are not bound, so the swing begins at phase
  // 0 with nothing counted.
  Registry::Register<Pendulum>("Pendulum")
      .Field("speed", &Pendulum::speed)
      .Field("delay", &Pendulum::delay)
      .Field("colliderLeft", &Pendulum::colliderLeft)
      .Field("colliderRight", &Pendulum::colliderRight);
  Registry::Register<Rotate>("Rotate");

  // Hazards.
  Registry::Register<Knocker>("Knocker")
      .Field("knockerType", &Knocker::knockerType)
      .Field("knockDirection", &Knocker::knockDirection)
      .Field("force", &Knocker::force)
      .Method("ChangeKnockDirectionRPC", &Knocker::ChangeKnockDirectionRPC);
  // Has no settings to bind: its direction and force are fixed in its trigger handler.
  Registry::Register<HitCollider>("HitCollider");
  Registry::Register<Push>("Push").Field("fromRight", &Push::fromRight);
  // A field that refers to an asset has two entries under one name: Field or FieldFn fills the
  // member, and Asset states which kind of asset the value names.
  Registry::Register<Cannon>("Cannon")
      .Field("shootInterval", &Cannon::shootInterval)
      .Field("delay", &Cannon::delay)
      .Field("ballTemplate", &Cannon::ballTemplate)
      .Asset("ballTemplate", "template", true)
      .Field("shotPositions", &Cannon::shotPositions)
      .Method("Shoot", &Cannon::Shoot);

  // Belts and glass.
  Registry::Register<CintaMovimiento>("CintaMovimiento")
      .Field("direction", &CintaMovimiento::direction)
      .Field("speed", &CintaMovimiento::speed);
  Registry::Register<CintaArrow>("CintaArrow").Field("speed", &CintaArrow::speed);
  Registry::Register<ArrowCollider>("ArrowCollider").Field("initPosition", &ArrowCollider::initPosition);
  // The panel holds the breaking rules, and GlassBreaker reads them at the hit: each limit counts
  // only while its BreakBy flag is set, and SlowdownCoefficient applies even if the panel holds.
  Registry::Register<BreakGlass>("BreakGlass")
      .Field("BrokenGlassGO", &BreakGlass::BrokenGlassGO)
      .Asset("BrokenGlassGO", "template", true)
      .Field("BreakSound", &BreakGlass::BreakSound)
      .Field("SoundEmitter", &BreakGlass::SoundEmitter)
      .Asset("SoundEmitter", "template")
      .Field("SoundEmitterLifetime", &BreakGlass::SoundEmitterLifetime)
      .Field("ShardsLifetime", &BreakGlass::ShardsLifetime)
      .Field("ShardMass", &BreakGlass::ShardMass)
      .FieldFn("ShardMaterial",
               [](BreakGlass& g, const Json& j, const FieldContext&) { g.ShardMaterial = MaterialOf(j); })
      .Asset("ShardMaterial", "material")
      .Field("BreakByVelocity", &BreakGlass::BreakByVelocity)
      .Field("BreakVelocity", &BreakGlass::BreakVelocity)
      .Field("BreakByImpulse", &BreakGlass::BreakByImpulse)
      .Field("BreakImpulse", &BreakGlass::BreakImpulse)
      .Field("BreakByClick", &BreakGlass::BreakByClick)
      .Field("SlowdownCoefficient", &BreakGlass::SlowdownCoefficient)
      .Method("BreakIt", &BreakGlass::BreakIt);
  // Nothing to bind: vel and g are filled in while it runs.
  Registry::Register<GlassBreaker>("GlassBreaker");
  Registry::Register<TilesRow>("TilesRow");
  Registry::Register<Ballon>("Ballon");

  // Pick-ups.
  Registry::Register<CollectableInstance>("CollectableInstance")
      .Field("type", &CollectableInstance::type)
      .Field("respawnTime", &CollectableInstance::respawnTime)
      .Field("randomCollectable", &CollectableInstance::randomCollectable)
      .Field("randomBoost", &CollectableInstance::randomBoost);
  // tiempoBoost matters only to the Speed and Jump kinds. isActive is bound here, unlike the
  // point's flag of the same name: an item whose data sets it to false counts as taken at the
  // point's first check.
  Registry::Register<CollectableItems>("CollectableItems")
      .Field("type", &CollectableItems::type)
      .Field("value", &CollectableItems::value)
      .Field("tiempoBoost", &CollectableItems::tiempoBoost)
      .Field("isActive", &CollectableItems::isActive);
}

}  // namespace rr
