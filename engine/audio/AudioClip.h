#pragma once
// A decoded sound: float samples, interleaved, at the rate the file was made with. The mixer
// resamples while it plays, so a clip costs what its file holds and loads without conversion.
//
//   auto click = AudioClip::Load("Audio/Click_Simple");   // finds Audio/Click_Simple.wav
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Registry.h"

namespace rr {

class AudioClip {
 public:
  // By asset path, with or without ".wav"; loaded once per process. Null (logged once) when the
  // asset is missing or is not a readable WAV file.
  static std::shared_ptr<AudioClip> Load(const std::string& assetPath);
  // Decodes a WAV file from disk (any layout SDL reads: PCM 8/16/32-bit, float, ADPCM).
  static std::shared_ptr<AudioClip> FromFile(const std::string& path, const std::string& name);
  // A clip made in code; samples interleaved, `channels` 1 or 2.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples, int channels,
                                                int frequency);
  static void ClearCache();

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  long long frames() const { return channels_ ? static_cast<long long>(samples_.size()) / channels_ : 0; }
  float length() const { return frequency_ ? static_cast<float>(frames()) / frequency_ : 0.f; }  // s
  const std::vector<float>& samples() const { return samples_; }

 private:
  AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
      : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), frequency_(frequency) {}

  std::string name_;
  std::vector<float> samples_;
  int channels_ = 1;
  int frequency_ = 0;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

// Scene data names a clip by its asset path: "clip": "Audio/Punch".
template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
  static void Read(std::shared_ptr<AudioClip>& out, const Json& j, const FieldContext&) {
    if (j.is_string()) out = AudioClip::Load(j.get<std::string>());
    else if (j.is_null()) out = nullptr;
  }
};

}  // namespace rr
