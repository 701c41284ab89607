/*
 * Stores float samples as a 16-bit mono WAV file: a 44-byte header, then the data, written byte by
 * byte in little-endian order whatever the host's own order.
 */
#include "tools/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace rr::gen {

namespace {
void Put16(std::ofstream& f, std::uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  f.write(b, 2);
}
void Put32(std::ofstream& f, std::uint32_t v) {
  Put16(f, static_cast<std::uint16_t>(v & 0xffff));
  Put16(f, static_cast<std::uint16_t>(v >> 16));
}
}  // namespace

bool WriteWav(const std::filesystem::path& path, const std::vector<float>& samples, int rate) {
  std::error_code ec;
  // The error is not checked here; if the folder is missing, opening the file fails and the
  // function returns false.
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) return false;
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  f.write("RIFF", 4);
  // Bytes after this field: 4 for WAVE, 24 for the format chunk and 8 for the data chunk's header.
  Put32(f, 36 + dataBytes);
  f.write("WAVEfmt ", 8);
  Put32(f, 16);
  Put16(f, 1);  // PCM
  Put16(f, 1);  // mono
  Put32(f, static_cast<std::uint32_t>(rate));
  Put32(f, static_cast<std::uint32_t>(rate * 2));
  Put16(f, 2);
  Put16(f, 16);
  f.write("data", 4);
  Put32(f, dataBytes);
  for (float s : samples) {
    // Clamping first keeps the result within -32767..32767, so it fits 16 bits.
    const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f));
    Put16(f, static_cast<std::uint16_t>(v));
  }
  return static_cast<bool>(f);
}

}  // namespace rr::gen
