/*
 * Checks TrackDocument. Parsing splits a text into its preamble, section lists, meta and unclaimed
 * headers. Merging brings imported documents into those lists, where the first definition wins,
 * origins are stamped and aliases qualify names. Further tests cover how imports are resolved
 * (seen set, relative folders, built-in 'std:' texts, depth limit, strictness), the built-in
 * palettes, the two document checks and the name lookups. Import texts come from a loader, a
 * function from path to optional text, which resolution calls for imports that are not built in.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "melodrix/track/format/source.hpp"
#include "melodrix/track/multisong/checks.hpp"
#include "melodrix/track/multisong/sections.hpp"

namespace {

namespace multisong = melodrix::track::multisong;
namespace source = melodrix::track::format::source;
using multisong::TrackDocument;
using Path = std::filesystem::path;

// Parses with the given strictness; a failure is reported with its message, and an empty document
// is returned so the following checks fail instead of reading nothing.
TrackDocument parse(const std::string& text, bool strict = false) {
  auto document = TrackDocument::parse_with(text, strict);
  EXPECT_TRUE(document) << (document ? "" : document.error().message());
  return document ? std::move(*document) : TrackDocument{};
}

// A loader over named texts that counts what it is asked for.
struct Sources {
  // Each loader call bumps the count for its exact path text, so tests can check which paths were
  // asked for and how often; an unknown path yields nullopt, and resolution skips that import.
  std::map<std::string, std::string> texts;
  std::map<std::string, int> asked;

  quillsheet::imports::Loader loader() {
    // The lambda captures this, so the Sources object must outlive every use of the loader.
    return [this](const Path& path) -> std::optional<std::string> {
      ++asked[path.native()];
      const auto found = texts.find(path.native());
      if (found == texts.end()) return std::nullopt;
      return found->second;
    };
  }
};

// Resolves without a base folder and without strictness; a failure is reported, but the partly
// merged document is still returned.
TrackDocument resolved(const std::string& text, Sources& sources) {
  TrackDocument document = parse(text);
  const auto result = document.resolve_imports_with_strictness(std::nullopt, sources.loader(), false);
  EXPECT_TRUE(result) << (result ? "" : result.error().message());
  return document;
}

// Collects entry names in list order, duplicates included.
std::vector<std::string> names(const auto& list) {
  std::vector<std::string> out;
  for (const auto& entry : list.entries) out.push_back(entry.name);
  return out;
}

TEST(TrackDocumentParse, RoutesBlocksToTheirLists) {
  // The '@import' before any header is the document preamble. Both '# Songs' blocks feed one song
  // list, and their stray lines join its preamble in order. Headers are case-sensitive, so '#
  // songs' and its '## ignored' go unclaimed. A later '# Meta' title overrides an earlier one. '#
  // Imports' is listed as unclaimed, yet imports() still counts its line along with the preamble
  // '@import', giving two.
  const TrackDocument document = parse(
      "@import a.track\n"
      "# Songs\nstray one\n## intro\n@layer lead\n"
      "# songs\n## ignored\n"
      "# Meta\n@title First\n"
      "# Songs\nstray two\n## verse\n"
      "# Imports\nb.track as B\n"
      "# Meta\n@title Second\n"
      "# Snapshots\n## calm\nintensity 0.2\n"
      "# Layers\n## lead\nlead 0 0 1\n");
  EXPECT_EQ(document.preamble, (std::vector<std::string>{"@import a.track"}));
  EXPECT_EQ(names(document.sections.songs), (std::vector<std::string>{"intro", "verse"}));
  EXPECT_EQ(document.sections.songs.preamble, (std::vector<std::string>{"stray one", "stray two"}));
  EXPECT_EQ(document.meta.title, "Second");
  ASSERT_EQ(document.unclaimed.size(), 2u);
  EXPECT_EQ(document.unclaimed[0].name, "songs");
  EXPECT_EQ(document.unclaimed[1].name, "Imports");
  EXPECT_EQ(document.sections.layers.get("lead")->name, "lead");
  EXPECT_EQ(document.sections.snapshots.get("calm")->values.at("intensity"), 0.2f);
  EXPECT_EQ(document.imports().size(), 2u);
  EXPECT_EQ(document.imports()[1].alias, "B");
}

TEST(TrackDocumentParse, FailuresCarryDocumentLines) {
  struct Case {
    std::string text;
    bool strict;
    std::string message;
  };
  const Case cases[] = {
      // Header on line 10, body from line 11: the second body line is 12.
      {"\n\n\n\n\n\n\n\n# Layers\n## bass\nlead 0 0 1\n@bogus\n", false, "line 12: line 2: unknown layer directive 'bogus'"},
      {"\n\n\n\n\n\n\n\n# Layers\n## bass\n\nlead 0 0 1\n@bogus\n", false,
       "line 13: line 2: unknown layer directive 'bogus'"},
      {"hello\n# Songs\n", true, "line outside any section: hello"},
      {"## early\n", false, "subheader without an enclosing header"},
      {"# Meta\n@colour red\n", false, "unknown meta directive '@colour'"},
      {"# Imports\nx.track as\n", false, "line 2: 'as' needs an alias after it in import line 'x.track as'"},
      {"# Snapshots\n## s\na b\n", false, "line 1: invalid snapshot value 'b'"},
      {"# Motifs\n## m\n  trim 0 1\n", false, "line 3: indented motif line must be a 'pitch'/'volume' curve"},
  };
  for (const Case& c : cases) {
    const auto document = TrackDocument::parse_with(c.text, c.strict);
    ASSERT_FALSE(document) << c.text;
    EXPECT_EQ(document.error().message(), c.message);
  }
  // Without strictness, the same stray line parses and stays in the document preamble.
  EXPECT_EQ(parse("hello\n# Songs\n").preamble, (std::vector<std::string>{"hello"}));
}

TEST(TrackSectionsMerge, FirstDefinitionWinsAndOriginsAreStamped) {
  // Duplicate blocks in one document are both kept as entries, but get returns the first.
  TrackDocument document = parse("# Sounds\n## lead\nsine 1\n## lead\nsaw 1\n");
  EXPECT_EQ(document.sections.sounds.get("lead")->harmonics[0].wave, "sine");
  EXPECT_EQ(document.sections.sounds.entries.size(), 2u);

  Sources sources;
  sources.texts["kit.track"] =
      "# Sounds\nstray\n## lead\ntriangle 1\n## pad\nsine 1\n## pad\nsaw 1\n"
      "# Layers\n## line\nlead 0 0 1\npad 1 0 1\n";
  // Merging drops any imported name that is already present. The root's 'lead' beats the import's,
  // and of the import's two 'pad' blocks the first wins. The root entry has no origin, and the
  // imported one records its path. The import's stray line joins the section preamble. Its layer
  // keeps the bare name 'lead', since nothing is renamed without an alias.
  document = resolved("@import kit.track\n# Sounds\n## lead\nsine 1\n", sources);
  EXPECT_EQ(names(document.sections.sounds), (std::vector<std::string>{"lead", "pad"}));
  EXPECT_EQ(document.sections.sounds.get("lead")->harmonics[0].wave, "sine");
  EXPECT_EQ(document.sections.sounds.entries.at(0).origin, std::nullopt);
  EXPECT_EQ(document.sections.sounds.entries.at(1).origin, Path("kit.track"));
  EXPECT_EQ(document.sections.sounds.get("pad")->harmonics[0].wave, "sine");
  EXPECT_EQ(document.sections.sounds.preamble, (std::vector<std::string>{"stray"}));
  EXPECT_EQ(document.sections.layers.get("line")->notes[0].sound, "lead");
}

TEST(TrackSectionsMerge, AnAliasQualifiesCollisionsEverywhereInTheImport) {
  Sources sources;
  sources.texts["kit.track"] =
      "# Sounds\n## lead\ntriangle 1\n## pad\nwave pad 1\n"
      "# Waves\n## pad\n0 0\n1 1\n"
      "# Motifs\n## lead\n0 0 1\n"
      "# Layers\n## line\nlead 0 0 1\nmotif lead 0 pad\n";
  // With alias 'orc', each name that collides with the root ('lead', 'pad') becomes 'orc::...' in
  // every list of the import and in the references inside it. The sound 'orc::pad' now uses the
  // wave 'orc::pad', and the layer's note and motif point at the qualified names. The layer 'line'
  // collides with nothing and stays bare.
  const TrackDocument document = resolved("# Imports\nkit.track as orc\n# Sounds\n## lead\nsine 1\n## pad\nsine 1\n",
                                          sources);
  EXPECT_EQ(names(document.sections.sounds), (std::vector<std::string>{"lead", "pad", "orc::lead", "orc::pad"}));
  // The wave collides with nothing but shares the name "pad".
  EXPECT_EQ(names(document.sections.waves), (std::vector<std::string>{"orc::pad"}));
  EXPECT_EQ(document.sections.sounds.get("orc::pad")->harmonics[0].wave, "orc::pad");
  EXPECT_EQ(names(document.sections.motifs), (std::vector<std::string>{"orc::lead"}));
  const auto* line = document.sections.layers.get("line");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->notes[0].sound, "orc::lead");
  EXPECT_EQ(line->motifs[0].motif, "orc::lead");
  EXPECT_EQ(line->motifs[0].sound, "orc::pad");
}

TEST(TrackSectionsMerge, RenamesTakeOneStep) {
  // rename applies one lookup, not a chain: 'a' maps to 'b' and stops there even though 'b' maps
  // to 'c'; an empty table changes nothing.
  std::string name = "a";
  multisong::rename(name, {{"a", "b"}, {"b", "c"}});
  EXPECT_EQ(name, "b");
  multisong::rename(name, {});
  EXPECT_EQ(name, "b");
}

TEST(ImportResolution, RepeatedAndCyclicImportsLoadOnce) {
  // 'a.track' is imported by both the root and 'b.track' but loaded only once, because a loaded
  // path joins the seen set kept for the rest of the resolution.
  Sources sources;
  sources.texts["a.track"] = "# Sounds\n## a\nsine 1\n";
  sources.texts["b.track"] = "@import a.track\n# Sounds\n## b\nsine 1\n";
  TrackDocument document = resolved("@import a.track\n@import b.track\n", sources);
  EXPECT_EQ(sources.asked, (std::map<std::string, int>{{"a.track", 1}, {"b.track", 1}}));
  EXPECT_EQ(names(document.sections.sounds), (std::vector<std::string>{"a", "b"}));

  // The root is not in the seen set: B's import of it loads it once more,
  // and its definitions lose against the root's own.
  sources = Sources{};
  const std::string root = "@import b.track\n# Sounds\n## x\nsine 1\n";
  sources.texts["root.track"] = root;
  sources.texts["b.track"] = "@import root.track\n# Sounds\n## x\nsaw 1\n## y\nsaw 1\n";
  document = resolved(root, sources);
  EXPECT_EQ(sources.asked, (std::map<std::string, int>{{"b.track", 1}, {"root.track", 1}}));
  EXPECT_EQ(names(document.sections.sounds), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(document.sections.sounds.get("x")->harmonics[0].wave, "sine");
}

TEST(ImportResolution, NestedImportsResolveAgainstTheirFolder) {
  Sources sources;
  sources.texts["lib/x.track"] = "@import y.track\n";
  sources.texts["lib/y.track"] = "# Sounds\n## y\nsine 1\n";
  // Imports inside 'lib/x.track' resolve against 'lib', so its 'y.track' is asked for as
  // 'lib/y.track', and the merged entry records that joined path as its origin.
  TrackDocument document = resolved("@import lib/x.track\n", sources);
  EXPECT_EQ(sources.asked, (std::map<std::string, int>{{"lib/x.track", 1}, {"lib/y.track", 1}}));
  EXPECT_EQ(document.sections.sounds.entries.at(0).origin, Path("lib/y.track"));

  // The program builder's loader finds them by file name alone.
  document = parse("@import lib/x.track\n@import std:nope\n");
  // file_name_loader matches the last path component, so 'deep/er/x.track' finds 'x.track' and a
  // path ending in a folder finds nothing. 'std:nope' is neither built in nor given, so it is
  // skipped.
  const auto loader = source::file_name_loader({{"x.track", "@import y.track\n"}, {"y.track", "# Sounds\n## y\nsine 1\n"}});
  ASSERT_TRUE(document.resolve_imports_with_strictness(std::nullopt, loader, false));
  EXPECT_EQ(names(document.sections.sounds), (std::vector<std::string>{"y"}));
  EXPECT_EQ(loader(Path("deep/er/x.track")), "@import y.track\n");
  EXPECT_EQ(loader(Path("deep/")), std::nullopt);
}

TEST(ImportResolution, StandardDocumentsComeBeforeTheLoader) {
  Sources sources;
  sources.texts["std:drums"] = "# Sounds\n## fake\nsine 1\n";
  sources.texts["std:nope"] = "# Sounds\n## nope\nsine 1\n";
  // 'std:drums' comes from the built-in text, so the loader's 'fake' version is never asked for.
  // 'std:nope' is not built in and falls through to the loader, and 'missing.track' is asked for
  // and skipped. The 8 sounds are the seven built-in drums plus 'nope'.
  const TrackDocument document = resolved("@import std:drums\n@import std:nope\n@import missing.track\n", sources);
  EXPECT_EQ(sources.asked, (std::map<std::string, int>{{"missing.track", 1}, {"std:nope", 1}}));
  EXPECT_EQ(document.sections.sounds.entries.size(), 8u);
  EXPECT_EQ(document.sections.sounds.get("fake"), nullptr);
  EXPECT_NE(document.sections.sounds.get("nope"), nullptr);
}

TEST(ImportResolution, FailuresNameOnlyTheFailingImport) {
  Sources sources;
  sources.texts["songs.track"] = "@import instruments.track\n# Sounds\n## a\nsine 1\n";
  sources.texts["instruments.track"] = "# Sounds\n## c\nsine 1\n\n# Layers\n## b\n@bogus\n";
  TrackDocument document = parse("# Imports\nsongs.track\n");
  auto result = document.resolve_imports_with_strictness(std::nullopt, sources.loader(), false);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().message(), "in import instruments.track: line 7: line 1: unknown layer directive 'bogus'");
  // What merged before the failure stays; nothing of the failing import does.
  EXPECT_NE(document.sections.sounds.get("a"), nullptr);
  EXPECT_EQ(document.sections.sounds.get("c"), nullptr);

  // Strict resolution refuses a stray line in the document and in imports.
  sources.texts["loose.track"] = "hello\n";
  document = parse("@import loose.track\n");
  result = document.resolve_imports_with_strictness(std::nullopt, sources.loader(), true);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().message(), "in import loose.track: line outside any section: hello");
  // Without strictness, the same import resolves and its stray line is kept.
  EXPECT_TRUE(document.resolve_imports_with_strictness(std::nullopt, sources.loader(), false));
  document = parse("stray\n");
  // A stray line in the root document is reported without any import prefix.
  EXPECT_EQ(document.resolve_imports_with_strictness(std::nullopt, sources.loader(), true).error().message(),
            "line outside any section: stray");
}

TEST(ImportResolution, NestingStopsAtTheDepthLimit) {
  // A document that imports itself through a folder makes a new path at
  // every level.
  TrackDocument document = parse("@import sub/x.track\n");
  const auto loader = source::file_name_loader({{"x.track", "@import sub/x.track\n# Sounds\n## s\nsine 1\n"}});
  // Each level adds a 'sub/' folder, so the path never repeats and the seen set cannot stop the
  // recursion; the failure is reported at the path with MAX_IMPORT_DEPTH + 1 folders.
  const auto result = document.resolve_imports_with_strictness(std::nullopt, loader, false);
  ASSERT_FALSE(result);
  std::string deepest;
  for (std::size_t level = 0; level <= quillsheet::imports::MAX_IMPORT_DEPTH; ++level) deepest += "sub/";
  EXPECT_EQ(result.error().message(), "in import " + deepest + "x.track: imports nest deeper than 32 levels");

  // A chain exactly as deep as the limit resolves.
  const auto chain = [](int length) {
    return [length](const Path& path) -> std::optional<std::string> {
      const int level = std::stoi(path.stem().native().substr(1));
      if (level > length) return std::nullopt;
      return "@import d" + std::to_string(level + 1) + ".track\n# Sounds\n## s" + std::to_string(level) + "\nsine 1\n";
    };
  };
  document = parse("@import d1.track\n");
  ASSERT_TRUE(document.resolve_imports_with_strictness(std::nullopt, chain(32), false));
  EXPECT_EQ(document.sections.sounds.entries.size(), 32u);
  document = parse("@import d1.track\n");
  EXPECT_EQ(document.resolve_imports_with_strictness(std::nullopt, chain(33), false).error().message(),
            "in import d33.track: imports nest deeper than 32 levels");
}

TEST(StandardDocuments, EachSplitsParsesAndCarriesItsMeta) {
  struct Case {
    std::string_view name;
    std::size_t sounds;
    const char* title;
    const char* tag;
  };
  // Each palette must parse in strict mode with exactly this sound count, title and single tag.
  const Case cases[] = {
      {"std:orchestral", 15, "Orchestral Sounds", "orchestral"},
      {"std:chiptune", 7, "Chiptune Sounds", "chiptune"},
      {"std:drums", 7, "Drum Sounds", "drums"},
      {"std:electronic", 7, "Electronic Sounds", "electronic"},
      {"std:japanese", 5, "Japanese Sounds", "japanese"},
  };
  for (const Case& c : cases) {
    const std::string text(*source::std_source(c.name));
    const TrackDocument document = parse(text, true);
    EXPECT_EQ(document.sections.sounds.entries.size(), c.sounds) << c.name;
    EXPECT_EQ(document.meta.title, c.title);
    EXPECT_EQ(document.meta.author, "zorv");
    EXPECT_EQ(document.meta.tags, (std::vector<std::string>{c.tag}));
    // The meta block is written in the canonical layout, the sounds follow,
    // and the text ends with the line feed of its last directive.
    std::string meta;
    document.meta.serialize(meta);
    EXPECT_TRUE(text.starts_with(meta + "\n# Sounds\n\n## ")) << c.name;
    EXPECT_TRUE(text.ends_with("\n") && !text.ends_with("\n\n")) << c.name;
    EXPECT_TRUE(multisong::check_meta_directives(document));
    EXPECT_TRUE(multisong::check_section_preambles(document));
  }
  EXPECT_EQ(parse(std::string(*source::std_source("std:drums"))).meta.description,
            "Synthesized percussion kit: kick, snare, toms, hats, claps and rim");
  // 'horn' is checked as a sample of the parsed values, including its third harmonic, a triangle
  // at multiplier 0.5.
  const auto horn = *parse(std::string(*source::std_source("std:orchestral"))).sections.sounds.get("horn");
  EXPECT_EQ(horn.harmonics.size(), 3u);
  EXPECT_EQ(horn.harmonics[2].wave, "triangle");
  EXPECT_EQ(horn.harmonics[2].multiplier, 0.5f);
  EXPECT_EQ(horn.distortion, 1.4f);
  EXPECT_EQ(horn.sustain, 0.85f);
  EXPECT_EQ(horn.volume, 0.38f);
}

TEST(StandardDocuments, InstrumentsImportsAllFivePalettesOnce) {
  const std::string text(*source::std_source("std:instruments"));
  EXPECT_EQ(text,
            "@import std:orchestral\n@import std:chiptune\n@import std:drums\n@import std:electronic\n"
            "@import std:japanese\n");
  // Every import of it is built in: none is left to a loader to skip.
  const TrackDocument instruments = parse(text, true);
  for (const auto& import : instruments.imports()) EXPECT_TRUE(source::std_import(Path(import.path))) << import.path;

  // load_import runs once per import with an empty loader and strict mode, all calls sharing one
  // visited set. 'std:drums' loads first, so the import through 'std:instruments' skips it, and
  // the six built-in paths each end up in the set once.
  TrackDocument document = parse("@import std:drums\n@import std:instruments as all\n");
  std::set<Path> visited;
  for (const auto& import : document.imports()) {
    ASSERT_TRUE(quillsheet::imports::load_import(document.sections, std::nullopt, import, {}, visited, true));
  }
  EXPECT_EQ(visited, (std::set<Path>{"std:instruments", "std:orchestral", "std:chiptune", "std:drums",
                                     "std:electronic", "std:japanese"}));
  std::set<std::string> distinct;
  std::map<std::string, int> per_origin;
  for (const auto& entry : document.sections.sounds.entries) {
    distinct.insert(entry.name);
    ++per_origin[entry.origin->native()];
  }
  // 41 = 15 + 7 + 7 + 7 + 5: each palette is counted once, the drums coming from the direct
  // import, and every entry keeps its palette as its origin.
  EXPECT_EQ(document.sections.sounds.entries.size(), 41u);
  EXPECT_EQ(distinct.size(), 41u);
  EXPECT_EQ(per_origin, (std::map<std::string, int>{{"std:orchestral", 15},
                                                    {"std:chiptune", 7},
                                                    {"std:drums", 7},
                                                    {"std:electronic", 7},
                                                    {"std:japanese", 5}}));
}

TEST(DocumentChecks, MetaDirectivesOutsideSongs) {
  struct Case {
    std::string preamble;
    std::string message;  // empty: passes
  };
  // In the preamble, '@import' is the only '@' line allowed; spaces after the '@' are fine, but
  // the word is case-sensitive. Leading spaces are skipped before the check. Lines count from 1
  // with blank ones included, and the first other '@' line is the one reported. Lines not starting
  // with '@' are not this check's concern.
  const std::string tail =
      "' outside a song block does nothing: only '@import' is a document-level directive, a song header belongs in a "
      "'## <name>' block under '# Songs'";
  const Case cases[] = {
      {"@import instruments.track\n@title Menu\n", "line 2: '@title" + tail},
      {"\n@\n", "line 2: '@" + tail},
      {"@   import   std:drums\nplain text\n", ""},
      {"  @Import instruments.track\n", "line 1: '@Import" + tail},
      {"@tempo 120\n@title x\n", "line 1: '@tempo" + tail},
  };
  for (const Case& c : cases) {
    const auto checked = multisong::check_meta_directives(parse(c.preamble));
    if (c.message.empty()) {
      EXPECT_TRUE(checked) << c.preamble;
    } else {
      ASSERT_FALSE(checked) << c.preamble;
      EXPECT_EQ(checked.error().message(), c.message);
    }
  }
}

TEST(DocumentChecks, LinesBeforeTheFirstEntry) {
  const std::string old_sound =
      "the pre-0.20 one-line sound syntax was replaced by a '## lead' block, one harmonic per line and every setting "
      "as its own '@' directive";
  struct Case {
    std::string text;
    std::string message;  // empty: passes
  };
  // Only a 'name: waves' line under '# Sounds' gets the old-syntax hint. An empty name before the
  // colon, a name with a space, or the same line under '# Layers' gets the generic advice instead.
  // The lines under '# Reverb' and '# Unknown' are not reported, so the error names the '# Songs'
  // line.
  const Case cases[] = {
      {"# Sounds\n\nlead: sine 1\n## pad\n",
       "'lead: sine 1' sits before the first block of '# Sounds', where nothing reads it: " + old_sound},
      {"# Layers\nlead: sine 1\n",
       "'lead: sine 1' sits before the first block of '# Layers', where nothing reads it: move it into a '## <name>' "
       "block under '# Layers'"},
      {"# Sounds\n: sine\n",
       "': sine' sits before the first block of '# Sounds', where nothing reads it: move it into a '## <name>' block "
       "under '# Sounds'"},
      {"# Sounds\nmy lead: sine\n",
       "'my lead: sine' sits before the first block of '# Sounds', where nothing reads it: move it into a '## <name>' "
       "block under '# Sounds'"},
      {"# Reverb\nfirst\n# Songs\nsecond\n",
       "'second' sits before the first block of '# Songs', where nothing reads it: move it into a '## <name>' block "
       "under '# Songs'"},
      {"# Songs\n\n## a\n# Unknown\nfree text\n", ""},
  };
  for (const Case& c : cases) {
    const auto checked = multisong::check_section_preambles(parse(c.text));
    if (c.message.empty()) {
      EXPECT_TRUE(checked) << c.text;
    } else {
      ASSERT_FALSE(checked) << c.text;
      EXPECT_EQ(checked.error().message(), c.message);
    }
  }
}

TEST(DocumentLookups, FirstExactNameWins) {
  // Lookups return the first block with an exact, case-sensitive name. Each kind has its own list,
  // so 'l' is a layer but not a motif, and the song 'b' has no subtitles block. resolve_jump turns
  // the song's '@jump a' into the first song named 'a'.
  const TrackDocument document = parse(
      "# Songs\n## a\n@tempo 100\n## a\n@tempo 200\n## b\n@jump a\n"
      "# Layers\n## l\n# Sounds\n## s\n# Tunings\n## t\n# Waves\n## w\n0 0\n"
      "# Subtitles\n## a\n0 hi\n# Motifs\n## m\n0 0 1\n# Snapshots\n## n\n# Reverb\n## r\n");
  const auto& sections = document.sections;
  EXPECT_EQ(multisong::resolve_song(sections, "a")->bpm, 100.0f);
  EXPECT_EQ(multisong::resolve_song(sections, "A"), nullptr);
  EXPECT_EQ(multisong::resolve_jump(sections, multisong::resolve_song(sections, "b")->jumps.at(0)),
            multisong::resolve_song(sections, "a"));
  EXPECT_EQ(multisong::resolve_layer(sections, "l")->name, "l");
  EXPECT_NE(multisong::resolve_sound(sections, "s"), nullptr);
  EXPECT_NE(multisong::resolve_tuning(sections, "t"), nullptr);
  EXPECT_EQ(multisong::resolve_wave(sections, "w")->points.size(), 1u);
  EXPECT_EQ(multisong::resolve_subtitles(sections, "a")->at(0).text, "hi");
  EXPECT_EQ(multisong::resolve_motif(sections, "m")->size(), 1u);
  EXPECT_NE(multisong::resolve_snapshot(sections, "n"), nullptr);
  EXPECT_NE(multisong::resolve_reverb_preset(sections, "r"), nullptr);
  EXPECT_EQ(multisong::resolve_motif(sections, "l"), nullptr);
  EXPECT_EQ(multisong::resolve_subtitles(sections, "b"), nullptr);
}

}  // namespace
