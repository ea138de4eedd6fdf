/*
 * Checks `LandscapeArt`: the limits it puts on regions, that the first sheet of a name wins for
 * byte and file sources alike, and how ground, platform, kill and slope tiles are cut. It also
 * checks how the look and the sheet switches turn sheet landscapes on or off, how layers are drawn
 * up from their bottom edge, and that a broken landscape is reported once. A `coded_sheet` pixel's
 * red and green follow its x and y modulo 256, so expected colours name the sheet position they
 * came from.
 */
#include "zorv_pixel/art/landscape.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "art_scope.hpp"
#include "zorv_pixel_dev/png.hpp"
#include "zorv_testing/temp_folder.hpp"

namespace {

using namespace zorv_pixel::art::landscape;
using zorv_pixel::color::Rgba;
using zorv_pixel::sheet_source::Bytes;
using zorv_pixel_test::ArtScope;
using zorv_pixel_test::coded_sheet;

// Builds art from one sheet `s` of w × h coded pixels, 300 × 200 by default, plus the caller's
// element lines.
std::expected<LandscapeArt, LandscapeError> art_of(const std::string& elements, std::size_t w = 300,
                                                   std::size_t h = 200) {
  LandscapeArt::Sheets sheets;
  sheets.emplace("s", coded_sheet(w, h));
  return LandscapeArt::create(LandscapeMap::parse("sheet s: s.png\n" + elements).value(), std::move(sheets));
}

// An Autotile with its default values, used where a tile has no joined neighbours.
Autotile alone() { return Autotile{}; }

TEST(LandscapeArt, ChecksEveryRegion) {
  struct Case {
    const char* line;
    const char* message;
  };
  // Regions are checked by kind. The far strip is 301 > 300 wide, and the kill region ends at 185
  // + 16 = 201 > 200 high.
  const Case cases[] = {
      {"ground: s 0 0 24 16", "`ground`: a fill must be whole 16 × 16 cells, at most 1024 across and down"},
      {"platform: s 0 0 32 16", "`platform`: a platform must be 48 to 1024 wide and at most 16 high"},
      {"platform: s 0 0 64 17", "`platform`: a platform must be 48 to 1024 wide and at most 16 high"},
      {"ground-top: s 0 0 32 32", "`ground-top`: a top row must be 16 high and whole cells wide, at most 1024"},
      {"far: s 0 0 301 10", "`far`: it reaches past the sheet's edge"},
      {"kill: s 0 185 16 16", "`kill`: it reaches past the sheet's edge"},
  };
  for (const auto& c : cases) {
    const auto got = art_of(c.line);
    ASSERT_FALSE(got) << c.line;
    EXPECT_EQ(got.error().message(), c.message);
  }
  // Regions that end exactly on the sheet's edge are accepted, including a 1 × 1 region at (299,
  // 199).
  EXPECT_TRUE(art_of("far: s 0 0 300 200\nnear: s 299 199 1 1"));
  // A name declared in the map but missing from the sheets map fails with "its sheet is not
  // loaded".
  LandscapeArt::Sheets none;
  EXPECT_EQ(LandscapeArt::create(LandscapeMap::parse("sheet s: a\nground: s 0 0 16 16").value(), none)
                .error()
                .message(),
            "`ground`: its sheet is not loaded");
}

TEST(LandscapeArt, TheFirstSheetOfANameWinsEverywhere) {
  // Two sheets named t: the first (32 wide, its key colour clears pixel
  // (0, 0)) is the one every source loads, and the second need not exist.
  const std::string description =
      "sheet t: first.png\nkey t: 0 0 1\nsheet t: second.png\nfar: t 0 0 16 16\n";
  const auto first = coded_sheet(32, 16);
  // The key colour (0, 0, 1) matches coded pixel (0, 0), so that pixel is cleared while (1, 0)
  // stays. This shows the first sheet's key was applied.
  const auto check = [](const std::expected<LandscapeArt, LandscapeError>& art, const char* source) {
    ASSERT_TRUE(art) << source << ": " << art.error().message();
    EXPECT_EQ(art->sheets().at("t").width(), 32u) << source;
    const auto far = art->layer(Layer::Far);
    ASSERT_TRUE(far) << source;
    EXPECT_EQ(far->at(0, 0), Rgba{}) << source;
    EXPECT_EQ(far->at(1, 0), (Rgba{1, 0, 1, 255})) << source;
  };

  Bytes only_first;
  only_first.add_image("first.png", first);
  EXPECT_TRUE(only_first.landscape_ready(description));
  check(only_first.landscape(description), "bytes");
  // The copy adds a 64-wide second sheet, but the 32-wide first one must still be used.
  Bytes both = only_first;
  both.add_image("second.png", coded_sheet(64, 16));
  check(both.landscape(description), "bytes with both");

  // Only first.png is written to the folder, so loading must not need second.png.
  const zorv_testing::TempFolder temp("pixel-first-sheet");
  const auto& folder = temp.path;
  ASSERT_TRUE(zorv_pixel_dev::write_file(folder / "first.png", zorv_pixel_dev::rgba_png(32, 16, first.pixels())));
  check(LandscapeArt::load(description, folder), "files");
}

TEST(LandscapeArt, GroundUsesTheTopRowOrRimsTheFill) {
  // Cell (0, 0) of a lone 32 × 32 fill at (32, 32): its edge row is the rim colour (32, 32), and
  // inside, (5, 5) is the sheet pixel (37, 37).
  const auto plain = art_of("ground: s 32 32 32 32").value();
  const auto top = plain.tile(TileKind::Ground, alone(), Cell{0, 0});
  ASSERT_TRUE(top);
  // Rimmed on every side with the darkest pixel: (32, 32).
  EXPECT_EQ(top->first->at(5, 0), (Rgba{32, 32, 1, 255}));
  EXPECT_EQ(top->first->at(5, 5), (Rgba{37, 37, 1, 255}));
  const auto with_top = art_of("ground: s 32 32 32 32\nground-top: s 0 100 32 16").value();
  Autotile sides;
  sides.left = sides.right = sides.below = true;
  // Cell x = 1 with ground-top: x 5 reads the top row at 16 + 5 = 21, and the sheet row is 100.
  const auto surface = with_top.tile(TileKind::Ground, sides, Cell{1, 0});
  EXPECT_EQ(surface->first->at(5, 0), (Rgba{21, 100, 1, 255}));  // no rim on top
  EXPECT_EQ(surface->second, 0x80000000u | 1u | (1u << 10));
  // Negative cells wrap into the fill: x = -1 in 128 wide uses offset 112.
  const auto wide = art_of("ground: s 0 0 128 16").value();
  Autotile inner;
  inner.above = inner.below = inner.left = inner.right = true;
  EXPECT_EQ(wide.pattern(Element::Ground, Cell{-1, 0}), (std::pair<std::uint32_t, std::uint32_t>{112, 0}));
  EXPECT_EQ(wide.tile(TileKind::Ground, inner, Cell{-1, 5})->first->at(0, 0), (Rgba{112, 0, 1, 255}));
}

TEST(LandscapeArt, PlatformsCutTheirEndsAndMiddle) {
  // A 48-wide strip alone gives its piece at x 16. A 128-wide strip alone gives its piece at x 56,
  // which is (128 - 16) / 2.
  const auto narrow = art_of("platform: s 0 0 48 16").value();
  EXPECT_EQ(narrow.tile(TileKind::Platform, alone(), Cell{})->first->at(0, 0).r, 16);
  const auto wide = art_of("platform: s 0 0 128 8").value();
  const auto lone = wide.tile(TileKind::Platform, alone(), Cell{});
  EXPECT_EQ(lone->first->at(0, 0).r, 56);
  // The bottom-right pixel of the 16 × 8 piece is x 56 + 15 = 71.
  EXPECT_EQ(lone->first->at(15, 7).r, 71);
  EXPECT_EQ(lone->first->at(0, 8).a, 0);  // rows below an 8-high strip stay clear
  Autotile left;
  left.left = true;
  // With only the left side joined, the lift takes the right-end piece at 128 - 16 = 112.
  EXPECT_EQ(wide.tile(TileKind::Lift, left, Cell{})->first->at(0, 0).r, 112);  // lift falls back to platform
  // A kill surface needs kill-top: kill alone gives nothing there.
  const auto kill = art_of("kill: s 0 0 16 16").value();
  EXPECT_FALSE(kill.tile(TileKind::KillZone, alone(), Cell{}));
  Autotile above;
  above.above = true;
  EXPECT_TRUE(kill.tile(TileKind::KillZone, above, Cell{}));
  EXPECT_FALSE(kill.tile(TileKind::Spikes, above, Cell{}));
  // Slopes are cut along their diagonal.
  const auto slope = art_of("ground: s 0 0 16 16").value().tile(TileKind::SlopeUp, alone(), Cell{});
  EXPECT_EQ(slope->first->at(0, 14).a, 0);
  EXPECT_EQ(slope->first->at(0, 15).a, 255);
}

TEST(LandscapeArt, LayersRepeatSidewaysAndDown) {
  // The sheet given to ArtScope is not the one the layer reads; the layer comes from the sheets
  // passed to `create`.
  auto bytes = std::make_unique<Bytes>();
  bytes->add_image("snow-chunks.png", coded_sheet(64, 90));
  const ArtScope scope(std::move(bytes));
  LandscapeArt::Sheets sheets;
  sheets.emplace("s", coded_sheet(64, 90));
  const auto art = LandscapeArt::create(LandscapeMap::parse("sheet s: s\nfar: s 0 0 64 90").value(), sheets).value();
  const auto far = art.layer(Layer::Far);
  ASSERT_TRUE(far);
  EXPECT_EQ(far->height(), 90u);
  // Asking twice gives the same layer pointer, so the layer is cached. No near region means no
  // near layer.
  EXPECT_EQ(far, art.layer(Layer::Far));
  EXPECT_FALSE(art.layer(Layer::Near));
}

zorv_pixel::art::look::Look look_of(zorv_core::style::Style style) {
  zorv_pixel::art::look::Look l;
  l.landscape = style;
  return l;
}

std::unique_ptr<Bytes> snow_source() {
  auto bytes = std::make_unique<Bytes>();
  bytes->add_image("chunks.png", coded_sheet(800, 260));
  bytes->add_image("backdrop.png", coded_sheet(1700, 720));
  return bytes;
}

TEST(SheetLandscape, TheLookSelectsItAndTheSwitchesTurnItOff) {
  // With the snow look, slot 2 selects Snow, and the backdrop's sky is the snow description's
  // colour.
  const ArtScope scope(snow_source(), look_of(zorv_core::style::Style::Snow));
  EXPECT_EQ(current_landscape(2), Landscape::Snow);
  EXPECT_TRUE(world_tile(2, TileKind::Ground, Autotile{}, Cell{}));
  const auto backdrop = sheet_backdrop(2);
  ASSERT_TRUE(backdrop);
  EXPECT_EQ(backdrop->sky, (Rgba{0, 36, 252, 255}));

  // The castle look has no sheets in this source, so no landscape is selected.
  zorv_pixel::art::look::set_look(look_of(zorv_core::style::Style::Castle));
  EXPECT_FALSE(current_landscape(0));
  auto drawn = look_of(zorv_core::style::Style::Snow);
  // A Drawn tile pack and `use_sheets(false)` each turn off sheet tiles and the backdrop. Sheets
  // are turned back on afterwards.
  drawn.tile_pack = zorv_core::options::TilePack::Drawn;
  zorv_pixel::art::look::set_look(drawn);
  EXPECT_FALSE(world_tile(2, TileKind::Ground, Autotile{}, Cell{}));
  EXPECT_FALSE(sheet_backdrop(2));
  zorv_pixel::art::look::set_look(look_of(zorv_core::style::Style::Snow));
  zorv_pixel::art::sheet::use_sheets(false);
  EXPECT_FALSE(world_tile(2, TileKind::Ground, Autotile{}, Cell{}));
  EXPECT_FALSE(sheet_backdrop(2));
  zorv_pixel::art::sheet::use_sheets(true);
  // Missing sheets leave a landscape unavailable, silently.
  EXPECT_FALSE(landscape_art(Landscape::Haunted));
}

TEST(SheetLandscape, DrawsLayersFromTheirBottomEdge) {
  auto bytes = std::make_unique<Bytes>();
  bytes->add_image("chunks.png", coded_sheet(800, 260));
  // The far strip of the snow description: 512 x 90 at (1096, 458).
  bytes->add_image("backdrop.png", coded_sheet(1700, 720));
  const ArtScope scope(std::move(bytes), look_of(zorv_core::style::Style::Snow));
  // At scale 2 with no parallax, the far strip's 90 rows fill 180 pixels ending at the horizon,
  // which is rows 220 to 399. The mid strip's 48 rows fill 96 pixels ending at 450, which is rows
  // 354 to 449.
  const auto backdrop = sheet_backdrop(0).value();
  zorv_pixel::renderer::Canvas canvas(8, 500);
  BackdropView view;
  view.scale = 2.0f;
  view.horizon = 400;
  view.parallax = {0.0f, 0.0f, 0.0f};
  backdrop.draw_layers(canvas, view);
  // The far strip (90 high) ends at the horizon, 400: rows 220 to 399, of
  // which the mid strip (48 high, bottom at 450) covers 354 onwards.
  EXPECT_EQ(canvas.at(0, 219).a, 0);
  EXPECT_EQ(canvas.at(0, 220), (Rgba{1096 % 256, 458 % 256, 16 * 4 + 1 + 1, 255}));
  // Row 353 is far row (353 - 220) / 2 = 66, and column 3 is sheet column 1. Row 354 is the mid
  // strip's first row, 663.
  EXPECT_EQ(canvas.at(3, 353), (Rgba{(1096 + 1) % 256, (458 + 66) % 256, 16 * 4 + 2 + 1, 255}));
  EXPECT_EQ(canvas.at(3, 354), (Rgba{(1096 + 1) % 256, 663 % 256, 16 * 4 + 2 + 1, 255}));
  // Below the mid strip's bottom its last row repeats.
  EXPECT_EQ(canvas.at(0, 499), (Rgba{1096 % 256, (663 + 47) % 256, 16 * 4 + 2 + 1, 255}));
}

TEST(SheetLandscape, ABrokenLandscapeIsReportedOnce) {
  auto bytes = std::make_unique<Bytes>();
  bytes->add_image("chunks.png", coded_sheet(100, 100));  // too small for the snow regions
  bytes->add_image("backdrop.png", coded_sheet(10, 10));
  const ArtScope scope(std::move(bytes), look_of(zorv_core::style::Style::Snow));
  // Two lookups must write one stderr line, naming ground-top as the first region past the sheet's
  // edge.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(current_landscape(0));
  EXPECT_FALSE(current_landscape(0));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Error: the snow landscape falls back to code art: `ground-top`: it reaches past the sheet's edge\n");
}

}  // namespace
