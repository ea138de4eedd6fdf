// The built program started over a settings file it cannot read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include "run_program.hpp"
#include "zorv_testing/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

// Something other than a settings file where it belongs: a folder, a FIFO
// (which would block an ordinary open for ever), a link to an endless device,
// a file far too big. The start goes on at once with one line about it (as
// far as the missing video driver lets it) instead of blocking or aborting,
// and what was there stays as it was, with nothing beside it.
TEST(Program, WhatIsNoSettingsFileDoesNotStopTheStart) {
  struct Case {
    std::string_view name;
    std::function<void(const fs::path&)> make;
    std::string_view reason;
    std::function<bool(const fs::path&)> kept;
  };
  const Case cases[] = {
      {"folder", [](const fs::path& file) { fs::create_directories(file / "kept"); }, "Is a directory",
       [](const fs::path& file) { return fs::is_directory(file / "kept"); }},
      {"fifo", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "not a regular file",
       [](const fs::path& file) { return fs::is_fifo(file); }},
      {"endless", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }, "not a regular file",
       [](const fs::path& file) { return fs::is_symlink(file) && fs::read_symlink(file) == "/dev/zero"; }},
      {"huge",
       [](const fs::path& file) {
         std::ofstream(file) << "wins=3\n";
         fs::resize_file(file, std::uint64_t{200} << 20);
       },
       "larger than 1 MB", [](const fs::path& file) { return fs::file_size(file) == std::uint64_t{200} << 20; }},
  };
  for (const Case& c : cases) {
    const zorv_testing::TempFolder config("program-settings");
    const fs::path file = config / "zorv" / "save.txt";
    fs::create_directories(file.parent_path());
    c.make(file);
    const auto start = std::chrono::steady_clock::now();
    const zorv_test::Outcome run =
        zorv_test::run_program(ZORV_PROGRAM, {}, {},
                               {"SDL_VIDEODRIVER=no-such-video-driver", "SDL_AUDIODRIVER=dummy",
                                "XDG_CONFIG_HOME=" + config.path.string()});
    const std::string line = "Error: cannot read the settings file " + file.string() + ": " + std::string(c.reason) +
                             "; playing with the default settings, and changes are kept in memory only for this run\n";
    EXPECT_NE(run.err.find(line), std::string::npos) << c.name << ": " << run.err;
    EXPECT_EQ(run.err.find(line), run.err.rfind(line)) << run.err;
    // The window cannot open without a video driver: that, not the settings,
    // ends the start.
    EXPECT_EQ(run.exit_code, 1) << c.name << ": " << run.err;
    // Generous for a loaded machine; an unbounded read takes minutes.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30)) << c.name;
    EXPECT_TRUE(c.kept(file)) << c.name;
    EXPECT_EQ(zorv_testing::names_in(file.parent_path()), std::vector<std::string>{"save.txt"}) << c.name;
  }
}

}  // namespace
