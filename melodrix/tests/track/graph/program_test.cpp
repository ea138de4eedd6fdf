/*
 * Checks SongProgram, built by from_sources from an entry name and a list of named document texts.
 * The tests cover which text wins for a repeated name, which song is the entry, how song lengths
 * are measured, and the graph queries for subtrack cycles and unresolved jumps. Build failures
 * come back as line-0 errors.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "melodrix/track/graph.hpp"

namespace {

using melodrix::track::graph::SongProgram;
using Sources = std::vector<std::pair<std::string, std::string>>;

// Reports a failed build with its message and returns an empty program, so later checks fail
// instead of reading nothing.
SongProgram program(std::string_view entry, const Sources& sources) {
  auto built = SongProgram::from_sources(entry, sources);
  EXPECT_TRUE(built.has_value()) << (built ? "" : built.error().message());
  return built ? std::move(*built) : SongProgram{};
}

TEST(SongProgram, LaterSourceOfTheSameNameWinsAndMissingImportsAreSkipped) {
  // The second 'main.track' replaces the first, so only the song 'new' exists.
  // 'gone/nowhere.track' matches no source and is skipped, and 'deep/kit.track' is found under the
  // bare name 'kit.track'.
  const Sources sources = {
      {"main.track", "# Songs\n## old\n@layer a\n"},
      {"kit.track", "# Layers\n## beat\nsine 0 0 3\n"},
      {"main.track", "@import gone/nowhere.track\n@import deep/kit.track\n# Songs\n## new\n@layer beat\n"},
  };
  SongProgram built = program("main.track", sources);
  ASSERT_NE(built.entry_song(), nullptr);
  EXPECT_EQ(built.entry_song()->name, "new");
  EXPECT_EQ(built.song_length("new"), 3.0f);
  EXPECT_EQ(built.base, std::nullopt);
  // entry_song follows the current entry field, so an entry name that matches no source makes it
  // null.
  built.entry = "elsewhere";
  EXPECT_EQ(built.entry_song(), nullptr);
}

TEST(SongProgram, BuildErrorsAreLineZeroMessages) {
  const Sources sources = {{"empty.track", "# Songs\n"}, {"bad.track", "stray words\n# Songs\n## s\n"}};
  auto missing = SongProgram::from_sources("main.track", sources);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().message(), "line 0: entry 'main.track' is not among the given sources");
  auto empty = SongProgram::from_sources("empty.track", sources);
  ASSERT_FALSE(empty);
  EXPECT_EQ(empty.error().message(), "line 0: the entry document defines no songs");
}

TEST(SongProgram, SongLengthPrefersTheExplicitLengthAndSkipsMissingLayers) {
  // '@length' wins over measuring. Otherwise the length is where the layer's note ends: 'sine 4 0
  // 5' gives 4 + 5 = 9. The missing layer 'nowhere' is ignored, and an unknown song gives nullopt.
  SongProgram built = program("m", {{"m",
                                     "# Songs\n## fixed\n@length 2\n@layer long\n"
                                     "## measured\n@layer nowhere\n@layer long\n"
                                     "# Layers\n## long\nsine 4 0 5\n"}});
  EXPECT_EQ(built.song_length("fixed"), 2.0f);
  EXPECT_EQ(built.song_length("measured"), 9.0f);
  EXPECT_EQ(built.song_length("absent"), std::nullopt);
}

TEST(SongProgram, GraphQueriesReportCyclesMarkersAndTargets) {
  // 'a' reaches the b-c loop without being in it, so it is not reported; 'self' loops onto itself,
  // and the missing 'ghost' is ignored. Unresolved markers are named 'song::marker', and a time
  // like 8 needs no marker. Unresolved targets are listed once per jump, so 'nowhere' appears
  // twice.
  SongProgram built = program("m", {{"m",
                                     "# Songs\n"
                                     "## verse\n@marker 0 intro\n@marker 8 outro\n"
                                     "@jump-at 8 chorus\n@jump-at drop chorus\n@jump-at outro nowhere\n"
                                     "@jump nowhere\n@jump verse\n"
                                     "## chorus\n@jump-at x verse\n"
                                     "# Layers\n"
                                     "## self\nsubtrack self 0\n"
                                     "## a\nsubtrack b 0\n"
                                     "## b\nsubtrack c 0\nsubtrack ghost 0\n"
                                     "## c\nsubtrack b 0\n"}});
  EXPECT_EQ(built.cyclic_subtracks(), (std::vector<std::string>{"b", "c", "self"}));
  EXPECT_EQ(built.unresolved_jump_markers(), (std::vector<std::string>{"verse::drop", "chorus::x"}));
  EXPECT_EQ(built.unresolved_jump_targets(), (std::vector<std::string>{"nowhere", "nowhere"}));
}

}  // namespace
