#pragma once
// SHA-256 and HMAC-SHA-256, for the seat tickets servers hand to each other's players. Small and
// self-contained: a ticket is signed once per redirect and checked once per arrival.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rr {

class Sha256 {
 public:
  using Digest = std::array<uint8_t, 32>;

  Sha256();
  void Update(const void* data, size_t size);
  void Update(std::string_view s) { Update(s.data(), s.size()); }
  Digest Final();

  static Digest Of(std::string_view s);
  static Digest Hmac(std::string_view key, std::string_view message);
  static std::string Hex(const Digest& d);

 private:
  void Block(const uint8_t* p);
  std::array<uint32_t, 8> h_;
  std::array<uint8_t, 64> buf_{};
  size_t used_ = 0;
  uint64_t total_ = 0;
};

}  // namespace rr
