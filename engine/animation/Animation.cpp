#include "engine/animation/Animation.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/animation/AnimationEventSender.h"
#include "engine/animation/ClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace rr {

void Animation::OnEnable() {
  if (playAutomatically && !clip.empty()) Play(clip);
}

void Animation::Update() { Step(Time::deltaTime * speed); }

std::shared_ptr<const AnimationClip> Animation::Lookup(const std::string& name) const {
  // The player's own clips come first, so they hide library clips of the same name.
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  return ClipLibrary::Find(name);
}

std::shared_ptr<const AnimationClip> Animation::GetClip(const std::string& name) const { return Lookup(name); }

void Animation::AddClip(std::shared_ptr<const AnimationClip> c, const std::string& name) {
  std::string key = name.empty() && c ? c->name : name;
  if (c) clips_[key] = std::move(c);
  else clips_.erase(key);
}

void Animation::SetClipsFromJson(const nlohmann::json& j) {
  if (!j.is_array()) return;
  for (auto& e : j) {
    if (e.is_string()) {
      std::string n = e.get<std::string>();
      if (auto c = ClipLibrary::Find(n)) clips_[n] = c;
    } else if (auto c = ClipLibrary::ParseShared(e, gameObject().name)) {
      clips_[c->name] = c;
    }
  }
}

bool Animation::Play() { return Play(clip); }

bool Animation::Play(const std::string& name) {
  auto c = Lookup(name);
  if (!c) {
    spdlog::warn("'{}' has no animation clip '{}'", gameObject().name, name);
    return false;
  }
  playing_ = c;
  playingName_ = name;
  time_ = 0;
  // Just below zero, because EventsBetween leaves out its lower bound; starting at 0 would skip an
  // event at time 0.
  lastNorm_ = -1e-6;
  channels_.Map(c);
  channels_.Invalidate();  // targets may have come and gone since the last clip
  // The first frame shows the clip's start at once, so a popup never flashes at full size.
  ApplyAt(c, 0);
  return true;
}

void Animation::Stop() {
  playing_ = nullptr;
  playingName_.clear();
}

bool Animation::IsPlaying(const std::string& name) const { return playing_ && playingName_ == name; }

void Animation::ApplyAt(const std::shared_ptr<const AnimationClip>& c, float seconds) {
  if (!channels_.bound()) channels_.Bind(gameObject(), nullptr);
  pose_.Clear(channels_.size());
  channels_.Sample(c, seconds, pose_);
  channels_.Apply(pose_, false);
}

void Animation::Sample(const std::string& name, float seconds) {
  if (auto c = Lookup(name)) {
    // Switches the channels to this clip but leaves playing_ and time_ alone, so a running clip
    // takes over again at the next Step.
    channels_.Map(c);
    ApplyAt(c, seconds);
  }
}

void Animation::Step(float dt) {
  if (!playing_) return;
  // Every playing pick-up and popup steps each frame: the clip is held by playing_ and only
  // needs a hold of its own (a count taken and dropped) once it stops or an event may start
  // another clip.
  const AnimationClip* c = playing_.get();
  double len = std::max(1e-4f, c->length());
  time_ += dt;
  double norm = time_ / len;
  bool finished = !c->loop && norm >= 1;
  double at = c->loop ? std::fmod(time_, len) : std::min(time_, len);
  ApplyAt(playing_, static_cast<float>(at));
  std::vector<const AnimationEvent*> due;
  c->EventsBetween(lastNorm_, c->loop ? norm : std::min(norm, 1.0), c->loop, due);
  lastNorm_ = norm;
  if (!finished && due.empty()) return;
  const std::shared_ptr<const AnimationClip> hold = playing_;
  if (finished) Stop();
  if (due.empty()) return;
  std::vector<AnimationEvent> events;
  for (auto* e : due) events.push_back(*e);
  AnimationEventSender::SendAll(gameObject(), events);
}

}  // namespace rr
