/*
 * Runs a door's cycle on the room host and applies each change through remote calls. FixedUpdate
 * compares time with open and asks through Abrir or Cerrar; open changes only once a handler runs.
 */
#include "game/course/Puerta.h"

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/course/Knocker.h"
#include "game/course/Obstacle.h"
#include "game/course/RoomObjects.h"
#include "game/course/StartGate.h"
#include "game/race/NetVocabulary.h"

namespace rr {

void Puerta::Init(const Obstacle& marker) {
  inverval = marker.inverval;
  delay = marker.delay;
  if (Knocker* k = knockerCollider ? knockerCollider->GetComponent<Knocker>() : nullptr) {
    k->knockDirection = marker.knockDirection;
    k->force = marker.knockForce;
  }
}

void Puerta::FixedUpdate() {
  if (!RoomObjects::RunHere()) return;
  if (!StartGate::Passed(delayTime, delay, isActive, Time::deltaTime)) return;
  time += Time::deltaTime;
  // With inverval 3 the door is asked to open just after 3 s. Until the answer comes this branch
  // runs every step, and asked_ stops the repeats.
  if (time > inverval && !open) {
    Abrir();
    return;
  }
  // time is not reset at opening, so closing falls due just after 6 s from the cycle's start.
  if (time > 2 * inverval && open) {
    Cerrar();
    time = 0;
  }
}

void Puerta::Abrir() { Ask(NetVocabulary::kAbrirRpc); }

void Puerta::Cerrar() { Ask(NetVocabulary::kCerrarRpc); }

void Puerta::Ask(const char* call) {
  if (asked_) return;
  // Set first: outside a room the handler runs inside the call and clears it.
  asked_ = true;
  // A call that could not be made frees the flag, so a later request can go out.
  if (!RoomObjects::CallAll(*this, call)) asked_ = false;
}

void Puerta::AbrirRPC() {
  asked_ = false;
  open = true;
  ++timesOpened;
  PlayLeaf(kOpenClip);
}

void Puerta::CerrarRPC() {
  asked_ = false;
  open = false;
  ++timesClosed;
  PlayLeaf(kCloseClip);
}

void Puerta::PlayLeaf(const char* clip) {
  if (!puerta) return;
  if (auto* player = puerta->GetComponent<Animation>()) player->Play(clip);
}

}  // namespace rr
