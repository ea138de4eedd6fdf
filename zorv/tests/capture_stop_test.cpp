// The capture tools stopped part-way by Ctrl-C or SIGTERM: they end soon,
// with the shell's code for the signal and one line saying how many
// pictures they wrote, and every picture left under a frame's name is whole.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "run_program.hpp"
#include "vellum_dev/pictures.hpp"
#include "zorv_testing/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using zorv_testing::names_in;
using namespace std::chrono_literals;

std::string file_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t frames_in(const fs::path& folder) {
    const auto names = names_in(folder);
    return static_cast<std::size_t>(std::count_if(names.begin(), names.end(), [](const std::string& name) {
        return name.starts_with("frame-") && name.ends_with(".png");
    }));
}

// A whole PNG file ends with its end chunk, and decodes.
bool whole_png(const fs::path& path) {
    static const std::string END("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    return file_text(path).ends_with(END) && vellum_dev::read_png(path.string()).has_value();
}

TEST(CaptureTools, AStopSignalEndsTheTrailerBetweenWholePictures) {
    struct Case {
        const char* name;
        const char* program;
        std::vector<std::string> args;  // the folder follows
        int signal;
        const char* line;
    };
    const Case cases[] = {
        {"zorv-vector", ZORV_VECTOR_PROGRAM, {"--size", "320x180", "--trailer", "--out"}, SIGINT, "stopped by SIGINT"},
        {"zorv-pixel", ZORV_PIXEL_PROGRAM, {"--trailer"}, SIGTERM, "stopped by SIGTERM"},
    };
    for (const Case& c : cases) {
        const zorv_testing::TempFolder here("capture-stop");
        const fs::path frames = here / "frames";
        std::vector<std::string> args = c.args;
        args.push_back(frames.string());
        zorv_test::Running tool(c.program, args,
                                {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                 // The GL driver keeps blocks to the end.
                                 "ASAN_OPTIONS=detect_leaks=0"},
                                here.path.string(), (here / "stderr.txt").string());
        ASSERT_TRUE(tool.started()) << c.name;
        // Part-way: a few frames written, more to come.
        const auto give_up = std::chrono::steady_clock::now() + 120s;
        while ((!fs::exists(frames) || frames_in(frames) < 3) && std::chrono::steady_clock::now() < give_up &&
               !tool.wait_for(0ms)) {
            std::this_thread::sleep_for(10ms);
        }
        ASSERT_GE(frames_in(frames), 3u) << c.name << ": " << file_text(here / "stderr.txt");

        // A second, and a little for the way out.
        const auto stopped = tool.stop(c.signal, 1500ms);
        const std::string err = file_text(here / "stderr.txt");
        ASSERT_TRUE(stopped.in_time) << c.name << ": still running " << stopped.allowed.count()
                                     << " ms after the signal\n"
                                     << err;
        ASSERT_TRUE(stopped.status) << c.name << ": not ended two minutes after the signal\n" << err;
        const int status = *stopped.status;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + c.signal)
            << c.name << ": wait status " << status << "\n" << err;

        // Nothing but whole frames: no temporary file, no music yet.
        const std::size_t count = frames_in(frames);
        EXPECT_EQ(names_in(frames).size(), count) << c.name;
        for (const std::string& name : names_in(frames)) EXPECT_TRUE(whole_png(frames / name)) << c.name << " " << name;
        const std::string line = std::string(c.line) + ": " + std::to_string(count) + " pictures written\n";
        EXPECT_TRUE(err.ends_with(line)) << c.name << ": " << err;
        EXPECT_EQ(err.find("stopped by"), err.rfind("stopped by")) << err;
    }
}

}  // namespace
