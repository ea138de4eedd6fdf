// zorv-pixel run as a separate process: its usage and errors, and the
// files its headless modes write.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_program.hpp"
#include "zorv_pixel/cli.hpp"
#include "zorv_pixel/sprite.hpp"

namespace {

namespace fs = std::filesystem;
using zorv_test::Outcome;

// Runs the built tool with the run_program defaults, so a start that gets as far as a window ends
// there for lack of a video driver instead of opening one.
Outcome run_tool(std::vector<std::string> args, const std::string& folder = {}) {
  return zorv_test::run_program(ZORV_PIXEL_PROGRAM, std::move(args), folder);
}

// Kept as a std::string so the expectations can append the newline the tool prints after the
// usage.
const std::string USAGE(zorv_pixel::cli::USAGE);

// A fresh folder for one test's files, under the build folder so that a
// person can look at them.
fs::path out_folder(const std::string& name) {
  const fs::path folder = fs::path(ZORV_PICTURES_DIR) / "zorv-pixel" / name;
  // Clearing what an earlier run left means every picture loaded below was written by this run;
  // the folder itself is not made here.
  fs::remove_all(folder);
  return folder;
}

TEST(PixelTool, HelpPrintsTheUsageOnStandardOutput) {
  for (const char* flag : {"--help", "-h"}) {
    // The unknown option after the help flag is never reported: help wins and exits 0, and so does
    // a --cpu given before it.
    const Outcome run = run_tool({"--cpu", flag, "--bogus"});
    EXPECT_EQ(run.exit_code, 0) << flag;
    EXPECT_EQ(run.out, USAGE + "\n") << flag;
    EXPECT_EQ(run.err, "") << flag;
  }
}

TEST(PixelTool, CommandLineErrorsPrintTheirMessageAndTheUsageOnStandardError) {
  struct Case {
    std::vector<std::string> args;
    std::string first_line;
  };
  // Each case expects exit code 1, nothing on standard output, and on standard error exactly its
  // message line followed by the usage.
  const std::vector<Case> cases{
      {{"--bogus"}, "unknown option --bogus"},
      {{"--menus"}, "--menus needs an argument"},
      {{"--screenshot", "a.png", "0"}, "`0` is not a positive tick count"},
      {{"--screenshot", "a.png", "--keys", "Right@0-5"}, "`Right@0-5` is not a key script like right@0-60,jump@20-30"},
      {{"--screenshot", "a.png", "--size", "99999x99999"},
       "`99999x99999` is not a frame setting: --size 1280x704, --zoom 75 (percent)"},
      {{"--contact-sheet"}, "--contact-sheet belongs to the preview: zorv-pixel --preview --contact-sheet"},
      {{"--screenshot", "a.png", "--preview"}, "--preview and --screenshot exclude each other"},
  };
  for (const Case& c : cases) {
    const Outcome run = run_tool(c.args);
    EXPECT_EQ(run.exit_code, 1) << c.first_line;
    EXPECT_EQ(run.out, "") << c.first_line;
    EXPECT_EQ(run.err, c.first_line + "\n" + USAGE + "\n");
  }
}

// Without a mode the game starts in the pixel style: it loads the player's
// art first, and a missing sheet ends it before any window.
TEST(PixelTool, WithoutAModeTheGameStartsWithThePlayersArt) {
  // The missing sheet must end the run with exit 1 and its error before the missing video driver
  // is ever reached.
  const Outcome run = run_tool({"--cpu", "--sheet", "no-such-sheet.png"});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(run.err.starts_with("error: no-such-sheet.png")) << run.err;
}

TEST(PixelTool, ScreenshotWritesTheLastFrameAtItsSizeWithoutAWindow) {
  const fs::path folder = out_folder("screenshot");
  const fs::path shot = folder / "keys.png";
  // 90 ticks with a key script; --size sets the written picture's size, so the 150 percent zoom
  // must not change the 640 x 352 checked below.
  const Outcome run = run_tool({"--screenshot", shot.string(), "90", "--keys", "right@0-60,jump@20-30,attack@50-54",
                                "--size", "640x352", "--zoom", "150"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // Standard output holds only the written path and a newline.
  EXPECT_EQ(run.out, shot.string() + "\n");
  const auto picture = zorv_pixel::sprite::SpriteSheet::load(shot);
  ASSERT_TRUE(picture) << picture.error().message();
  EXPECT_EQ(picture->width(), 640u);
  EXPECT_EQ(picture->height(), 352u);

  const fs::path plain = folder / "default.png";
  // With no size given, the screenshot comes out at 320 x 176, the same size the menu pictures
  // have.
  ASSERT_EQ(run_tool({"--screenshot", plain.string()}).exit_code, 0);
  const auto small = zorv_pixel::sprite::SpriteSheet::load(plain);
  ASSERT_TRUE(small);
  EXPECT_EQ(small->width(), 320u);
  EXPECT_EQ(small->height(), 176u);
}

TEST(PixelTool, MenusWritesOnePictureForEachOfItsSevenScreens) {
  const fs::path folder = out_folder("menus");
  const Outcome run = run_tool({"--menus", folder.string()});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // Every screen is written at 320 x 176 under its own name in the given folder.
  for (const char* name : {"boot", "title", "lobby", "world-select", "match", "pause", "settings"}) {
    const auto picture = zorv_pixel::sprite::SpriteSheet::load(folder / (std::string(name) + ".png"));
    ASSERT_TRUE(picture) << name;
    EXPECT_EQ(picture->width(), 320u) << name;
    EXPECT_EQ(picture->height(), 176u) << name;
  }
}

TEST(PixelTool, PreviewWritesItsImagesAndPrintsTheFrameTable) {
  const fs::path folder = out_folder("preview");
  fs::create_directories(folder);
  // The tool runs inside the test's folder, so its images land under pixel/out there; standard
  // output begins with the tab-separated frame table's header and its row 0.
  const Outcome run = run_tool({"--preview", "--contact-sheet"}, folder.string());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("index\tx\ty\tw\th\n0\t")) << run.out;
  for (const char* name : {"anim-idle", "compare-idle", "anim-running", "compare-running", "contact-dusko_sheet"}) {
    const auto picture = zorv_pixel::sprite::SpriteSheet::load(folder / "pixel/out" / (std::string(name) + ".png"));
    EXPECT_TRUE(picture) << name;
  }
  // A sheet named on the command line that does not exist ends the preview with exit code 1 and an
  // error naming it.
  const Outcome missing = run_tool({"--preview", "no-such-sheet.png"}, folder.string());
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_TRUE(missing.err.starts_with("error: no-such-sheet.png")) << missing.err;
}

}  // namespace
