// The command line of zorv-vector.

#include "vector_tool/cli.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace cli = vector_tool::cli;

// Hands the argument list straight to cli::parse, which returns either the Command the arguments
// name or a CliError that carries the message.
std::expected<cli::Command, cli::CliError> parse(std::vector<std::string_view> args) { return cli::parse(args); }

// Each case pairs an argument list with the whole Command it must parse to. The cases show that
// options may come before, between or after scene names, that names keep their order, that a short
// option can carry its value glued on as in "-ox", that "--" makes every later argument a name,
// and that "--strip=all" gives the strips 0 to 3.
TEST(VectorToolCommandLine, ReadsEachTask) {
  struct Case {
    std::vector<std::string_view> args;
    cli::Command want;
  };
  const Case cases[] = {
      {{"--help"}, cli::Help{}},
      {{"--list", "-h", "--bogus"}, cli::Help{}},  // nothing after --help counts
      {{"--list"}, cli::List{}},
      {{"hud"}, cli::Shots{{"hud"}}},
      {{"jab-close", "--out", "x", "title"}, cli::Shots{{"jab-close", "title"}, "x"}},
      {{"-o", "x", "--size=640x360", "boot"}, cli::Shots{{"boot"}, "x", {640, 360}}},
      {{"-ox", "boot"}, cli::Shots{{"boot"}, "x"}},
      {{"--", "--list"}, cli::Shots{{"--list"}}},
      {{"-"}, cli::Shots{{"-"}}},
      {{"--stress"}, cli::Stress{}},
      {{"--stress", "--no-canvas", "--strip", "2"}, cli::Stress{false, {2}}},
      {{"--strip=all", "--stress", "--size", "16x4096"}, cli::Stress{true, {0, 1, 2, 3}, {16, 4096}}},
      {{"--trailer"}, cli::Trailer{}},
      {{"--trailer", "--frames=12", "-o", "f"}, cli::Trailer{"f", 12}},
  };
  // ASSERT stops at the first case that fails to parse and prints its first argument with the
  // parser's message. Every case has at least one argument, so args[0] exists.
  for (const Case& c : cases) {
    const auto got = parse(c.args);
    ASSERT_TRUE(got) << c.args[0] << ": " << got.error().message();
    EXPECT_EQ(*got, c.want) << c.args[0];
  }
}

// Each case must fail with exactly this message. The cases cover unknown options, missing or
// unwanted values, sizes, strips and frame counts out of range, and options that do not fit the
// chosen task. A newline inside an option is shown escaped in the message. The last case shows an
// unknown option is refused even though --help follows it.
TEST(VectorToolCommandLine, RefusesBadArgumentsWithTheirMessages) {
  struct Case {
    std::vector<std::string_view> args;
    std::string_view message;
  };
  const Case cases[] = {
      {{}, "name a scene or screen, or give --list, --stress or --trailer"},
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--bogus=1"}, "unknown option '--bogus'"},
      {{"-x"}, "unknown option '-x'"},
      {{"-hx"}, "unknown option '-hx'"},
      {{"--out"}, "option '--out' needs a value"},
      {{"hud", "-o"}, "option '-o' needs a value"},
      {{"--list=yes"}, "option '--list' takes no value"},
      {{"--size", "0x720", "hud"}, "invalid value for --size: '0x720'"},
      {{"--size", "5000x720", "hud"}, "invalid value for --size: '5000x720'"},
      {{"--size", "1280", "hud"}, "invalid value for --size: '1280'"},
      {{"--size", "1280x720x1", "hud"}, "invalid value for --size: '1280x720x1'"},
      {{"--strip", "4", "--stress"}, "invalid value for --strip: '4'"},
      {{"--frames", "0", "--trailer"}, "invalid value for --frames: '0'"},
      {{"--frames", "-3", "--trailer"}, "invalid value for --frames: '-3'"},
      {{"--out="}, "invalid value for --out: ''"},
      {{"hud", ""}, "a scene or screen name is empty"},
      {{"hud", "--list"}, "scene names and --list cannot be combined"},
      {{"--stress", "--trailer"}, "--stress and --trailer cannot be combined"},
      {{"--list", "--out", "x"}, "--out does not go with --list"},
      {{"--stress", "-o", "x"}, "--out does not go with --stress"},
      {{"--list", "--size=20x20"}, "--size does not go with --list"},
      {{"hud", "--no-canvas"}, "--no-canvas does not go with scene names"},
      {{"--trailer", "--strip=1"}, "--strip does not go with --trailer"},
      {{"--stress", "--frames=3"}, "--frames does not go with --stress"},
      {{"--bo\ngus"}, "unknown option '--bo\\x0Agus'"},
      {{"--size", "\xff", "hud"}, "invalid value for --size: '\xef\xbf\xbd'"},
      {{"--bogus", "--help"}, "unknown option '--bogus'"},
  };
  for (const Case& c : cases) {
    const auto got = parse(c.args);
    // The empty argument list has no first argument to print, so "(none)" stands in the failure
    // note.
    ASSERT_FALSE(got) << (c.args.empty() ? "(none)" : c.args[0]);
    EXPECT_EQ(got.error().message(), c.message);
  }
}

}  // namespace
