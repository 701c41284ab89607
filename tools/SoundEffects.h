#pragma once
#include <string>
#include <vector>

#include "tools/Synth.h"

namespace rr::gen {

struct NamedSound {
  std::string name;  // file name under Audio/, without ".wav"
  Buffer sound;
};

// Every effect the game plays: clicks, pick-ups, punch, countdown, time-up and the results jingles.
std::vector<NamedSound> MakeSoundEffects();

}  // namespace rr::gen
