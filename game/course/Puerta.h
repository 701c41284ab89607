#pragma once
// A door: on the room host it stays shut for `inverval` seconds, then open for `inverval`, and so
// on, once its delay has passed. The host only asks; every client (the host too, when the call
// comes back through the server) opens or shuts its own copy in the handlers, playing "Afuera" or
// "Adentro" on the door leaf, so the doors move alike everywhere.
#include "engine/core/Component.h"

namespace rr {

class GameObject;
class Obstacle;

class Puerta : public Component {
 public:
  static constexpr const char* kOpenClip = "Afuera";
  static constexpr const char* kCloseClip = "Adentro";

  float inverval = 3;               // s shut, then s open, in each cycle
  float delay = 0;                  // s before the cycle starts
  bool isActive = false;            // the delay has passed
  GameObject* puerta = nullptr;     // the door leaf with its clip player; template
  GameObject* knockerCollider = nullptr;  // the door's knock zone; template
  float delayTime = 0;              // s counted towards the delay
  float time = 0;                   // s into the current cycle
  bool open = false;                // changed only by the two handlers
  int timesOpened = 0, timesClosed = 0;  // handlers run on this copy (the run report counts them)

  void Init(const Obstacle& marker);
  void FixedUpdate() override;

  void Abrir();
  void Cerrar();
  void AbrirRPC();
  void CerrarRPC();

 private:
  void Ask(const char* call);
  void PlayLeaf(const char* clip);
  // An open or close asked for and not come back yet: asked once, not again every step until the
  // server's answer arrives (each repeat would restart the clip on every client).
  bool asked_ = false;
};

}  // namespace rr
