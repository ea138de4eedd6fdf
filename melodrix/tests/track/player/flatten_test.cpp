/*
 * Tests flattening layers into placed notes. flatten_into walks a layer's own notes, motif
 * placements and subtracks recursively. It adds start offsets and transposes and passes sound,
 * tuning and root down. A stack of layer names marks a layer being expanded, so a cycle can be
 * reported. Also tests layer and song resolution, song length, and the conversion from beats to
 * frames.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "document_support.hpp"
#include "melodrix/song/instrument.hpp"
#include "melodrix/track/player/flatten.hpp"

namespace {

using melodrix::track::player::DocumentBank;
using melodrix::track::player::PlacedNote;
using melodrix::track::player::PlayerError;
namespace player = melodrix::track::player;

// Notes read as start, pitch and length, so the motif "ten" has pitch equal to index. "self" and
// "cycle_a"/"cycle_b" form cycles. "ends" holds the furthest note end used for song length.
constexpr std::string_view TEXT = R"(# Songs

## measured
@layer ends
@layer cycle_a

## fixed
@length 4
@layer ends

## empty_song
@tempo 0

## broken
@layer ends
@layer nowhere

# Layers

## empty

## top
motif hook 4 lead transpose 2

## a
subtrack b 8

## b
motif m2 2 bell

## self
piano 0 0 1
subtrack self 4

## cycle_a
subtrack cycle_b 0

## cycle_b
subtrack cycle_a 0

## trimmed
motif ten 0 lead
  trim 2 3

## overridden
motif ten 0 lead
  note 1 skip
  note 1 pitch 7
  note 2 pitch 9
  note 2 pitch 11

## outer
@root 220
subtrack inner 0 lead

## inner
@root 330
piano 0 0 1
subtrack deeper 1
motif hook 2 own

## deeper
harp 0 0 1

## tuned
@root 300
motif hook 0 lead tuning nosuch
motif hook 0 lead tuning thirds

## missing_motif
motif nothere 0 lead

## ends
piano 10.5 0 2
motif two 16 lead

# Motifs

## hook
1 3 1

## m2
1 0 1

## ten
0 0 1
1 1 1
2 2 1
3 3 1
4 4 1
5 5 1
6 6 1
7 7 1
8 8 1
9 9 1

## two
0 0 2

# Tunings

## thirds
equal 3
)";

// Holds the notes placed before any failure along with the error, since a failed flatten keeps
// what it had already placed.
struct Flat {
  std::vector<PlacedNote> notes;
  std::optional<PlayerError> error;
};

// Flattens with zero offsets, no sound, twelve-tone tuning and the layer's own root. The name
// stack must be empty afterwards, even on failure, so each expansion pops what it pushed.
Flat flatten(const DocumentBank& bank, std::string_view layer_name) {
  Flat flat;
  const auto* layer = bank.layer(layer_name);
  EXPECT_NE(layer, nullptr) << layer_name;
  std::vector<std::string> expanding;
  auto done = player::flatten_into(*layer, 0.0f, 0.0f, std::nullopt, melodrix::song::twelve_tone(), layer->root,
                                   nullptr, bank, expanding, flat.notes);
  if (!done) flat.error = done.error();
  EXPECT_TRUE(expanding.empty());
  return flat;
}

std::vector<float> pitches(const Flat& flat) {
  std::vector<float> out;
  for (const PlacedNote& placed : flat.notes) out.push_back(placed.note.pitch);
  return out;
}

TEST(Flatten, PlacementsAddStartsAndTransposes) {
  const auto doc = player_test::document(TEXT);
  const DocumentBank bank(doc);
  EXPECT_TRUE(flatten(bank, "empty").notes.empty());

  // The hook note at beat 1, pitch 3, is placed at 4 with transpose 2, giving start 5 and pitch 5.
  const Flat top = flatten(bank, "top");
  ASSERT_EQ(top.notes.size(), 1u);
  EXPECT_EQ(top.notes[0].note.start, 5.0f);
  EXPECT_EQ(top.notes[0].note.pitch, 5.0f);
  EXPECT_EQ(top.notes[0].note.sound, "lead");

  // Layer "a" places "b" at 8, "b" places m2 at 2, and m2's note is at 1, so the note starts at
  // 11. It plays "bell" from the motif placement in "b".
  const Flat nested = flatten(bank, "a");
  ASSERT_EQ(nested.notes.size(), 1u);
  EXPECT_EQ(nested.notes[0].note.start, 11.0f);
  EXPECT_EQ(nested.notes[0].note.sound, "bell");
}

TEST(Flatten, TrimsAndFirstOverrides) {
  const auto doc = player_test::document(TEXT);
  const DocumentBank bank(doc);
  // "trim 2 3" keeps indices 2 to 4 of the ten-note motif.
  EXPECT_EQ(pitches(flatten(bank, "trimmed")), (std::vector<float>{2, 3, 4}));
  // Index 1 is skipped by its first override; index 2 takes its first one.
  EXPECT_EQ(pitches(flatten(bank, "overridden")), (std::vector<float>{0, 9, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(Flatten, SoundsTuningsAndRootsPassDown) {
  const auto doc = player_test::document(TEXT);
  const DocumentBank bank(doc);
  const Flat outer = flatten(bank, "outer");
  ASSERT_EQ(outer.notes.size(), 3u);
  // The inner layer's own notes and its sound-less subtracks play the
  // placement's sound; its motifs play their own.
  EXPECT_EQ(outer.notes[0].note.sound, "lead");
  EXPECT_EQ(outer.notes[1].note.sound, "own");
  EXPECT_EQ(outer.notes[1].note.start, 3.0f);
  EXPECT_EQ(outer.notes[2].note.sound, "lead");
  EXPECT_EQ(outer.notes[2].note.start, 1.0f);
  // The root handed down from "outer", 220, wins over inner's own @root 330.
  for (const PlacedNote& placed : outer.notes) EXPECT_EQ(placed.voicing.root, 220.0f);

  // A motif naming an unknown tuning keeps the inherited twelve-tone one rather than failing. A
  // known name switches to the document's tuning. The root stays the layer's 300.
  const Flat tuned = flatten(bank, "tuned");
  ASSERT_EQ(tuned.notes.size(), 2u);
  EXPECT_EQ(tuned.notes[0].voicing.tuning, &melodrix::song::twelve_tone());
  EXPECT_EQ(tuned.notes[1].voicing.tuning, bank.tuning("thirds"));
  EXPECT_EQ(tuned.notes[1].voicing.root, 300.0f);
}

TEST(Flatten, ReferenceErrors) {
  const auto doc = player_test::document(TEXT);
  const DocumentBank bank(doc);
  // The outermost layer is not itself on the name stack. So "self" expands once more, placing its
  // piano note again, before the repeat is found.
  const Flat self = flatten(bank, "self");
  EXPECT_EQ(self.error, (PlayerError{PlayerError::CyclicSubtrack{"self"}}));
  EXPECT_EQ(self.notes.size(), 2u);  // placed once more before the cycle shows
  // For the same reason the repeat shows at cycle_b, the first name expanded twice.
  EXPECT_EQ(flatten(bank, "cycle_a").error, (PlayerError{PlayerError::CyclicSubtrack{"cycle_b"}}));
  EXPECT_EQ(flatten(bank, "missing_motif").error->message(), "unknown motif 'nothere'");
  EXPECT_EQ(flatten(bank, "b").notes.size(), 1u);

  // Resolution stops at the first unknown name, and duplicate names are kept as separate entries.
  EXPECT_EQ(player::resolve_layers(bank, {"a", "nope", "b"}).error().message(), "unknown layer 'nope'");
  EXPECT_EQ(player::resolve_layers(bank, {"a", "a"})->size(), 2u);
}

TEST(SongLength, ExplicitOrFurthestEnd) {
  const auto doc = player_test::document(TEXT);
  const DocumentBank bank(doc);
  // "ends" reaches beat 18: piano ends at 10.5 + 2 = 12.5, and motif "two" ends at 16 + 2 = 18.
  // The cycle layer adds nothing, and bpm defaults to 120.
  const auto measured = player::resolve_song_layers(bank, "measured");
  ASSERT_TRUE(measured);
  EXPECT_EQ(measured->tempo.length, 18.0f);  // a cycle adds nothing and fails nothing
  EXPECT_EQ(measured->tempo.bpm, 120.0f);
  EXPECT_EQ(player::resolve_song_layers(bank, "fixed")->tempo.length, 4.0f);

  // @tempo 0 gives bpm 1. With no layers the length is float epsilon, not 0.
  const auto empty = player::resolve_song_layers(bank, "empty_song");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->tempo.bpm, 1.0f);
  EXPECT_EQ(empty->tempo.length, 1.1920929e-7f);
  EXPECT_TRUE(empty->layers.empty());

  EXPECT_EQ(player::resolve_song_layers(bank, "broken").error().message(), "unknown layer 'nowhere'");
  EXPECT_EQ(player::resolve_song_layers(bank, "Measured").error().message(), "unknown song 'Measured'");
}

// At 120 bpm a beat is 22050 frames, so 4 beats are 88200 and half a beat is 11025. Negative and
// NaN beats give frame 0, and a huge value saturates at the uint64 maximum.
TEST(SongEndFrame, BeatsToFrames) {
  const melodrix::song::Tempo tempo{120.0f, 1.0f, 8.0f};
  EXPECT_EQ(player::song_end_frame(tempo, 4.0f), 88200u);
  EXPECT_EQ(player::song_end_frame(tempo, -1.0f), 0u);
  EXPECT_EQ(player::song_end_frame(tempo, std::numeric_limits<float>::quiet_NaN()), 0u);
  EXPECT_EQ(player::song_end_frame(tempo, 1e30f), std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(player::frame_of(tempo, 0.5f), 11025u);
}

}  // namespace
