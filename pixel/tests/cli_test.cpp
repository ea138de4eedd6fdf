/*
 * Tests the pixel tool's command-line parser, table by table: key scripts read into spans or
 * refused as a whole, which keys a script holds at a given tick, the exact shape of the usage
 * text, the command each argument list produces, and the message each bad command line gives. Each
 * table row pairs an input with the expected result. Refusals are compared against their full
 * message, which always ends with the usage text.
 */
#include "zorv_pixel/cli.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace zorv_pixel::cli;
using K = CliError::Kind;

// Lets each case keep its words in a vector of string_view and hand them to parse unchanged.
std::expected<Command, CliError> parse_words(std::vector<std::string_view> words) { return parse(words); }

TEST(PixelCliScript, ParsesSpansOrRefusesTheWholeScript) {
  struct Case {
    std::string_view text;
    std::vector<KeySpan> spans;  // empty: refused
  };
  // The accepted rows show the limits. A leading "+" is allowed, so "+5" reads as 5. "from" may
  // exceed "until" (7-3), and the two may be equal (0-0). "block" becomes ScriptKey::Defend. The
  // largest 64-bit value is read, but one more than it is refused. Any bad piece refuses the whole
  // script.
  const Case cases[] = {
      {"right@0-60,jump@20-30", {{0, 60, ScriptKey::Right}, {20, 30, ScriptKey::Jump}}},
      {"block@+5-+9", {{5, 9, ScriptKey::Defend}}},
      {"dash@7-3,left@0-0", {{7, 3, ScriptKey::Dash}, {0, 0, ScriptKey::Left}}},
      {"special@18446744073709551615-1", {{18446744073709551615ull, 1, ScriptKey::Special}}},
      {"right@0-60,", {}},       // the empty last piece
      {"", {}},
      {"Right@0-60", {}},        // names are case-sensitive
      {"right@0", {}},           // no "-"
      {"right@-1-5", {}},        // from is empty before the first "-"
      {"right@0--5", {}},        // a minus sign
      {"right@0-5x", {}},
      {"right0-5", {}},          // no "@"
      {"kick@0-5", {}},
      {"right@ 0-5", {}},
      {"right@18446744073709551616-1", {}},
      {"up@1-2,,down@1-2", {}},
  };
  for (const Case& c : cases) {
    const auto got = parse_script(c.text);
    if (c.spans.empty()) {
      ASSERT_FALSE(got) << c.text;
      // A refused script carries the BadScript kind and the whole script text, not just the piece
      // that failed.
      EXPECT_EQ(got.error(), (CliError{K::BadScript, std::string(c.text), {}})) << c.text;
    } else {
      ASSERT_TRUE(got) << c.text;
      EXPECT_EQ(*got, c.spans) << c.text;
    }
  }
}

TEST(PixelCliScript, HoldsAKeyFromItsFirstTickUpToItsLast) {
  const auto spans = parse_script("right@0-60,jump@20-30,block@25-26");
  ASSERT_TRUE(spans);
  const auto at = [&](std::size_t tick) { return script_keys(*spans, tick); };
  // Index order follows the usage's key list (left right up down jump attack special defend dash),
  // so 1 is right, 4 is jump and 7 is defend. A span holds from its first tick up to one before
  // its last: right@0-60 is held at 59 but not at 60.
  EXPECT_TRUE(at(0)[1]);
  EXPECT_TRUE(at(59)[1]);
  EXPECT_FALSE(at(60)[1]);
  EXPECT_TRUE(at(20)[4]);
  EXPECT_FALSE(at(30)[4]);
  EXPECT_TRUE(at(25)[7]);
  EXPECT_FALSE(at(26)[7]);
  // Tick 19 is before jump starts at 20, so only right is held out of the nine keys.
  EXPECT_EQ(at(19), (std::array<bool, 9>{false, true, false, false, false, false, false, false, false}));
  zorv_core::intent::Keys keys;
  keys.right = true;
  keys.jump = true;
  keys.defend = true;
  // held_keys reads the same spans into a Keys value. At tick 25, right (0-60), jump (20-30) and
  // block (25-26) all overlap.
  EXPECT_EQ(held_keys(*spans, 25), keys);
}

TEST(PixelCliUsage, HasTheDocumentedShape) {
  std::vector<std::string_view> lines;
  std::string_view rest = USAGE;
  // Each pass takes the text up to the next newline, then drops that text and the newline. The
  // piece after the last newline is pushed after the loop, so 31 lines means exactly 30 newlines.
  for (std::size_t nl; (nl = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(nl + 1)) {
    lines.push_back(rest.substr(0, nl));
  }
  lines.push_back(rest);
  ASSERT_EQ(lines.size(), 31u);
  EXPECT_FALSE(USAGE.ends_with('\n'));
  EXPECT_EQ(lines[1], "       zorv-pixel --screenshot <out.png> [ticks] [--keys <script>] [--sheet <png>] [--map <file>]");
  EXPECT_EQ(lines[6], "");
  EXPECT_EQ(lines[8], "");
  EXPECT_EQ(lines[11], "--map <file>           player state \xE2\x86\x92 frame mapping (default: pixel/maps/dusko.map)");
  EXPECT_EQ(lines[15], "--keys <script>        with --screenshot: hold keys instead, `key@from-until,\xE2\x80\xA6` in steps,");
  EXPECT_EQ(lines[16], std::string(23, ' ') + "keys left right up down jump attack special defend dash,");
  EXPECT_EQ(lines[30], "Preview output is written to pixel/out/.");
}

TEST(PixelCli, ReadsEachMode) {
  struct Case {
    std::vector<std::string_view> args;
    Command command;
  };
  const std::vector<KeySpan> script{{0, 60, ScriptKey::Right}, {40, 44, ScriptKey::Attack}};
  // No words give the default window. "+90" is a tick count. "--code-art" without a directory
  // falls back to DEFAULT_TRAILER_DIR. A bare png path before --preview becomes the sheet. When an
  // option repeats, the last one wins.
  const Case cases[] = {
      {{}, Window{}},
      {{"--cpu", "--sheet", "a.png", "--map", "a.map"}, Window{Art{"a.png", "a.map"}, true}},
      {{"--screenshot", "out.png"}, Screenshot{"out.png"}},
      {{"--screenshot", "out.png", "+90", "--keys", "right@0-60,attack@40-44", "--size", "1280x704", "--zoom", "75"},
       Screenshot{"out.png", 90, script, FrameSize{1280, 704}, 75u, {}}},
      {{"--preview", "--contact-sheet", "s.png", "--map", "s.map"}, Preview{Art{"s.png", "s.map"}, true}},
      {{"s.png", "--preview"}, Preview{Art{"s.png", {}}, false}},
      {{"--menus", "shots"}, Menus{"shots"}},
      {{"--art", "sheets"}, ArtSheets{"sheets"}},
      {{"--trailer"}, Trailer{}},
      {{"--trailer", "--code-art"}, Trailer{std::string(DEFAULT_TRAILER_DIR), true}},
      {{"--trailer", "frames", "--code-art"}, Trailer{"frames", true}},
      {{"--menus", "a", "--menus", "b"}, Menus{"b"}},
      // Options of other modes are checked but change nothing.
      {{"--menus", "a", "--zoom", "50"}, Menus{"a"}},
  };
  for (const Case& c : cases) {
    const auto got = parse_words(c.args);
    // The streamed message is built only when the assertion fails, so got.error() is called only
    // when got holds an error.
    ASSERT_TRUE(got) << c.args.size() << " " << got.error().message();
    EXPECT_EQ(*got, c.command) << c.args.size();
  }
}

TEST(PixelCli, RefusesBadCommandLinesWithTheirMessage) {
  struct Case {
    std::vector<std::string_view> args;
    std::string_view head;  // the message's first line; "" for help
  };
  // Help wins over everything: "-h" after valid words, and before a later unknown option, still
  // gives the bare usage. Frame sizes of 4097 wide or 15 wide are refused, as is a zoom of 0.
  // Mutually exclusive modes are reported whichever order they come in.
  const Case cases[] = {
      {{"--help"}, ""},
      {{"--menus", "a", "-h", "--bogus"}, ""},
      {{"--bogus"}, "unknown option --bogus"},
      {{"stray"}, "unknown option stray"},
      {{"--preview", "a.png", "b.png"}, "unknown option b.png"},
      {{"--sheet"}, "--sheet needs an argument"},
      {{"--menus", "--art", "x"}, "--menus needs an argument"},
      {{"--screenshot", "a.png", "0"}, "`0` is not a positive tick count"},
      {{"--screenshot", "a.png", "-5"}, "`-5` is not a positive tick count"},
      {{"--screenshot", "a.png", "ten"}, "`ten` is not a positive tick count"},
      {{"--screenshot", "a.png", "--keys", "right@0-60,"},
       "`right@0-60,` is not a key script like right@0-60,jump@20-30"},
      {{"--size", "100000x100000"}, "`100000x100000` is not a frame setting: --size 1280x704, --zoom 75 (percent)"},
      {{"--size", "4097x16"}, "`4097x16` is not a frame setting: --size 1280x704, --zoom 75 (percent)"},
      {{"--size", "15x300"}, "`15x300` is not a frame setting: --size 1280x704, --zoom 75 (percent)"},
      {{"--size", "1280*704"}, "`1280*704` is not a frame setting: --size 1280x704, --zoom 75 (percent)"},
      {{"--zoom", "0"}, "`0` is not a frame setting: --size 1280x704, --zoom 75 (percent)"},
      {{"--zoom", "99999999999"}, "`99999999999` is not a frame setting: --size 1280x704, --zoom 75 (percent)"},
      {{"--contact-sheet"}, "--contact-sheet belongs to the preview: zorv-pixel --preview --contact-sheet"},
      {{"--preview", "--screenshot", "a.png"}, "--preview and --screenshot exclude each other"},
      {{"--screenshot", "a.png", "--preview"}, "--preview and --screenshot exclude each other"},
      {{"--menus", "a", "--art", "b"}, "--menus and --art exclude each other"},
  };
  for (const Case& c : cases) {
    const auto got = parse_words(c.args);
    ASSERT_FALSE(got) << c.head;
    // Help yields the usage alone; every other refusal is its head line, a newline, then the
    // usage.
    const std::string expected = c.head.empty() ? std::string(USAGE) : std::string(c.head) + "\n" + std::string(USAGE);
    EXPECT_EQ(got.error().message(), expected);
  }
}

}  // namespace
