/*
 * Tests the command-line reader for picture programs. It accepts the flags that a program allows
 * plus at most one folder, which defaults to "pictures". --help or -h prints the usage and yields
 * exit code 0, and other options or a second folder yield an error line and code 1.
 */
#include "scalars_dev/picture_args.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace picture_args = scalars_dev::picture_args;

namespace {

struct Read {
  std::expected<picture_args::Args, int> result;
  std::string out;
  std::string err;
};

// Prepends a program name in the position of argv[0], and captures what the reader writes to each
// stream.
Read read(std::vector<const char*> args) {
  args.insert(args.begin(), "prog");
  std::ostringstream out;
  std::ostringstream err;
  // "--es" is the only flag this program allows.
  auto result = picture_args::read(static_cast<int>(args.size()), args.data(), "usage: prog [--es] [FOLDER]\n",
                                   {"--es"}, out, err);
  return {std::move(result), out.str(), err.str()};
}

}  // namespace

TEST(PictureArgs, TakesTheProgramsFlagsAndOneFolderDefaultingToPictures) {
  struct Case {
    std::vector<const char*> args;
    std::filesystem::path folder;
    bool es;
  };
  // The folder and the flag can come in either order.
  const Case cases[] = {
      {{}, "pictures", false},
      {{"out/shots"}, "out/shots", false},
      {{"--es", "/tmp/x"}, "/tmp/x", true},
      {{"x", "--es"}, "x", true},
  };
  for (const Case& c : cases) {
    const Read got = read(c.args);
    ASSERT_TRUE(got.result) << c.folder;
    EXPECT_EQ(got.result->folder, c.folder);
    EXPECT_EQ(got.result->has("--es"), c.es) << c.folder;
    EXPECT_EQ(got.out + got.err, "") << c.folder;
  }
}

TEST(PictureArgs, HelpPrintsTheUsageAndOtherOptionsAreRefusedOnOneLine) {
  struct Case {
    std::vector<const char*> args;
    int exit_code;
    std::string out;
    std::string err;
  };
  // Whichever comes first decides between help and an unknown option. A bad option after -h is
  // never reported.
  const Case cases[] = {
      {{"--help"}, 0, "usage: prog [--es] [FOLDER]\n", ""},
      {{"x", "-h", "--bogus"}, 0, "usage: prog [--es] [FOLDER]\n", ""},
      {{"--bogus", "--help"}, 1, "", "error: unknown option '--bogus' (--help shows the usage)\n"},
      {{"-"}, 1, "", "error: unknown option '-' (--help shows the usage)\n"},
      {{"--es=1"}, 1, "", "error: unknown option '--es=1' (--help shows the usage)\n"},
      {{"a", "b"}, 1, "", "error: one folder only, 'b' comes after 'a'\n"},
  };
  for (const Case& c : cases) {
    const Read got = read(c.args);
    // Both help and failure come back as an error that carries the exit code, so the caller can
    // exit with it directly.
    ASSERT_FALSE(got.result) << c.args.size();
    EXPECT_EQ(got.result.error(), c.exit_code);
    EXPECT_EQ(got.out, c.out);
    EXPECT_EQ(got.err, c.err);
  }
}
