/*
 * Reads damaged JSON in two passes. Parse first tries the bytes untouched, and only if that fails
 * or nests too deeply does it mend a copy and read that. Mending runs in a fixed order, encoding
 * before syntax, because the syntax scan works byte by byte on UTF-8. Both passes feed a
 * TolerantBuilder, which stores each value as it arrives, so an error still leaves the part
 * already read. Each step of the second pass adds what it changed to the list of repairs.
 */
#include "game/profile/LenientJson.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace rr {

namespace {

using OrderedJson = LenientJson::OrderedJson;

// ---- encoding ----

void PutUtf8(std::string& out, uint32_t cp) {
  // The value's size picks one to four bytes. U+20AC takes the three-byte branch and becomes E2 82
  // AC.
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

constexpr uint32_t kReplacement = 0xFFFD;

std::string FromUtf16(std::string_view b, bool bigEndian) {
  std::string out;
  auto unit = [&](size_t i) -> uint32_t {
    const auto hi = static_cast<uint8_t>(b[bigEndian ? i : i + 1]);
    const auto lo = static_cast<uint8_t>(b[bigEndian ? i + 1 : i]);
    return (static_cast<uint32_t>(hi) << 8) | lo;
  };
  for (size_t i = 0; i + 1 < b.size(); i += 2) {
    uint32_t u = unit(i);
    // A high surrogate counts only with a low one right after it. D83D DE00 gives 0x10000 + (0x3D
    // << 10) + 0x200 = 0x1F600, and the extra step of 2 skips the second unit. A surrogate left
    // alone becomes U+FFFD below.
    if (u >= 0xD800 && u < 0xDC00 && i + 3 < b.size()) {
      const uint32_t low = unit(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        PutUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    PutUtf8(out, u >= 0xD800 && u < 0xE000 ? kReplacement : u);
  }
  if (b.size() % 2) PutUtf8(out, kReplacement);  // half a code unit at the end
  return out;
}

// Length of the valid UTF-8 sequence at `p`, or 0.
size_t Utf8Length(const unsigned char* p, size_t left) {
  const unsigned char c = p[0];
  if (c < 0x80) return 1;
  size_t n = 0;
  uint32_t cp = 0;
  // C0 and C1 could only start overlong two-byte forms, so the range begins at C2. Lengths three
  // and four need the check on the decoded value further down.
  if (c >= 0xC2 && c <= 0xDF) n = 2, cp = c & 0x1F;
  else if (c >= 0xE0 && c <= 0xEF) n = 3, cp = c & 0x0F;
  else if (c >= 0xF0 && c <= 0xF4) n = 4, cp = c & 0x07;
  else return 0;
  if (left < n) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((p[k] & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (p[k] & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
  if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp < 0xE000)) return 0;
  return n;
}

std::string ToUtf8(std::string_view b, std::vector<std::string>& repairs) {
  std::string text;
  // Only a byte-order mark selects UTF-16; without one the bytes are taken as UTF-8. The mark
  // itself is cut off before decoding.
  if (b.size() >= 2 && static_cast<uint8_t>(b[0]) == 0xFF && static_cast<uint8_t>(b[1]) == 0xFE) {
    text = FromUtf16(b.substr(2), false);
    repairs.push_back("UTF-16 (little-endian) turned into UTF-8");
  } else if (b.size() >= 2 && static_cast<uint8_t>(b[0]) == 0xFE && static_cast<uint8_t>(b[1]) == 0xFF) {
    text = FromUtf16(b.substr(2), true);
    repairs.push_back("UTF-16 (big-endian) turned into UTF-8");
  } else if (b.size() >= 3 && b.substr(0, 3) == "\xEF\xBB\xBF") {
    text = std::string(b.substr(3));
    repairs.push_back("byte-order mark dropped");
  } else {
    text = std::string(b);
  }
  std::string out;
  out.reserve(text.size());
  size_t replaced = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  for (size_t i = 0; i < text.size();) {
    const size_t n = Utf8Length(p + i, text.size() - i);
    // Only one byte is given up at a time, so reading resumes at the next possible start. E2 82 41
    // becomes two replacement characters and then "A", and the count goes up by 2.
    if (n == 0) {
      PutUtf8(out, kReplacement);
      ++replaced;
      ++i;
    } else {
      out.append(text, i, n);
      i += n;
    }
  }
  if (replaced) repairs.push_back("bytes that are not UTF-8, replaced by U+FFFD: " + std::to_string(replaced));
  return out;
}

// ---- syntax ----

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Index of the end of the comment starting at i (at '/'), or i when none starts there.
size_t CommentEnd(const std::string& t, size_t i) {
  if (i + 1 >= t.size() || t[i] != '/') return i;
  if (t[i + 1] == '/') {
    // The newline is not part of the comment and stays in the text. A comment without an end runs
    // to the end of the text.
    size_t e = t.find('\n', i);
    return e == std::string::npos ? t.size() : e;
  }
  if (t[i + 1] == '*') {
    size_t e = t.find("*/", i + 2);
    return e == std::string::npos ? t.size() : e + 2;
  }
  return i;
}

size_t SkipSpaceAndComments(const std::string& t, size_t i) {
  while (i < t.size()) {
    if (IsSpace(t[i])) {
      ++i;
      continue;
    }
    size_t e = CommentEnd(t, i);
    if (e == i) break;
    i = e;
  }
  return i;
}

bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

std::string MendSyntax(const std::string& t, std::vector<std::string>& repairs) {
  std::string out;
  out.reserve(t.size());
  size_t comments = 0, commas = 0, controls = 0, huge = 0;
  for (size_t i = 0; i < t.size();) {
    const char c = t[i];
    // Strings are consumed whole before the other checks, so slashes, commas and digits inside
    // them are never taken for syntax.
    if (c == '"') {
      out += c;
      ++i;
      while (i < t.size()) {
        const char s = t[i];
        // A backslash and the character after it are copied together, so an escaped quote does not
        // end the string.
        if (s == '\\' && i + 1 < t.size()) {
          out.append(t, i, 2);
          i += 2;
        } else if (s == '"') {
          out += s;
          ++i;
          break;
        } else if (static_cast<unsigned char>(s) < 0x20) {
          static const char* kHex = "0123456789abcdef";
          out += "\\u00";
          out += kHex[(s >> 4) & 0xF];
          out += kHex[s & 0xF];
          ++controls;
          ++i;
        } else {
          out += s;
          ++i;
        }
      }
      continue;
    }
    if (const size_t e = CommentEnd(t, i); e != i) {
      out += ' ';
      ++comments;
      i = e;
      continue;
    }
    if (c == ',') {
      const size_t next = SkipSpaceAndComments(t, i + 1);
      if (next < t.size() && (t[next] == '}' || t[next] == ']')) {
        ++commas;
        ++i;
        continue;
      }
    }
    if (c == '-' || (c >= '0' && c <= '9')) {
      size_t e = i;
      while (e < t.size() && IsNumberChar(t[e])) ++e;
      const std::string token = t.substr(i, e - i);
      errno = 0;
      char* end = nullptr;
      const double d = std::strtod(token.c_str(), &end);
      // The parser treats a number that overflows a double as an error, which would cost
      // everything after it. So 1e999 is written as the largest double and -1e999 as its negative.
      // A token that strtod does not take in full is copied unchanged, leaving the verdict to the
      // parser.
      if (end == token.c_str() + token.size() && std::isinf(d)) {
        out += d < 0 ? "-1.7976931348623157e308" : "1.7976931348623157e308";
        ++huge;
      } else {
        out += token;
      }
      i = e;
      continue;
    }
    out += c;
    ++i;
  }
  if (comments) repairs.push_back("comments dropped: " + std::to_string(comments));
  if (commas) repairs.push_back("commas before a closing bracket dropped: " + std::to_string(commas));
  if (controls) repairs.push_back("control characters in strings escaped: " + std::to_string(controls));
  if (huge) repairs.push_back("numbers too large for a double, made the largest one: " + std::to_string(huge));
  return out;
}

// ---- building ----

// Builds the document from the parser's events, keeping what came before an error and putting
// null in place of containers nested past the limit.
class TolerantBuilder : public nlohmann::json_sax<OrderedJson> {
 public:
  OrderedJson root;
  bool hasRoot = false;
  bool cut = false;     // something was nested too deep
  bool failed = false;  // the parser stopped at an error
  int errorId = 0;
  std::string errorText;

  bool null() override { return Put(nullptr); }
  bool boolean(bool v) override { return Put(v); }
  bool number_integer(number_integer_t v) override { return Put(v); }
  bool number_unsigned(number_unsigned_t v) override { return Put(v); }
  bool number_float(number_float_t v, const string_t&) override { return Put(v); }
  bool string(string_t& v) override { return Put(std::move(v)); }
  bool binary(binary_t&) override { return Put(nullptr); }  // JSON text has none
  bool start_object(std::size_t) override { return Open(OrderedJson::object()); }
  bool start_array(std::size_t) override { return Open(OrderedJson::array()); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(string_t& k) override {
    // Keys inside a skipped container are ignored, since no value will be stored under them. A key
    // alone creates no entry: text cut right after "b": leaves no "b" in the object.
    if (skip_ == 0) key_ = std::move(k);
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
    failed = true;
    errorId = ex.id;
    errorText = ex.what();
    // Returning false stops the parser, but root keeps what it has. From {"a":1,"b":[2,3 the
    // result is a = 1 and b = [2,3].
    return false;
  }

 private:
  // Finds where the next value goes: the root, a new array element, or the member under the last
  // key. A repeated key reaches the same member again, so the later value replaces the earlier
  // one.
  OrderedJson& Slot() {
    if (stack_.empty()) {
      hasRoot = true;
      return root;
    }
    OrderedJson& top = *stack_.back();
    if (top.is_array()) {
      top.push_back(nullptr);
      return top.back();
    }
    return top[key_];
  }
  template <class V>
  bool Put(V&& v) {
    if (skip_ == 0) Slot() = OrderedJson(std::forward<V>(v));
    return true;
  }
  bool Open(OrderedJson empty) {
    // With kMaxDepth at 128, the container that would be the 129th level is stored as null. From
    // there skip_ counts the open containers inside it, and nothing is stored until the count is
    // back to 0.
    if (skip_ > 0 || static_cast<int>(stack_.size()) >= LenientJson::kMaxDepth) {
      if (skip_ == 0) {
        Slot() = nullptr;
        cut = true;
      }
      ++skip_;
      return true;
    }
    OrderedJson& slot = Slot();
    slot = std::move(empty);
    // The parents are not touched while a child is open, so these stay valid.
    stack_.push_back(&slot);
    return true;
  }
  bool Close() {
    // Closings undo skipped openings first, so the stack is popped only for containers that were
    // pushed.
    if (skip_ > 0) --skip_;
    else if (!stack_.empty()) stack_.pop_back();
    return true;
  }

  std::vector<OrderedJson*> stack_;
  std::string key_;
  int skip_ = 0;
};

}  // namespace

std::string LenientJson::Mend(std::string_view bytes, std::vector<std::string>& repairs) {
  // The encoding step finishes before the syntax scan starts, so its repairs come first in the
  // list. In valid UTF-8 no byte of a longer sequence looks like a quote, slash or comma, which
  // lets the scan compare single bytes.
  return MendSyntax(ToUtf8(bytes, repairs), repairs);
}

LenientJson::Result LenientJson::Parse(std::string_view bytes) {
  Result res;
  {
    // The inner block releases the first tree before the mended text is read, so two partial trees
    // are not held at once.
    TolerantBuilder strict;
    const bool ok = OrderedJson::sax_parse(bytes.begin(), bytes.end(), &strict);
    if (ok && !strict.cut) {
      res.value = std::move(strict.root);
      res.read = res.strict = res.complete = true;
      return res;
    }
    // Text that is valid but too deep has no parser error, so the code stays 0 and only the
    // message tells why the strict reading was refused.
    res.errorCode = strict.failed ? strict.errorId : 0;
    res.error = strict.failed ? strict.errorText : "values nested deeper than " + std::to_string(kMaxDepth) + " levels";
  }
  const std::string mended = Mend(bytes, res.repairs);
  TolerantBuilder lenient;
  OrderedJson::sax_parse(mended.begin(), mended.end(), &lenient);
  if (lenient.failed) res.repairs.push_back("the rest dropped where reading stopped: " + lenient.errorText);
  if (lenient.cut) res.repairs.push_back("values nested deeper than " + std::to_string(kMaxDepth) + " levels dropped");
  res.value = std::move(lenient.root);
  // Empty text or text holding only comments gives no value, so read stays false. A plain null in
  // the text does count as read.
  res.read = lenient.hasRoot;
  // Depth does not affect this flag: a document read to its end is complete even when deep
  // containers became null.
  res.complete = !lenient.failed;
  return res;
}

}  // namespace rr
