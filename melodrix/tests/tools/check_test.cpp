// melodrix-check run as a separate process on documents it cannot read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "zorv_testing/run_program.hpp"
#include "zorv_testing/temp_folder.hpp"

namespace {

TEST(MelodrixCheck, AFolderForADocumentIsOneLineAndAFailure) {
  zorv_testing::TempFolder folder("check");
  const std::string kit = (folder / "kit.track").string();
  std::filesystem::create_directory(kit);
  const std::string song = folder.write("song.track", "@import kit.track\n# Sounds\n## lead\nsine 1\n").string();
  const std::string unreadable = "import '" + kit + "': read error: Is a directory\n";
  // The document itself, and a document that imports it.
  for (const std::string& file : {kit, song}) {
    const auto run = zorv_testing::run_program(MELODRIX_CHECK_PROGRAM, {file});
    EXPECT_EQ(run.exit_code, 1) << file;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, file + ": " + unreadable);
  }
}

}  // namespace
