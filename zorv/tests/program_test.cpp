// The built program run as a separate process: what it prints on which
// stream, and its exit code.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "run_program.hpp"
#include "zorv/cli.hpp"
#include "zorv_testing/temp_folder.hpp"

namespace {

using zorv_test::Outcome;

Outcome run_game(std::vector<std::string> args) { return zorv_test::run_program(ZORV_PROGRAM, std::move(args)); }

const std::string USAGE(zorv::cli::USAGE);

TEST(Program, HelpPrintsTheUsageOnStandardOutput) {
    for (const char* flag : {"--help", "-h"}) {
        const Outcome run = run_game({flag});
        EXPECT_EQ(run.exit_code, 0) << flag;
        EXPECT_EQ(run.out, USAGE + "\n") << flag;
        EXPECT_EQ(run.err, "") << flag;
    }
    // Help after --cpu still only prints the usage.
    EXPECT_EQ(run_game({"--cpu", "-h"}).out, USAGE + "\n");
}

TEST(Program, CommandLineErrorsPrintTheirMessageAndTheUsage) {
    struct Case {
        std::vector<std::string> args;
        std::string first_line;
    };
    const std::vector<Case> cases{
        {{"--bogus"}, "unknown option --bogus"},
        {{"--style=pixel"}, "unknown option --style=pixel"},
        {{"--style"}, "--style needs an argument"},
        {{"--sheet"}, "--sheet needs an argument"},
        {{"--style", "Pixel"}, "`Pixel` is not a style: vector or pixel"},
        {{"--style", "--cpu"}, "`--cpu` is not a style: vector or pixel"},
        {{"--bogus", "-h"}, "unknown option --bogus"},
    };
    for (const Case& c : cases) {
        const Outcome run = run_game(c.args);
        EXPECT_EQ(run.exit_code, 1) << c.first_line;
        EXPECT_EQ(run.out, "") << c.first_line;
        EXPECT_EQ(run.err, c.first_line + "\n" + USAGE + "\n");
    }
}

// A folder of its own for one test, removed afterwards.
struct TempFolder : zorv_testing::TempFolder {
    TempFolder() : zorv_testing::TempFolder("program") {}
    std::string file(const std::string& name, const std::string& text) const { return write(name, text).string(); }
};

TEST(Program, AMissingSheetEndsTheStartBeforeAnyWindow) {
    const TempFolder folder;
    const std::string sheet = (folder.path / "nowhere.png").string();
    const Outcome run = run_game({"--style", "vector", "--sheet", sheet});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("error: " + sheet + ": ")) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

TEST(Program, LoadWarningsArePrintedWithoutALeadingTab) {
    // A map that asks for a frame past the default sheet's: a warning, and
    // the start goes on to the window, which this test has none for.
    const TempFolder folder;
    const std::string map = folder.file("past.map", "idle: 0\nrunning: 999\n");
    const Outcome run = run_game({"--map", map});
    const std::string warning = "warning: " + map +
                                ": state `running`: frame index 999 out of range (sheet has 19 frames); "
                                "affected states are drawn as rectangles\n";
    EXPECT_TRUE(run.err.starts_with(warning)) << run.err;
    // The summary is printed before the event loop exists, so also when the
    // loop cannot be made; that ends the start with its error.
    EXPECT_EQ(run.out, std::string(zorv::cli::CONTROLS_SUMMARY) + "\n");
    EXPECT_NE(run.err.find("\nerror: "), std::string::npos) << run.err;
    EXPECT_EQ(run.exit_code, 1);
}

}  // namespace
