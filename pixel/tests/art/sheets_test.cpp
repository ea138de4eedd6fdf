#include "zorv_pixel/art/sheets.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art_scope.hpp"
#include "zorv_pixel/art/raster.hpp"
#include "zorv_pixel/art/tiles.hpp"
#include "zorv_pixel_dev/png.hpp"

namespace {

using namespace zorv_pixel::art::sheets;
using zorv_pixel::art::tiles::Autotile;
using zorv_pixel::art::tiles::TileKind;

std::pair<std::size_t, std::size_t> size_of(const Canvas& c) { return {c.width(), c.height()}; }

// Every sheet in its order and at its size; the sheets of Dusko, the forest
// and the ember world are written for a person to look at.
TEST(ArtSheets, BuildsTheSeventyTwoSheetsInOrder) {
  zorv_pixel_test::CodeArt code_art;
  std::vector<std::string> names;
  std::vector<std::pair<std::size_t, std::size_t>> sizes;
  for_each_sheet([&](Sheet sheet) {
    names.push_back(sheet.name);
    sizes.push_back(size_of(sheet.canvas));
    if (sheet.name.find("dusko") != std::string::npos || sheet.name.ends_with("forest") ||
        sheet.name.ends_with("ember") || sheet.name == "poses-turbo-mecha-kestri") {
      zorv_pixel_dev::save_canvas("art-sheets/" + sheet.name, sheet.canvas);
    }
  });
  ASSERT_EQ(names.size(), 72u);
  const std::vector<std::string> head{"tiles-forest", "scene-forest", "tiles-sky",   "scene-sky",
                                      "tiles-dunes",  "scene-dunes",  "tiles-ember", "scene-ember",
                                      "poses-dusko"};
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 9), head);
  EXPECT_EQ(names[15], "poses-vorsk");
  EXPECT_EQ(names[16], "fighter-dusko-1");
  EXPECT_EQ(names[22], "fighter-dusko-7");
  EXPECT_EQ(names[23], "fighter-pelton-1");
  EXPECT_EQ(names[51], "fighter-turbo-mecha-kestri-1");
  EXPECT_EQ(names[71], "fighter-vorsk-7");
  for (std::size_t w = 0; w < 4; ++w) {
    EXPECT_EQ(sizes[2 * w], (std::pair<std::size_t, std::size_t>{584, 976}));
    EXPECT_EQ(sizes[2 * w + 1], (std::pair<std::size_t, std::size_t>{640, 352}));
  }
  // Dusko: cells of 192 at zoom 64; pages at scale 6, cells of 395 x 331.
  EXPECT_EQ(sizes[8], (std::pair<std::size_t, std::size_t>{1536, 1924}));
  EXPECT_EQ(sizes[16], (std::pair<std::size_t, std::size_t>{2370, 1009}));
  EXPECT_EQ(sizes[22], (std::pair<std::size_t, std::size_t>{2370, 347}));
  // Turbo Mecha Kestri and Gravok: cells of 285 below the largest zoom.
  EXPECT_EQ(sizes[13], (std::pair<std::size_t, std::size_t>{2280, 2761}));
  EXPECT_EQ(sizes[14], (std::pair<std::size_t, std::size_t>{2280, 2761}));
}

TEST(ArtSheets, FighterPagesHoldEveryDrawnFrameAtAWholeScale) {
  zorv_pixel_test::CodeArt code_art;
  // Turbo Mecha Kestri at scale 3: cells of trunc(2.6 x 56 x 3) = 436 by
  // trunc(2.1 x 56 x 3) + 12 = 364.
  const auto pages = fighter_pages(CharacterKind::TurboMechaKestri);
  ASSERT_EQ(pages.size(), 7u);
  EXPECT_EQ(size_of(pages[0]), (std::pair<std::size_t, std::size_t>{6 * 436, 3 * 364 + 16}));
  EXPECT_EQ(size_of(pages[6]), (std::pair<std::size_t, std::size_t>{6 * 436, 364 + 16}));
}

// The cell of the sample at (c, r) shows the tile drawn with these joins.
TEST(ArtSheets, TheTerrainSampleJoinsTilesAsALevelDoes) {
  zorv_pixel_test::CodeArt code_art;
  struct Case {
    std::int32_t c;
    std::int32_t r;
    TileKind kind;
    Autotile joins;
  };
  const Case cases[] = {
      // The ground under the slope is joined upward to it.
      {9, 5, TileKind::Ground, {true, true, true, true, 1}},
      // Kill zones join only each other, not the ground around them.
      {5, 6, TileKind::KillZone, {false, false, false, true, 0}},
      {6, 6, TileKind::KillZone, {false, false, true, true, 0}},
      // Breakable blocks stand joined to the ground below them.
      {11, 3, TileKind::Breakable, {false, true, true, true, 0}},
      // Platforms join left and right only.
      {3, 2, TileKind::Platform, {false, false, true, true, 0}},
      // Ground three deep under ground.
      {12, 7, TileKind::Ground, {true, true, true, true, 3}},
  };
  const Canvas sample = terrain_sample(0);
  ASSERT_EQ(size_of(sample), (std::pair<std::size_t, std::size_t>{576, 288}));
  for (const Case& c : cases) {
    Canvas want = sample;
    const auto image = zorv_pixel::art::tiles::tile_image(0, c.kind, c.joins, {c.c, c.r}, 0.0f);
    zorv_pixel::art::raster::blit_rect(want, *image, {32 * c.c, 32 * c.r, 32 * c.c + 32, 32 * c.r + 32});
    EXPECT_TRUE(std::equal(want.bytes().begin(), want.bytes().end(), sample.bytes().begin())) << c.c << "," << c.r;
  }
}

TEST(ArtSheets, TheSceneCameraStaysInsideTheLevelOrAtItsCorner) {
  // Spawns far right in a wide, low level: the window ends at the level's
  // right edge; a level narrower than the window starts at its left edge.
  const auto wide = zorv_core::level::Level::parse("..............................\n"
                                                   "...........................12.\n"
                                                   "##############################",
                                                   1.0f);
  const auto [wx, wy] = scene_camera(wide);
  EXPECT_FLOAT_EQ(wx, 10.0f);
  EXPECT_FLOAT_EQ(wy, 0.0f);
  const auto narrow = zorv_core::level::Level::parse("..........\n.1......2.\n##########", 1.0f);
  EXPECT_EQ(scene_camera(narrow), (std::pair<float, float>{0.0f, 0.0f}));
}

TEST(ArtSheets, PoseBoardLabelsShowNoSheetKeyWithoutSheetArt) {
  zorv_pixel_test::CodeArt code_art;
  const Canvas board = pose_board(CharacterKind::Dusko);
  const auto bytes = board.bytes();
  for (std::size_t i = 0; i < bytes.size(); i += 4) {
    ASSERT_FALSE(bytes[i] == 144 && bytes[i + 1] == 224 && bytes[i + 2] == 255) << i / 4;
  }
}

}  // namespace
