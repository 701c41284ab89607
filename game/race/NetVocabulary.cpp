/*
 * Builds and strictly reads the values devices exchange: stage lists, the race start time, user
 * ids and the kinds of property update.
 */
#include "game/race/NetVocabulary.h"

#include <charconv>

#include "engine/core/Random.h"

namespace rr {

std::string NetVocabulary::StageConfig(const std::array<int, kStageCount>& stages) {
  std::string out;
  for (int i = 0; i < kStageCount; ++i) {
    if (i) out += '|';
    out += std::to_string(stages[static_cast<size_t>(i)]);
  }
  return out;
}

std::string NetVocabulary::RandomStageConfig() {
  std::array<int, kStageCount> s{};
  for (int& v : s) v = Random::Range(0, kStageMax);
  return StageConfig(s);
}

std::optional<std::array<int, NetVocabulary::kStageCount>> NetVocabulary::ParseStageConfig(const std::string& text) {
  std::array<int, kStageCount> out{};
  const char* p = text.data();
  const char* end = text.data() + text.size();
  for (int i = 0; i < kStageCount; ++i) {
    if (i) {
      if (p == end || *p != '|') return std::nullopt;
      ++p;
    }
    if (p == end || *p < '0' || *p > '9') return std::nullopt;  // no signs, no spaces
    int v = 0;
    auto [next, ec] = std::from_chars(p, end, v);
    // A number too big for int is reported through ec and rejected, just as 11 is by the range
    // test. Leading zeros are accepted, so 007 reads as 7.
    if (ec != std::errc() || v < 0 || v > kStageMax) return std::nullopt;
    out[static_cast<size_t>(i)] = v;
    p = next;
  }
  // Anything after the third number fails the whole text, as in 1|2|3|4.
  if (p != end) return std::nullopt;
  return out;
}

int32_t NetVocabulary::RaceStartTime(uint32_t serverNowMs, int waitSeconds, int loadSeconds) {
  // With the default waits of 12 and 18 s this adds 30000 ms. Near the top of the clock,
  // 4294960000 + 30000 wraps round to 22704.
  const uint32_t add = static_cast<uint32_t>(waitSeconds + loadSeconds) * 1000u;
  return static_cast<int32_t>(serverNowMs + add);  // unsigned arithmetic wraps; the cast keeps the bits
}

std::string NetVocabulary::UserId(int n) { return kUserIdPrefix + std::to_string(n); }

std::string NetVocabulary::RandomUserId() { return UserId(Random::Range(kUserIdMin, kUserIdMax)); }

bool NetVocabulary::IsSetupUpdate(const Properties& changed) {
  return changed.count(kSkinSelected) && changed.count(kPlayerId);
}

bool NetVocabulary::IsReadyUpdate(const Properties& changed) { return changed.count(kPlayerReadyToStart) != 0; }

}  // namespace rr
