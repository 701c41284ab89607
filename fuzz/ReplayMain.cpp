// Replays fuzz inputs through the fuzz targets without libFuzzer, in the ordinary builds: the seed
// corpora and the inputs of past finds run with every test run, under the sanitizers as well.
//
//   fuzz_replay TARGET FILE_OR_FOLDER...
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#define RUCKUS_FUZZ_TARGET(name) extern "C" int RuckusFuzz_##name(const uint8_t*, size_t);
RUCKUS_FUZZ_TARGET(server_messages)
RUCKUS_FUZZ_TARGET(client_messages)
RUCKUS_FUZZ_TARGET(profile)
RUCKUS_FUZZ_TARGET(scene)
RUCKUS_FUZZ_TARGET(settings)
#undef RUCKUS_FUZZ_TARGET

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  const std::map<std::string, int (*)(const uint8_t*, size_t)> targets = {
      {"server_messages", RuckusFuzz_server_messages}, {"client_messages", RuckusFuzz_client_messages},
      {"profile", RuckusFuzz_profile},                 {"scene", RuckusFuzz_scene},
      {"settings", RuckusFuzz_settings},
  };
  if (argc < 3 || !targets.count(argv[1])) {
    std::fprintf(stderr, "usage: fuzz_replay TARGET FILE_OR_FOLDER...\n");
    return 2;
  }
  std::vector<fs::path> files;
  for (int i = 2; i < argc; ++i) {
    if (fs::is_directory(argv[i])) {
      for (auto& e : fs::recursive_directory_iterator(argv[i]))
        if (e.is_regular_file()) files.push_back(e.path());
    } else {
      files.emplace_back(argv[i]);
    }
  }
  if (files.empty()) {
    std::fprintf(stderr, "fuzz_replay: no inputs\n");
    return 2;
  }
  std::sort(files.begin(), files.end());
  for (auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    std::fprintf(stderr, "%s\n", f.string().c_str());
    targets.at(argv[1])(bytes.data(), bytes.size());
  }
  std::printf("%s: %zu inputs replayed\n", argv[1], files.size());
  return 0;
}
