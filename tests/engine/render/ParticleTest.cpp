// Particle rules: how long particles live, when bursts and rates emit, world against local
// space, what goes when the emitting object goes, and that every effect in the game's data reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"

namespace rr {
namespace {

// One emitter that neither moves nor spreads its particles unless a test asks.
std::shared_ptr<ParticleEffect> Effect(nlohmann::json emitter) {
  nlohmann::json base = {{"speed", 0}, {"lifetime", 1}, {"duration", 1}};
  base.update(emitter);
  return std::make_shared<ParticleEffect>(ParticleEffect::Parse({{"emitters", {base}}}, "test"));
}

struct Emitter {
  World world;
  GameObject* object = world.CreateObject("Emitter");
  ParticleSystem* ps = object->AddComponent<ParticleSystem>();

  explicit Emitter(nlohmann::json emitter) {
    ps->SetEffect(Effect(std::move(emitter)));
    ps->Play();
  }
  void Run(float seconds, float step = 0.01f) {
    for (float t = 0; t < seconds - 1e-4f; t += step) ps->Simulate(step);
  }
};

TEST(ParticleLifetime, ParticlesLiveTheirLifetimeAndTheEffectThenEnds) {
  Emitter e({{"bursts", {{{"time", 0}, {"count", 6}}}}, {"lifetime", 0.5}, {"duration", 0.1}});
  e.Run(0.02f);
  EXPECT_EQ(e.ps->particleCount(), 6);
  e.Run(0.45f);
  EXPECT_EQ(e.ps->particleCount(), 6) << "still inside their half second";
  EXPECT_TRUE(e.ps->IsAlive());
  e.Run(0.05f);
  EXPECT_EQ(e.ps->particleCount(), 0);
  EXPECT_FALSE(e.ps->IsAlive()) << "a one-shot effect is over once its particles are gone";
}

struct EmissionCase {
  const char* name;
  nlohmann::json emitter;
  float seconds;
  int expected;
};

class ParticleEmission : public ::testing::TestWithParam<EmissionCase> {};

TEST_P(ParticleEmission, EmitsTheExpectedCount) {
  const EmissionCase& c = GetParam();
  Emitter e(c.emitter);
  e.Run(c.seconds);
  EXPECT_EQ(e.ps->particleCount(), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParticleEmission,
    ::testing::Values(
        EmissionCase{"SecondBurstNotYet", {{"bursts", {{{"time", 0}, {"count", 5}}, {{"time", 0.5}, {"count", 3}}}}, {"lifetime", 9}}, 0.3f, 5},
        EmissionCase{"BothBursts", {{"bursts", {{{"time", 0}, {"count", 5}}, {{"time", 0.5}, {"count", 3}}}}, {"lifetime", 9}}, 0.6f, 8},
        // A looping emitter fires its burst again every duration: at 0, 1 and 2 s.
        EmissionCase{"LoopRepeatsBursts", {{"bursts", {{{"time", 0}, {"count", 4}}}}, {"loop", true}, {"lifetime", 9}}, 2.05f, 12},
        // A rate emits only over the duration of a one-shot emitter, however long it then runs.
        EmissionCase{"RateOverDuration", {{"rate", 20}, {"duration", 0.5}, {"lifetime", 9}}, 2.0f, 10},
        EmissionCase{"DelayHoldsBack", {{"bursts", {{{"time", 0}, {"count", 5}}}}, {"delay", 0.5}, {"lifetime", 9}}, 0.4f, 0},
        EmissionCase{"CappedAtMax", {{"bursts", {{{"time", 0}, {"count", 50}}}}, {"maxParticles", 20}, {"lifetime", 9}}, 0.1f, 20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParticleSpace, WorldParticlesStayWhereTheyWereBornLocalOnesFollowTheEmitter) {
  for (bool world : {true, false}) {
    Emitter e({{"bursts", {{{"time", 0}, {"count", 1}}}}, {"worldSpace", world}, {"lifetime", 9}});
    e.Run(0.02f);
    e.object->transform().SetPosition({10, 0, 0});
    e.Run(0.02f);
    std::vector<ParticleInstance> out;
    e.ps->AppendInstances(0, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(out[0].x, world ? 0.f : 10.f, 1e-4f) << (world ? "world" : "local");
  }
}

TEST(ParticleMotion, GravityAndDragShapeTheFlight) {
  Emitter e({{"bursts", {{{"time", 0}, {"count", 1}}}}, {"gravity", 1}, {"lifetime", 9}});
  e.Run(1.0f);
  std::vector<ParticleInstance> out;
  e.ps->AppendInstances(0, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NEAR(out[0].y, -0.5f * 9.81f, 0.15f);  // half g t², give or take the step
}

TEST(ParticleRemoval, ParticlesGoWithTheirObjectAndAFinishedEffectRemovesItsObject) {
  RegisterRenderTypes();  // the world calls Update only on registered types
  World world;
  auto fx = Effect({{"bursts", {{{"time", 0}, {"count", 3}}}}, {"lifetime", 0.2}, {"duration", 0.05}});
  auto* a = world.CreateObject("Hit");
  auto* pa = a->AddComponent<ParticleSystem>();
  pa->SetEffect(fx);
  pa->Play();
  auto* b = world.CreateObject("Racer");
  auto* pb = b->AddComponent<ParticleSystem>();
  pb->SetEffect(fx);
  pb->Play();
  pa->destroyWhenDone = true;
  world.Tick(0.02f);
  auto listed = [](ParticleSystem* p) {
    auto& l = ParticleSystem::Active();
    return std::find(l.begin(), l.end(), p) != l.end();
  };
  ASSERT_TRUE(listed(pa));
  ASSERT_TRUE(listed(pb));
  b->SetActive(false);
  EXPECT_FALSE(listed(pb)) << "a hidden object's particles are not drawn";
  b->SetActive(true);
  ASSERT_TRUE(listed(pb));
  Ref<GameObject> racer(b);
  Destroy(b);
  world.Tick(0.02f);
  EXPECT_FALSE(racer.get());
  EXPECT_FALSE(listed(pb)) << "nothing of the racer is left to draw";
  // The one-shot effect outlives nothing: once its particles fade, its object goes too.
  Ref<GameObject> hit(a);
  for (int i = 0; i < 30 && hit.get(); ++i) world.Tick(0.02f);
  EXPECT_FALSE(hit.get());
}

TEST(ParticleData, ReadsCurvesKeepsDefaultsAndSkipsBrokenEmitters) {
  auto fx = ParticleEffect::Parse(
      nlohmann::json::parse(R"({"emitters": [ 7, { "colorOverLife": ["#FF000080", "#0000FF00"],
                                                  "sizeOverLife": [1, 3] } ]})"));
  ASSERT_EQ(fx.emitters.size(), 1u);
  const auto& e = fx.emitters[0];
  EXPECT_EQ(e.sprite, "Images/fx_soft");
  EXPECT_TRUE(e.worldSpace);
  EXPECT_NEAR(e.colorLut[0].r, 1, 1e-3f);
  EXPECT_NEAR(e.colorLut[0].a, 128 / 255.f, 1e-3f);
  EXPECT_NEAR(e.colorLut[ParticleEmitterSettings::kLut - 1].b, 1, 1e-3f);
  EXPECT_NEAR(e.sizeLut[ParticleEmitterSettings::kLut - 1], 3, 1e-4f);
  EXPECT_EQ(ParticleEffect::Load("NoSuchEffect"), nullptr);
}

// Every text value of the scenes and templates: an effect named there is shown by an object of
// the scene, which hides it again, so it may loop for as long as the object is shown.
std::set<std::string> SceneDataTexts() {
  std::set<std::string> out;
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
    if (j.is_string()) out.insert(j.get<std::string>());
    if (j.is_structured())
      for (auto& v : j) walk(v);
  };
  for (auto& folder : Assets::SearchPath())
    for (const char* kind : {"scenes", "templates"}) {
      std::error_code ec;
      for (auto& f : std::filesystem::directory_iterator(folder / kind, ec))
        if (f.path().extension() == ".json") walk(Assets::ReadJson(std::string(kind) + "/" + f.path().filename().string()));
    }
  return out;
}

TEST(ParticleData, EveryEffectOfTheGameLoadsAndEnds) {
  const std::set<std::string> shownByScenes = SceneDataTexts();
  int seen = 0;
  for (auto& folder : Assets::SearchPath()) {
    std::error_code ec;
    for (auto& f : std::filesystem::directory_iterator(folder / "effects", ec)) {
      if (f.path().extension() != ".json") continue;
      auto fx = ParticleEffect::Load(f.path().stem().string());
      ASSERT_NE(fx, nullptr) << f.path();
      EXPECT_FALSE(fx->emitters.empty()) << f.path();
      // Played at a point, an effect removes itself once it ends: one that loops must belong to
      // an object of a scene or template.
      if (!shownByScenes.count(f.path().stem().string())) {
        EXPECT_GT(fx->Length(), 0) << f.path() << ": effects played at a point must end";
      }
      for (auto& e : fx->emitters)
        EXPECT_TRUE(e.mesh.empty() || e.mesh == "Box" || e.mesh == "Sphere" || e.mesh == "RoundedBox") << f.path();
      ++seen;
    }
  }
  EXPECT_GT(seen, 0);
}

}  // namespace
}  // namespace rr
