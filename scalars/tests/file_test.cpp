#include "scalars/file.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "zorv_testing/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using zorv_testing::names_in;
using scalars::file::Durability;
using scalars::file::Limit;

constexpr Limit ONE_MB{1};

std::string contents(const fs::path& path) { return scalars::file::read(path, ONE_MB).value_or("<unreadable>"); }

TEST(FileRead, GivesTheBytesOrThePathAndTheReason) {
  zorv_testing::TempFolder folder("file-read");
  const std::string bytes("line\r\n\xff\0end", 11);
  const fs::path file = folder.write("file.txt", bytes);
  const fs::path locked = folder.write("locked.txt", "secret");
  fs::permissions(locked, fs::perms::none);
  fs::create_directory(folder / "folder");
  fs::create_symlink("file.txt", folder / "link.txt");

  struct Case {
    fs::path path;
    std::optional<std::string> reason;  // none: the read succeeds
    bool missing = false;
  };
  std::vector<Case> cases{
      {file, std::nullopt},
      {folder / "link.txt", std::nullopt},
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
    const auto got = scalars::file::read(c.path, ONE_MB);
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

// What is not a regular file, and what is bigger than the caller's limit, is
// refused at once, before a byte is taken from it: no wait for a FIFO's
// writer, no endless read of a device, no memory filled.
TEST(FileRead, RefusesAtOnceWhatIsNoRegularFileOrTooLarge) {
  zorv_testing::TempFolder folder("file-refuse");
  const fs::path fifo = folder / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path fed = folder / "fed-fifo";
  ASSERT_EQ(::mkfifo(fed.c_str(), 0600), 0);
  // A writer that has put bytes in: a refused read leaves them there.
  const int feeder_read = ::open(fed.c_str(), O_RDONLY | O_NONBLOCK);
  const int feeder = ::open(fed.c_str(), O_WRONLY | O_NONBLOCK);
  ASSERT_GE(feeder, 0);
  ASSERT_EQ(::write(feeder, "abc", 3), 3);
  fs::create_symlink("/dev/zero", folder / "endless");
  const fs::path big = folder / "big";
  { std::ofstream(big) << "x"; }
  fs::resize_file(big, (std::uint64_t{1} << 20) + 1);
  const fs::path exact = folder / "exact";
  { std::ofstream(exact) << "x"; }
  fs::resize_file(exact, std::uint64_t{1} << 20);
  const fs::path huge = folder / "huge";
  { std::ofstream(huge) << "x"; }
  fs::resize_file(huge, std::uint64_t{200} << 20);

  struct Case {
    fs::path path;
    std::optional<std::string> reason;  // none: read whole
  };
  const Case cases[] = {
      {fifo, "not a regular file"},       {fed, "not a regular file"},
      {"/dev/null", "not a regular file"}, {folder / "endless", "not a regular file"},
      {big, "larger than 1 MB"},          {huge, "larger than 1 MB"},
      {exact, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto read = scalars::file::read(c.path, ONE_MB);
    const auto opened = scalars::file::open(c.path, ONE_MB);
    if (!c.reason) {
      ASSERT_TRUE(read) << read.error().message();
      EXPECT_EQ(read->size(), std::size_t{1} << 20);
      EXPECT_TRUE(opened);
      continue;
    }
    ASSERT_FALSE(read) << c.path;
    EXPECT_EQ(read.error().message(), c.path.string() + ": " + *c.reason);
    EXPECT_FALSE(read.error().missing());
    ASSERT_FALSE(opened) << c.path;
    EXPECT_EQ(opened.error().reason(), *c.reason);
  }
  char left[8] = {};
  EXPECT_EQ(::read(feeder_read, left, sizeof left), 3);
  ::close(feeder);
  ::close(feeder_read);
}

TEST(FileOpen, RefusesAFolderBeforeAnyRead) {
  zorv_testing::TempFolder folder("file-open");
  const auto opened = scalars::file::open(folder.path, ONE_MB);
  ASSERT_FALSE(opened);
  EXPECT_EQ(opened.error().reason(), "Is a directory");
  EXPECT_TRUE(scalars::file::open(folder.write("a", "x"), ONE_MB));
}

// A replacement leaves the new bytes under the name and nothing else; the
// old file's permissions stay.
TEST(FileReplace, LeavesTheWholeNewFileAndNoTemporary) {
  zorv_testing::TempFolder folder("file-replace");
  const fs::path file = folder / "picture.png";
  for (const Durability durability : {Durability::Written, Durability::Synced}) {
    ASSERT_TRUE(scalars::file::replace(file, "first", durability));
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(scalars::file::replace(file, std::string(100000, 'b'), durability));
    EXPECT_EQ(contents(file), std::string(100000, 'b'));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(names_in(folder.path), std::vector<std::string>{"picture.png"});
    fs::remove(file);
  }
}

// A link is written through: the file it names gets the bytes and the link
// stays a link. A link to a missing file makes that file; one into a missing
// folder fails and changes nothing.
TEST(FileReplace, WritesThroughLinks) {
  zorv_testing::TempFolder folder("file-links");
  const fs::path dotfiles = folder / "dotfiles";
  fs::create_directories(dotfiles);
  fs::create_directories(folder / "config");
  const fs::path kept = folder.write("dotfiles/kept.txt", "old");
  fs::create_symlink(kept, folder / "config" / "absolute.txt");
  fs::create_symlink("../dotfiles/kept.txt", folder / "config" / "relative.txt");
  fs::create_symlink("relative.txt", folder / "config" / "chained.txt");
  fs::create_symlink(dotfiles / "made.txt", folder / "config" / "dangling.txt");
  fs::create_symlink(folder / "nowhere" / "x.txt", folder / "config" / "lost.txt");

  for (const char* name : {"absolute.txt", "relative.txt", "chained.txt"}) {
    const fs::path link = folder / "config" / name;
    ASSERT_TRUE(scalars::file::replace(link, name, Durability::Synced)) << name;
    EXPECT_TRUE(fs::is_symlink(link)) << name;
    EXPECT_EQ(contents(kept), name);
  }
  EXPECT_TRUE(scalars::file::replace(folder / "config" / "dangling.txt", "new", Durability::Synced));
  EXPECT_TRUE(fs::is_symlink(folder / "config" / "dangling.txt"));
  EXPECT_EQ(contents(dotfiles / "made.txt"), "new");

  const fs::path lost = folder / "config" / "lost.txt";
  const auto failed = scalars::file::replace(lost, "never", Durability::Synced);
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().message(), lost.string() + ": No such file or directory");
  EXPECT_TRUE(fs::is_symlink(lost));

  EXPECT_EQ(names_in(dotfiles), (std::vector<std::string>{"kept.txt", "made.txt"}));
  EXPECT_EQ(names_in(folder / "config"),
            (std::vector<std::string>{"absolute.txt", "chained.txt", "dangling.txt", "lost.txt", "relative.txt"}));
}

// A name that cannot be replaced (a folder is there) fails as a value and
// leaves no temporary file.
TEST(FileReplace, AFailureLeavesNothingBehind) {
  zorv_testing::TempFolder folder("file-replace-fail");
  fs::create_directory(folder / "taken");
  const auto failed = scalars::file::replace(folder / "taken", "x", Durability::Written);
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().reason(), "Is a directory");
  EXPECT_EQ(names_in(folder.path), std::vector<std::string>{"taken"});
}

// Abandoning (a program ending at once) removes what is being written and
// refuses what comes after; it changes the whole process, so it runs in a
// child.
TEST(FileReplaceDeathTest, AbandoningRemovesUnfinishedFilesAndRefusesMore) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  zorv_testing::TempFolder folder("file-abandon");
  EXPECT_EXIT(
      {
        const bool before = scalars::file::replace(folder / "before.png", "whole", Durability::Written).has_value();
        scalars::file::abandon_unfinished();
        const auto after = scalars::file::replace(folder / "after.png", "x", Durability::Written);
        const bool refused = !after && after.error().reason() == "Operation canceled";
        const bool left = names_in(folder.path) == std::vector<std::string>{"before.png"};
        // The child's own folder: it ends without running destructors.
        fs::remove_all(folder.path);
        std::_Exit(before && refused && left ? 0 : 3);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
