#include "scalars/file.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "zorv_testing/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

TEST(FileRead, GivesTheBytesOrThePathAndTheReason) {
  zorv_testing::TempFolder folder("file-read");
  const std::string bytes("line\r\n\xff\0end", 11);
  const fs::path file = folder.write("file.txt", bytes);
  const fs::path locked = folder.write("locked.txt", "secret");
  fs::permissions(locked, fs::perms::none);
  fs::create_directory(folder / "folder");

  struct Case {
    fs::path path;
    std::optional<std::string> reason;  // none: the read succeeds
    bool missing = false;
  };
  std::vector<Case> cases{
      {file, std::nullopt},
      {folder / "nothing.txt", "No such file or directory", true},
      {folder / "folder", "Is a directory"},
      {folder / "file.txt" / "below", "Not a directory"},
  };
  // Root reads a file whatever its permissions say.
  if (::geteuid() != 0) cases.push_back({locked, "Permission denied"});
  // The kernel answers a read of this process's unmapped first page with an
  // I/O error: a failure after the file opened.
  if (fs::exists("/proc/self/mem")) cases.push_back({"/proc/self/mem", "Input/output error"});

  for (const Case& c : cases) {
    const auto got = scalars::file::read(c.path);
    if (!c.reason) {
      ASSERT_TRUE(got) << got.error().message();
      EXPECT_EQ(*got, bytes);
      continue;
    }
    ASSERT_FALSE(got) << c.path;
    EXPECT_EQ(got.error().message(), c.path.string() + ": " + *c.reason);
    EXPECT_EQ(got.error().missing(), c.missing) << c.path;
  }
}

TEST(FileOpen, RefusesAFolderBeforeAnyRead) {
  zorv_testing::TempFolder folder("file-open");
  const auto opened = scalars::file::open(folder.path);
  ASSERT_FALSE(opened);
  EXPECT_EQ(opened.error().reason(), "Is a directory");
  EXPECT_TRUE(scalars::file::open(folder.write("a", "x")));
}

}  // namespace
