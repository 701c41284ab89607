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
  // A `path` that is a symbolic link is written through: the file it points to is replaced and
  // the link stays.
  static IoResult AtomicReplace(const std::string& path, std::string_view bytes);
  // Keeps the file's contents (the file a link points to) under a name of its own beside it,
  // "<name>.bak-YYYYMMDD-HHMMSS" (with "-2", "-3", ... while that is taken), before the file is
  // replaced: a second hard link where the file system has them, else a flushed copy. The file
  // stays where it is meanwhile, so a crash never leaves the name empty. `keptAs` gets the new
  // path. Never replaces an existing file.
  static IoResult KeepAside(const std::string& path, std::string* keptAs = nullptr);
  // `path` with symbolic links in its last part followed (as far as they lead).
  static std::string ResolveLinks(const std::string& path);
  // Creates the folder and its parents; fine if it exists.
  static IoResult CreateFolders(const std::string& path);
};

}  // namespace rr
