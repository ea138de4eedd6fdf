/*
 * Checks how art files are found on disk and how the two sheet sources serve them. find_below
 * walks a folder to a depth limit. find_file searches the roots from asset_roots, the executable's
 * folder first, each subfolder to its own depth. Bytes serves images and maps added in memory, and
 * Files reads them from the roots. Both report an absent item as an empty optional and a broken
 * one as an error with a message.
 */
#include "zorv_pixel/sheet_source.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "zorv_pixel_dev/png.hpp"
#include "zorv_testing/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using namespace zorv_pixel::sheet_source;
using zorv_pixel::sprite::SpriteSheet;

// A folder of the test's own, removed afterwards.
struct TempTree {
  explicit TempTree(const std::string& name) : temp("pixel-" + name) {}
  // Writes the text to a path relative to the temporary folder and returns the full path.
  fs::path touch(const fs::path& relative, const std::string& text = "x") const { return temp.write(relative, text); }
  zorv_testing::TempFolder temp;
  // root refers to temp.path, so temp must be declared, and therefore built, before root.
  const fs::path& root = temp.path;
};

// The red byte is the pixel's index truncated to eight bits, so pixel 0 is opaque black; the
// keyed-image check below relies on that.
SpriteSheet plain(std::size_t w, std::size_t h) {
  std::vector<std::uint8_t> px(w * h * 4, 0);
  for (std::size_t i = 0; i < w * h; ++i) {
    px[i * 4] = static_cast<std::uint8_t>(i);
    px[i * 4 + 3] = 255;
  }
  return SpriteSheet::from_rgba(w, h, px).value();
}

// deep4.png lies four folders below sheets and is found at depth 4, while deep5.png at five is
// not. When the name occurs at two levels, the copy directly in the root wins. Names are compared
// case-sensitively, and a root that does not exist yields nothing.
TEST(FindBelow, HonoursTheDepthAndTheWalkOrder) {
  const TempTree tree("find-below");
  tree.touch("sheets/a/b/c/d/deep4.png");
  tree.touch("sheets/a/b/c/d/e/deep5.png");
  tree.touch("sheets/a/twin.png", "first level");
  tree.touch("sheets/twin.png", "top");
  EXPECT_TRUE(find_below(tree.root / "sheets", "deep4.png", 4));
  EXPECT_FALSE(find_below(tree.root / "sheets", "deep5.png", 4));
  EXPECT_EQ(*find_below(tree.root / "sheets", "twin.png", 4), tree.root / "sheets" / "twin.png");
  EXPECT_FALSE(find_below(tree.root / "sheets", "TWIN.png", 4));
  EXPECT_FALSE(find_below(tree.root / "absent", "twin.png", 4));
  // A folder of the name is an answer too.
  EXPECT_EQ(*find_below(tree.root, "sheets", 0), tree.root / "sheets");
}

// With the executable's folder known there are two roots and the second is pixel_dir(); without it
// only one root is left. The search depth is counted from sheets or maps, so the zorv-test-tree
// folder itself takes up one level.
TEST(FindFile, SearchesTheExecutablesFolderFirst) {
  const auto exe = exe_dir();
  ASSERT_TRUE(exe);
  const auto roots = asset_roots(exe);
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[1], pixel_dir());
  EXPECT_EQ(asset_roots(std::nullopt).size(), 1u);
  // Files placed beside the test program: below sheets (depth 4), maps
  // (depth 2) and the folder itself (depth 1).
  const fs::path sheets = *exe / "sheets" / "zorv-test-tree";
  const fs::path maps = *exe / "maps" / "zorv-test-tree";
  const fs::path side = *exe / "zorv-test-side";
  fs::create_directories(sheets / "b" / "c");
  fs::create_directories(maps / "b" / "c");
  fs::create_directories(side);
  std::ofstream(sheets / "b" / "c" / "zorv-test-deep.png") << "x";
  std::ofstream(maps / "zorv-test-one.map") << "x";
  std::ofstream(maps / "b" / "zorv-test-two.map") << "x";
  std::ofstream(maps / "b" / "c" / "zorv-test-three.map") << "x";
  std::ofstream(side / "zorv-test-side.map") << "x";
  EXPECT_EQ(find_file("zorv-test-deep.png"), sheets / "b" / "c" / "zorv-test-deep.png");
  EXPECT_EQ(find_file("zorv-test-one.map"), maps / "zorv-test-one.map");
  EXPECT_EQ(find_file("zorv-test-two.map"), maps / "b" / "zorv-test-two.map");
  EXPECT_FALSE(find_file("zorv-test-three.map"));  // three folders below maps
  EXPECT_EQ(find_file("zorv-test-side.map"), side / "zorv-test-side.map");
  // Now that a sheets folder exists beside the executable, sheets_root resolves to it.
  EXPECT_EQ(sheets_root(), *exe / "sheets");
  fs::remove_all(sheets);
  fs::remove_all(maps);
  fs::remove_all(side);
  // These removals take an error_code so that a sheets or maps folder that still holds other
  // content stays in place without throwing.
  std::error_code ec;
  fs::remove(*exe / "sheets", ec);
  fs::remove(*exe / "maps", ec);
}

// Missing images come back in their original order, and an empty Bytes reports every name. sheet
// yields nothing when the map is absent, and an error when the map does not parse. tile_cut yields
// nothing for an unknown image, and a 17 by 0 cut gives an empty inner result. Landscape sheets
// are matched by file name whatever folders their path names, so deep/folder/a.png is ready
// because a.png was added.
TEST(BytesSource, ServesImagesMapsCellsAndLandscapes) {
  Bytes bytes;
  bytes.add_image("a.png", plain(32, 32));
  bytes.add_map("a.map", "idle: 0");
  bytes.add_map("bad.map", "idle 0");
  const std::vector<std::string> names{"x.png", "a.png", "y.png"};
  EXPECT_EQ(bytes.missing_images(names), (std::vector<std::string>{"x.png", "y.png"}));
  EXPECT_EQ(Bytes().missing_images(names), names);
  EXPECT_TRUE(bytes.image("a.png"));
  EXPECT_FALSE(bytes.image("A.png"));
  EXPECT_TRUE(*bytes.sheet("a.png", "a.map"));
  EXPECT_FALSE(bytes.sheet("a.png", "none.map"));
  EXPECT_EQ(bytes.sheet("a.png", "bad.map")->error().message(), "map: line 1: expected `key: values`");
  const KeepTest all = [](std::size_t, std::size_t) { return true; };
  EXPECT_TRUE(*bytes.tile_cut("a.png", 16, 16, {}, all));
  EXPECT_FALSE(*bytes.tile_cut("a.png", 17, 0, {}, all));
  EXPECT_FALSE(bytes.tile_cut("none.png", 0, 0, {}, all));
  const zorv_pixel::color::Rgb key[] = {{0, 0, 0}};
  const auto keyed = bytes.keyed_image("a.png", key);
  EXPECT_EQ(keyed->value().pixels()[3], 0);  // pixel 0 is (0, 0, 0): cleared
  EXPECT_EQ(keyed->value().pixels()[7], 255);

  const std::string description = "sheet t: deep/folder/a.png\nground: t 0 0 16 16\n";
  EXPECT_TRUE(bytes.landscape_ready(description));
  EXPECT_TRUE(bytes.landscape(description));
  EXPECT_FALSE(bytes.landscape_ready("sheet t: b.png\n"));
  EXPECT_TRUE(bytes.landscape_ready("sky: 1 2 3\n"));
  EXPECT_FALSE(bytes.landscape_ready("nonsense"));
  EXPECT_EQ(bytes.landscape("sheet t: some/b.png\n").error().message(), "sheet some/b.png: not loaded");
}

// When nothing exists on disk, each lookup reports nothing. A landscape's sheet error wraps the
// system's message behind the resolved path, so only its start and its end are checked.
TEST(FilesSource, ReportsWhatIsMissingAndWhatIsBroken) {
  const Files files;
  EXPECT_FALSE(files.image("zorv-no-such-sheet.png"));
  EXPECT_FALSE(files.sheet("zorv-no-such-sheet.png", "zorv-no-such.map"));
  const KeepTest all = [](std::size_t, std::size_t) { return true; };
  EXPECT_FALSE(files.tile_cut("zorv-no-such-sheet.png", 0, 0, {}, all));
  // Landscape sheets are taken by their path below the sheets root only.
  EXPECT_FALSE(files.landscape_ready("sheet t: zorv-nowhere/a.png\n"));
  EXPECT_TRUE(files.landscape_ready("sky: 1 2 3\n"));
  const auto broken = files.landscape("sheet t: zorv-nowhere/a.png\n");
  ASSERT_FALSE(broken);
  EXPECT_TRUE(broken.error().message().starts_with("sheet ")) << broken.error().message();
  EXPECT_TRUE(broken.error().message().ends_with("zorv-nowhere/a.png: cannot read sprite sheet: No such file or directory"))
      << broken.error().message();
}

}  // namespace
