/*
 * Tests the text writers for song bodies, jump clauses, tunings, subtitle tracks, reverb presets
 * and section lists. Most cases build a model, write it and compare the result with exact text.
 * The round-trip tests read a body, write it, read it back and write it again. The section_text
 * helpers parse through each type's parse and write through its serialize, so a parse failure
 * shows up as a failed expectation and a default value. The reread model is compared with
 * round_trip::expected_after_writing of the first model, not with the first model itself, because
 * writing may change some values on the way.
 */
#include "melodrix/track/serialize/sections.hpp"

#include <gtest/gtest.h>

#include "track/serialize/section_text.hpp"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "quillsheet/section_list.hpp"
#include "round_trip.hpp"
#include "scalars/text.hpp"

namespace {

using melodrix::song::JumpTransition;
using melodrix::song::Subtitle;
using melodrix::song::Tuning;
using namespace melodrix::track::multisong;
using namespace melodrix::track::serialize;

// Used to check that not-a-number values are written as "NaN".
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

using section_text::lines_of;
using section_text::read;
using section_text::written;

TEST(SongWriter, BodiesFromTheirModels) {
  // Each setter is applied to a default Song. A default Song writes only "@tempo 120\n", and every
  // other line follows that tempo line. The second tempo number is bpm times ratio: 120 × 0.5
  // gives "@tempo 120 60", and ratio 2 gives 240. A ratio of 1.0000001 counts as 1 and is dropped.
  struct Case {
    void (*set)(Song&);
    std::string text;
  };
  const Case cases[] = {
      {[](Song&) {}, "@tempo 120\n"},
      {[](Song& s) { s.bpm = 120.0f, s.ratio = 0.5f; }, "@tempo 120 60\n"},
      {[](Song& s) { s.bpm = 90.5f, s.ratio = 1.0000001f; }, "@tempo 90.5\n"},
      {[](Song& s) { s.tempo_param = TempoParam{"speed", 1.0f}; }, "@tempo param speed\n"},
      {[](Song& s) { s.tempo_param = TempoParam{"speed", 2.0f}; }, "@tempo param speed 2\n"},
      // The song's own tempo is kept beside its parameter.
      {[](Song& s) { s.bpm = 100.0f, s.tempo_param = TempoParam{"speed", 1.0f}; },
       "@tempo 100\n@tempo param speed\n"},
      {[](Song& s) { s.ratio = 2.0f, s.tempo_param = TempoParam{"speed", 0.5f}; },
       "@tempo 120 240\n@tempo param speed 0.5\n"},
      {[](Song& s) { s.beats_per_bar = 3; }, "@tempo 120\n@signature 3 4\n"},
      {[](Song& s) { s.beat_unit = 8; }, "@tempo 120\n@signature 4 8\n"},
      {[](Song& s) { s.seed = 0; }, "@tempo 120\n@seed 0\n"},
      {[](Song& s) { s.params = {{"intensity", 0.0f}, {"calm", 1.0f}}; },
       "@tempo 120\n@param calm 1\n@param intensity 0\n"},
      {[](Song& s) { s.length = 64.5f; }, "@tempo 120\n@length 64.5\n"},
      {[](Song& s) { s.layers = {"drums", "lead bass"}; }, "@tempo 120\n@layer drums\n@layer lead bass\n"},
      {[](Song& s) { s.markers = {{"chorus", 16.0f}, {"end", -0.0f}}; },
       "@tempo 120\n@marker 16 chorus\n@marker -0 end\n"},
      {[](Song& s) { s.jumps = {Jump{"intro"}}; }, "@tempo 120\n@jump intro\n"},
      {[](Song& s) {
         // A jump-at writes its position first, then the target: a marker position as its name, a
         // beat position as its number.
         s.jump_ats = {JumpAt{Jump{"end"}, SongPosition{SongPosition::Marker{"outro"}}},
                       JumpAt{Jump{"end"}, SongPosition{SongPosition::Beat{32.0f}}}};
       },
       "@tempo 120\n@jump-at outro end\n@jump-at 32 end\n"},
  };
  // A fresh Song for each case, so one setter's changes never reach the next case.
  for (const Case& c : cases) {
    Song song;
    c.set(song);
    EXPECT_EQ(written(song), c.text) << c.text;
  }
}

TEST(SongWriter, JumpClauses) {
  // append_jump_clauses appends to the text it is given, and each clause starts with a space. A
  // skip of -0 writes nothing, while a NaN skip is written as " NaN". Plays comparisons write a
  // whole count: 2.7 becomes 2, -1 becomes 0 and 5e9 becomes 4294967295. Random and parameter
  // comparisons keep the float, including -0.
  struct Case {
    Jump jump;
    std::string text;
  };
  const Case cases[] = {
      {Jump{"chorus", 4.0f, JumpTempo{JumpTempo::Factor{1.5f}}, JumpTransition{"hit", "stab"},
            JumpCondition{ConditionSource{ConditionSource::Plays{}}, Comparison::Less, 2.0f}},
       " 4 tempo \xC3\x97" "1.5 via hit sound stab if plays < 2"},
      {Jump{"x", -0.0f, JumpTempo{JumpTempo::Absolute{90.0f}}}, " tempo 90"},
      {Jump{"x", nan}, " NaN"},
      {Jump{"x", 0.0f, {}, {}, JumpCondition{ConditionSource{ConditionSource::Plays{}}, Comparison::GreaterEqual, 2.7f}},
       " if plays >= 2"},
      {Jump{"x", 0.0f, {}, {}, JumpCondition{ConditionSource{ConditionSource::Plays{}}, Comparison::Equal, -1.0f}},
       " if plays == 0"},
      {Jump{"x", 0.0f, {}, {}, JumpCondition{ConditionSource{ConditionSource::Plays{}}, Comparison::NotEqual, 5e9f}},
       " if plays != 4294967295"},
      {Jump{"x", 0.0f, {}, {}, JumpCondition{ConditionSource{ConditionSource::Random{}}, Comparison::Less, 0.25f}},
       " if random < 0.25"},
      {Jump{"x", 0.0f, {}, {},
            JumpCondition{ConditionSource{ConditionSource::Param{"mood"}}, Comparison::LessEqual, -0.0f}},
       " if mood <= -0"},
      {Jump{"x", 0.0f, {}, {}, JumpCondition{ConditionSource{ConditionSource::Param{"m"}}, Comparison::Greater, 1e20f}},
       " if m > 100000000000000000000"},
  };
  for (const Case& c : cases) {
    // Starting from "@jump" checks that the function appends rather than replaces.
    std::string text = "@jump";
    append_jump_clauses(text, c.jump);
    EXPECT_EQ(text, "@jump" + c.text) << c.text;
  }
}

TEST(SongWriter, TempoParameterKeepsTheSongsOwnTempo) {
  // Ratio 180/90 = 2 and a tempo parameter of 2. Both lines must survive writing, and the reread
  // Song must equal the first.
  const Song song = read<Song>("@tempo 90 180\n@tempo param speed 2");
  ASSERT_TRUE(song.tempo_param);
  const std::string text = written(song);
  EXPECT_EQ(text, "@tempo 90 180\n@tempo param speed 2\n");
  const Song back = read<Song>(text);
  EXPECT_EQ(back, song);
}

TEST(SmallSectionWriters, TuningBodies) {
  // A period of 2, including 1.9999999, is left out, while any other period gets its own "period"
  // line first. A default Tuning writes "equal 12", and empty ratios write a lone newline.
  struct Case {
    Tuning tuning;
    std::string text;
  };
  const Case cases[] = {
      {Tuning(), "equal 12\n"},
      {Tuning::equal(31), "equal 31\n"},
      {Tuning(2.0f, {1.0f, 1.25f, 1.5f}), "1 1.25 1.5\n"},
      {Tuning(2.0f, {1.0f}), "1\n"},
      {Tuning(3.0f, {1.0f, 1.2599211f, 1.587401f}), "period 3\n1 1.2599211 1.587401\n"},
      {Tuning(1.9999999f, {1.0f, 1.5f}), "1 1.5\n"},
      {Tuning(nan, {1.0f}), "period NaN\n1\n"},
      {Tuning(2.0f, {}), "\n"},
      // An equal division finer than the reader allows keeps its ratios.
      {Tuning(2.0f, Tuning::equal(Tuning::MAX_EQUAL_STEPS).ratios), "equal 4096\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(written(c.tuning), c.text) << c.text;

  // 4097 steps of 2^(i/4097), one step finer than the 4096-step case. The writer must list every
  // ratio instead of using "equal", and reading that list back must give exactly the same floats.
  std::vector<float> finer;
  for (int i = 0; i < 4097; ++i) finer.push_back(std::exp2(static_cast<float>(i) / 4097.0f));
  const std::string text = written(Tuning(2.0f, finer));
  EXPECT_FALSE(text.starts_with("equal")) << text.substr(0, 40);
  EXPECT_EQ(read<Tuning>(text).ratios, finer);
}

TEST(SmallSectionWriters, SubtitleAndReverbBodies) {
  using subtitle::SubtitleTrack;
  // Each subtitle writes its time and then its text. Empty text writes the time alone, a -0 time
  // is written as "0", and an empty track writes nothing.
  SubtitleTrack track;
  track.lines = {Subtitle{"hello world", 8.5f, 0.0f}, Subtitle{"", 8.0f, 0.0f}, Subtitle{"x", -0.0f, 0.0f}};
  EXPECT_EQ(written(track), "8.5 hello world\n8\n0 x\n");
  EXPECT_EQ(written(SubtitleTrack{}), "");

  // The default preset's four values. Negative zero keeps its sign, and 1e20 is written out in
  // full digits.
  EXPECT_EQ(written(ReverbPreset{}), "room_size 0.5\ndecay 0.7\nmix 0.4\npredelay 0.01\n");
  EXPECT_EQ(written(ReverbPreset{1.0f, -0.0f, nan, 1e20f}),
            "room_size 1\ndecay -0\nmix NaN\npredelay 100000000000000000000\n");
}

TEST(SmallSectionWriters, SectionListsFrameTheirEntries) {
  // serialize appends to out. An empty list writes nothing, not even its header. Here the second
  // section follows the first after a blank line.
  quillsheet::SectionList<Song> songs;
  std::string out;
  songs.serialize(out, "Songs");
  EXPECT_EQ(out, "");

  songs.entries.push_back({"intro", Song{}, std::nullopt});
  songs.serialize(out, "Songs");
  EXPECT_EQ(out, "# Songs\n\n## intro\n@tempo 120\n");

  quillsheet::SectionList<ReverbPreset> reverb;
  reverb.entries.push_back({"hall", ReverbPreset{}, std::nullopt});
  reverb.serialize(out, "Reverb");
  EXPECT_EQ(out,
            "# Songs\n\n## intro\n@tempo 120\n\n# Reverb\n\n## hall\n"
            "room_size 0.5\ndecay 0.7\nmix 0.4\npredelay 0.01\n");
}

// `stable_at_once` is false where the first written text may still change
// once: a negative not-a-number is written without its sign, so a list
// sorted by it may come back in another order, and a tuning whose first
// ratio is not a number reads back with every ratio not a number.
template <class T>
void expect_round_trip(std::string_view body, bool stable_at_once = true) {
  // Reads the body and writes it once.
  const T first = read<T>(body);
  const std::string text = written(first);
  const T second = read<T>(text);
  // The second read must match what the writer promises for the first model.
  EXPECT_TRUE(round_trip::same(round_trip::expected_after_writing(first), second)) << body << "\n--\n" << text;
  const std::string again = written(second);
  // Text written from the second model must reproduce itself through one more read and write, so
  // the text settles after at most one extra pass.
  EXPECT_EQ(written(read<T>(again)), again) << body;
  if (stable_at_once) {
    // Only when stable, the first written text must already equal the second.
    EXPECT_EQ(again, text) << body;
  }
}

TEST(SmallSectionWriters, BodiesRoundTrip) {
  // These bodies use odd forms: "+7", "nan", "inf", a bare "@layer", negative and zero tempos, and
  // out-of-order markers. Each must parse, since read fails the test otherwise.
  for (const std::string_view body : {
           "@tempo 160\n@length 64\n@param intensity 0\n@param mood\n@layer forest_drums\n@layer lead bass\n"
           "@layer\n@seed +7\n@signature 7\n@jump forest",
           "@tempo 120 60\n@marker 32 b\n@marker 16 a\n@marker nan d\n@marker -0 e",
           "@tempo 97.3 131.7\n@tempo param speed 1.0000001\n@jump-at a x 4 tempo *2 via m sound s if plays > 3",
           "@tempo inf 5\n@jump y -0 tempo \xC3\x97-0.5 if random != nan\n@jump-at -0 z tempo -inf if p == 1e-45",
           "@tempo nan\n@tempo param p nan\n@jump-at b y if plays < 4294967295",
           "@tempo 0 60\n@tempo -5\n@signature 3 8",
       }) {
    expect_round_trip<Song>(body);
  }
  // The "-nan" marker loses its sign when written, so this list may reorder once.
  expect_round_trip<Song>("@marker 16 a\n@marker -nan c\n@marker nan d", false);
  for (const std::string_view body :
       {"equal 12", "equal 1", "equal 0", "1 9/8 5/4 4/3 3/2", "period 3\n1 1.5", "period 1.9999999\n1 1.5", "nan 4", "0 2", "period -0\n-0 -0", "3/2\n1\nequal 5\n7", "1.0000001 1.0595"}) {
    expect_round_trip<Tuning>(body);
  }
  // These two tuning bodies are checked only for settling after one extra write.
  expect_round_trip<Tuning>("inf 2", false);
  expect_round_trip<Tuning>("-inf 2 3", false);
  expect_round_trip<subtitle::SubtitleTrack>("8.5 hello world\n8\n0 x\n-0 y\nnan b\ninf\n-inf  spaced  text ");
  // The "-nan" time loses its sign, so this track gets no same-text check on the first write.
  expect_round_trip<subtitle::SubtitleTrack>("1e20 big\n-nan a\n3 c", false);
  for (const std::string_view body : {"room_size 2\ndecay -1\nmix nan\npredelay -0", "predelay 5", ""}) {
    expect_round_trip<ReverbPreset>(body);
  }
}

}  // namespace
