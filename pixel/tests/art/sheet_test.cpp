/*
 * Tests the sheet-map text format, pose-key fallbacks, sheet preparation, component cutting, frame
 * timing in SheetArt and per-character loading through a swappable sheet source. The parse tests
 * feed text to SheetMap::parse and check either the parsed fields or the first error message. The
 * SheetArt tests build synthetic sheets of solid boxes with boxes() and check sprite counts,
 * heights and which frame each tick picks. The loading test must install a Bytes source with
 * set_sheet_source before calling sheet_art, because sheet_art reads through whichever source is
 * installed and keeps its results.
 */
#include "zorv_pixel/art/sheet.hpp"

#include <gtest/gtest.h>

#include "zorv_pixel/sheet_source.hpp"

namespace {

using namespace zorv_pixel::art::sheet;
using zorv_pixel::art::pose::Move;
using zorv_pixel::art::pose::Phase;
using zorv_pixel::art::pose::PoseKind;
using zorv_pixel::sprite::Frame;
using zorv_pixel::sprite::SpriteSheet;
using zorv_core::roster::CharacterKind;

TEST(SheetMapText, ParsesSettingsAndPoseLists) {
  // The text mixes a comment line, a trailing comment, two key lines (each adds one colour; a
  // leading plus and stray spaces are accepted) and a pose with an empty list.
  const auto map = SheetMap::parse(
      "# a fighter\nkey: 255, 0, 255\nkey: +1,2 , 3\nmin-pixels: 40\ngap: 2\ncrop: 1, 2, 3, 4\nfacing: left\n"
      "idle: 0 1 2 1 # breathing\njab-1: 7\nhurt:\n");
  // ASSERT stops the test before the failed expected is dereferenced below.
  ASSERT_TRUE(map) << map.error().message();
  EXPECT_EQ(map->keys, (std::vector<Rgb>{{255, 0, 255}, {1, 2, 3}}));
  EXPECT_EQ(map->min_pixels, 40u);
  EXPECT_EQ(map->gap, 2u);
  EXPECT_EQ(map->crop, (Crop{1, 2, 3, 4}));
  EXPECT_EQ(map->facing, Facing::Left);
  // Pose lists keep their order and their repeats, so frame 1 appears twice in the idle loop.
  EXPECT_EQ(map->poses.at("idle"), (std::vector<std::size_t>{0, 1, 2, 1}));
  EXPECT_TRUE(map->poses.at("hurt").empty());
  // hurt is present but empty, and frames gives no value for an empty list.
  EXPECT_FALSE(map->frames("hurt"));
  // Empty text is valid and yields the defaults: 20 minimum pixels, a gap of 1 and facing right.
  const auto defaults = SheetMap::parse("");
  EXPECT_EQ(defaults->min_pixels, 20u);
  EXPECT_EQ(defaults->gap, 1u);
  EXPECT_EQ(defaults->facing, Facing::Right);
}

TEST(SheetMapText, ReportsTheFirstBadLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"idle", "line 1: expected `key: values`"},
      {"# c\n\nidle 1", "line 3: expected `key: values`"},
      {"key: 255, 0", "line 1: `255, 0` is not a valid value"},
      {"key: 255, 0, 256", "line 1: `255, 0, 256` is not a valid value"},
      {"facing: Left", "line 1: `Left` is not a valid value"},
      {"strike: 1", "line 1: unknown key `strike`"},
      {"jab-4: 1", "line 1: unknown key `jab-4`"},
      {"run: 3 x 5", "line 1: `x` is not a valid value"},
      {"crop: 1, 2, 3", "line 1: `1, 2, 3` is not a valid value"},
      {"gap: -1", "line 1: `-1` is not a valid value"},
  };
  for (const auto& c : cases) {
    const auto got = SheetMap::parse(c.text);
    // ASSERT keeps error() from being read on a success.
    ASSERT_FALSE(got) << c.text;
    EXPECT_EQ(got.error().message(), c.message) << c.text;
  }
}

TEST(SheetMap, KeysFallbacksAndValidation) {
  // The key table has 85 entries, with jab at index 22 and attack-3 last.
  EXPECT_EQ(pose_keys().size(), 85u);
  EXPECT_EQ(pose_keys()[22], "jab");
  EXPECT_EQ(pose_keys().back(), "attack-3");
  // The chain runs from the most specific key to the generic attack keys and ends at idle.
  EXPECT_EQ(fallback_keys(zorv_pixel::art::pose::Pose::strike(Phase::Recover, Move::SpinHammer)),
            (std::vector<std::string>{"spin-hammer-3", "spin-hammer", "hammer-3", "hammer", "attack-3", "attack-2", "idle"}));
  const auto map = SheetMap::parse("hammer: 4\nidle: 1\nball: 2\nhurt:\n").value();
  // spin-hammer-3, spin-hammer and hammer-3 are absent, so the first present key in the chain is
  // hammer; resolve returns the chosen key as first.
  EXPECT_EQ(map.resolve(zorv_pixel::art::pose::Pose::strike(Phase::Recover, Move::SpinHammer))->first, "hammer");
  EXPECT_EQ(map.resolve(zorv_pixel::art::pose::Pose::strike(Phase::Windup, Move::Spin))->first, "ball");
  // hurt is listed but empty, so resolve skips it and falls through to idle.
  EXPECT_EQ(map.resolve(PoseKind::Hurt)->first, "idle");
  // A map with neither idle nor any other key in the chain resolves to nothing.
  EXPECT_FALSE(SheetMap::parse("run: 1").value().resolve(PoseKind::Idle));

  // With 12 components, the valid indices are 0 to 11. The error names hurt although run: 13 is
  // also out of range, so the check does not follow the order of lines in the text.
  const auto bad = SheetMap::parse("idle: 0\nrun: 13\nhurt: 12\n").value().validate(12);
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().message(), "`hurt`: component 12 does not exist (the sheet has 12)");
}

// A sheet with opaque rectangles (x, y, w, h) in one colour.
SpriteSheet boxes(std::size_t w, std::size_t h, const std::vector<std::array<std::size_t, 4>>& rects,
                  std::array<std::uint8_t, 3> rgb = {10, 10, 10}) {
  // All-zero RGBA means every pixel starts fully transparent.
  std::vector<std::uint8_t> px(w * h * 4, 0);
  for (const auto& r : rects) {
    for (std::size_t y = r[1]; y < r[1] + r[3]; ++y) {
      for (std::size_t x = r[0]; x < r[0] + r[2]; ++x) {
        // Only the three colour bytes are copied; alpha is set on the next line.
        std::copy(rgb.begin(), rgb.end(), px.begin() + static_cast<std::ptrdiff_t>((y * w + x) * 4));
        px[(y * w + x) * 4 + 3] = 255;
      }
    }
  }
  return SpriteSheet::from_rgba(w, h, px).value();
}

TEST(SheetArt, PreparesCropsAndKeys) {
  // A fully opaque 4x4 magenta sheet.
  const SpriteSheet sheet = boxes(4, 4, {{0, 0, 4, 4}}, {255, 0, 255});
  // The crop is x 2, y 1, width 10, height 2. The width is clipped to 4 - 2 = 2, giving a 2x2
  // result.
  const SpriteSheet cut = prepared(sheet, {}, Crop{2, 1, 10, 2});
  EXPECT_EQ(cut.width(), 2u);
  EXPECT_EQ(cut.height(), 2u);
  // A crop starting at x 9 lies past the 4-wide sheet, so nothing is left.
  EXPECT_EQ(prepared(sheet, {}, Crop{9, 0, 2, 2}).width(), 0u);
  const Rgb key[] = {{255, 0, 255}};
  // Keying out magenta removes every pixel, so the prepared sheet has no components.
  EXPECT_EQ(prepared(sheet, key, std::nullopt).slice(0).size(), 0u);
}

TEST(SheetArt, ComponentsRecolourAndAnchorBetweenTheFeet) {
  std::vector<std::uint8_t> px(8 * 8 * 4, 0);
  const auto set = [&](std::size_t x, std::size_t y, std::array<std::uint8_t, 3> c) {
    std::copy(c.begin(), c.end(), px.begin() + static_cast<std::ptrdiff_t>((y * 8 + x) * 4));
    px[(y * 8 + x) * 4 + 3] = 255;
  };
  set(3, 7, {200, 40, 30});
  set(6, 7, {150, 20, 20});
  set(4, 0, {0, 0, 0});
  const auto sheet = SpriteSheet::from_rgba(8, 8, px).value();
  // Recolouring is on, and the frame covers the whole 8x8 sheet.
  const auto sprite = component(sheet, Frame{0, 0, 8, 8, 3}, true);
  // x = 5 lies between the foot columns 3 and 6; y = 8 is the frame's bottom edge.
  EXPECT_EQ(sprite.anchor(), (zorv_pixel::art::raster::IPoint{5, 8}));
  // The first foot comes out with red and green swapped, while the second foot below keeps its
  // colour.
  EXPECT_EQ(sprite.at(3, 7), (zorv_pixel::color::Rgba{40, 200, 30, 255}));
  EXPECT_EQ(sprite.at(6, 7), (zorv_pixel::color::Rgba{150, 20, 20, 255}));
  // No opaque pixel in the bottom band: the anchor is the middle column.
  const auto top_only = component(sheet, Frame{0, 0, 8, 4, 1}, false);
  // The frame is 8 wide and 4 high, so the middle column is 4 and the bottom is 4.
  EXPECT_EQ(top_only.anchor(), (zorv_pixel::art::raster::IPoint{4, 4}));
}

TEST(SheetArt, BuildsSpritesAndChoosesFramesByTick) {
  // Seven components of heights 10..16 in a row.
  std::vector<std::array<std::size_t, 4>> rects;
  // Boxes sit at x = 0, 10, …, 60, each 5 wide, with heights 10 to 16; index i is component i.
  for (std::size_t i = 0; i < 7; ++i) rects.push_back({i * 10, 0, 5, 10 + i});
  const SpriteSheet sheet = boxes(80, 20, rects);
  auto map = SheetMap::parse("min-pixels: 1\nidle: 4 5 6\nrun: 0 1").value();
  const auto art = SheetArt::create(sheet, map, false);
  ASSERT_TRUE(art);
  EXPECT_EQ(art->sprites().size(), 7u);
  // The first idle frame is component 4, whose height is 10 + 4 = 14.
  EXPECT_EQ(art->reference_height(), 14.0f);
  const std::uint64_t ticks[] = {0, 9, 10, 29, 30};
  const std::size_t expected[] = {4, 4, 5, 6, 4};
  // Idle shows each of 4, 5 and 6 for 10 ticks: ticks 0–9 show 4, 10–19 show 5, 20–29 show 6, and
  // tick 30 wraps back to 4.
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(art->frame_index(PoseKind::Idle, ticks[i]), expected[i]);
  EXPECT_EQ(art->frame_index(PoseKind::Run, 4), 1u);  // 4 ticks a frame
  // At tick 0, run shows component 0, whose height is 10.
  EXPECT_EQ(art->frame(PoseKind::Run, 0)->height(), 10u);

  const auto no_idle = SheetArt::create(sheet, SheetMap::parse("min-pixels: 1\nrun: 0").value(), false);
  // Without an idle pose, the reference height is 32.
  EXPECT_EQ(no_idle->reference_height(), 32.0f);
  const auto missing = SheetArt::create(sheet, SheetMap::parse("min-pixels: 1\nrun: 7").value(), false);
  ASSERT_FALSE(missing);
  // Validation errors from create carry a "map: " prefix.
  EXPECT_EQ(missing.error().message(), "map: `run`: component 7 does not exist (the sheet has 7)");
}

TEST(SheetArt, KindsLoadThroughTheSourceOnceAndPeltonIsRecoloured) {
  auto source = std::make_unique<zorv_pixel::sheet_source::Bytes>();
  // A 20x30 sheet with one 10x25 box in (200, 40, 30).
  source->add_image("dusko-keyed.png", boxes(20, 30, {{0, 0, 10, 25}}, {200, 40, 30}));
  source->add_map("dusko-keyed.map", "idle: 0");
  source->add_image("kestri-keyed.png", boxes(4, 4, {{0, 0, 4, 4}}));
  // The Kestri box is 4x4 = 16 pixels, which is below the default minimum of 20. Its sheet
  // therefore has no components, and idle: 3 fails.
  source->add_map("kestri-keyed.map", "idle: 3");
  // The source must be installed before any sheet_art call.
  set_sheet_source(std::move(source));
  const auto dusko = sheet_art(CharacterKind::Dusko);
  // No Pelton files were added, yet Pelton loads; its red of 40 is Dusko's green, so it is drawn
  // from the Dusko sheet with colours swapped.
  const auto pelton = sheet_art(CharacterKind::Pelton);
  ASSERT_TRUE(dusko && pelton);
  EXPECT_NE(dusko, pelton);
  EXPECT_EQ(dusko->sprites()[0].at(0, 0).r, 200);
  EXPECT_EQ(pelton->sprites()[0].at(0, 0).r, 40);
  // A second request returns the same shared object.
  EXPECT_EQ(sheet_art(CharacterKind::Dusko), dusko);  // cached
  testing::internal::CaptureStderr();
  EXPECT_FALSE(sheet_art(CharacterKind::Kestri));
  // The failure is printed once, even though it is asked for twice.
  EXPECT_FALSE(sheet_art(CharacterKind::Kestri));  // reported once
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Error: Kestri sheet art falls back to code art: map: `idle`: component 3 does not exist (the sheet has 0)\n");
  // With no files at all, Vorsk gets no art and prints nothing.
  EXPECT_FALSE(sheet_art(CharacterKind::Vorsk));  // missing files: silent
  use_sheets(false);
  // Turning sheets off hides even art that is already loaded.
  EXPECT_FALSE(sheet_art(CharacterKind::Dusko));
  set_sheet_source(std::make_unique<zorv_pixel::sheet_source::Files>());
  // Installing a new source leaves sheets enabled.
  EXPECT_TRUE(sheets_enabled());
  EXPECT_EQ(file_name_of("sheets/dusko/dusko-keyed.png"), "dusko-keyed.png");
  EXPECT_EQ(file_name_of("plain"), "plain");
  // Gravok's map file follows a -battle name rather than the -keyed pattern.
  EXPECT_EQ(sheet_paths(CharacterKind::Gravok).second.filename(), "gravok-battle.map");
}

}  // namespace
