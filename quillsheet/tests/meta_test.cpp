/*
 * Tests reading and writing the "# Meta" section. A helper splits a text and gives its first block
 * to Meta::from_block. The tests cover directive lines, bare title lines, subsections, error kinds
 * wrapped in a section ParseError, and serialize output that reads back to an equal Meta.
 */
#include "quillsheet/meta.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quillsheet/split.hpp"

namespace {

using quillsheet::meta::Meta;
using quillsheet::meta::MetaError;

std::expected<Meta, quillsheet::ParseError> read(std::string_view text) {
  // The text goes through split_document as a file would, so lines and instances arrive trimmed
  // and nested just as in real input.
  auto document = quillsheet::split_document(text);
  EXPECT_TRUE(document && !document->blocks.empty()) << text;
  const quillsheet::Block& block = document->blocks.at(0);
  return Meta::from_block(block.lines, block.instances);
}

TEST(Meta, ReadsDirectiveAndBareLinesAndSubsections) {
  // A bare "title" line is accepted, while "@author" has the extra spaces before its value
  // dropped. Description keeps its interior blank line and indentation, and tags are trimmed one
  // per line, with blank lines skipped.
  const auto meta = read(
      "# Meta\n\ntitle Forest\n@author  Velmaro Team\n@title Deep Forest\n"
      "## Description\nfirst line\n\n  second\n## Tags\n  drums  \n\nforest\n");
  ASSERT_TRUE(meta) << meta.error().message();
  EXPECT_EQ(meta->title, "Deep Forest");  // a later line replaces an earlier one
  EXPECT_EQ(meta->author, "Velmaro Team");
  EXPECT_EQ(meta->description, "first line\n\n  second");
  EXPECT_EQ(meta->tags, (std::vector<std::string>{"drums", "forest"}));

  const auto only_title = read("# Meta\n\ntitle Forest\n\n");
  ASSERT_TRUE(only_title);
  // Fields in order are title, author, description and tags, and everything that was not given
  // stays empty.
  EXPECT_EQ(*only_title, (Meta{"Forest", std::nullopt, std::nullopt, {}}));
}

TEST(Meta, ErrorsStopAtTheFirstBadLine) {
  struct Case {
    std::string_view text;
    MetaError::Kind kind;
    std::string_view message;
  };
  // A bare "@" fails as EmptyValue, but "@ word" fails as UnknownDirective. Subsection names are
  // case-sensitive, as "## tags" shows. Bare words other than title are refused.
  const Case cases[] = {
      {"# Meta\n@\n", MetaError::Kind::EmptyValue, "meta '@' needs a value"},
      {"# Meta\n@ word\n", MetaError::Kind::UnknownDirective, "unknown meta directive '@'"},
      {"# Meta\nversion 2\n", MetaError::Kind::NotADirective, "expected a '@directive value' line, got 'version 2'"},
      {"# Meta\n@version 2\n", MetaError::Kind::UnknownDirective, "unknown meta directive '@version'"},
      {"# Meta\n@version\n", MetaError::Kind::EmptyValue, "meta '@version' needs a value"},
      {"# Meta\n@title\n", MetaError::Kind::EmptyValue, "meta '@title' needs a value"},
      {"# Meta\n  title  \n", MetaError::Kind::EmptyBareValue, "meta 'title' needs a value"},
      {"# Meta\n## tags\nx\n", MetaError::Kind::UnknownSubsection, "unknown meta subsection '## tags'"},
      // Lines come before instances.
      {"# Meta\nbad\n## Nope\n", MetaError::Kind::NotADirective, "expected a '@directive value' line, got 'bad'"},
  };
  for (const Case& c : cases) {
    const auto meta = read(c.text);
    ASSERT_FALSE(meta) << c.text;
    EXPECT_EQ(meta.error().message(), c.message) << c.text;
    // The error is a section ParseError, and the MetaError inside it can be reached through
    // inner<MetaError>.
    ASSERT_TRUE(std::holds_alternative<quillsheet::ParseError::Section>(meta.error().kind)) << c.text;
    ASSERT_NE(meta.error().inner<MetaError>(), nullptr);
    EXPECT_EQ(meta.error().inner<MetaError>()->kind, c.kind) << c.text;
  }
}

TEST(Meta, WritesTheCanonicalBlock) {
  std::string out;
  // An empty Meta writes nothing at all, not even a header.
  Meta{}.serialize(out);
  EXPECT_EQ(out, "");

  Meta meta{"Forest", std::nullopt, "Leaves\nand wind", {"calm", "green"}};
  meta.serialize(out);
  // Each header is followed by a blank line, and each part is set apart by a blank line. The
  // absent author is left out.
  EXPECT_EQ(out,
            "# Meta\n\n@title Forest\n\n## Description\n\nLeaves\nand wind\n\n## Tags\n\ncalm\ngreen\n");
  const auto again = read(out);
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, meta);
}

TEST(Meta, ATagThatLooksLikeAHeaderStaysATag) {
  const auto meta = read("# Meta\n## Tags\n  #drums\nforest\n");
  ASSERT_TRUE(meta);
  EXPECT_EQ(meta->tags, (std::vector<std::string>{"#drums", "forest"}));
  std::string out;
  meta->serialize(out);
  // The tag is written with one leading space, so that reading it back takes "#drums" as a content
  // line rather than a header. Reading then trims the space again.
  EXPECT_EQ(out, "# Meta\n\n## Tags\n\n #drums\nforest\n");
  const auto again = read(out);
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, *meta);
}

}  // namespace
