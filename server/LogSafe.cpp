/*
 * Rewrites client text for a log line in one pass: ASCII is handled byte by byte, and everything
 * above it goes through DecodeUtf8, whose sequence is copied, escaped by code point when Hidden,
 * or escaped by its first byte when it is not well-formed. Each turn of the loop consumes at least
 * one byte.
 */
#include "server/LogSafe.h"

#include <fmt/format.h>

namespace rr {

namespace {
// Code points that move or hide text on a terminal or in a log viewer.
bool Hidden(char32_t cp) {
  return (cp >= 0x80 && cp <= 0x9f) || cp == 0x2028 || cp == 0x2029 || (cp >= 0x202a && cp <= 0x202e) ||
         (cp >= 0x2066 && cp <= 0x2069);
}

// The length of the well-formed UTF-8 sequence at `s`, with its code point; 0 if there is none.
size_t DecodeUtf8(std::string_view s, char32_t& cp) {
  const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = b(0);
  // Leads 0x80 to 0xc1 give 0: they are continuation bytes or could only start an overlong
  // two-byte form.
  size_t len = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
  if (len == 0 || lead > 0xf4 || s.size() < len) return 0;
  // Keeps the lead's payload bits: for three bytes the mask is 0x0f, so 0xe2 gives 2.
  cp = lead & (0x7f >> len);
  for (size_t i = 1; i < len; ++i) {
    if ((b(i) & 0xc0) != 0x80) return 0;
    cp = (cp << 6) | (b(i) & 0x3f);
  }
  const bool overlong = (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
  if (overlong || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0;
  return len;
}
}  // namespace

std::string LogSafe(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      switch (c) {
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\\': out += "\\\\"; break;
        case '\'': out += "\\'"; break;
        default:
          if (c < 0x20 || c == 0x7f) out += fmt::format("\\x{:02x}", c);
          else out += static_cast<char>(c);
      }
      ++i;
      continue;
    }
    char32_t cp = 0;
    const size_t len = DecodeUtf8(text.substr(i), cp);
    if (len == 0) {
      out += fmt::format("\\x{:02x}", c);
      // Only one byte is passed over, so a valid character right after a broken lead is still
      // found.
      ++i;
    } else if (Hidden(cp)) {
      out += fmt::format("\\u{:04x}", static_cast<uint32_t>(cp));
      i += len;
    } else {
      out.append(text.substr(i, len));
      i += len;
    }
  }
  return out;
}

}  // namespace rr
