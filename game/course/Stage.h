#pragma once
// The course of the race scene: three course slots below it, each showing one of its sections.
// When the scene starts (before anything in the sections starts), every device picks a sky of its
// own, reads the room's stage configuration and shows the same three sections as everybody in
// the room; the room host then creates their obstacles. Without a room (the race controller's
// `online` switch off, or no race controller: the gym) it shows the offline course, 3|4|5, or the
// configuration the command line asked for. A stretch below the stage that is no slot's section
// (the lock before the finish line) is always there: the room host creates its obstacles too.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/course/StageConfig.h"

namespace rr {

class Material;
class RandomSection;

class Stage : public Component {
 public:
  std::vector<std::shared_ptr<Material>> skyboxes;  // the skies to pick from (the first three)
  std::vector<RandomSection*> sections;             // the three slots, found when the scene starts

  void Start() override;
  // Shows section1 in the first slot, section2 in the second and section3 in the third.
  void InitSections(int section1, int section2, int section3);
  void ChangeSkybox();

  // What the course is built from on this device, repaired where it had to be (see StageConfig).
  StageConfig::Choice ReadConfig();
  // The slots below the stage, in hierarchy order.
  std::vector<RandomSection*> Slots() const;

 private:
  void InstantiateFixedStretches();
};

}  // namespace rr
