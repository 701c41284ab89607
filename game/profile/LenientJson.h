#pragma once
// Reads a JSON document the way a player's save file needs it read: as much of it as can be read.
// Hand editors, other tools and cut-off writes leave files that the strict grammar rejects, and
// one bad byte must not cost the player everything in the file. In turn:
//   - text encoding: a UTF-8 byte-order mark is dropped, UTF-16 with a byte-order mark is turned
//     into UTF-8, and byte sequences that are not UTF-8 become U+FFFD;
//   - comments (// and /* */) and commas before a closing bracket are dropped, raw control
//     characters inside strings are escaped, and numbers too large for a double become the
//     largest double of their sign;
//   - a document cut short keeps every value read before the cut;
//   - containers nested deeper than the limit are kept as null (writing very deep values back
//     would run out of stack).
// Nothing here throws.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace rr {

class LenientJson {
 public:
  using OrderedJson = nlohmann::ordered_json;
  static constexpr int kMaxDepth = 128;  // nested objects and arrays kept

  struct Result {
    OrderedJson value;                 // what could be read
    bool read = false;                 // a value was read, maybe only part of the text
    bool strict = false;               // the text was valid JSON as it stands, nothing changed
    bool complete = false;             // all of the text was read (mended or not)
    int errorCode = 0;                 // the strict reading's error id (nlohmann's), when it failed
    std::string error;                 // its message
    std::vector<std::string> repairs;  // what was mended or dropped, for the log
  };

  static Result Parse(std::string_view bytes);

  // The text turned into UTF-8 (byte-order marks, UTF-16, invalid sequences) and mended as above,
  // without the cut-short and depth rules; what was changed is added to `repairs`.
  static std::string Mend(std::string_view bytes, std::vector<std::string>& repairs);
};

}  // namespace rr
