/*
 * Creates a section's obstacles in one pass over the markers below it: the marker's type names the
 * template, its transform places the new object, and InitOn hands the marker to the component that
 * drives that kind. One call makes one full set, and a repeated call makes another.
 */
#include "game/course/Seccion.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "game/course/ObjetoMovil.h"
#include "game/course/Obstacle.h"
#include "game/course/Pendulum.h"
#include "game/course/Puerta.h"
#include "game/course/RoomObjects.h"
#include "game/course/Spiner.h"

namespace rr {

namespace {
template <class T>
void InitOn(GameObject& obj, const Obstacle& marker, const char* component) {
  if (T* c = obj.GetComponent<T>()) c->Init(marker);
  else spdlog::error("obstacle template '{}' has no {} to set up", obj.name, component);
}
}  // namespace

void Seccion::InstantiateObstacles() {
  obstacles = gameObject().GetComponentsInChildren<Obstacle>();
  for (Obstacle* marker : obstacles) {
    // The type's text doubles as the template name, so the two have to be changed together.
    const std::string name = ToString(marker->type);
    GameObject* obj = RoomObjects::Create(name, marker->transform().position(), marker->transform().rotation());
    // Null on a client that is not the host, which has nothing to set up.
    if (!obj) continue;
    switch (marker->type) {
      case ObstacleType::Stick: InitOn<ObjetoMovil>(*obj, *marker, "ObjetoMovil"); break;
      case ObstacleType::Door_Horizontal:
      case ObstacleType::Door_Horizontal_Esc:
      case ObstacleType::Door_Vertical: InitOn<Puerta>(*obj, *marker, "Puerta"); break;
      case ObstacleType::Spinner:
      case ObstacleType::Spinner_Double:
      case ObstacleType::Spinner_Double_Large: InitOn<Spiner>(*obj, *marker, "Spiner"); break;
      case ObstacleType::Pendulum: InitOn<Pendulum>(*obj, *marker, "Pendulum"); break;
    }
  }
}

}  // namespace rr
