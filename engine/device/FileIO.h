#pragma once
// Whole-file reads and crash-safe whole-file replacement for the data folder (profile, settings).
// Failures come back as values with the system's error number and text; nothing throws.
#include <string>
#include <string_view>

namespace rr {

struct IoResult {
  bool ok = false;
  int code = 0;       // errno of the failing call, 0 on success
  std::string error;  // what failed, for the log
  explicit operator bool() const { return ok; }
};

struct ReadResult : IoResult {
  std::string bytes;
};

class FileIO {
 public:
  static ReadResult ReadAll(const std::string& path);
  // Writes a temporary file beside `path`, flushes it to disk, renames it over `path` and flushes
  // the folder, so a crash at any moment leaves either the old or the new contents, never a mix.
  static IoResult AtomicReplace(const std::string& path, std::string_view bytes);
  // Creates the folder and its parents; fine if it exists.
  static IoResult CreateFolders(const std::string& path);
};

}  // namespace rr
