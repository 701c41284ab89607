// Scene and template files: fields, references, template instances with overrides, scene swaps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Assets.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"

namespace rr {
namespace {

// Builds objects from JSON through SceneLoader and World and checks what comes out: field values,
// references, template overrides, scene swaps, and searches by name, tag and type. The fixture
// registers the component types and writes the template and scene files once for the whole suite,
// while each test gets its own World. Tests then load a document given inline, or ask the world
// for a scene or template that is read from the shared temporary folder. The random number test at
// the end uses neither the fixture nor a world.
enum class Kind { Stick = 0, Door = 1 };

// Has one registered field for each kind of value the tests load: numbers, a flag, text, a vector,
// an enum, an object, a component and a list of objects. The two members seenInAwake and lastCall
// are not registered; they only record what happened to the component.
struct Door : Component {
  float speed = 1;
  int hits = 0;
  bool open = false;
  std::string label;
  Vector3 axis{0, 0, 0};
  Kind kind = Kind::Stick;
  GameObject* target = nullptr;
  Door* partner = nullptr;
  std::vector<GameObject*> waypoints;
  GameObject* seenInAwake = nullptr;
  std::string lastCall;
  // Keeps the target as it stood when Awake ran, so a reference filled in later would show up here
  // as null.
  void Awake() override { seenInAwake = target; }
  void Abrir() { lastCall = "Abrir"; }
  void Push(int n, float f, std::string s) { lastCall = fmt(n, f, s); }
  // The float is multiplied by ten and cut to an int, which keeps one decimal without depending on
  // float formatting: 3, 1.5 and "x" give "3/15/x".
  static std::string fmt(int n, float f, const std::string& s) {
    return std::to_string(n) + "/" + std::to_string(static_cast<int>(f * 10)) + "/" + s;
  }
};

struct Survivor : Component {};

}  // namespace

// A specialization must stand in a namespace that encloses its template, so the unnamed namespace
// is closed before it and opened again after. It also has to come before the fixture registers the
// field of type Kind.
template <>
struct EnumNames<Kind> {
  // Matches the exact spelling only, and gives nullopt for other text rather than falling back to
  // a default value.
  static std::optional<Kind> Parse(const std::string& s) {
    if (s == "Stick") return Kind::Stick;
    if (s == "Door") return Kind::Door;
    return std::nullopt;
  }
};

namespace {

class SceneTest : public ::testing::Test {
 protected:
  // GoogleTest runs this once before the suite's first test, so the registrations and files are
  // shared and tests must not rely on changing them.
  static void SetUpTestSuite() {
    Registry::Register<Door>("TestDoor")
        .Field("speed", &Door::speed)
        .Field("hits", &Door::hits)
        .Field("open", &Door::open)
        .Field("label", &Door::label)
        .Field("axis", &Door::axis)
        .Field("kind", &Door::kind)
        .Field("target", &Door::target)
        .Field("partner", &Door::partner)
        .Field("waypoints", &Door::waypoints)
        .Method("Abrir", &Door::Abrir)
        .Method("Push", &Door::Push);
    Registry::Register<Survivor>("TestSurvivor");
    // The process id in the name keeps test runs that go on side by side out of each other's
    // files.
    dir_ = std::filesystem::temp_directory_path() / ("rr_scene_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "scenes");
    std::filesystem::create_directories(dir_ / "templates");
    // The reference is an id followed by a path of child names, so "root/Hinge" means the child
    // Hinge below the object whose id is "root".
    Write("templates/TestGate.json", R"({
      "id": "root", "name": "Gate",
      "components": [{"type": "TestDoor", "fields": {"speed": 2, "target": {"ref": "root/Hinge"}}}],
      "children": [{"name": "Hinge", "position": [0, 1, 0]}]
    })");
    // The order of this list gives the scene indices: SceneA is 0 and SceneB is 1.
    Write("scenes/scenes.json", R"({"scenes": ["SceneA", "SceneB"]})");
    // Keeper is marked to outlive a scene swap and Temp is not, so one swap shows both outcomes.
    Write("scenes/SceneA.json", R"({"objects": [
      {"id": "keep", "name": "Keeper", "dontDestroyOnLoad": true, "components": [{"type": "TestSurvivor"}]},
      {"name": "Temp"}]})");
    Write("scenes/SceneB.json", R"({"objects": [{"name": "OnlyInB"}]})");
    Assets::AddSearchFolder(dir_);
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(dir_); }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next line can read it. The folder must already exist, since ofstream does not create one.
  static void Write(const std::string& rel, const std::string& text) { std::ofstream(dir_ / rel) << text; }
  static inline std::filesystem::path dir_;
  World world;
};

TEST_F(SceneTest, FieldsAndReferencesAreSetBeforeAwake) {
  // Object "a" refers to "b", which comes later in the document, and to its own child, so
  // references cannot be resolved while objects are read one by one.
  auto roots = SceneLoader::LoadDocument(world, Json::parse(R"({"objects": [
    {"id": "a", "name": "A", "tag": "Player", "position": [1, 2, 3],
     "components": [{"type": "TestDoor", "fields": {
        "speed": 4.5, "hits": 3, "open": true, "label": "hi", "axis": [0, 1, 0], "kind": "Door",
        "target": {"ref": "b"}, "partner": {"ref": "b"}, "waypoints": [{"ref": "b"}, {"ref": "a/Child"}]}}],
     "children": [{"name": "Child"}]},
    {"id": "b", "name": "B", "active": false, "components": [{"type": "TestDoor"}]}
  ]})"));
  ASSERT_EQ(roots.size(), 2u);
  auto* d = roots[0]->GetComponent<Door>();
  ASSERT_NE(d, nullptr);
  EXPECT_FLOAT_EQ(d->speed, 4.5f);
  EXPECT_EQ(d->hits, 3);
  EXPECT_TRUE(d->open);
  EXPECT_EQ(d->label, "hi");
  EXPECT_EQ(d->axis, Vector3(0, 1, 0));
  EXPECT_EQ(d->kind, Kind::Door);
  EXPECT_EQ(d->target, roots[1]);
  EXPECT_EQ(d->seenInAwake, roots[1]);  // references resolved before anybody's Awake
  // The same reference "b" gives the object for a GameObject field and that object's Door for a
  // Door field.
  EXPECT_EQ(d->partner, roots[1]->GetComponent<Door>());
  ASSERT_EQ(d->waypoints.size(), 2u);
  EXPECT_EQ(d->waypoints[1]->name, "Child");
  EXPECT_EQ(roots[0]->tag, "Player");
  EXPECT_EQ(roots[0]->transform().position(), Vector3(1, 2, 3));
  EXPECT_FALSE(roots[1]->activeSelf());
}

TEST_F(SceneTest, TemplateInstanceWithOverrides) {
  // An override without a path applies to the instance's root; one with a path applies to the
  // child found there.
  auto roots = SceneLoader::LoadDocument(world, Json::parse(R"({"objects": [
    {"id": "g", "template": "TestGate", "name": "Gate2", "position": [5, 0, 0],
     "overrides": [{"type": "TestDoor", "fields": {"speed": 9}},
                   {"path": "Hinge", "position": [0, 3, 0]}]}]})"));
  ASSERT_EQ(roots.size(), 1u);
  GameObject* g = roots[0];
  EXPECT_EQ(g->name, "Gate2");
  auto* d = g->GetComponent<Door>();
  EXPECT_FLOAT_EQ(d->speed, 9);
  ASSERT_NE(d->target, nullptr);
  EXPECT_EQ(d->target->name, "Hinge");  // the template's own reference points into this instance
  // The overridden local position replaces the template's (0, 1, 0), so the world position is (5,
  // 0, 0) + (0, 3, 0).
  EXPECT_EQ(d->target->transform().position(), Vector3(5, 3, 0));

  GameObject* spawned = world.Instantiate("TestGate", {0, 0, 7}, Quat::Euler(0, 90, 0));
  ASSERT_NE(spawned, nullptr);
  // Still the template's own 2: the override to 9 above belonged to that one instance.
  EXPECT_FLOAT_EQ(spawned->GetComponent<Door>()->speed, 2);
  EXPECT_NE(spawned->GetComponent<Door>()->target, d->target);
  EXPECT_EQ(world.Instantiate("NoSuchTemplate"), nullptr);
}

// Scene data is written by hand: a template that holds itself (here by way of another) or objects
// nested without end are cut short with an error, rather than built until the stack runs out.
TEST_F(SceneTest, SelfHoldingTemplatesAndEndlessNestingAreCutShort) {
  Write("templates/TestLoopA.json", R"({"name": "LoopA", "children": [{"template": "TestLoopB"}]})");
  Write("templates/TestLoopB.json", R"({"name": "LoopB", "children": [{"template": "TestLoopA"}, {"name": "Leaf"}]})");
  GameObject* a = world.Instantiate("TestLoopA");
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->transform().childCount(), 1);
  Transform& b = *a->transform().GetChild(0);
  EXPECT_EQ(b.gameObject().name, "LoopB");
  ASSERT_EQ(b.childCount(), 1);  // the inner LoopA is left out, its sibling stays
  EXPECT_EQ(b.GetChild(0)->gameObject().name, "Leaf");
  // Both can still be built on their own afterwards.
  EXPECT_NE(world.Instantiate("TestLoopB"), nullptr);

  // Built from the inside out: L0 is the innermost object and L499 the root, 500 levels in all.
  Json deep = Json::object({{"name", "L0"}});
  for (int i = 1; i < 500; ++i) deep = Json::object({{"name", "L" + std::to_string(i)}, {"children", Json::array({deep})}});
  auto roots = SceneLoader::LoadDocument(world, Json::object({{"objects", Json::array({deep})}}));
  ASSERT_EQ(roots.size(), 1u);
  // Counts the root as level 1 and follows first children down. Of the 500 levels 64 are built,
  // L499 to L436.
  int levels = 1;
  for (Transform* t = &roots[0]->transform(); t->childCount() > 0; t = t->GetChild(0)) ++levels;
  EXPECT_EQ(levels, 64);
}

TEST_F(SceneTest, MethodsByNameConvertArguments) {
  auto* d = world.CreateObject("d")->AddComponent<Door>();
  EXPECT_TRUE(d->CallMethod("Abrir"));
  EXPECT_EQ(d->lastCall, "Abrir");
  EXPECT_TRUE(d->CallMethod("Push", {Arg(3), Arg(1.5f), Arg("x")}));
  EXPECT_EQ(d->lastCall, "3/15/x");
  // "7" becomes the int 7 and the int 2 becomes 2.0, which is logged as 20.
  EXPECT_TRUE(d->CallMethod("Push", {Arg("7"), Arg(2), Arg("y")}));  // text and int convert
  EXPECT_EQ(d->lastCall, "7/20/y");
  EXPECT_FALSE(d->CallMethod("Push", {Arg(1)}));                     // wrong arity
  EXPECT_FALSE(d->CallMethod("Push", {Arg(1), Arg(true), Arg("z")}));  // a bool is no float
  EXPECT_FALSE(d->CallMethod("Push", {Arg("x1"), Arg(1.f), Arg("z")}));  // nor is "x1" an int
  EXPECT_FALSE(d->CallMethod("Nope"));
}

TEST_F(SceneTest, SceneSwapKeepsSurvivorsAndHappensNextFrame) {
  // LoadScene has swapped by the time it returns, unlike LoadSceneAsync below, so the scene can be
  // checked without a Tick.
  world.LoadScene("SceneA");
  EXPECT_EQ(world.activeSceneIndex(), 0);
  ASSERT_NE(world.Find("Temp"), nullptr);
  // A Ref turns false once its object is destroyed, so the later check proves that this very
  // object survived.
  Ref<GameObject> keeper(world.Find("Keeper"));
  world.LoadSceneAsync(1);
  EXPECT_NE(world.Find("Temp"), nullptr);  // nothing changes until the next frame starts
  world.Tick(0.02f);
  EXPECT_EQ(world.Find("Temp"), nullptr);
  EXPECT_NE(world.Find("OnlyInB"), nullptr);
  EXPECT_TRUE(keeper);
  EXPECT_EQ(world.activeSceneName(), "SceneB");
}

TEST_F(SceneTest, FindByNameTagAndTypeSkipsInactive) {
  GameObject* a = world.CreateObject("Racer");
  a->tag = "Player";
  GameObject* b = world.CreateObject("Racer");
  b->tag = "Player";
  b->AddComponent<Survivor>();
  EXPECT_EQ(world.FindGameObjectsWithTag("Player").size(), 2u);
  b->SetActive(false);
  EXPECT_EQ(world.FindGameObjectsWithTag("Player").size(), 1u);
  EXPECT_EQ(world.FindObjectOfType<Survivor>(), nullptr);
  // Passing true includes inactive objects in the search.
  EXPECT_NE(world.FindObjectOfType<Survivor>(true), nullptr);
  EXPECT_EQ(GameObject::Find("Racer"), a);
}

// The world keeps its tagged objects by tag: the answers must follow every retag, untag and
// destroy, and come in creation order whatever order the tags were given in.
TEST_F(SceneTest, TagSearchesFollowRetagsAndDestroysInCreationOrder) {
  std::vector<GameObject*> o;
  for (const char* n : {"A", "B", "C", "D"}) o.push_back(world.CreateObject(n));
  // Joins the names in the order returned, so one string comparison checks both who is found and
  // in what order.
  auto names = [&](const char* tag) {
    std::string s;
    for (GameObject* g : world.FindGameObjectsWithTag(tag)) s += g->name;
    return s;
  };
  o[2]->tag = "Player";
  o[0]->tag = "Player";
  o[2]->tag = "Player";  // the same tag again: still once
  EXPECT_EQ(names("Player"), "AC");
  EXPECT_EQ(world.FindWithTag("Player"), o[0]);
  // Objects that were never given a tag are found under "Untagged".
  EXPECT_EQ(names("Untagged"), "BD");

  o[0]->tag = "Enemy";
  o[1]->tag = std::string("Player");
  // C has held the tag longer, but B was created first and so comes first.
  EXPECT_EQ(names("Player"), "BC");
  EXPECT_EQ(names("Enemy"), "A");
  o[0]->tag = "Untagged";
  EXPECT_EQ(names("Enemy"), "");
  EXPECT_EQ(world.FindWithTag("Enemy"), nullptr);
  EXPECT_EQ(names("Untagged"), "AD");

  world.Destroy(o[1]);
  EXPECT_EQ(names("Player"), "BC");  // gone at the frame's end, not before
  world.Tick(0.02f);
  EXPECT_EQ(names("Player"), "C");
  // Deactivating hides C from the search without taking its tag, so activating it again is enough
  // to bring it back.
  o[2]->SetActive(false);
  EXPECT_EQ(world.FindWithTag("Player"), nullptr);
  o[2]->SetActive(true);
  GameObject* late = world.CreateObject("E");
  late->tag = "Player";
  EXPECT_EQ(names("Player"), "CE");
}

// With 2000 draws from three values, missing either end by chance is practically impossible. The
// first ten draws are kept and must come again after seeding with the same number.
TEST(RandomTest, IntegerRangeIncludesBothEndsAndSeedRepeats) {
  Random::InitState(7);
  bool sawLo = false, sawHi = false;
  std::vector<int> first;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(1, 3);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 3);
    sawLo |= v == 1;
    sawHi |= v == 3;
    if (i < 10) first.push_back(v);
  }
  EXPECT_TRUE(sawLo && sawHi);
  Random::InitState(7);
  for (int v : first) EXPECT_EQ(Random::Range(1, 3), v);
}

}  // namespace
}  // namespace rr
