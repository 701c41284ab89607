/*
 * Builds the course once at the start: the sky, then the configuration, then the slots, then the
 * stretches outside them. ReadConfig measures the slots and lets StageConfig turn the room's
 * property, the command line's text or the offline course into three numbers, which InitSections
 * hands to the slots in hierarchy order.
 */
#include "game/course/Stage.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/net/Network.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/course/RandomSection.h"
#include "game/course/RoomObjects.h"
#include "game/course/Seccion.h"
#include "game/race/GameManager.h"
#include "game/race/NetVocabulary.h"
#include "game/race/NetworkManager.h"

namespace rr {

namespace {
constexpr int kSkies = 3;  // the stage draws from the first three
}  // namespace

void Stage::Start() {
  ChangeSkybox();
  const StageConfig::Choice choice = ReadConfig();
  for (const std::string& w : choice.warnings) spdlog::warn("course: {}", w);
  InitSections(choice.sections[0], choice.sections[1], choice.sections[2]);
}

void Stage::ChangeSkybox() {
  if (skyboxes.empty()) return;
  // With fewer skies than kSkies the draw shrinks to fit: two skies give n = 2 and a range of 0 to
  // 1. A null entry leaves the current sky in place.
  const int n = std::min(kSkies, static_cast<int>(skyboxes.size()));
  if (const auto& sky = skyboxes[static_cast<size_t>(Random::Range(0, n - 1))]) RenderSettings::SetSkybox(sky);
}

std::vector<RandomSection*> Stage::Slots() const { return gameObject().GetComponentsInChildren<RandomSection>(); }

StageConfig::Choice Stage::ReadConfig() {
  StageConfig::Sections sizes{};
  const auto slots = Slots();
  // A slot that was not found keeps the size 0, and StageConfig leaves the number for such a slot
  // as it is.
  for (size_t i = 0; i < sizes.size() && i < slots.size(); ++i) sizes[i] = static_cast<int>(slots[i]->sections.size());

  GameObject* g = GameObject::Find("GameManager");
  auto* gm = g ? g->GetComponent<GameManager>() : nullptr;
  // The override is read only on this path, so an online race follows the room's property even
  // when an override is set.
  if (!gm || !gm->online) {
    const std::string& asked = NetworkManager::stageOverride;
    return asked.empty() ? StageConfig::Resolve(StageConfig::Text(StageConfig::kOffline), sizes)
                         : StageConfig::Resolve(asked, sizes);
  }
  // Stays null without a room or without the property, and Resolve then falls back to the offline
  // course with a warning.
  const PropertyValue* value = nullptr;
  if (NetRoom* room = Network::CurrentRoom()) {
    auto it = room->customProperties.find(NetVocabulary::kStageConfig);
    if (it != room->customProperties.end()) value = &it->second;
  }
  return StageConfig::Resolve(value, sizes);
}

void Stage::InitSections(int section1, int section2, int section3) {
  sections = Slots();
  if (sections.size() < static_cast<size_t>(StageConfig::kSlots))
    spdlog::error("course: the stage has {} slots below it, not {}", sections.size(), StageConfig::kSlots);
  const int wanted[] = {section1, section2, section3};
  for (size_t i = 0; i < sections.size() && i < std::size(wanted); ++i) sections[i]->SelectSection(wanted[i]);
  InstantiateFixedStretches();
}

void Stage::InstantiateFixedStretches() {
  if (!RoomObjects::RunHere()) return;
  for (Seccion* s : gameObject().GetComponentsInChildren<Seccion>()) {
    // Looks for a slot among all the ancestors, not just the direct parent. A section inside a
    // slot already got its obstacles from SelectSection, and making them here would double them.
    bool inSlot = false;
    for (const Transform* t = s->transform().parent(); t && !inSlot; t = t->parent())
      inSlot = t->gameObject().GetComponent<RandomSection>() != nullptr;
    if (!inSlot) s->InstantiateObstacles();
  }
}

}  // namespace rr
