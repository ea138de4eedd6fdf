/*
 * Tests split_document, which cuts text into preamble lines and "#" blocks with deeper headers
 * nested as instances. It also tests the write-back helpers UnknownSection::serialize and
 * separate. write_back rebuilds text from a split, so tests can check that writing keeps every
 * content line and changes only spacing, and that writing again changes nothing.
 */
#include "quillsheet/split.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using quillsheet::Block;
using quillsheet::Instance;
using Lines = std::vector<std::string>;

quillsheet::SplitDocument split(std::string_view text) {
  auto result = quillsheet::split_document(text);
  EXPECT_TRUE(result) << text;
  // Logs a failure and returns an empty split, so the test goes on rather than dereferencing a
  // failed result.
  return result ? std::move(*result) : quillsheet::SplitDocument{};
}

// Writes a split document back: the preamble as it is, then every block as
// an unclaimed section.
std::string write_back(const quillsheet::SplitDocument& document) {
  std::string out;
  for (const std::string& line : document.preamble) out += line + "\n";
  for (const Block& block : document.blocks) quillsheet::UnknownSection::from_block(block).serialize(out);
  return out;
}

TEST(SplitDocument, TextWithoutHeadersIsAllPreamble) {
  EXPECT_TRUE(split("").preamble.empty());
  EXPECT_TRUE(split("").blocks.empty());
  const auto only = split("@import a\n\n  text  \n");
  // Preamble lines are kept verbatim, blanks and indentation included.
  EXPECT_EQ(only.preamble, (Lines{"@import a", "", "  text  "}));
  EXPECT_TRUE(only.blocks.empty());
}

TEST(SplitDocument, HeaderNamesAndContentLines) {
  // A header is a "#" at column 0 and needs no space before its name. A bare "#" gives an empty
  // name, and an indented "#" line is content.
  const auto document = split("#word\n#\n  #indented\n");
  ASSERT_EQ(document.blocks.size(), 2u);
  EXPECT_EQ(document.blocks[0].name, "word");
  EXPECT_EQ(document.blocks[1].name, "");
  EXPECT_EQ(document.blocks[1].lines, (Lines{"  #indented"}));
}

TEST(SplitDocument, RefusesSubheadersWithoutAnEnclosingHeader) {
  // Every subheader needs a header exactly one level above it: "###" under "#" fails, and so does
  // "####" under "##".
  for (const std::string_view text : {"## lead\n", "text\n## lead\n", "# A\n### C\n", "# A\n## B\n#### D\n"}) {
    const auto result = quillsheet::split_document(text);
    ASSERT_FALSE(result) << text;
    EXPECT_EQ(result.error().message(), "subheader without an enclosing header") << text;
  }
}

TEST(SplitDocument, NestsInstancesByLevel) {
  const auto document = split("# A\n## B\nt\n### C\nu\n## D\nv\n");
  ASSERT_EQ(document.blocks.size(), 1u);
  const Block& a = document.blocks[0];
  // subheader_line is the line of the first "##". An instance's line is the line of its first
  // content line after its header, so B reports 3.
  EXPECT_EQ(a.subheader_line, 2u);
  EXPECT_TRUE(a.lines.empty());
  ASSERT_EQ(a.instances.size(), 2u);
  const Instance& b = a.instances[0];
  EXPECT_EQ(b.name, "B");
  EXPECT_EQ(b.lines, (Lines{"t"}));
  EXPECT_EQ(b.line, 3u);
  ASSERT_EQ(b.children.size(), 1u);
  EXPECT_EQ(b.children[0].name, "C");
  EXPECT_EQ(b.children[0].lines, (Lines{"u"}));
  EXPECT_EQ(b.children[0].line, 5u);
  EXPECT_EQ(a.instances[1].name, "D");
  EXPECT_EQ(a.instances[1].lines, (Lines{"v"}));
  EXPECT_EQ(a.instances[1].line, 7u);
}

TEST(SplitDocument, TrimsBlankEdgesAndCountsLinesAfterTrimming) {
  // Block header, two blank lines, x, a blank line, a level-2 header whose
  // body has blank lines around and between its content.
  const auto document = split("# A\n\n \t\nx\n\n## B\n\ny\n\nz\n\u3000\n## C\n## D\n\n\n");
  const Block& a = document.blocks.at(0);
  EXPECT_EQ(a.lines, (Lines{"x"}));
  EXPECT_EQ(a.line, 4u);
  EXPECT_EQ(a.subheader_line, 6u);
  const Instance& b = a.instances.at(0);
  EXPECT_EQ(b.lines, (Lines{"y", "", "z"}));
  EXPECT_EQ(b.line, 8u);
  // A header followed directly by the next one: no lines, and `line` is the
  // next header's line.
  EXPECT_TRUE(a.instances.at(1).lines.empty());
  EXPECT_EQ(a.instances.at(1).line, 13u);
  // Only blank lines: `line` moves past all of them.
  EXPECT_TRUE(a.instances.at(2).lines.empty());
  EXPECT_EQ(a.instances.at(2).line, 16u);
}

TEST(SplitDocument, CarriageReturnLineFeedSplitsLikeLineFeed) {
  const std::string_view lf = "pre\n# A\nx\n## B\ny\n";
  const std::string_view crlf = "pre\r\n# A\r\nx\r\n## B\r\ny\r\n";
  const auto a = split(lf);
  const auto b = split(crlf);
  EXPECT_EQ(a.preamble, b.preamble);
  // The CR of each CRLF is dropped, so both texts give equal preambles and blocks.
  EXPECT_EQ(a.blocks, b.blocks);
  // A carriage return without a line feed after it stays in its line.
  EXPECT_EQ(split("# A\nx\ry\nz\r").blocks[0].lines, (Lines{"x\ry", "z\r"}));
}

TEST(SplitDocument, RejectStrayMetaAcceptsBlanksAndDirectivesOnly) {
  // Blank lines and lines that start with "@" after indentation pass. Checking stops at the first
  // other line, which is quoted trimmed.
  EXPECT_TRUE(quillsheet::reject_stray_meta({"", "  @import a", "\t"}));
  const auto stray = quillsheet::reject_stray_meta({"@x", "  hello there  ", "more"});
  ASSERT_FALSE(stray);
  EXPECT_EQ(stray.error().message(), "line outside any section: hello there");
}

TEST(WriteBack, UnknownSectionPutsABlankLineAfterItsHeader) {
  std::string out;
  quillsheet::UnknownSection{"E", {"a", "", "b"}, {}}.serialize(out);
  // A blank line is added after the header, and interior blank lines are kept.
  EXPECT_EQ(out, "# E\n\na\n\nb\n");
}

TEST(WriteBack, SeparateAddsOneBlankLineBeforeAHeader) {
  struct Case {
    std::string before, after;
  };
  // Empty text stays empty, and an unterminated line only gets its newline. Otherwise the text is
  // made to end in exactly one blank line, never more.
  const Case cases[] = {{"", ""}, {"a\n", "a\n\n"}, {"a\n\n", "a\n\n"}, {"\n", "\n\n"}, {"a", "a\n"}};
  for (const Case& c : cases) {
    std::string out = c.before;
    quillsheet::separate(out);
    EXPECT_EQ(out, c.after) << c.before;
  }
}

TEST(WriteBack, KeepsEveryContentLineAndNormalisesOnlySpacing) {
  const std::string_view text =
      "@import std:drums\n"
      "# Sounds\r\n"
      "\n"
      "\n"
      "  free line\n"
      "## lead\n"
      "\n"
      "sine 1\n"
      "\n"
      "@decay 1\n"
      "### deeper\n"
      "   kept as written  \n"
      "## pad\n"
      "#Other\n"
      "## only\n"
      "x\n";
  const std::string written = write_back(split(text));
  // The CR is dropped, "#Other" gains its space, and a block's leading blank lines are removed. A
  // blank line goes between the preamble and the first header, and one before each subheader.
  // Trailing spaces in content lines are kept.
  EXPECT_EQ(written,
            "@import std:drums\n"
            "\n"
            "# Sounds\n"
            "\n"
            "  free line\n"
            "\n"
            "## lead\n"
            "sine 1\n"
            "\n"
            "@decay 1\n"
            "\n"
            "### deeper\n"
            "   kept as written  \n"
            "\n"
            "## pad\n"
            "\n"
            "# Other\n"
            "\n"
            "## only\n"
            "x\n");
  // The written form is stable: splitting and writing it again changes nothing.
  EXPECT_EQ(write_back(split(written)), written);
}

}  // namespace
