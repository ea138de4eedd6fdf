/*
 * Tests the mapping of tile kinds to cells of blocks.png and ground.png, the cutting of those
 * cells under the current look, key colours, how missing or broken sheets are remembered and
 * reported, and item-sheet cutting. Each test opens an ArtScope over an in-memory Bytes source or
 * a BrokenSource, so the sheets are synthetic. coded_sheet fills a sheet whose first two channels
 * hold each pixel's own coordinates mod 256, which lets a test trace exactly where a cut pixel
 * came from. Setting a Look or calling clear_cache changes what later sheet_tile calls return.
 */
#include "zorv_pixel/art/tilesheet.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "art_scope.hpp"
#include "zorv_pixel/art/item_sheet.hpp"

namespace {

using namespace zorv_pixel::art::tilesheet;
using zorv_pixel::art::look::Look;
using zorv_pixel::color::Rgba;
using zorv_pixel::sheet_source::Bytes;
using zorv_pixel_test::ArtScope;
using zorv_pixel_test::coded_sheet;

// Sets only the above, left and right joins; the other Autotile fields keep their defaults.
Autotile joined(bool above, bool left, bool right) {
  Autotile a;
  a.above = above;
  a.left = left;
  a.right = right;
  return a;
}

TEST(TileSheetCells, FollowTheStyleTable) {
  struct Case {
    std::uint8_t style;
    TileKind kind;
    Autotile joins;
    std::size_t x, y;
    Source source;
    Mask mask;
  };
  // Cells are pixel origins. Blocks cells step by 17 (51 = 3 × 17, 68 = 4 × 17), and ground cells
  // by 16 (560 = 35 × 16). An unjoined platform reuses the cell of a platform joined on both
  // sides. Slopes use Rising or Falling masks.
  const Case cases[] = {
      {0, TileKind::Platform, joined(false, true, true), 68, 51, Source::BlockSheet, Mask::Full},
      {0, TileKind::Platform, joined(false, true, false), 85, 51, Source::BlockSheet, Mask::Full},
      {0, TileKind::Platform, joined(false, false, true), 51, 51, Source::BlockSheet, Mask::Full},
      {0, TileKind::Platform, joined(false, false, false), 68, 51, Source::BlockSheet, Mask::Full},
      {0, TileKind::SlopeUp, {}, 17, 0, Source::BlockSheet, Mask::Rising},
      {0, TileKind::KillZone, joined(true, false, false), 204, 85, Source::BlockSheet, Mask::Full},
      {1, TileKind::Ground, joined(true, false, true), 560, 400, Source::GroundSheet, Mask::Full},
      {1, TileKind::Ground, joined(false, true, true), 576, 384, Source::GroundSheet, Mask::Full},
      {1, TileKind::SlopeDown, {}, 576, 400, Source::GroundSheet, Mask::Falling},
      {2, TileKind::Lift, joined(false, true, false), 85, 51, Source::BlockSheet, Mask::Full},
      {3, TileKind::KillZone, {}, 306, 68, Source::BlockSheet, Mask::Full},
      {3, TileKind::Breakable, {}, 136, 51, Source::BlockSheet, Mask::Full},
  };
  for (const auto& c : cases) {
    const auto got = cell_for(c.style, c.kind, c.joins);
    ASSERT_TRUE(got) << int(c.style) << " " << zorv_pixel::art::tiles::debug_name(c.kind);
    EXPECT_EQ(got->first, (Cell{c.x, c.y, c.source})) << int(c.style) << " " << zorv_pixel::art::tiles::debug_name(c.kind);
    EXPECT_EQ(got->second, c.mask);
  }
  // These kinds have no sheet cell in style 0.
  for (TileKind none : {TileKind::Spikes, TileKind::CeilingSpikes, TileKind::Spring, TileKind::Rail}) {
    EXPECT_FALSE(cell_for(0, none, {}));
  }
  // Kill zones have cells only in styles 0 and 3.
  EXPECT_FALSE(cell_for(1, TileKind::KillZone, {}));
  EXPECT_FALSE(cell_for(2, TileKind::KillZone, {}));
}

std::unique_ptr<Bytes> classic_sheets() {
  auto bytes = std::make_unique<Bytes>();
  // 400x110 covers the farthest blocks cell in the table, (306, 85) plus 16.
  bytes->add_image("blocks.png", coded_sheet(400, 110));
  // 620x420 covers ground cells up to (576, 400) plus 16.
  auto ground = coded_sheet(620, 420);
  bytes->add_image("ground.png", ground);
  return bytes;
}

TEST(TileSheet, CutsMaskedCellsUnderTheLook) {
  const ArtScope scope(classic_sheets());
  const auto up = sheet_tile(0, TileKind::SlopeUp, {});
  ASSERT_TRUE(up);
  // The Rising mask keeps the bottom-left pixel; its first two channels give the source pixel (17,
  // 0 + 15).
  EXPECT_EQ(up->at(0, 15), (Rgba{17, 15, 1, 255}));
  // The pixel just above it is masked out.
  EXPECT_EQ(up->at(0, 14).a, 0);
  const auto down = sheet_tile(0, TileKind::SlopeDown, {});
  // SlopeDown in style 0 cuts the same (17, 0) cell with the Falling mask, which keeps (0, 0) but
  // not (1, 0).
  EXPECT_EQ(down->at(0, 0), (Rgba{17, 0, 1, 255}));
  EXPECT_EQ(down->at(1, 0).a, 0);
  // Channels are bytes, so the coordinates appear mod 256: 576 → 64 and 400 → 144.
  EXPECT_EQ(sheet_tile(1, TileKind::Ground, joined(true, true, true))->at(0, 0), (Rgba{576 % 256, 400 % 256, 16 * 2 + 1 + 1, 255}));
  EXPECT_FALSE(sheet_tile(0, TileKind::Spikes, {}));

  Look drawn;
  drawn.tile_pack = zorv_core::options::TilePack::Drawn;
  zorv_pixel::art::look::set_look(drawn);
  // The Drawn tile pack turns sheet tiles off.
  EXPECT_FALSE(sheet_tile(0, TileKind::SlopeUp, {}));
  Look snow;
  snow.landscape = zorv_core::style::Style::Snow;
  zorv_pixel::art::look::set_look(snow);
  // Under the Snow landscape, ground gets no sheet tile.
  EXPECT_FALSE(sheet_tile(0, TileKind::Ground, {}));
}

TEST(TileSheet, KeyColoursApplyOnlyToTheGroundSheet) {
  std::vector<std::uint8_t> magenta(600 * 400 * 4);
  // Every pixel is opaque magenta.
  for (std::size_t i = 0; i < 600 * 400; ++i) {
    magenta[i * 4] = 255;
    magenta[i * 4 + 2] = 255;
    magenta[i * 4 + 3] = 255;
  }
  auto bytes = std::make_unique<Bytes>();
  bytes->add_image("blocks.png", zorv_pixel::sprite::SpriteSheet::from_rgba(600, 400, magenta).value());
  bytes->add_image("ground.png", zorv_pixel::sprite::SpriteSheet::from_rgba(600, 400, magenta).value());
  const ArtScope scope(std::move(bytes));
  // Style 1 cuts from ground.png, which keys magenta out, leaving nothing.
  EXPECT_EQ(sheet_tile(1, TileKind::Ground, {})->opaque_count(), 0u);
  // Style 0 cuts from blocks.png, which is not keyed, so the whole 16 × 16 = 256 pixels stay.
  EXPECT_EQ(sheet_tile(0, TileKind::Ground, {})->opaque_count(), 256u);
}

TEST(TileSheet, RemembersAMissingSheetUntilCleared) {
  auto bytes = std::make_unique<Bytes>();
  // The raw pointer stays usable because the scope owns the source for the whole test.
  Bytes* raw = bytes.get();
  const ArtScope scope(std::move(bytes));
  EXPECT_FALSE(sheet_tile(0, TileKind::Ground, {}));
  raw->add_image("blocks.png", coded_sheet(400, 110));
  // The first miss is remembered, so the image added since then is not seen.
  EXPECT_FALSE(sheet_tile(0, TileKind::Ground, {}));
  clear_cache();
  // Only clear_cache makes the new image visible.
  EXPECT_TRUE(sheet_tile(0, TileKind::Ground, {}));
  // A cell past a small sheet's edge gives none and is asked for again.
  raw->add_image("blocks.png", coded_sheet(40, 20));
  clear_cache();
  EXPECT_TRUE(sheet_tile(0, TileKind::Ground, {}));
  // Breakable's cell lies beyond the 40x20 sheet, so no tile is cut, and the miss is not
  // remembered.
  EXPECT_FALSE(sheet_tile(0, TileKind::Breakable, {}));
}

// A source whose every image is broken.
struct BrokenSource : zorv_pixel::sheet_source::SheetSource {
  std::optional<std::expected<zorv_pixel::sheet_source::FighterSheet, zorv_pixel::art::sheet::SheetArtError>> sheet(
      std::string_view, std::string_view) const override {
    // Every override fails: no fighter sheet, an image that never decodes, no landscape and no
    // tile cut.
    return std::nullopt;
  }
  std::optional<std::expected<zorv_pixel::sprite::SpriteSheet, zorv_pixel::sprite::SpriteError>> image(
      std::string_view) const override {
    return std::unexpected(zorv_pixel::sprite::SpriteError::decode("bad"));
  }
  std::expected<zorv_pixel::art::landscape::LandscapeArt, zorv_pixel::art::landscape::LandscapeError> landscape(
      std::string_view) const override {
    return std::unexpected(zorv_pixel::art::landscape::LandscapeError{});
  }
  bool landscape_ready(std::string_view) const override { return false; }
  std::optional<std::expected<zorv_pixel::art::raster::Sprite, zorv_pixel::sheet_source::TileCutError>> tile_cut(
      std::string_view, std::size_t, std::size_t, std::span<const Rgb>,
      const zorv_pixel::sheet_source::KeepTest&) const override {
    return std::nullopt;
  }
};

TEST(TileSheet, ABrokenSheetIsReportedOnce) {
  const ArtScope scope(std::make_unique<BrokenSource>());
  testing::internal::CaptureStderr();
  EXPECT_FALSE(sheet_tile(0, TileKind::Ground, {}));
  EXPECT_FALSE(sheet_tile(0, TileKind::Breakable, {}));
  using zorv_pixel::art::item_sheet::Item;
  EXPECT_FALSE(zorv_pixel::art::item_sheet::item_sprite(Item::gem(2), 0));
  EXPECT_FALSE(zorv_pixel::art::item_sheet::item_sprite(Item::gem(3), 0));
  const std::string path = (zorv_pixel::sheet_source::pixel_dir() / "sheets/items/emeralds.png").string();
  // Two tile requests and two item requests print one line per sheet. The tile line names
  // blocks.png alone, while the item line gives the full path under pixel_dir.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Error: the tile sheet blocks.png falls back to code art: cannot decode sprite sheet: bad\n"
            "Error: the item sheet " + path + " falls back to code art: cannot decode sprite sheet: bad\n");
}

TEST(ItemSheet, CutsCentredCellsAndSharesMaskedFrames) {
  using namespace zorv_pixel::art::item_sheet;
  // cell_of gives a cell's pixel origin for an item and frame.
  EXPECT_EQ(cell_of(Item::gem(6), 0).y, 893u);
  EXPECT_EQ(cell_of(Item::numbered(12), 6).x, 263u);
  auto bytes = std::make_unique<Bytes>();
  bytes->add_image("objects-animated.png", coded_sheet(100, 590));
  const ArtScope scope(std::move(bytes));
  const auto five = item_sprite(Item::numbered(7), 5);
  ASSERT_TRUE(five);
  // Frames 5 and 1 of numbered(7) share one sprite.
  EXPECT_EQ(five, item_sprite(Item::numbered(7), 1));
  // The anchor is the centre of a 16x16 cell.
  EXPECT_EQ(five->anchor(), (zorv_pixel::art::raster::IPoint{8, 8}));
  // The sprite's top-left pixel comes from sheet position (32, 568), shown mod 256.
  EXPECT_EQ(five->at(0, 0), (Rgba{32, 568 % 256, 3, 255}));
  // Cells past the sheet's edge are clipped, not refused.
  const auto edge = cut_item(coded_sheet(10, 10), 2, 0, {});
  // Cutting at (2, 0) from a 10x10 sheet clips the cell to 8 × 10 = 80 pixels.
  EXPECT_EQ(edge.opaque_count(), 8u * 10u);
  // A cell far past the edge stays past it rather than wrapping back.
  constexpr std::size_t MAX = std::numeric_limits<std::size_t>::max();
  // Adding the cell size to MAX - 3 would wrap around, yet the cut stays empty.
  EXPECT_EQ(cut_item(coded_sheet(10, 10), MAX - 3, 0, {}).opaque_count(), 0u);
  EXPECT_EQ(cut_item(coded_sheet(10, 10), 0, MAX - 3, {}).opaque_count(), 0u);
  // gem(0) gets no sprite from this source.
  EXPECT_FALSE(item_sprite(Item::gem(0), 0));
  zorv_pixel::art::sheet::use_sheets(false);
  // Turning sheets off hides even an item that was already cut.
  EXPECT_FALSE(item_sprite(Item::numbered(7), 1));
}

}  // namespace
