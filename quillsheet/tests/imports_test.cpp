/*
 * Tests the import layer of quillsheet. It covers lenient "@import" lines in the preamble and
 * strict lines inside an "# Imports" block, along with the error kinds and document line numbers
 * those strict lines report. It also covers how imports_of combines both sources, how import paths
 * are joined to the importer's folder, and how cache keys come from canonical paths. Last, it
 * checks a depth-first walk over known texts that lists imports with no text yet. Results are
 * compared as whole Import values of path, alias and refresh flag, and the file-system tests share
 * a temporary folder prepared before each test.
 */
#include "quillsheet/imports.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "quillsheet/split.hpp"
#include "zorv_testing/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using quillsheet::imports::Import;
using quillsheet::imports::ImportsError;
using quillsheet::imports::PendingImport;

TEST(Imports, PreambleLinesAreLenient) {
  struct Case {
    std::string_view line;
    std::vector<Import> imports;
  };
  // Each row pairs one preamble line with the imports it yields, and {} means the line is silently
  // not an import. Only "@import" at column 0, in lowercase and followed by a space, counts. A
  // later "as" replaces an earlier alias, while a final "as" with no word after it leaves the
  // alias unset. Unknown words are skipped, but "refresh" still counts.
  const Case cases[] = {
      {"@import std:drums", {{"std:drums", std::nullopt, false}}},
      {"@import  std:drums", {{"std:drums", std::nullopt, false}}},
      {" @import std:drums", {}},
      {"@import\tstd:drums", {}},
      {"@Import std:drums", {}},
      {"@import ", {}},
      {"@import kit.track as Drums refresh", {{"kit.track", "Drums", true}}},
      {"@import kit.track as A as B", {{"kit.track", "B", false}}},
      {"@import kit.track as A as", {{"kit.track", std::nullopt, false}}},
      {"@import kit.track whatever refresh", {{"kit.track", std::nullopt, true}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(quillsheet::imports::parse_imports({std::string(c.line)}), c.imports) << c.line;
  }
}

TEST(Imports, BlockLinesAreStrict) {
  // The word after "as" is taken as the alias even when it is itself a keyword, so "refresh as as"
  // gives alias "as" with refresh set. The surrounding spaces are trimmed away.
  const auto good = quillsheet::imports::parse_section_line("  kit.track refresh as as  ");
  ASSERT_TRUE(good && *good);
  EXPECT_EQ(**good, (Import{"kit.track", "as", true}));
  // A whitespace-only line succeeds but carries no import: the outer result is set and the inner
  // optional is empty.
  const auto blank = quillsheet::imports::parse_section_line(" \t ");
  ASSERT_TRUE(blank);
  EXPECT_FALSE(*blank);

  struct Case {
    std::string_view line;
    ImportsError::Kind kind;
    std::string_view message;
  };
  // Block lines fail where preamble lines would not: on a repeated keyword, on a dangling "as", or
  // on a token in the wrong case. The quoted line in each message is the trimmed line.
  const Case cases[] = {
      {"kit.track as A as B", ImportsError::Kind::Repeated, "'as' given twice in import line 'kit.track as A as B'"},
      {"kit.track refresh refresh", ImportsError::Kind::Repeated,
       "'refresh' given twice in import line 'kit.track refresh refresh'"},
      {"  kit.track as  ", ImportsError::Kind::MissingAlias, "'as' needs an alias after it in import line 'kit.track as'"},
      {"kit.track As B", ImportsError::Kind::UnknownToken, "unknown token 'As' in import line 'kit.track As B'"},
  };
  for (const Case& c : cases) {
    const auto parsed = quillsheet::imports::parse_section_line(c.line);
    ASSERT_FALSE(parsed) << c.line;
    EXPECT_EQ(parsed.error().kind, c.kind) << c.line;
    EXPECT_EQ(parsed.error().message(), c.message) << c.line;
  }
}

TEST(Imports, BlockErrorsCarryTheirDocumentLine) {
  struct Case {
    std::string_view text;
    std::string_view message;
  };
  const Case cases[] = {
      {"# Imports\n\na.track\n\nb.track extra\n", "line 5: unknown token 'extra' in import line 'b.track extra'"},
      {"# Imports\na.track\n\n## Nested\n", "line 4: '# Imports' takes no '## Nested' block, only 'path [as Alias] [refresh]' lines"},
  };
  for (const Case& c : cases) {
    const auto document = quillsheet::split_document(c.text);
    ASSERT_TRUE(document);
    const quillsheet::Block& block = document->blocks.at(0);
    const auto checked =
        quillsheet::imports::check_imports_section(block.lines, block.line, block.subheader_line, block.instances);
    ASSERT_FALSE(checked) << c.text;
    EXPECT_EQ(checked.error().message(), c.message) << c.text;
  }
  // The 3 is the document line of the first given line, and the blank line in between yields no
  // import.
  const auto list = quillsheet::imports::parse_imports_section({"a.track as A", "", "b.track"}, 3);
  ASSERT_TRUE(list);
  EXPECT_EQ(*list, (std::vector<Import>{{"a.track", "A", false}, {"b.track", std::nullopt, false}}));
}

TEST(Imports, ImportsOfTakesThePreambleThenValidBlockLines) {
  // Only the section named exactly "Imports" is read, so "imports" in lowercase is ignored. Its
  // invalid line "bad as" is skipped rather than failing, and the non-import preamble line "text"
  // adds nothing.
  const std::vector<quillsheet::UnknownSection> unclaimed = {
      {"Imports", {"b.track", "bad as", "c.track refresh"}, {}},
      {"imports", {"ignored.track"}, {}},
  };
  EXPECT_EQ(quillsheet::imports::imports_of({"@import a.track", "text"}, unclaimed),
            (std::vector<Import>{{"a.track", std::nullopt, false},
                                 {"b.track", std::nullopt, false},
                                 {"c.track", std::nullopt, true}}));
}

TEST(Imports, ResolvesPathsAgainstTheImporter) {
  using quillsheet::imports::resolve_import_path;
  const std::optional<fs::path> none;
  // A relative name is joined to the importer's folder, while scheme names and absolute paths are
  // kept as they are. With no importer folder, the name is used alone. A URL base has its trailing
  // slashes collapsed to a single one before the join.
  EXPECT_EQ(resolve_import_path(fs::path("a/b"), "c.track"), fs::path("a/b") / "c.track");
  EXPECT_EQ(resolve_import_path(fs::path("a/b"), "std:drums"), fs::path("std:drums"));
  EXPECT_EQ(resolve_import_path(fs::path("a/b"), "/abs/c.track"), fs::path("/abs/c.track"));
  EXPECT_EQ(resolve_import_path(none, "c.track"), fs::path("c.track"));
  EXPECT_EQ(resolve_import_path(fs::path("https://host/kits//"), "c.track"), fs::path("https://host/kits/c.track"));
  // Not valid UTF-8: joined by the file system's rules.
  EXPECT_EQ(resolve_import_path(fs::path("a\xff"), "c.track"), fs::path("a\xff") / "c.track");

  EXPECT_TRUE(quillsheet::imports::has_scheme("std:drums"));
  EXPECT_TRUE(quillsheet::imports::has_scheme("C:/music"));
  EXPECT_FALSE(quillsheet::imports::has_scheme("dir/a:b"));
  EXPECT_FALSE(quillsheet::imports::has_scheme("plain"));
  EXPECT_TRUE(quillsheet::imports::is_url("http://x"));
  EXPECT_FALSE(quillsheet::imports::is_url("std:x"));
}

// A folder of its own, removed after.
class TempFolder : public ::testing::Test {
 protected:
  // Gives cache_key a real file to canonicalize: kits/drums/kit.track under the temporary root.
  void SetUp() override { temp_.write("kits/drums/kit.track", "# Sounds\n"); }
  const zorv_testing::TempFolder temp_{"quillsheet-imports"};
  // Declared after temp_ so that temp_ is already built when this reference binds to its path,
  // since members initialize in declaration order.
  const fs::path& root_ = temp_.path;
};

TEST_F(TempFolder, CacheKeyIsTheCanonicalPathWhenTheFileExists) {
  using quillsheet::imports::cache_key;
  using quillsheet::imports::resolve_import_path;
  const fs::path plain = resolve_import_path(root_ / "kits", "drums/kit.track");
  const fs::path roundabout = resolve_import_path(root_ / "kits" / "drums", "../drums/./kit.track");
  // A directory link to kits, so that a path through it reaches the same file by a third route.
  fs::create_directory_symlink(root_ / "kits", root_ / "link");
  const fs::path linked = resolve_import_path(root_ / "link", "drums/kit.track");
  const fs::path canonical = fs::canonical(root_ / "kits" / "drums" / "kit.track");
  // The plain path, the path with "..", "." and a repeated folder, and the linked path all reduce
  // to one canonical key.
  EXPECT_EQ(cache_key(plain), canonical);
  EXPECT_EQ(cache_key(roundabout), canonical);
  EXPECT_EQ(cache_key(linked), canonical);
  // Names that are no file, and addresses, are their own key.
  EXPECT_EQ(cache_key(root_ / "missing.track"), root_ / "missing.track");
  EXPECT_EQ(cache_key("std:drums"), fs::path("std:drums"));
  EXPECT_EQ(cache_key("https://host/../x.track"), fs::path("https://host/../x.track"));
}

TEST_F(TempFolder, CollectMissingFollowsKnownTextsDepthFirstOnce) {
  const fs::path lib = root_ / "lib";
  const std::map<fs::path, std::string> texts = {
      {lib / "a.track", "@import b.track\n# Imports\nstd:drums as D refresh\n"},
      {lib / "b.track", "@import a.track\n@import ./sub/c.track as C\n"},
      {lib / "broken.track", "# Imports\nx.track oops\n"},
  };
  std::set<fs::path> visited;
  std::vector<PendingImport> missing;
  quillsheet::imports::collect_missing({{"a.track", std::nullopt, false}, {"broken.track", std::nullopt, false}}, lib,
                                       texts, visited, missing);
  // Depth-first order: a's preamble import b.track has a text and is followed first. Inside it,
  // a.track is already visited, and ./sub/c.track has no text, so it is listed with its path
  // unnormalized. Back in a, the block line std:drums is listed with its alias and refresh.
  // broken.track adds nothing and does not stop the walk.
  EXPECT_EQ(missing, (std::vector<PendingImport>{{lib / "./sub/c.track", "C", false}, {"std:drums", "D", true}}));
  // Everything already visited is not listed again.
  std::vector<PendingImport> again;
  // Listed entries are marked visited as well, so c.track is not reported a second time.
  quillsheet::imports::collect_missing({{"./sub/c.track", std::nullopt, false}}, lib, texts, visited, again);
  EXPECT_TRUE(again.empty());
}

}  // namespace
