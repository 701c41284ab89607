// Materials come from JSON files by asset path; anything missing or broken falls back to one
// shared grey so a scene still draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/Assets.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace rr {
namespace {

// Checks how JSON text becomes material settings, how asset paths are resolved and cached, and
// what a renderer holds when it is given a path or null. The fixture writes a small asset tree to
// a temporary folder once, before its first test, and registers it as a search folder so that
// Material::Load can find the files by path. The material cache is static and outlives a test, so
// it is emptied before each fixture test. The pattern test parses text directly and needs no
// files.
class MaterialFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id in the name keeps test processes running at the same time out of each other's
    // files.
    dir_ = std::filesystem::temp_directory_path() / ("rr_material_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "materials/SkinMaterials");
    Write("materials/SkinMaterials/Test_Hobo_White.json",
          R"({"color": "#336699", "texture": "Images/palette", "emissive": [0.1, 0.2, 0.3], "transparent": true})");
    Write("materials/Skies/TestDusk.json", R"({"shader": "Sky", "skyTop": [0, 0, 1], "skyHorizon": "#ff8000"})");
    Write("materials/Broken.json", R"({"color": [1, 0, )");
    Assets::AddSearchFolder(dir_);
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(dir_); }
  static void Write(const std::string& rel, const std::string& text) {
    std::filesystem::create_directories((dir_ / rel).parent_path());
    std::ofstream(dir_ / rel) << text;
  }
  void SetUp() override { Material::ClearCache(); }
  static inline std::filesystem::path dir_;
};

TEST_F(MaterialFiles, ReadsEveryFieldOfALitMaterial) {
  auto m = Material::Load("SkinMaterials/Test_Hobo_White");
  ASSERT_FALSE(m->isFallback());
  const MaterialSettings& s = m->settings;
  EXPECT_EQ(s.shader, ShaderKind::Lit);
  // Hex pairs map to 0..1 by dividing by 255: 0x33 is 51, giving 0.2, and 0x99 is 153, giving 0.6.
  EXPECT_NEAR(s.color.r, 0x33 / 255.f, 1e-6f);
  EXPECT_NEAR(s.color.b, 0x99 / 255.f, 1e-6f);
  EXPECT_EQ(s.texture, "Images/palette");
  EXPECT_FLOAT_EQ(s.emissive.g, 0.2f);
  EXPECT_TRUE(s.transparent);
}

TEST_F(MaterialFiles, SkyMaterialKeepsDefaultsForMissingStops) {
  auto m = Material::Load("materials/Skies/TestDusk.json");  // prefix and extension are optional
  ASSERT_FALSE(m->isFallback());
  EXPECT_EQ(m->settings.shader, ShaderKind::Sky);
  EXPECT_EQ(m->settings.skyTop, (Color{0, 0, 1, 1}));
  EXPECT_NEAR(m->settings.skyHorizon.g, 128 / 255.f, 1e-6f);
  // The file has no skyBottom, so it is compared with a default-constructed value and the test
  // survives a change of that default.
  EXPECT_EQ(m->settings.skyBottom, MaterialSettings{}.skyBottom);
}

TEST(MaterialPattern, ReadsThePatternAndIgnoresOnesItDoesNotKnow) {
  MaterialSettings s = Material::Parse(
      R"({"pattern": "checker", "patternColor": "#FFFFFF", "patternScale": 4, "patternSpace": "object"})");
  EXPECT_EQ(s.pattern, SurfacePattern::Checker);
  EXPECT_FLOAT_EQ(s.patternScale, 4);
  EXPECT_TRUE(s.patternInObjectSpace);
  // Parse returns a new settings value, so the checker pattern and object space read above must
  // not show up here.
  s = Material::Parse(R"({"pattern": "zigzag", "patternScale": 0})");
  EXPECT_EQ(s.pattern, SurfacePattern::None);
  EXPECT_GT(s.patternScale, 0) << "a zero scale would divide by zero in the shader";
  EXPECT_FALSE(s.patternInObjectSpace);
}

TEST_F(MaterialFiles, MissingOrBrokenFilesFallBackToOneNeutralGrey) {
  for (const char* path : {"SkinMaterials/SimpleCitizens_Nobody_White", "Broken", "", "../outside"}) {
    auto m = Material::Load(path);
    // The cases include a name with no file, JSON cut off inside an array, and a path that climbs
    // out of the folder.
    EXPECT_TRUE(m->isFallback()) << path;
    EXPECT_EQ(m, Material::Fallback()) << path;
    const Color& c = m->settings.color;
    EXPECT_TRUE(c.r == c.g && c.g == c.b) << "fallback must be grey, not a warning colour";
  }
}

TEST_F(MaterialFiles, LoadsAreCachedByPath) {
  auto a = Material::Load("SkinMaterials/Test_Hobo_White");
  // Short and full spellings must lead to one cache entry; the comparison below is of pointers,
  // not of settings.
  auto b = Material::Load("materials/SkinMaterials/Test_Hobo_White.json");
  EXPECT_EQ(a, b);
  // Without this the test would also pass if both loads had failed, since they would then share
  // the fallback.
  EXPECT_NE(a->id(), Material::Fallback()->id());
}

TEST_F(MaterialFiles, RendererTakesMaterialsByPathAndNeverHoldsNull) {
  MeshRenderer r;
  r.SetMaterial("SkinMaterials/Test_Hobo_White");
  EXPECT_EQ(r.sharedMaterial->path(), "SkinMaterials/Test_Hobo_White");
  // Null is replaced on the way in, so sharedMaterial can be dereferenced after the call.
  r.SetSharedMaterial(nullptr);
  EXPECT_EQ(r.sharedMaterial, Material::Fallback());
}

}  // namespace
}  // namespace rr
