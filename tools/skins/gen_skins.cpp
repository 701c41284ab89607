// Writes the skin materials and their textures into the build's asset folder:
// materials/SkinMaterials/<pack>_<skin>[_<colour>].json and, beside them, Textures/*.png.
//   gen_skins OUTPUT_DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/skins/SkinLooks.h"

// Returns 2 for wrong arguments, 1 if a write was seen to fail and 0 otherwise. A failed file is
// counted and the run goes on, so one run reports several problems.
int main(int argc, char** argv) {
  using namespace rr::gen;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = std::filesystem::path(argv[1]) / "materials" / "SkinMaterials";
  std::error_code ec;
  // An error here is not reported by itself; if the folder is missing, the writes below fail and
  // are counted.
  std::filesystem::create_directories(dir / "Textures", ec);
  int failures = 0;
  auto write = [&](const std::string& name, const Rgba& tone, const SkinLook& look) {
    // A new painter for each texture keeps strips and pictures from carrying over between skins or
    // tones.
    SkinPainter painter(tone);
    look.paint(painter);
    const std::filesystem::path png = dir / "Textures" / (name + ".png");
    if (!painter.Finish().WritePng(png.string())) {
      std::fprintf(stderr, "gen_skins: cannot write %s\n", png.string().c_str());
      ++failures;
    }
    std::ofstream json(dir / (name + ".json"));
    json << "{\n  \"shader\": \"Lit\",\n  \"color\": \"#ffffff\",\n  \"texture\": \"materials/SkinMaterials/Textures/"
         << name << "\"\n}\n";
    if (!json) {
      std::fprintf(stderr, "gen_skins: cannot write the material %s\n", name.c_str());
      ++failures;
    }
  };
  for (const SkinLook& look : SkinLooks()) {
    if (!look.toned) {
      // Untoned looks are painted once, with the first tone as their skin, and keep the plain file
      // name without a suffix.
      write(look.file, SkinTones().front().colour, look);
      continue;
    }
    for (const SkinTone& tone : SkinTones()) write(look.file + "_" + tone.name, tone.colour, look);
  }
  // Everything is written: the build's stamp.
  std::ofstream(dir / "Textures" / ".generated") << SkinLooks().size() << "\n";
  return failures ? 1 : 0;
}
