// The built program run as a separate process: what it prints on which
// stream, and its exit code.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "run_program.hpp"
#include "zorv/cli.hpp"
#include "zorv_core/save.hpp"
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

std::string file_text(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Ctrl-C in the console and SIGTERM (timeout, a service manager, a logout)
// end the game the way closing its window does: soon, with exit code 0, and
// with the settings file whole. The game runs on the offscreen video driver
// and the dummy audio driver, with its settings under a folder of the test's.
TEST(Program, StopSignalsEndTheGameAsClosingItsWindowDoes) {
    using namespace std::chrono_literals;
    struct Case {
        const char* style;
        int signal;
        // From the controls summary to the signal. The summary comes just
        // before the window opens, which takes a moment on the software
        // renderer: a signal right away comes while the game is busy.
        std::chrono::milliseconds after;
    };
    const Case cases[] = {{"vector", SIGTERM, 1500ms}, {"pixel", SIGINT, 1500ms}, {"pixel", SIGTERM, 0ms}};
    for (const Case& c : cases) {
        const std::string name = std::string(c.style) + " " + (c.signal == SIGINT ? "SIGINT" : "SIGTERM") + " after " +
                                 std::to_string(c.after.count()) + " ms";
        const zorv_testing::TempFolder home("stop");
        zorv_core::save::Save save;
        save.booted = true;
        save.wins = 7;
        save.stars = {1, 0, 2, 0};
        save.settings.difficulty = 5;
        const std::string saved = save.to_text();
        const auto save_file = home.write("zorv/save.txt", saved);
        zorv_test::Running game(ZORV_PROGRAM, {"--style", c.style},
                                {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                 "XDG_CONFIG_HOME=" + home.path.string(), "HOME=" + home.path.string(),
                                 // The GL driver keeps blocks to the end; the game's own
                                 // allocations are leak-checked by the unit tests.
                                 "ASAN_OPTIONS=detect_leaks=0"},
                                home.path.string(), (home / "stderr.txt").string());
        ASSERT_TRUE(game.started()) << name;
        ASSERT_TRUE(game.read_until(std::string(zorv::cli::CONTROLS_SUMMARY) + "\n", 30s)) << name << ": " << game.out;
        std::this_thread::sleep_for(c.after);
        // The game's grace and its way out.
        const auto stopped = game.stop(c.signal, 2s);
        const std::string err = file_text(home / "stderr.txt");
        ASSERT_TRUE(stopped.in_time) << name << ": still running " << stopped.allowed.count()
                                     << " ms after the signal\n"
                                     << err;
        ASSERT_TRUE(stopped.status) << name << ": not ended two minutes after the signal\n" << err;
        const int status = *stopped.status;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name << ": wait status " << status << "\n" << err;
        EXPECT_EQ(file_text(save_file), saved) << name;
    }
}

}  // namespace
