#pragma once
// The simple clip player: plays one named clip at a time on this object and its children
// (position, Euler rotation, scale, UI alpha), for popups, buttons, doors and pick-ups.
//
// Scene data: { "type": "Animation", "fields": { "clip": "PopUp", "playAutomatically": false,
//   "clips": ["PopUp", "PopUpHide", { "name": "Wobble", "curves": [...] }] } }
// Named clips come from the ClipLibrary (assets/animation/clips/NAME.json); inline ones are
// this player's own. Play("X") also finds library clips that were not listed.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ChannelSet.h"
#include "engine/core/Component.h"

namespace rr {

class Animation : public Component {
 public:
  std::string clip;                // the default clip, played by Play() and on enable
  bool playAutomatically = false;  // play `clip` whenever the object is enabled
  float speed = 1;                 // playback rate

  void OnEnable() override;
  void Update() override;

  // Starts a clip from its beginning, stopping the one playing; false if there is no such clip.
  bool Play(const std::string& name);
  bool Play();
  void Stop();
  bool IsPlaying(const std::string& name) const;
  bool isPlaying() const { return playing_ != nullptr; }
  const std::string& currentClip() const { return playingName_; }

  // Adds (or replaces) a clip under a name; a null clip removes the name.
  void AddClip(std::shared_ptr<const AnimationClip> c, const std::string& name = {});
  std::shared_ptr<const AnimationClip> GetClip(const std::string& name) const;
  // The "clips" field of scene data: names and inline clip objects.
  void SetClipsFromJson(const nlohmann::json& j);
  // Moves the playing clip on by dt seconds (Update does it with the frame time).
  void Step(float dt);
  // Puts the targets at the pose `seconds` into a clip without playing it.
  void Sample(const std::string& name, float seconds);

  // Bindings for scene data (buttons, events).
  void PlayClip(std::string name) { Play(name); }

 private:
  std::shared_ptr<const AnimationClip> Lookup(const std::string& name) const;
  void ApplyAt(const std::shared_ptr<const AnimationClip>& c, float seconds);

  std::map<std::string, std::shared_ptr<const AnimationClip>> clips_;
  std::shared_ptr<const AnimationClip> playing_;
  std::string playingName_;
  double time_ = 0;       // s into the playing clip
  double lastNorm_ = 0;   // normalised time already passed (events)
  ChannelSet channels_;
  Pose pose_;
};

}  // namespace rr
