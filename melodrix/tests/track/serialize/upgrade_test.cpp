/*
 * Tests the pre-0.20 upgrade. upgrade_sound_lines splits an old comma-separated sound definition
 * into body lines. upgrade_pre_0_20 changes a parsed TrackDocument in place: it turns one-line
 * sounds in the Sounds preamble into entries and moves song directives in the document preamble
 * into a new song. It returns either an error or a bool telling whether anything changed.
 * Documents are read with strict set to false, so old preamble lines survive parsing.
 */
#include "melodrix/track/upgrade.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using melodrix::song::sound::Sound;
using melodrix::track::multisong::Jump;
using melodrix::track::multisong::Song;
using melodrix::track::multisong::TrackDocument;
using namespace melodrix::track::upgrade;

TrackDocument parse(const std::string& text) {
  // Strict is false, so preamble lines in the old syntax are kept for the upgrade.
  auto document = TrackDocument::parse_with(text, false);
  EXPECT_TRUE(document) << text << "\n" << (document ? "" : document.error().message());
  return document ? std::move(*document) : TrackDocument{};
}

Sound sound_of(std::vector<std::string> lines) {
  auto sound = Sound::parse(lines);
  EXPECT_TRUE(sound);
  return sound ? *sound : Sound{};
}

TEST(UpgradeSoundLines, OldEntriesBecomeBodyLines) {
  // Entries are split at commas and trimmed, and empty entries are dropped. Known directive words
  // gain '@', but filter and duty_sweep stay as harmonic lines. A word that only starts like a
  // directive, such as "attacks", stays as it is. The tab after "volume" is kept.
  struct Case {
    std::string definition;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {" sine 0.5, sine@2 0.2, attack 0.01, decay 0.3 ease-out",
       {"sine 0.5", "sine@2 0.2", "@attack 0.01", "@decay 0.3 ease-out"}},
      {" sample \"kick.wav\", volume 0.8", {"@sample \"kick.wav\"", "@volume 0.8"}},
      {" sine 0.5,, ,triangle 0.2", {"sine 0.5", "triangle 0.2"}},
      // Not every directive lost its '@': these were harmonic lines then too.
      {"filter 1200, duty_sweep 0.1, vol-jitter 0.1, voice alto", {"filter 1200", "duty_sweep 0.1",
                                                                   "@vol-jitter 0.1", "@voice alto"}},
      {"steps 4,noise 0.1,slide 2 0.1,detune 0.1,sustain 0.5,release 1,vibrato 5 0.2,tremolo 4 0.1,arpeggio 0 "
       "rate 1,distortion 2",
       {"@steps 4", "@noise 0.1", "@slide 2 0.1", "@detune 0.1", "@sustain 0.5", "@release 1", "@vibrato 5 0.2",
        "@tremolo 4 0.1", "@arpeggio 0 rate 1", "@distortion 2"}},
      {"attacks 1, volume\t0.5", {"attacks 1", "@volume\t0.5"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(upgrade_sound_lines(c.definition), c.lines) << c.definition;
}

TEST(UpgradeDocument, OneLineSoundsBecomeEntries) {
  // The existing "## pad" block stays first, and the one-line sounds follow in their order. "kick
  // " is trimmed to "kick".
  TrackDocument document = parse(
      "# Sounds\n"
      "lead: sine 0.5, sine@2 0.2, attack 0.01, decay 0.3 ease-out\n"
      "\n"
      "kick : sample \"kick.wav\", volume 0.8\n"
      "## pad\n"
      "triangle 1\n");
  // "main" names the song the upgrade would create, but this document has no song directives.
  const auto upgraded = upgrade_pre_0_20(document, "main");
  ASSERT_TRUE(upgraded) << upgraded.error().message();
  // The outer check is for success, the inner one says something changed.
  EXPECT_TRUE(*upgraded);
  const auto& sounds = document.sections.sounds;
  EXPECT_TRUE(sounds.preamble.empty());
  ASSERT_EQ(sounds.entries.size(), 3u);
  EXPECT_EQ(sounds.entries[0].name, "pad");
  EXPECT_EQ(sounds.entries[1].name, "lead");
  EXPECT_EQ(sounds.entries[1].value,
            sound_of({"sine 0.5", "sine@2 0.2", "@attack 0.01", "@decay 0.3 ease-out"}));
  EXPECT_FALSE(sounds.entries[1].origin);
  EXPECT_EQ(sounds.entries[2].name, "kick");
  EXPECT_EQ(sounds.entries[2].value, sound_of({"@sample \"kick.wav\"", "@volume 0.8"}));
  EXPECT_TRUE(document.sections.songs.entries.empty());
}

TEST(UpgradeDocument, Failures) {
  // The failures are a one-line sound without a colon, an unbalanced quote, a name given both as a
  // block and as a one-line sound or given twice as a one-line sound, a sound entry that fails to
  // parse, and a preamble directive that fails to parse.
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"# Sounds\npad sine 0.5\n",
       "'pad sine 0.5' sits before the first block of '# Sounds' and is not a pre-0.20 sound definition either"},
      {"# Sounds\nkick: sample \"kick.wav, volume 0.8\n",
       "sound 'kick' has an unbalanced quote, so its entries cannot be split on commas safely"},
      {"# Sounds\nlead: sine 1\n## lead\nsine 1\n",
       "sound 'lead' is defined both in the old one-line syntax and as a '## lead' block"},
      {"# Sounds\nlead: sine 1\nlead: saw 1\n",
       "sound 'lead' is defined both in the old one-line syntax and as a '## lead' block"},
      // The sound reader's own error, at the entry's place in the definition.
      {"# Sounds\nbad: sine 1,, sine@x 0.5\n", "line 2: line 2: invalid number for multiplier: 'x'"},
      {"@tempo fast\n", "line 1: invalid number for tempo: 'fast'"},
  };
  for (const Case& c : cases) {
    TrackDocument document = parse(c.text);
    const auto upgraded = upgrade_pre_0_20(document, "main");
    ASSERT_FALSE(upgraded) << c.text;
    EXPECT_EQ(upgraded.error().message(), c.message) << c.text;
  }
}

TEST(UpgradeDocument, PreThirteenHeadersFailBeforeAnyChange) {
  // An old "# Layer drums" header sits beside a convertible one-line sound.
  TrackDocument document = parse("@layer drums\n# Sounds\nlead: sine 1\n# Layer drums\nkick 0 0 1\n");
  const TrackDocument before = document;
  const auto upgraded = upgrade_pre_0_20(document, "main");
  ASSERT_FALSE(upgraded);
  EXPECT_EQ(upgraded.error().message(),
            "'# Layer drums' is a pre-0.13 header carrying its name, older than this upgrade handles: rewrite it as "
            "a '## <name>' block under a plural section header by hand first");
  // Neither preamble may change before the error is returned.
  EXPECT_EQ(document.preamble, before.preamble);
  EXPECT_EQ(document.sections.sounds.preamble, before.sections.sounds.preamble);
}

TEST(UpgradeDocument, PreambleSongHeaderBecomesASong) {
  // "@layer bass" becomes a song named "theme", while imports stay in the preamble, indented ones
  // included. The blank line is dropped.
  TrackDocument document = parse("@import std:drums\n\n@layer bass\n  @import other.track as o\n# Layers\n## bass\n");
  const auto upgraded = upgrade_pre_0_20(document, "theme");
  ASSERT_TRUE(upgraded) << upgraded.error().message();
  EXPECT_TRUE(*upgraded);
  ASSERT_EQ(document.sections.songs.entries.size(), 1u);
  EXPECT_EQ(document.sections.songs.entries[0].name, "theme");
  EXPECT_EQ(document.sections.songs.entries[0].value.layers, std::vector<std::string>{"bass"});
  EXPECT_EQ(document.preamble, (std::vector<std::string>{"@import std:drums", "  @import other.track as o"}));
}

TEST(UpgradeDocument, SongWithoutLayersTakesAllAndJumpsTakeFileStems) {
  // With no "@layer" line, the song takes every layer from "# Layers" in order. Jump targets
  // become file stems, with '\' also taken as a separator and only the last extension removed.
  // Targets without a usable stem (".hidden", "songs/..", "dir/") stay as written.
  TrackDocument document = parse(
      "@tempo 100\n"
      "@jump songs/boss.track\n"
      "@jump c:\\music\\final.v2.track 4\n"
      "@jump .hidden\n"
      "@jump songs/..\n"
      "@jump dir/\n"
      "@jump-at 8 ../tracks/calm.track\n"
      "# Layers\n## drums\n## bass\n");
  const auto upgraded = upgrade_pre_0_20(document, "main");
  ASSERT_TRUE(upgraded) << upgraded.error().message();
  ASSERT_EQ(document.sections.songs.entries.size(), 1u);
  const Song& song = document.sections.songs.entries[0].value;
  EXPECT_EQ(song.bpm, 100.0f);
  EXPECT_EQ(song.layers, (std::vector<std::string>{"drums", "bass"}));
  std::vector<std::string> targets;
  for (const Jump& jump : song.jumps) targets.push_back(jump.target);
  EXPECT_EQ(targets, (std::vector<std::string>{"boss", "final.v2", ".hidden", "songs/..", "dir/"}));
  ASSERT_EQ(song.jump_ats.size(), 1u);
  EXPECT_EQ(song.jump_ats[0].jump.target, "calm");
  // The skip after the path is kept on the upgraded jump.
  EXPECT_EQ(song.jumps[1].skip, 4.0f);
  EXPECT_TRUE(document.preamble.empty());
}

TEST(UpgradeDocument, DocumentsThatNeedNothingOrHaveASong) {
  {
    // No one-line sounds and no song directives: false, and nothing moves.
    TrackDocument document = parse("@import std:drums\n# Sounds\n## lead\nsine 1\n");
    const auto upgraded = upgrade_pre_0_20(document, "main");
    ASSERT_TRUE(upgraded);
    EXPECT_FALSE(*upgraded);
    EXPECT_EQ(document.preamble, std::vector<std::string>{"@import std:drums"});
    EXPECT_TRUE(document.sections.songs.entries.empty());
  }
  for (const bool sound_lines : {false, true}) {
    // The document already has a song, so "@layer bass" stays in the preamble and no song is
    // added. The result is true only when a one-line sound was converted.
    const std::string text = std::string("@layer bass\n# Songs\n## intro\n# Sounds\n") +
                             (sound_lines ? "lead: sine 1\n" : "") + "## pad\nsine 1\n";
    TrackDocument document = parse(text);
    const auto upgraded = upgrade_pre_0_20(document, "main");
    ASSERT_TRUE(upgraded);
    EXPECT_EQ(*upgraded, sound_lines);
    EXPECT_EQ(document.preamble, std::vector<std::string>{"@layer bass"});
    EXPECT_EQ(document.sections.songs.entries.size(), 1u);
  }
}

}  // namespace
