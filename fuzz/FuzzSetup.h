#pragma once
// What every fuzz target needs once per process: no log output (a line per input would be most of
// the time spent), and a data folder of its own so that nothing a target saves reaches a player's.
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace rr::fuzz {

inline const std::string& Setup() {
  // Never destroyed: the folder is removed at exit, after static objects have gone.
  static const std::string* dataDir = [] {
    spdlog::set_level(spdlog::level::off);
    std::string dir = (std::filesystem::temp_directory_path() / "rr-fuzz-XXXXXX").string();
    if (!mkdtemp(dir.data())) std::abort();
    setenv("RUCKUS_DATA_DIR", dir.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(Setup(), ec);
    });
    return new std::string(dir);
  }();
  return *dataDir;
}

}  // namespace rr::fuzz
