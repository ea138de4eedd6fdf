// The built program started over a settings file it cannot read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run_program.hpp"
#include "zorv_testing/temp_folder.hpp"

namespace {

// A folder where the settings file belongs: the start goes on with one line
// about it (as far as the missing video driver lets it) instead of aborting,
// and the folder stays as it was.
TEST(Program, AFolderInPlaceOfTheSettingsFileDoesNotStopTheStart) {
  const zorv_testing::TempFolder config("program-settings");
  const std::filesystem::path file = config / "zorv" / "save.txt";
  std::filesystem::create_directories(file / "kept");
  const zorv_test::Outcome run =
      zorv_test::run_program(ZORV_PROGRAM, {}, {},
                             {"SDL_VIDEODRIVER=no-such-video-driver", "SDL_AUDIODRIVER=dummy",
                              "XDG_CONFIG_HOME=" + config.path.string()});
  const std::string line = "Error: cannot read the settings file " + file.string() +
                           ": Is a directory; playing with the default settings, and changes are kept in memory "
                           "only for this run\n";
  EXPECT_NE(run.err.find(line), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find(line), run.err.rfind(line)) << run.err;
  // The window cannot open without a video driver: that, not the settings,
  // ends the start.
  EXPECT_EQ(run.exit_code, 1) << run.err;
  EXPECT_TRUE(std::filesystem::is_directory(file / "kept"));
  EXPECT_FALSE(std::filesystem::exists(config / "zorv" / "save.txt.tmp"));
}

}  // namespace
