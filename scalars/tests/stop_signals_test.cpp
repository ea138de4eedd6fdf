#include "scalars/stop_signals.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>

// Each case runs in a child process of its own: catching a signal changes
// the whole process. The game's own ending is tested with the loop.
namespace {

namespace pictures = scalars::stop_signals::pictures;

class PictureStopDeathTest : public testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// Between two pictures the program sees the request and ends with the line
// and the shell's code for the signal.
TEST_F(PictureStopDeathTest, EndsBetweenPicturesWithTheCountAndTheSignalsCode) {
  for (const int signal_number : {SIGINT, SIGTERM}) {
    EXPECT_EXIT(
        {
          pictures::install();
          pictures::count_one();
          std::raise(signal_number);
          if (!scalars::stop_signals::requested()) std::_Exit(3);
          std::_Exit(pictures::finish());
        },
        testing::ExitedWithCode(128 + signal_number),
        signal_number == SIGINT ? "^stopped by SIGINT: 1 picture written\n$"
                                : "^stopped by SIGTERM: 1 picture written\n$");
  }
}

// A picture that takes longer than the grace does not keep the program.
TEST_F(PictureStopDeathTest, ABusyProgramEndsAfterTheGrace) {
  EXPECT_EXIT(
      {
        pictures::install();
        pictures::count_one();
        pictures::count_one();
        std::raise(SIGTERM);
        const auto until = std::chrono::steady_clock::now() + 20 * pictures::GRACE;
        while (std::chrono::steady_clock::now() < until) {
        }
        std::_Exit(3);
      },
      testing::ExitedWithCode(143), "^stopped by SIGTERM: 2 pictures written\n$");
}

}  // namespace
