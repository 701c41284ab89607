// Any bytes as the player's "Variables.json": hand edits, other tools' files, cut-off writes,
// other encodings. The profile loader must read what it can without crashing, and what it then
// saves must be a file it reads back to the same profile: a strict JSON object, the same values,
// and the same text when saved again. A skin upgrade and an unlock on top of it must survive the
// round trip too.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz/FuzzSetup.h"
#include "game/profile/LenientJson.h"
#include "game/profile/Variables.h"

using namespace rr;

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

void Write(const std::string& path, const char* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data, static_cast<std::streamsize>(size));
}

struct Snapshot {
  std::string nick;
  int coins, stars, energyDrinks, level, exp;
  SkinName skin;
  OrderedJson skins;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take() {
  return {Variables::playerNick, Variables::coins, Variables::stars, Variables::energyDrinks, Variables::level,
          Variables::exp,        Variables::skinSelected, Variables::mySkinsJSON};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& dir = fuzz::Setup();
  const std::string path = dir + "/" + Variables::kFileName;

  LenientJson::Result parsed = LenientJson::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (parsed.strict) Require(parsed.complete && parsed.read);

  Write(path, reinterpret_cast<const char*>(data), size);
  Variables::LoadFrom(dir);
  const int hoboSpeed = Variables::SkinSpeed("Hobo");
  Variables::SkinIncreaseSpeed("Hobo");
  Variables::UnlockSkin("Base");

  const std::string saved = Variables::SaveText();
  LenientJson::Result again = LenientJson::Parse(saved);
  Require(again.strict && again.value.is_object());
  const Snapshot before = Take();

  Write(path, saved.data(), saved.size());
  Variables::LoadFrom(dir);
  Require(Take() == before);
  Require(Variables::SaveText() == saved);
  Require(Variables::SkinUnlocked("Base"));
  Require(Variables::SkinSpeed("Hobo") == (hoboSpeed == INT_MAX ? INT_MAX : hoboSpeed + 1));
  return 0;
}
