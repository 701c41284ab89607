// The networking service inside worlds: remote calls reach components in the right order,
// a late joiner follows the host's scene and gets its objects after the scene has started,
// and replicated transforms drive the copies this client does not control.
#include <gtest/gtest.h>

#include <map>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/net/NetTypes.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkAnimator.h"
#include "engine/net/NetworkCallbacks.h"
#include "engine/net/NetworkSystem.h"
#include "engine/net/NetworkTransform.h"
#include "tests/engine/net/NetHarness.h"

namespace rr::test {
namespace {

std::map<const World*, std::vector<int>> g_notes;

struct Notes : Component, NetworkCallbacks {
  void Note(int v) { g_notes[&world()].push_back(v); }
  // Property updates of the owner that this copy heard.
  std::vector<Properties> ownerUpdates;
  void OnPlayerPropertiesUpdate(NetPlayer& p, const Properties& changed) override {
    if (GetComponent<NetworkIdentity>()->ownerActorNr == p.actorNumber) ownerUpdates.push_back(changed);
  }
};
// Stands in for the physics module's body: the replication reaches it by name.
struct FakeBody : Component {
  bool isKinematic = false;
};
struct Listener : Component, NetworkCallbacks {
  int joined = 0;
  void OnJoinedRoom() override { ++joined; }
};

// An animator whose trigger "Jump" fires a hop from any state (used up at the next evaluation),
// streamed by a NetworkAnimator.
Animator* AddDancer(GameObject& g) {
  static auto controller = AnimatorController::FromJson(nlohmann::json::parse(R"({
    "parameters": [{"name": "Jump", "type": "trigger"}],
    "layers": [{"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle"}, {"name": "Hop"}],
                "anyState": [{"to": "Hop", "conditions": [{"parameter": "Jump", "mode": "if"}],
                              "duration": 0, "canTransitionToSelf": true}]}]})"), "Dancer");
  auto* a = g.AddComponent<Animator>();
  a->SetController(controller);
  g.AddComponent<NetworkAnimator>()->triggerParameters = {"Jump"};
  return a;
}

void RegisterOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterNetTypes();
  Registry::Register<Notes>("Notes").Method("Note", &Notes::Note);
  Registry::Register<FakeBody>("Rigidbody").Field("isKinematic", &FakeBody::isKinematic);
  Registry::Register<Listener>("Listener");
  Templates::RegisterBuilder("NetBall", [](World& w) {
    GameObject* g = w.CreateObject("NetBall");
    g->AddComponent<NetworkIdentity>();
    g->AddComponent<Notes>();
    g->AddComponent<FakeBody>();
    g->AddComponent<NetworkTransform>();
    return g;
  });
  Templates::RegisterBuilder("NetDancer", [](World& w) {
    GameObject* g = w.CreateObject("NetDancer");
    g->AddComponent<NetworkIdentity>();
    AddDancer(*g);
    return g;
  });
  Scenes::RegisterBuilder("NetMenu", [](World& w) { w.CreateObject("Menu")->AddComponent<Listener>(); });
  Scenes::RegisterBuilder("NetRace", [](World& w) { w.CreateObject("Race")->AddComponent<Listener>(); });
}

struct Peer {
  std::unique_ptr<World> world = std::make_unique<World>();
  NetworkSystem& net = world->GetOrAddSystem<NetworkSystem>();
  NetClient& client = net.client();
};

class NetworkSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterOnce();
    g_notes.clear();
    h.SetExtraPump([this] {
      for (auto& p : peers) p->world->Tick(1.f / 60.f);
    });
  }
  Peer& AddPeer(const std::string& user, bool create, const std::string& scene = "NetMenu") {
    peers.push_back(std::make_unique<Peer>());
    Peer& p = *peers.back();
    p.world->LoadScene(scene);
    p.net.settings.automaticallySyncScene = true;
    p.client.Connect("127.0.0.1", h.port(), {user, kTestPassword, ""}, "v1");
    EXPECT_TRUE(h.Until([&] { return p.client.IsConnected(); }));
    if (create) p.client.CreateRoom("Room", {});
    else p.client.JoinRandomRoom();
    EXPECT_TRUE(h.Until([&] { return p.client.InRoom(); }));
    return p;
  }
  NetworkIdentity* Ball(GameObject* g) { return g ? g->GetComponent<NetworkIdentity>() : nullptr; }

  NetHarness h;
  std::vector<std::unique_ptr<Peer>> peers;
};

TEST_F(NetworkSystemTest, AllRunsAtOnceForSenderAllViaServerInServerOrder) {
  Peer& a = AddPeer("a", true);
  Peer& b = AddPeer("b", false);
  a.world->MakeCurrent();
  NetworkIdentity* mine = Ball(a.net.Instantiate("NetBall", {}, Quat::identity, false));
  ASSERT_TRUE(mine);
  EXPECT_TRUE(mine->IsMine());
  ASSERT_TRUE(h.Until([&] { return b.net.Find(mine->viewID) != nullptr; }));
  EXPECT_FALSE(b.net.Find(mine->viewID)->IsMine());

  mine->RPC("Note", RpcTarget::AllViaServer, 1);
  mine->RPC("Note", RpcTarget::All, 2);
  EXPECT_EQ(g_notes[a.world.get()], std::vector<int>{2});  // All ran here before anything came back
  ASSERT_TRUE(h.Until([&] { return g_notes[a.world.get()].size() == 2 && g_notes[b.world.get()].size() == 2; }));
  EXPECT_EQ(g_notes[a.world.get()], (std::vector<int>{2, 1}));
  EXPECT_EQ(g_notes[b.world.get()], (std::vector<int>{1, 2}));

  // Two senders via the server: one order for everybody.
  b.world->MakeCurrent();
  NetworkIdentity* theirs = Ball(b.net.Instantiate("NetBall", {}, Quat::identity, false));
  ASSERT_TRUE(h.Until([&] { return a.net.Find(theirs->viewID) != nullptr; }));
  g_notes.clear();
  for (int i = 0; i < 5; ++i) {
    mine->RPC("Note", RpcTarget::AllViaServer, 10 + i);
    theirs->RPC("Note", RpcTarget::AllViaServer, 20 + i);
    h.Pump();
  }
  ASSERT_TRUE(h.Until([&] { return g_notes[a.world.get()].size() == 10 && g_notes[b.world.get()].size() == 10; }));
  EXPECT_EQ(g_notes[a.world.get()], g_notes[b.world.get()]);

  // Calls on a copy this client does not control go nowhere.
  EXPECT_FALSE(a.net.Find(theirs->viewID)->RPC("Note", RpcTarget::All, 99));
}

TEST_F(NetworkSystemTest, LateJoinerFollowsHostSceneAndKeepsObjectsMadeThere) {
  Peer& host = AddPeer("host", true);
  host.world->MakeCurrent();
  host.net.LoadLevel("NetRace");
  ASSERT_TRUE(h.Until([&] { return host.world->activeSceneName() == "NetRace"; }));
  host.world->MakeCurrent();
  NetworkIdentity* racer = Ball(host.net.Instantiate("NetBall", {0, 0, 5}, Quat::identity, false));
  NetworkIdentity* obstacle = Ball(host.net.Instantiate("NetBall", {0, 0, 40}, Quat::identity, true));
  ASSERT_TRUE(racer && obstacle);

  Peer& late = AddPeer("late", false);
  // The objects arrive while the menu is still up; they must wait for the race scene.
  ASSERT_TRUE(h.Until([&] { return late.world->activeSceneName() == "NetRace" && late.net.objectCount() == 2; }));
  for (int i = 0; i < 10; ++i) h.Pump();
  NetworkIdentity* copy = late.net.Find(obstacle->viewID);
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->IsRoomObject());
  EXPECT_FALSE(copy->gameObject().destroyed());
  EXPECT_EQ(copy->transform().position().z, 40);
  // The race scene's listener heard nothing of the menu's join; the menu's one did before it went.
  EXPECT_EQ(late.world->FindObjectOfType<Listener>()->joined, 0);

  // The host leaves: its racer goes, the room object stays and becomes the late joiner's.
  const int racerId = racer->viewID, obstacleId = obstacle->viewID;  // the host's own copies go as it leaves
  host.client.LeaveRoom();
  ASSERT_TRUE(h.Until([&] { return late.net.Find(racerId) == nullptr && late.client.IsMasterClient(); }));
  EXPECT_TRUE(late.net.Find(obstacleId)->IsMine());
  EXPECT_EQ(host.net.objectCount(), 0u);
}

// A device whose own timer runs out first goes into the race on its own and makes its racer
// there; the host's load reaches the server after that racer. The racer must survive the load on
// the server (its stream and calls are still relayed) and on every other device.
TEST_F(NetworkSystemTest, ObjectMadeBeforeTheHostsLoadSurvivesIt) {
  Peer& host = AddPeer("host", true);
  Peer& fast = AddPeer("fast", false);
  Peer& slow = AddPeer("slow", false);
  fast.world->MakeCurrent();
  fast.net.LoadLevel("NetRace");  // not the host: only this device goes
  ASSERT_TRUE(h.Until([&] { return fast.world->activeSceneName() == "NetRace"; }));
  fast.world->MakeCurrent();
  GameObject* racer = fast.net.Instantiate("NetBall", {0, 0, 5}, Quat::identity, false);
  ASSERT_TRUE(racer);
  const int id = Ball(racer)->viewID;
  fast.client.LocalPlayer()->SetCustomProperties({{"SKIN_SELECTED", 5}});
  // The racer's creation is relayed before the host loads; nobody else is in the race yet.
  for (int i = 0; i < 20; ++i) h.Pump();

  host.world->MakeCurrent();
  host.net.LoadLevel("NetRace");
  ASSERT_TRUE(h.Until([&] {
    return host.world->activeSceneName() == "NetRace" && slow.world->activeSceneName() == "NetRace" &&
           host.net.Find(id) && slow.net.Find(id);
  }));
  EXPECT_EQ(fast.net.Find(id), Ball(racer)) << "the host's load does not take the fast device's racer";
  // What its owner announced while the copy waited for the scene reaches the copy.
  for (Peer* p : {&host, &slow})
    EXPECT_EQ(p->net.Find(id)->GetComponent<Notes>()->ownerUpdates, (std::vector<Properties>{{{"SKIN_SELECTED", 5}}}));
  racer->transform().SetPosition({2, 0, 9});
  for (Peer* p : {&host, &slow}) {
    GameObject& copy = p->net.Find(id)->gameObject();
    ASSERT_TRUE(h.Until([&] { return glm::length(copy.transform().position() - Vector3{2, 0, 9}) < 1e-4f; }));
  }
  fast.world->MakeCurrent();
  g_notes.clear();
  Ball(racer)->RPC("Note", RpcTarget::AllViaServer, 7);
  ASSERT_TRUE(h.Until([&] { return g_notes[host.world.get()] == std::vector<int>{7}; }));

  Peer& late = AddPeer("late", false);
  ASSERT_TRUE(h.Until([&] { return late.world->activeSceneName() == "NetRace" && late.net.Find(id); }));
}

TEST_F(NetworkSystemTest, CopiesFollowTheStreamWithKinematicBodies) {
  Peer& a = AddPeer("a", true);
  Peer& b = AddPeer("b", false);
  a.world->MakeCurrent();
  GameObject* ball = a.net.Instantiate("NetBall", {0, 0, 0}, Quat::identity, false);
  const int id = Ball(ball)->viewID;
  ASSERT_TRUE(h.Until([&] { return b.net.Find(id) != nullptr; }));
  ball->transform().SetPosition({3, 1, 7});
  GameObject& copy = b.net.Find(id)->gameObject();
  ASSERT_TRUE(h.Until([&] { return glm::length(copy.transform().position() - Vector3{3, 1, 7}) < 1e-4f; }));
  EXPECT_TRUE(copy.GetComponent<FakeBody>()->isKinematic);
  EXPECT_FALSE(ball->GetComponent<FakeBody>()->isKinematic);

  // The owner's copy is never driven by anybody else's stream.
  b.client.SendState({{id, std::vector<uint8_t>(32, 0)}});
  for (int i = 0; i < 30; ++i) h.Pump();
  EXPECT_EQ(ball->transform().position(), (Vector3{3, 1, 7}));

  // Only the owner may remove it; the copy's Destroy is refused locally.
  b.world->MakeCurrent();
  EXPECT_FALSE(b.net.Destroy(&copy));
  a.world->MakeCurrent();
  EXPECT_TRUE(a.net.Destroy(ball));
  EXPECT_TRUE(h.Until([&] { return b.net.Find(id) == nullptr; }));
}

// A trigger fired by the controlling device fires once on the other copies, over the network.
TEST_F(NetworkSystemTest, TriggersReachCopiesOnceEach) {
  Peer& a = AddPeer("a", true);
  Peer& b = AddPeer("b", false);
  a.world->MakeCurrent();
  GameObject* dancer = a.net.Instantiate("NetDancer", {}, Quat::identity, false);
  const int id = Ball(dancer)->viewID;
  ASSERT_TRUE(h.Until([&] { return b.net.Find(id) != nullptr; }));
  Animator* mine = dancer->GetComponent<Animator>();
  Animator* copy = b.net.Find(id)->GetComponent<Animator>();
  ASSERT_TRUE(h.Until([&] { return copy->GetComponent<NetworkAnimator>()->counting(); }));
  for (int jump = 1; jump <= 2; ++jump) {
    mine->SetTrigger("Jump");
    ASSERT_TRUE(h.Until([&] { return copy->TriggerCount("Jump") == static_cast<uint32_t>(jump); }));
  }
  for (int i = 0; i < 30; ++i) h.Pump();
  EXPECT_EQ(copy->TriggerCount("Jump"), 2u);
  EXPECT_EQ(copy->GetCurrentStateName(), "Hop");
}

// The networking service of the current world, whichever world that is: also a world made
// where a freed one was (the allocator hands the same memory out again).
TEST(NetworkSystemOfTheCurrentWorld, FollowsWorldsMadeCurrentAndFreed) {
  auto a = std::make_unique<World>();
  World b;
  auto current = [] { return &Network::System(); };  // made on first ask
  a->MakeCurrent();
  NetworkSystem* ofA = current();
  EXPECT_EQ(ofA, a->GetSystem<NetworkSystem>());
  b.MakeCurrent();
  NetworkSystem* ofB = current();
  EXPECT_EQ(ofB, b.GetSystem<NetworkSystem>());
  a->MakeCurrent();
  EXPECT_EQ(current(), ofA);
  for (int round = 0; round < 3; ++round) {
    a.reset();
    a = std::make_unique<World>();
    a->MakeCurrent();
    NetworkSystem* made = current();
    EXPECT_EQ(made, a->GetSystem<NetworkSystem>());
  }
}

// What an object streams is found again when its components change: a component added to both
// copies after the stream began streams from then on, and one freed on both leaves the rest in step.
TEST_F(NetworkSystemTest, TheStreamFollowsComponentsAddedAndFreedOnBothCopies) {
  Peer& a = AddPeer("a", true);
  Peer& b = AddPeer("b", false);
  a.world->MakeCurrent();
  GameObject* ball = a.net.Instantiate("NetBall", {}, Quat::identity, false);
  const int id = Ball(ball)->viewID;
  ASSERT_TRUE(h.Until([&] { return b.net.Find(id) != nullptr; }));
  GameObject& copy = b.net.Find(id)->gameObject();
  ball->transform().SetPosition({1, 2, 3});
  ASSERT_TRUE(h.Until([&] { return glm::length(copy.transform().position() - Vector3{1, 2, 3}) < 1e-4f; }));

  Animator* mine = AddDancer(*ball);
  Animator* theirs = AddDancer(copy);
  ASSERT_TRUE(h.Until([&] { return theirs->GetComponent<NetworkAnimator>()->counting(); }));
  mine->SetTrigger("Jump");
  ASSERT_TRUE(h.Until([&] { return theirs->TriggerCount("Jump") == 1u; }));

  a.world->Destroy(ball->GetComponent<NetworkTransform>());
  b.world->Destroy(copy.GetComponent<NetworkTransform>());
  for (int i = 0; i < 3; ++i) h.Pump();  // freed at the end of a frame
  mine->SetTrigger("Jump");
  ASSERT_TRUE(h.Until([&] { return theirs->TriggerCount("Jump") == 2u; }));
}

// Fed directly: a lost state loses no trigger and repeats none; two fires in one state are two
// fires on the copy; a copy's own code cannot fire a streamed trigger; the first state read only
// sets the count (a late joiner replays nothing).
TEST(NetworkAnimatorTriggers, OnceEachAcrossLostStates) {
  RegisterOnce();
  World w;
  GameObject* owner = w.CreateObject("owner");
  GameObject* remote = w.CreateObject("remote");
  Animator* mine = AddDancer(*owner);
  Animator* copy = AddDancer(*remote);
  auto* writer = owner->GetComponent<NetworkAnimator>();
  auto* reader = remote->GetComponent<NetworkAnimator>();
  auto state = [&] {
    proto::Writer out;
    writer->WriteState(out);
    return out.data();
  };
  auto deliver = [&](const std::vector<uint8_t>& bytes) {
    proto::Reader in(bytes.data(), bytes.size());
    reader->ReadState(in, 0);
  };
  auto jump = [&] {
    mine->SetTrigger("Jump");
    mine->Evaluate(0.02f);
  };
  jump();
  deliver(state());  // the first state: counts from here
  w.StepFrames(3, 0.02f);
  EXPECT_EQ(copy->TriggerCount("Jump"), 0u);

  jump();
  const auto lost = state();
  jump();
  jump();
  deliver(state());
  w.StepFrames(5, 0.02f);
  EXPECT_EQ(copy->TriggerCount("Jump"), 3u);
  deliver(state());
  deliver(lost);  // stale (sequenced delivery never does this, a restarted count might)
  copy->SetTrigger("Jump");  // the copy's own code: ignored for a streamed trigger
  w.StepFrames(5, 0.02f);
  EXPECT_EQ(copy->TriggerCount("Jump"), 3u);
}

// Interpolation between buffered states, fed directly.
// Every listed parameter reaches the copy by name, whatever order its animator's controller
// keeps them in, also after the controller was swapped for one that orders them otherwise; a
// name the controller lacks streams as zero.
TEST(NetworkAnimatorParameters, ReachTheCopyByNameAcrossControllers) {
  RegisterOnce();
  auto controller = [](const std::vector<std::pair<const char*, const char*>>& params) {
    nlohmann::json j = {{"parameters", nlohmann::json::array()},
                        {"layers", {{{"name", "Base"}, {"defaultState", "Idle"}, {"states", {{{"name", "Idle"}}}}}}}};
    for (auto& [name, type] : params) j["parameters"].push_back({{"name", name}, {"type", type}});
    return AnimatorController::FromJson(j, "Params");
  };
  const auto first = controller({{"Speed", "float"}, {"Grounded", "bool"}, {"Lane", "int"}, {"Tilt", "float"}});
  const auto reordered = controller({{"Lane", "int"}, {"Tilt", "float"}, {"Extra", "bool"}, {"Speed", "float"},
                                     {"Grounded", "bool"}});
  World w;
  GameObject* owner = w.CreateObject("owner");
  GameObject* remote = w.CreateObject("remote");
  Animator* mine = owner->AddComponent<Animator>();
  Animator* copy = remote->AddComponent<Animator>();
  for (GameObject* g : {owner, remote}) {
    auto* n = g->AddComponent<NetworkAnimator>();
    n->floatParameters = {"Tilt", "Speed", "Missing"};
    n->boolParameters = {"Grounded"};
    n->intParameters = {"Lane"};
  }
  auto stream = [&] {
    proto::Writer out;
    owner->GetComponent<NetworkAnimator>()->WriteState(out);
    proto::Reader in(out.data().data(), out.data().size());
    remote->GetComponent<NetworkAnimator>()->ReadState(in, 0);
    EXPECT_TRUE(in.Done());
  };
  struct Step {
    std::shared_ptr<const AnimatorController> controller;
    float tilt, speed;
    bool grounded;
    int lane;
  };
  const Step steps[] = {{first, 0.25f, 3.5f, true, 2}, {first, -0.5f, 4.f, false, 1}, {reordered, 0.75f, 6.f, true, 3}};
  for (const Step& s : steps) {
    if (mine->controller() != s.controller.get()) {
      mine->SetController(s.controller);
      copy->SetController(s.controller);
    }
    mine->SetFloat("Tilt", s.tilt);
    mine->SetFloat("Speed", s.speed);
    mine->SetBool("Grounded", s.grounded);
    mine->SetInteger("Lane", s.lane);
    stream();
    EXPECT_EQ(copy->GetFloat("Tilt"), s.tilt);
    EXPECT_EQ(copy->GetFloat("Speed"), s.speed);
    EXPECT_EQ(copy->GetBool("Grounded"), s.grounded);
    EXPECT_EQ(copy->GetInteger("Lane"), s.lane);
  }
}

TEST(NetworkTransformSample, InterpolatesHoldsAndWraps) {
  RegisterOnce();
  World w;
  auto* t = w.CreateObject("x")->AddComponent<NetworkTransform>();
  auto feed = [&](uint32_t at, Vector3 p) {
    proto::Writer wr;
    wr.F32(p.x).F32(p.y).F32(p.z).F32(1).F32(0).F32(0).F32(0);
    proto::Reader r(wr.data().data(), wr.data().size());
    t->ReadState(r, at);
  };
  const uint32_t base = 0xffffffe0u;  // the stream crosses the 32-bit wrap
  feed(base, {0, 0, 0});
  feed(base + 50, {10, 0, 0});
  feed(base + 30, {99, 0, 0});  // late and out of order: dropped
  feed(base + 100, {30, 0, 0});  // a 20 m jump: teleport, no glide
  Vector3 p;
  Quaternion q;
  struct Case {
    uint32_t at;
    float x;
  };
  for (Case c : std::vector<Case>{{base - 10, 0}, {base + 25, 5}, {base + 50, 10}, {base + 75, 30}, {base + 500, 30}}) {
    ASSERT_TRUE(t->Sample(c.at, p, q));
    EXPECT_NEAR(p.x, c.x, 1e-4f) << c.at - base;
  }
  EXPECT_EQ(t->buffered(), 3u);

  // Past the newest state of a steady run (states lost on the way), the pose goes on along the last
  // segment for up to 100 ms, then holds.
  auto* run = w.CreateObject("y")->AddComponent<NetworkTransform>();
  for (uint32_t i = 0; i < 3; ++i) {
    proto::Writer wr;
    wr.F32(float(i)).F32(0).F32(0).F32(1).F32(0).F32(0).F32(0);
    proto::Reader r(wr.data().data(), wr.data().size());
    run->ReadState(r, 1000 + 50 * i);  // 1 m per 50 ms
  }
  for (Case c : std::vector<Case>{{1100, 2}, {1125, 2.5f}, {1200, 4}, {1600, 4}}) {
    ASSERT_TRUE(run->Sample(c.at, p, q));
    EXPECT_NEAR(p.x, c.x, 1e-4f) << c.at;
  }
}

// A run guessed on past the newest state while the next states were lost, and they then show the
// racer stopped (knocked back): the wrong guess fades out over a few frames, no leap; a respawn
// far away in the same situation is shown at once, and is no jump either.
TEST(NetworkTransformShow, AWrongGuessFadesAndATeleportSnaps) {
  RegisterOnce();
  struct Case {
    const char* what;
    float thenX;  // where the states after the gap put the racer
  };
  // "stalled": the owner froze, and the states after the gap put the racer 6 m past the guess.
  for (Case c : std::vector<Case>{{"stopped", 2}, {"stalled", 10}, {"respawned", -40}}) {
    SCOPED_TRACE(c.what);
    World w;
    auto* t = w.CreateObject(c.what)->AddComponent<NetworkTransform>();
    auto feed = [&](uint32_t at, float x) {
      proto::Writer wr;
      wr.F32(x).F32(0).F32(0).F32(1).F32(0).F32(0).F32(0);
      proto::Reader r(wr.data().data(), wr.data().size());
      t->ReadState(r, at);
    };
    for (uint32_t i = 0; i < 3; ++i) feed(1000 + 50 * i, float(i));  // 20 m/s
    uint32_t at = 1000;
    for (; at <= 1200; at += 16) t->Show(at, 0.016f);  // the guess reaches 4 m
    EXPECT_GT(t->transform().position().x, 3.5f);
    for (uint32_t s = 1150; s <= 2400; s += 50) feed(s, c.thenX);
    float largestStep = 0, last = t->transform().position().x;
    for (; at <= 2400; at += 16) {
      t->Show(at, 0.016f);
      largestStep = std::max(largestStep, std::fabs(t->transform().position().x - last));
      last = t->transform().position().x;
    }
    EXPECT_NEAR(last, c.thenX, 0.01f);
    EXPECT_LT(t->largestJump(), 0.5f);
    if (c.thenX > 0) EXPECT_LT(largestStep, 0.5f);
  }
}

}  // namespace
}  // namespace rr::test
