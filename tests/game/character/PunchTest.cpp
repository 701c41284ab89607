// Punching: the cooldown and the running check, the side the punch goes to, the hand that lands
// it, and what a player's punch shows and sounds that a bot's does not.
#include "MotorFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "game/character/PunchCollider.h"
#include "game/character/PunchRefresh.h"
#include "game/race/UI_Race.h"
#include "game/sound/AudioManager.h"

namespace rr {
namespace {

class PunchTest : public MotorTest {
 protected:
  struct Racer {
    PlayerMovement* motor;
    PlayerCombat* combat;
    Animator* anim;
  };

  // A racing racer with its trigger capsule and both hands (off until a punch switches one on).
  Racer Make(const Vector3& at, bool bot = false) {
    PlayerMovement* m = MakeRacer(at, bot);
    auto* trigger = m->gameObject().AddComponent<CapsuleCollider>();
    trigger->radius = 0.45f;
    trigger->center = {0, 1, 0};
    trigger->isTrigger = true;
    combat->rightHandCollider = Hand(*m, "Hand_R", KnockDirection::Right, 0.3f);
    combat->leftHandCollider = Hand(*m, "Hand_L", KnockDirection::Left, -0.3f);
    return {m, combat, animator};
  }
  Collider* Hand(PlayerMovement& m, const char* name, KnockDirection dir, float x) {
    GameObject* g = world.CreateObject(name, &m.transform());
    g->tag = "Untagged";
    g->transform().SetLocalPosition({x, 1.2f, 0.6f});
    auto* box = g->AddComponent<BoxCollider>();
    box->size = {0.3f, 0.3f, 0.3f};
    box->isTrigger = true;
    g->AddComponent<PunchCollider>()->knockerDirection = dir;
    return box;
  }
  void Race(std::initializer_list<Racer> racers) {
    Frames(1);
    for (const Racer& r : racers) {
      r.motor->SetSpeed(14);
      r.motor->StartRace();
    }
    Seconds(1.2f);  // punching on, cooldown over
  }
};

TEST_F(PunchTest, OncePerSecondAndOnlyWhileRunning) {
  struct Case {
    const char* name;
    float secondAfter;  // s between the two requests
    bool running;
    bool second;        // the second request punches
  } cases[] = {
      {"0.5 s later: ignored", 0.5f, true, false},
      {"1.1 s later: accepted", 1.1f, true, true},
      {"not running: ignored", 1.1f, false, false},
  };
  for (const Case& c : cases) {
    Racer a = Make({0, 0, 0}), b = Make({3, 0, 10});
    Race({a, b});
    a.combat->AttackClosestEnemy();
    ASSERT_TRUE(a.anim->GetBool("PunchLeft") || a.anim->GetBool("PunchRight")) << c.name;
    a.anim->ResetTrigger("PunchLeft");
    a.anim->ResetTrigger("PunchRight");
    Seconds(c.secondAfter);
    if (!c.running) a.motor->DisableRun();
    a.combat->AttackClosestEnemy();
    EXPECT_EQ(a.anim->GetBool("PunchLeft") || a.anim->GetBool("PunchRight"), c.second) << c.name;
    world.DestroyImmediate(&a.motor->gameObject());
    world.DestroyImmediate(&b.motor->gameObject());
  }
}

TEST_F(PunchTest, SideFollowsTheNearestRacerOnWorldX) {
  struct Case {
    const char* name;
    float facing;              // yaw of the puncher
    std::vector<Vector3> others;
    bool punchedRightBefore;   // a right punch already happened (against a racer at +x)
    const char* trigger;
  } cases[] = {
      {"nearest ahead on the left", 0, {{-1, 0, 2}, {4, 0, 3}}, false, "PunchLeft"},
      {"behind, at greater x", 0, {{1, 0, -2}}, false, "PunchRight"},
      {"world x, whatever the facing", 180, {{1, 0, 2}}, false, "PunchRight"},
      {"level on x, first punch", 0, {{0, 0, 3}}, false, "PunchLeft"},
      {"level on x after a right punch", 0, {{0, 0, 3}}, true, "PunchRight"},
      {"a tie keeps the first found", 0, {{-2, 0, 0}, {2, 0, 0}}, false, "PunchLeft"},
  };
  for (const Case& c : cases) {
    Racer a = Make({0, 0, 0});
    a.motor->transform().SetRotation(Quat::Euler(0, c.facing, 0));
    std::vector<Racer> others;
    for (const Vector3& at : c.others) others.push_back(Make(at));
    if (c.punchedRightBefore) a.combat->isRightTarget = true;
    a.combat->AttackRPC();
    EXPECT_TRUE(a.anim->GetBool(c.trigger)) << c.name;
    EXPECT_FLOAT_EQ(a.anim->GetLayerWeight(1), 1) << c.name;
    EXPECT_EQ(a.combat->isRightTarget, std::string(c.trigger) == "PunchRight") << c.name;
    world.DestroyImmediate(&a.motor->gameObject());
    for (const Racer& r : others) world.DestroyImmediate(&r.motor->gameObject());
  }
}

TEST_F(PunchTest, AloneThereIsNobodyToPunch) {
  Racer a = Make({0, 0, 0});
  Race({a});
  a.combat->AttackClosestEnemy();
  EXPECT_FALSE(a.anim->GetBool("PunchLeft") || a.anim->GetBool("PunchRight"));
  EXPECT_FLOAT_EQ(a.anim->GetLayerWeight(1), 0);
}

TEST_F(PunchTest, HandKnocksTheVictimDownInItsDirectionOnceAndNeverItsOwnRacer) {
  Racer a = Make({0, 0, 0}), b = Make({0.3f, 0, 1.1f});
  Race({a, b});
  // Inside its own capsule, the hand is never reported against it.
  a.combat->isRightTarget = true;
  a.combat->EnableHandCollider();
  Frames(2);
  EXPECT_TRUE(a.motor->canGetKnocked) << "no self-hit";
  EXPECT_FALSE(b.motor->canGetKnocked) << "the victim is down";
  EXPECT_NEAR(Yaw(b.motor->transform()), -80, 0.01f) << "the right hand knocks to the right";
  EXPECT_EQ(a.motor->stats.punchesLanded, 1);
  EXPECT_EQ(b.motor->stats.knockDowns, 1);
  // A second contact while the victim is down lands nothing.
  a.combat->DisableHandCollider();
  Frames(1);
  a.combat->EnableHandCollider();
  b.motor->transform().SetPosition({0.3f, 0, 1.1f});
  Frames(2);
  EXPECT_EQ(b.motor->stats.knockDowns, 1);
  EXPECT_EQ(a.motor->stats.punchesLanded, 1);
}

TEST_F(PunchTest, PlayersPunchShowsTheBarAndSoundsBotsDoesNot) {
  // The race HUD with its punch panel, and the scene's sound desk.
  GameObject* gm = world.CreateObject("GameManager");
  auto* ui = gm->AddComponent<UI_Race>();
  GameObject* panel = world.CreateObject("PunchPanel");
  auto* fill = panel->AddComponent<Image>();
  auto* bar = panel->AddComponent<PunchRefresh>();
  bar->punchFill = fill;
  ui->punchPanel = panel;
  GameObject* am = world.CreateObject("AudioManager");
  auto* source = am->AddComponent<AudioSource>();
  auto* audio = am->AddComponent<AudioManager>();
  audio->audioSource = source;
  panel->SetActive(false);

  struct Case {
    bool botPunches, botIsHit;
    bool sound;  // the punch sound: the punching player's, or a hit player's own knock-down
  } cases[] = {{false, true, true}, {true, true, false}, {true, false, true}};
  for (const Case& c : cases) {
    Racer a = Make({0, 0, 0}, c.botPunches), b = Make({-0.3f, 0, 1.1f}, c.botIsHit);
    Race({a, b});
    source->Stop();
    a.combat->AttackClosestEnemy();
    EXPECT_EQ(panel->activeSelf(), !c.botPunches) << "only a player's punch shows the bar";
    if (!c.botPunches) {
      Seconds(0.5f);
      EXPECT_NEAR(fill->fillAmount, 0.5f, 0.05f) << "the bar fills over the cooldown";
      Seconds(0.6f);
      EXPECT_FALSE(panel->activeSelf()) << "and hides when it is full";
    }
    a.combat->EnableHandCollider();  // a's nearest racer is b, ahead at smaller x: the left hand
    Frames(2);
    ASSERT_FALSE(b.motor->canGetKnocked);
    const bool punchSound = source->isPlaying() && source->clip && source->clip->name() == "Audio/Punch";
    EXPECT_EQ(punchSound, c.sound) << "bot punches " << c.botPunches << ", bot hit " << c.botIsHit;
    world.DestroyImmediate(&a.motor->gameObject());
    world.DestroyImmediate(&b.motor->gameObject());
  }
}

}  // namespace
}  // namespace rr
