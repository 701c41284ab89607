#pragma once
// Splits a fuzz input into records, each a 16-bit little-endian length and that many bytes. A last
// record cut short keeps what is there, so every input means something.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace rr::fuzz {

struct Record {
  const uint8_t* data;
  size_t size;
};

inline std::vector<Record> Records(const uint8_t* data, size_t size, size_t maxRecords = 64) {
  std::vector<Record> out;
  size_t at = 0;
  while (at + 2 <= size && out.size() < maxRecords) {
    size_t n = data[at] | (static_cast<size_t>(data[at + 1]) << 8);
    at += 2;
    if (n > size - at) n = size - at;
    out.push_back({data + at, n});
    at += n;
  }
  return out;
}

}  // namespace rr::fuzz
