/*
 * Checks how headers are detected and named, the path a Parser keeps as headers open and close,
 * that a skipped level is refused with the path untouched, and that parse_header only computes a
 * change until apply is called.
 */
#include "quillscan/parser.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

namespace {

TEST(HeaderLine, LevelAndNameFromTheLeadingHashes) {
  struct Case {
    std::string_view line;
    std::optional<std::size_t> level;
    std::string_view name;
  };
  // Each case gives a line, its expected level (none for content) and the trimmed name. The level
  // counts only the hashes before the first other byte, so "#  a # b" is level 1.
  const Case cases[] = {
      {"# Sounds", 1, "Sounds"},
      {"## lead", 2, "lead"},
      {"#word", 1, "word"},          // no space needed
      {"#", 1, ""},                  // hashes only
      {"###", 3, ""},
      {"#  a # b \t", 1, "a # b"},   // a later '#' belongs to the name
      {"# name\u3000", 1, "name"},   // Unicode white space is trimmed
      {"  # indented", std::nullopt, ""},
      {"\t#x", std::nullopt, ""},
      {"plain", std::nullopt, ""},
      {"", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    quillscan::Parser parser;
    // With one header open, levels 1 and 2 are accepted. The level-3 case would skip a level,
    // which is why cases above level 2 stop after the level check.
    parser.line("# top");  // one open header, so level 2 is allowed too
    EXPECT_EQ(quillscan::header_level(c.line), c.level) << c.line;
    auto changes = quillscan::parse_header(parser, c.line);
    if (!c.level) {
      ASSERT_TRUE(changes && !*changes) << c.line;
      continue;
    }
    if (*c.level > 2) continue;
    ASSERT_TRUE(changes && *changes) << c.line;
    EXPECT_EQ((*changes)->name(), c.name) << c.line;
  }
}

TEST(Parser, KeepsThePathOfOpenHeaders) {
  quillscan::Parser parser;
  auto text = parser.line("  content");
  ASSERT_TRUE(text);
  EXPECT_EQ(std::get<quillscan::TextLine>(*text).text, "  content");

  EXPECT_EQ(std::get<quillscan::HeaderIndex>(*parser.line("# A")).index, 0u);
  EXPECT_EQ(std::get<quillscan::HeaderIndex>(*parser.line("## B")).index, 1u);
  EXPECT_EQ(std::get<quillscan::HeaderIndex>(*parser.line("### C")).index, 2u);
  EXPECT_EQ(parser.path(), (std::vector<std::string>{"A", "B", "C"}));
  // A level-2 header closes C and B.
  EXPECT_EQ(std::get<quillscan::HeaderIndex>(*parser.line("## D")).index, 1u);
  EXPECT_EQ(parser.path(), (std::vector<std::string>{"A", "D"}));
  // A level-1 header with two headers open drops both entries before appending E.
  EXPECT_EQ(std::get<quillscan::HeaderIndex>(*parser.line("# E")).index, 0u);
  EXPECT_EQ(parser.path(), (std::vector<std::string>{"E"}));
}

TEST(Parser, RefusesAHeaderThatSkipsALevelAndKeepsItsPath) {
  quillscan::Parser parser;
  // With nothing open, a level-2 header has level - 1 = 1 > depth 0, so it fails.
  EXPECT_FALSE(parser.line("## early"));
  EXPECT_TRUE(parser.path().empty());
  ASSERT_TRUE(parser.line("# A"));
  // Level 3 against one open header gives 2 > 1, so the line is refused and A stays.
  const auto skipped = parser.line("### C");
  ASSERT_FALSE(skipped);
  EXPECT_EQ(skipped.error().level, 3u);
  EXPECT_EQ(skipped.error().depth, 1u);
  EXPECT_EQ(parser.path(), (std::vector<std::string>{"A"}));
}

TEST(Parser, ParseHeaderComputesTheDropWithoutChangingThePath) {
  quillscan::Parser parser;
  parser.line("# A");
  parser.line("## B");
  parser.line("### C");
  auto changes = quillscan::parse_header(parser, "## D");
  ASSERT_TRUE(changes && *changes);
  EXPECT_EQ((*changes)->drop(), 2u);  // d - L + 1 = 3 - 2 + 1
  EXPECT_EQ(parser.path().size(), 3u);
  EXPECT_EQ((*changes)->apply(), 1u);
  EXPECT_EQ(parser.path(), (std::vector<std::string>{"A", "D"}));
}

}  // namespace
