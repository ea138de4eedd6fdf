/*
 * Tests the text helpers: line splitting with CR handling, trimming and splitting on Unicode white
 * space, and counting, validating and repairing UTF-8.
 */
#include "scalars/text.hpp"

#include <gtest/gtest.h>

namespace text = scalars::text;

TEST(Text, SplitsLinesAtNewlineDroppingOneCarriageReturn) {
  using V = std::vector<std::string_view>;
  EXPECT_EQ(text::split_lines(""), V{});
  EXPECT_EQ(text::split_lines("a\nb\n"), (V{"a", "b"}));
  EXPECT_EQ(text::split_lines("a\r\n\r\nb"), (V{"a", "", "b"}));
  // The first "\r" is kept because a second "\r" follows it, not '\n'. The final "\r" has no
  // newline after it.
  EXPECT_EQ(text::split_lines("a\r\r\nb\r"), (V{"a\r", "b\r"}));
  EXPECT_EQ(text::split_lines("\n"), (V{""}));
}

TEST(Text, TrimsUnicodeWhiteSpaceOnly) {
  EXPECT_EQ(text::trim("\u3000 a b\u00A0\t"), "a b");
  EXPECT_EQ(text::trim("\u200Bx"), "\u200Bx");  // zero width space is not White_Space
  EXPECT_EQ(text::trim_start("  x "), "x ");
  EXPECT_EQ(text::trim_end("  x\u2029"), "  x");
  EXPECT_EQ(text::split_white_space(" a\u2003b  c "), (std::vector<std::string_view>{"a", "b", "c"}));
}

TEST(Text, CountsScalarValuesAndRepairsBadBytes) {
  // The count is of scalar values, not bytes: ×, → and … take 2, 3 and 3 bytes.
  EXPECT_EQ(text::char_count("a×→…"), 4u);
  EXPECT_EQ(text::chars("a\xC3\x97"), U"a\u00D7");
  EXPECT_FALSE(text::is_valid_utf8("\xC3"));
  EXPECT_FALSE(text::is_valid_utf8("\xED\xA0\x80"));  // a surrogate
  EXPECT_FALSE(text::is_valid_utf8("\xC0\x80"));      // overlong
  // A genuine U+FFFD decodes with length 3, so it counts as valid.
  EXPECT_TRUE(text::is_valid_utf8("\xEF\xBF\xBD"));   // a real U+FFFD
  // The single bad byte 0xFF becomes the three bytes of U+FFFD.
  EXPECT_EQ(text::to_valid_utf8("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
}
