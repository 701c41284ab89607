#pragma once
// Name <-> value conversion for the game's enumerations, whose values run 0..N-1 and whose names
// double as text keys (save file, asset paths, scene data). Parsing takes the exact name or the
// decimal value of a defined member; anything else is no value.
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rr {

template <class E, size_t N>
std::string EnumToText(E value, const std::array<std::string_view, N>& names) {
  auto i = static_cast<int32_t>(value);
  if (i >= 0 && static_cast<size_t>(i) < N) return std::string(names[static_cast<size_t>(i)]);
  return std::to_string(i);  // an undefined value shows its number
}

template <class E, size_t N>
std::optional<E> EnumFromText(std::string_view text, const std::array<std::string_view, N>& names) {
  for (size_t i = 0; i < N; ++i)
    if (names[i] == text) return static_cast<E>(i);
  int32_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec == std::errc() && end == text.data() + text.size() && !text.empty() && v >= 0 &&
      static_cast<size_t>(v) < N)
    return static_cast<E>(v);
  return std::nullopt;
}

}  // namespace rr
