// The developer picture programs run as separate processes: how they answer
// --help and an unknown option, and the folder they write into.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run_program.hpp"
#include "zorv_testing/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using zorv_test::Outcome;

const char* const PROGRAMS[] = {VELLUM_SCENE_PROGRAM, GLIMMER_SHEET_PROGRAM, PIXEL_PICTURES_PROGRAM,
                                PIXEL_ART_PICTURES_PROGRAM};

bool holds_nothing(const fs::path& folder) { return fs::directory_iterator(folder) == fs::directory_iterator(); }

TEST(PicturePrograms, AnswerHelpAndRefuseAnUnknownOptionWritingNothing) {
    for (const char* program : PROGRAMS) {
        const std::string name = fs::path(program).filename().string();
        const zorv_testing::TempFolder here("picture-programs");

        const Outcome help = zorv_test::run_program(program, {"--help"}, here.path.string());
        EXPECT_EQ(help.exit_code, 0) << name;
        EXPECT_TRUE(help.out.starts_with("usage: " + name + " ")) << help.out;
        EXPECT_EQ(help.err, "") << name;

        const Outcome bogus = zorv_test::run_program(program, {"--bogus", "out"}, here.path.string());
        EXPECT_EQ(bogus.exit_code, 1) << name;
        EXPECT_EQ(bogus.out, "") << name;
        EXPECT_EQ(bogus.err, "error: unknown option '--bogus' (--help shows the usage)\n") << name;

        EXPECT_TRUE(holds_nothing(here.path)) << name << " wrote into its working folder";
    }
}

// The pictures go into the folder given, else into pictures/ under the
// working folder; never into the build tree. The quickest of the programs
// stands for all four: they share the reading of their command line.
TEST(PicturePrograms, WriteIntoTheFolderGivenOrPicturesUnderTheWorkingFolder) {
    const zorv_testing::TempFolder here("picture-programs");
    const zorv_testing::TempFolder there("picture-programs");
    const char* const pictures[] = {"tiles.png", "backdrops.png", "sheet-sliced.png"};

    const Outcome given = zorv_test::run_program(PIXEL_PICTURES_PROGRAM, {there.path.string()}, here.path.string());
    ASSERT_EQ(given.exit_code, 0) << given.err;
    for (const char* picture : pictures) {
        EXPECT_TRUE(fs::is_regular_file(there / picture)) << picture << "\n" << given.out;
        EXPECT_NE(given.out.find((there / picture).string() + "\n"), std::string::npos) << given.out;
    }
    EXPECT_TRUE(holds_nothing(here.path));

    const Outcome by_default = zorv_test::run_program(PIXEL_PICTURES_PROGRAM, {}, here.path.string());
    ASSERT_EQ(by_default.exit_code, 0) << by_default.err;
    for (const char* picture : pictures) {
        EXPECT_TRUE(fs::is_regular_file(here / "pictures" / picture)) << picture << "\n" << by_default.out;
    }
}

}  // namespace
