/*
 * Tests View::load, which reads a player sheet and map and then a costume sheet and map, and
 * returns either a view or one LoadError. The shipped sheets must load with no warning texts and
 * the expected frame counts and states. A map that names frames past its sheet only adds one
 * warning text per map file, in the order the files are read. Any read, decode or parse error
 * stops the load at the first failing file. Each test makes its sheets with `squares` and its maps
 * with `Folder::file`, all inside its own temporary folder.
 */
#include "zorv_pixel/view.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "zorv_pixel_dev/default_sheets.hpp"
#include "zorv_pixel_dev/png.hpp"
#include "zorv_testing/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using zorv_pixel::state::FighterState;
using zorv_pixel::view::LoadError;
using zorv_pixel::view::View;

// A folder of the test's own, removed at the end.
struct Folder {
  // The prefix keeps these folders apart from those of other test files; the name keeps each
  // test's folder apart.
  explicit Folder(const std::string& name) : temp("pixel-view-" + name) {}
  fs::path file(const std::string& name, const std::string& text) const { return temp.write(name, text); }
  zorv_testing::TempFolder temp;
  // `temp` is declared before `root`, so it is built first and this reference is bound to a path
  // that already exists.
  const fs::path& root = temp.path;
};

// A sheet of `n` separate 4 x 4 squares in a row.
fs::path squares(const Folder& folder, const std::string& name, std::uint32_t n) {
  // The sheet is 6 pixels tall and 6n + 2 wide. Square i covers x from 2 + 6i to 5 + 6i and y from
  // 1 to 4. For n = 2 the width is 14, with squares at x 2–5 and 8–11, and transparent gaps keep
  // them apart as separate frames.
  const std::uint32_t w = 6 * n + 2;
  // All bytes start at zero, so every pixel outside a square is fully transparent.
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * 6 * 4, 0);
  for (std::uint32_t i = 0; i < n; ++i) {
    for (std::uint32_t y = 1; y < 5; ++y) {
      for (std::uint32_t x = 2 + 6 * i; x < 6 + 6 * i; ++x) {
        // (y * w + x) * 4 is the red byte of the pixel and +3 is its alpha; the squares are opaque
        // red at 200.
        px[(y * w + x) * 4] = 200;
        px[(y * w + x) * 4 + 3] = 255;
      }
    }
  }
  const fs::path path = folder.root / name;
  zorv_pixel_dev::write_file(path, zorv_pixel_dev::rgba_png(w, 6, px));
  return path;
}

TEST(ViewLoad, TheBuildsDefaultSheetsLoadWithoutWarnings) {
  const auto paths = zorv_pixel_dev::default_sheets::Paths::below(ZORV_PIXEL_BUILD_ASSET_DIR);
  const auto view = View::load(paths.player_sheet, paths.player_map, paths.costume_sheet, paths.costume_map);
  ASSERT_TRUE(view) << view.error().message();
  EXPECT_TRUE(view->texts.empty());
  for (const auto* renderer : {&view->player, &view->costume}) {
    // Both renderers are expected to cut 19 frames from their sheets.
    EXPECT_EQ(renderer->frames().size(), 19u);
    EXPECT_EQ(zorv_pixel::view::mapped_states(*renderer),
              (std::vector{FighterState::Idle, FighterState::Running, FighterState::Jumping, FighterState::Attacking}));
    // Every frame is a whole figure of fighter size.
    for (const auto& frame : renderer->frames()) {
      EXPECT_GE(frame.height, 12u);
      EXPECT_LE(frame.height, 48u);
    }
  }
  // The drawn costumes are what the files hold.
  EXPECT_EQ(view->player.sheet(), zorv_pixel_dev::default_sheets::player_costume().sheet);
  EXPECT_EQ(view->costume.map(), zorv_pixel_dev::default_sheets::fire_costume().map);
}

// The sheet `two` has frames 0 and 1. In past.map, `running` names frame 5 and `jumping` names
// frame 9, yet only one text is expected, and it names `running`.
TEST(ViewLoad, MapsPastTheSheetOnlyWarnInOrder) {
  const Folder folder("warn");
  const auto two = squares(folder, "two.png", 2);
  const auto fits = folder.file("fits.map", "idle: 0\nrunning: 1 0\n");
  const auto past = folder.file("past.map", "idle: 1\nrunning: 0 5\njumping: 9\n");
  const auto view = View::load(two, past, two, fits);
  ASSERT_TRUE(view);
  ASSERT_EQ(view->texts.size(), 1u);
  EXPECT_EQ(view->texts[0], past.string() + ": state `running`: frame index 5 out of range (sheet has 2 frames)");
  // The file's map is kept even when it warns.
  EXPECT_EQ(view->player.map().get(FighterState::Jumping), std::vector<std::size_t>{9});
  // fits.map stays within the sheet and maps only `idle` and `running`, so only those two states
  // are mapped.
  EXPECT_EQ(zorv_pixel::view::mapped_states(view->costume),
            (std::vector{FighterState::Idle, FighterState::Running}));

  // With both maps past the sheet, each file adds its own text.
  const auto both = View::load(two, past, two, past);
  ASSERT_TRUE(both);
  EXPECT_EQ(both->texts.size(), 2u);
}

TEST(ViewLoad, TheFirstErrorEndsTheLoad) {
  const Folder folder("errors");
  const auto one = squares(folder, "one.png", 1);
  const auto map = folder.file("ok.map", "idle: 0\n");
  const auto bad_map = folder.file("bad.map", "idle: 0\nwalking: 1\n");
  const auto broken_png = folder.file("broken.png", "not a png");
  const fs::path nowhere = folder.root / "nowhere.png";
  const fs::path no_map = folder.root / "nowhere.map";

  struct Case {
    fs::path ps, pm, cs, cm;
    LoadError::Kind kind;
    std::string message_start;
  };
  // Files are read in order: player sheet, player map, costume sheet, costume map. In the third
  // case the missing player map fails before the missing costume sheet is reached, so the error
  // kind is Map.
  const Case cases[] = {
      // The player's sheet is read first; its map is not read after it fails.
      {nowhere, no_map, nowhere, no_map, LoadError::Kind::Sprite, nowhere.string() + ": cannot read sprite sheet: "},
      {broken_png, map, one, map, LoadError::Kind::Sprite, broken_png.string() + ": cannot decode sprite sheet: "},
      {one, no_map, nowhere, map, LoadError::Kind::Map, no_map.string() + ": cannot read frame map: "},
      {one, bad_map, one, map, LoadError::Kind::Map, bad_map.string() + ": line 2: unknown state `walking`"},
      {one, map, nowhere, map, LoadError::Kind::Sprite, nowhere.string() + ": cannot read sprite sheet: "},
      {one, map, one, bad_map, LoadError::Kind::Map, bad_map.string() + ": line 2: unknown state `walking`"},
  };
  for (const Case& c : cases) {
    const auto view = View::load(c.ps, c.pm, c.cs, c.cm);
    ASSERT_FALSE(view) << c.message_start;
    EXPECT_EQ(view.error().kind, c.kind) << c.message_start;
    // Only the start of each message is compared, because the reasons after the colon can vary.
    EXPECT_EQ(view.error().message().substr(0, c.message_start.size()), c.message_start);
  }
}

}  // namespace
