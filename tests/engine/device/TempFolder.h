/*
 * Gives file tests a private directory that lives as long as its object, with helpers to build
 * paths, write, read and list.
 */
#pragma once
// A fresh folder under the system's temp folder, removed with everything in it at the end.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace rr::test {

class TempFolder {
 public:
  TempFolder() {
    // mkdtemp overwrites the X's in place with a unique suffix, so it needs a writable buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "rr-device-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempFolder() {
    // The error_code overload reports failure without throwing, as a destructor must not throw.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would remove the folder while the other object still uses it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  // A file that cannot be opened reads as "", the same as an empty one.
  static std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static void Write(const std::string& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }
  // Names in the folder, sorted.
  std::string Listing() const {
    std::string out;
    std::vector<std::string> names;
    // Iteration order is unspecified, hence the sort; subfolders are named but not entered.
    for (auto& e : std::filesystem::directory_iterator(path_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    for (auto& n : names) out += n + ";";
    return out;
  }

 private:
  std::string path_;
};

}  // namespace rr::test
