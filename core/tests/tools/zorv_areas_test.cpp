// The zorv-areas program run as a separate process on files it cannot read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "zorv_testing/run_program.hpp"
#include "zorv_testing/temp_folder.hpp"

namespace {

// Each case is a path the program is handed but cannot read: a directory created just above, and a
// file name that is never created.
TEST(ZorvAreas, AFileItCannotReadIsOneLineAndAFailure) {
  zorv_testing::TempFolder folder("areas");
  std::filesystem::create_directory(folder / "layout");
  struct Case {
    std::filesystem::path path;
    std::string reason;
  };
  const Case cases[] = {
      {folder / "layout", "Is a directory"},
      {folder / "none.txt", "No such file or directory"},
  };
  for (const Case& c : cases) {
    const auto run = zorv_testing::run_program(ZORV_AREAS_PROGRAM, {c.path.string()});
    EXPECT_EQ(run.exit_code, 1) << c.path;
    EXPECT_EQ(run.out, "");
    // The message must be one line: the path, a colon, the system's reason and a newline; nothing
    // goes to standard output.
    EXPECT_EQ(run.err, "Error: cannot read " + c.path.string() + ": " + c.reason + "\n");
  }
}

}  // namespace
