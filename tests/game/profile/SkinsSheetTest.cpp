// The contact sheet renders offscreen, and every one of the 45 cells has a figure in it: a skin
// that shows nothing (a costume left out, a pack that stays hidden) leaves its cell empty.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/render/Texture.h"
#include "game/GameTypes.h"
#include "game/common/SkinName.h"
#include "game/profile/SkinsSheet.h"

namespace rr {
namespace {

TEST(SkinsSheet, EveryCellHoldsAFigure) {
  RegisterGameTypes();
  const auto file = std::filesystem::temp_directory_path() / ("rr_skins_sheet_" + std::to_string(getpid()) + ".png");
  ASSERT_EQ(SkinsSheet::Render(file.string()), 0);
  auto sheet = Texture::FromFile(file.string());
  std::filesystem::remove(file);
  ASSERT_NE(sheet, nullptr);
  const int cellW = static_cast<int>(SkinsSheet::kCellWidth * SkinsSheet::kPixelsPerMetre);
  const int cellH = static_cast<int>(SkinsSheet::kCellHeight * SkinsSheet::kPixelsPerMetre);
  EXPECT_EQ(sheet->width(), SkinsSheet::kColumns * cellW);
  EXPECT_EQ(sheet->height(), 5 * cellH);

  const auto& px = sheet->pixels();
  auto at = [&](int x, int y) { return &px[(static_cast<size_t>(y) * sheet->width() + x) * 4]; };
  const unsigned char* background = at(0, 0);
  for (int i = 0; i < 45; ++i) {
    SCOPED_TRACE(ToString(static_cast<SkinName>(i)));
    const int x0 = (i % SkinsSheet::kColumns) * cellW, y0 = (i / SkinsSheet::kColumns) * cellH;
    int figure = 0;
    for (int y = y0; y < y0 + cellH; y += 2)
      for (int x = x0; x < x0 + cellW; x += 2) {
        const unsigned char* p = at(x, y);
        figure += std::abs(p[0] - background[0]) + std::abs(p[1] - background[1]) + std::abs(p[2] - background[2]) > 60;
      }
    // Three figures of about 40 × 170 px each, sampled every other pixel both ways.
    EXPECT_GT(figure, 3000);
  }
}

}  // namespace
}  // namespace rr
