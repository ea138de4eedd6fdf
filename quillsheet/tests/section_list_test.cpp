/*
 * Tests SectionList<T>, a named list of entries parsed from instances through T::parse, which
 * supports lookup by name, collision renaming, merging, origin stamping and writing. Words has
 * serialize and rename_references. Plain has neither, which shows that apply_renames still renames
 * the entries of a kind that cannot rename its own references.
 */
#include "quillsheet/section_list.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using quillsheet::Instance;
using quillsheet::ParseError;
using quillsheet::SectionList;

class WordError final : public quillsheet::ErrorObject {
 public:
  std::string message() const override { return "no word"; }
};

// An entry kind that holds its lines and refers to other entries by them.
struct Words {
  std::vector<std::string> words;

  static std::expected<Words, ParseError> parse(quillsheet::Lines lines) {
    Words value;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i] == "!") return std::unexpected(ParseError::section_at(i + 1, WordError()));
      value.words.push_back(lines[i]);
    }
    return value;
  }
  void serialize(std::string& out) const {
    for (const std::string& word : words) out += word + "\n";
  }
  void rename_references(const quillsheet::Renames& renames) {
    for (std::string& word : words) {
      // Only whole words that are keys in renames are replaced.
      if (const auto found = renames.find(word); found != renames.end()) word = found->second;
    }
  }
  bool operator==(const Words&) const = default;
};

// A kind without references to rename.
struct Plain {
  std::vector<std::string> words;
  static std::expected<Plain, ParseError> parse(quillsheet::Lines lines) {
    return Plain{std::vector<std::string>(lines.begin(), lines.end())};
  }
  bool operator==(const Plain&) const = default;
};

TEST(SectionList, FromBlocksParsesEveryInstanceAtDocumentLines) {
  auto list = SectionList<Words>::from_blocks({Instance{"a", 3, {"x"}, {}}, Instance{"b", 6, {"y", "z"}, {}}});
  ASSERT_TRUE(list);
  EXPECT_EQ(list->entries.size(), 2u);
  EXPECT_EQ(list->get("b")->words, (std::vector<std::string>{"y", "z"}));
  // Lookup is case-sensitive and gives nullptr for an absent name.
  EXPECT_EQ(list->get("B"), nullptr);
  const auto failed = SectionList<Words>::from_blocks({Instance{"a", 3, {"x"}, {}}, Instance{"b", 6, {"y", "!"}, {}}});
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().message(), "line 7: no word");
}

TEST(SectionList, QualifiesMergesAndStampsOrigins) {
  SectionList<Words> importer = *SectionList<Words>::from_blocks({Instance{"lead", 1, {"x"}, {}}});
  SectionList<Words> imported = *SectionList<Words>::from_blocks(
      {Instance{"lead", 1, {"lead"}, {}}, Instance{"pad", 2, {"lead", "pad"}, {}}, Instance{"lead", 3, {}, {}}});
  imported.preamble = {"stray"};
  imported.set_origin("kit.track");
  quillsheet::Renames renames;
  imported.collisions(importer, "kit", renames);
  // Only "lead" collides with the importer, so it alone is renamed, with the prefix "kit::".
  EXPECT_EQ(renames, (quillsheet::Renames{{"lead", "kit::lead"}}));
  imported.apply_renames(renames);
  importer.merge_first_wins(std::move(imported));
  // Three entries: the importer's own lead, kit::lead and pad. The second imported lead, now also
  // kit::lead, is dropped because the first entry with a name wins.
  ASSERT_EQ(importer.entries.size(), 3u);
  EXPECT_EQ(importer.entries[1].name, "kit::lead");
  EXPECT_EQ(importer.entries[1].value.words, (std::vector<std::string>{"kit::lead"}));
  // References inside pad were renamed too, and "pad" was left alone because it does not collide.
  EXPECT_EQ(importer.entries[2].value.words, (std::vector<std::string>{"kit::lead", "pad"}));
  EXPECT_EQ(importer.entries[0].origin, std::nullopt);
  EXPECT_EQ(importer.entries[2].origin, std::filesystem::path("kit.track"));
  // Imported entries carry the origin set before the merge, and the importer's own entries keep
  // none. The imported preamble is carried over into the importer, which had none of its own.
  EXPECT_EQ(importer.preamble, (std::vector<std::string>{"stray"}));

  SectionList<Plain> plain = *SectionList<Plain>::from_blocks({Instance{"a", 1, {"a"}, {}}});
  plain.apply_renames({{"a", "b"}});
  EXPECT_EQ(plain.entries[0].name, "b");
  // Plain has no rename_references, so its name changes while its words stay as they were.
  EXPECT_EQ(plain.entries[0].value.words, (std::vector<std::string>{"a"}));
}

TEST(SectionList, WritesHeaderPreambleAndEntries) {
  SectionList<Words> list;
  std::string out;
  list.serialize(out, "Words");
  // A list with neither preamble nor entries writes nothing.
  EXPECT_EQ(out, "");
  list.preamble = {"free"};
  list.serialize(out, "Words");
  EXPECT_EQ(out, "# Words\n\nfree\n");
  list = *SectionList<Words>::from_blocks({Instance{"a", 1, {"x", "y"}, {}}, Instance{"a", 2, {}, {}}});
  out = "# Meta\n";
  list.serialize(out, "Words");
  // Because out already held text, a blank line is added before "# Words". Entries with the same
  // name are both written, one after the other with a blank line between them.
  EXPECT_EQ(out, "# Meta\n\n# Words\n\n## a\nx\ny\n\n## a\n");
}

}  // namespace
