#pragma once
// Plays the local racer the way a player would, through the same joystick the player uses: it
// looks at the ground ahead (glass is not to be trusted), steers towards the widest line clear of
// obstacles and knock, hit and push zones, eases off while the only line is blocked, jumps gaps
// and steps, and punches racers right in front. Used by --autoplay runs, headless tests and load tests.
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rr {

class Collider;
class GameManager;
class FloatingJoystick;

class Autopilot : public Component {
 public:
  float lookAhead = 3.5f;     // m ahead where the ground is sampled
  float laneSpacing = 1.5f;   // m between sampled lanes
  int lanes = 4;              // lanes sampled to each side of the racer
  float punchRange = 1.8f;    // m: a racer this close ahead gets punched
  float okDelay = 2.f;        // s the result stays on screen before OK is pressed
  float thinkInterval = 0.1f; // s between two looks at the course ahead
  float hazardLook = 4.f;     // m ahead where obstacles and knock, hit and push zones are avoided
  float hazardRadius = 0.9f;  // m around the line where a hazard counts as in the way
  float waitDistance = 3.f;   // m: a hazard this close on the only line makes the racer ease off
  float passTime = 0.3f;      // s the racer takes to pass a spot: a hazard there any time in it is in the way

  void Start() override;
  void Update() override;

  // What the autopilot decided in the last frame (tests and the progress line read it).
  float horizontal() const { return horizontal_; }
  float vertical() const { return vertical_; }

 private:
  bool GroundAt(const Vector3& from) const;
  bool HazardAt(const Vector3& at, float arrival) const;
  bool MovingHazardAt(const Vector3& at, float arrival) const;
  void TrackHazards(const Vector3& pos);
  float HazardDistance(const Vector3& pos, float x);
  bool ObstacleAhead(const Vector3& pos) const;
  bool RacerAhead(const Vector3& pos) const;

  GameManager* gm_ = nullptr;
  FloatingJoystick* joystick_ = nullptr;
  float horizontal_ = 0;
  float vertical_ = 0;
  float jumpHold_ = 0;       // s the stick stays forward after deciding to jump
  float punchCooldown_ = 0;  // s
  float okShownFor_ = 0;     // s the OK button has been visible
  float thinkTimer_ = 0;     // s until the next look
  float speed_ = 5;          // m/s the racer runs at, for when it reaches what it sees
  float progressZ_ = 0;      // m: how far along the course the racer was when it last got on
  float blockedFor_ = 0;     // s running without getting on
  // The hazards near the racer at the last looks: where each was and how fast it moves, so a bar
  // sliding in from the side is avoided where it will be, not where it is.
  struct Seen {
    Vector3 at{0, 0, 0};
    Vector3 velocity{0, 0, 0};
    float when = 0;
    float reach = 0;  // m from its centre to its farthest corner
  };
  std::unordered_map<const Collider*, Seen> seen_;
  // One look asks about the same spots more than once (the lanes far out share their points ahead
  // once steering is full over, and a lane is judged again while the clear stretch is widened):
  // what a spot held is kept for the rest of the look.
  struct SpotSeen {
    float d, across;
    bool hazard;
  };
  std::vector<SpotSeen> spots_;
  // Whether the look's wide sweep (TrackHazards) met any solid hazard: every spot the look asks
  // about lies well inside that sweep, so with none there a spot's own sweep would meet none too.
  bool hazardsNear_ = true;
  unsigned hazardMask_ = 0;  // the layers' masks, looked up once per look
  unsigned groundMask_ = 0;
  int obstacleLayer_ = -1;
};

}  // namespace rr
