#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <csignal>
#include <cstdlib>

#include "loopkin/stop_signals.hpp"

// Each case runs in a child process of its own: catching a signal changes
// the whole process.
namespace {

using loopkin::stop_signals::install;
using loopkin::stop_signals::requested;

class StopSignalsDeathTest : public testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// The first SIGINT or SIGTERM is caught and asks for a stop; a second signal
// then takes its default action, so a program stuck on its way out still ends.
TEST_F(StopSignalsDeathTest, FirstSignalAsksForAStopAndASecondEndsTheProgram) {
    for (const int first : {SIGINT, SIGTERM}) {
        EXPECT_EXIT(
            {
                install();
                if (requested()) std::_Exit(2);
                std::raise(first);
                if (!requested()) std::_Exit(3);
                std::raise(SIGTERM);
                std::_Exit(4);
            },
            testing::KilledBySignal(SIGTERM), "")
            << first;
    }
}

// A main thread that stays busy after the signal (opening a window, a first
// frame on a software renderer) does not keep the program: it ends after the
// grace, as a stop in the loop would end it.
TEST_F(StopSignalsDeathTest, ABusyProgramEndsAfterTheGrace) {
    EXPECT_EXIT(
        {
            install();
            std::raise(SIGTERM);
            const auto until = std::chrono::steady_clock::now() + 20 * loopkin::stop_signals::GRACE;
            while (std::chrono::steady_clock::now() < until) {
            }
            std::_Exit(3);
        },
        testing::ExitedWithCode(0), "^stop signal: still busy after 750 ms, ending at once\n$");
}

// A program started with SIGINT ignored (a background job of a script)
// keeps ignoring it; SIGTERM is still caught.
TEST_F(StopSignalsDeathTest, ASignalIgnoredAtTheStartStaysIgnored) {
    EXPECT_EXIT(
        {
            std::signal(SIGINT, SIG_IGN);
            install();
            std::raise(SIGINT);
            if (requested()) std::_Exit(3);
            std::raise(SIGTERM);
            std::_Exit(requested() ? 0 : 4);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
