#pragma once
#include <filesystem>
#include <vector>

namespace rr::gen {

// Writes 16-bit mono PCM (samples -1..1); false when the file cannot be written.
bool WriteWav(const std::filesystem::path& path, const std::vector<float>& samples, int rate);

}  // namespace rr::gen
