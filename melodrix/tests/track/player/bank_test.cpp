/*
 * Tests DocumentBank lookups over a parsed track document. Also tests the resolve_* helpers, which
 * fall back to default sounds and wave tables when the document lacks a name. Lookups return a
 * pointer that is null when nothing matches. The resolvers return an expected holding a
 * PlayerError, and the file also checks the message text of each listed error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "document_support.hpp"
#include "melodrix/track/player/bank.hpp"
#include "melodrix/track/player/error.hpp"

namespace {

using melodrix::track::player::DocumentBank;
using melodrix::track::player::PlayerError;
namespace player = melodrix::track::player;

// The document's own "sine" shadows a default sound, and two "bass" sounds test which one wins.
// One wave and one reverb preset are given; there are no layers, motifs or tunings.
constexpr std::string_view TEXT = R"(# Sounds

## sine
saw 1

## bass
triangle 1

## bass
saw 1

# Waves

## hill
0 0.25

# Reverb

## hall
room_size 0.9
)";

// Names match exactly, so case and a trailing space both miss. Of the two "bass" entries the
// first, the triangle one, is returned. Kinds the document lacks give null.
TEST(SoundBank, FindsExactNamesFirstEntryFirst) {
  const auto doc = player_test::document(TEXT);
  const DocumentBank bank(doc);
  ASSERT_NE(bank.sound("bass"), nullptr);
  EXPECT_EQ(bank.sound("bass")->harmonics[0].wave, "triangle");
  EXPECT_EQ(bank.sound("Bass"), nullptr);
  EXPECT_EQ(bank.sound("bass "), nullptr);
  ASSERT_NE(bank.reverb_preset("hall"), nullptr);
  EXPECT_EQ(bank.reverb_preset("hall")->room_size, 0.9f);
  EXPECT_EQ(bank.layer("x"), nullptr);
  EXPECT_EQ(bank.motif("x"), nullptr);
  EXPECT_EQ(bank.tuning("x"), nullptr);
}

TEST(SoundBank, ResolvesSoundsAndTablesWithFallbacks) {
  const auto doc = player_test::document(TEXT);
  const DocumentBank bank(doc);
  // The document's own "sine" wins over the default sine instrument.
  EXPECT_EQ(player::resolve_sound(bank, "sine")->harmonics[0].wave, "saw");
  // "triangle" is not a document sound, so it comes from the fallback with volume 0.4.
  const auto triangle = player::resolve_sound(bank, "triangle");
  ASSERT_TRUE(triangle);
  EXPECT_EQ(triangle->volume, 0.4f);
  // The fallback is case-exact too: "Bass" matches neither the document nor a default sound.
  const auto missing = player::resolve_sound(bank, "Bass");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().message(), "unknown sound 'Bass'");

  // A document wave becomes a 256-entry table. The single vertex at y 0.25 gives a constant table.
  const auto own_hill = player::resolve_table(bank, "hill");
  ASSERT_TRUE(own_hill);
  EXPECT_EQ(*own_hill, std::vector<float>(256, 0.25f));
  // Even with no document waves, "hill" resolves to a 256-entry default table that starts at -1.
  // Document waves are checked first.
  const auto empty = melodrix::track::multisong::TrackDocument{};
  const auto standard_hill = player::resolve_table(DocumentBank(empty), "hill");
  ASSERT_TRUE(standard_hill);
  EXPECT_EQ(standard_hill->size(), 256u);
  EXPECT_EQ((*standard_hill)[0], -1.0f);
  EXPECT_EQ(player::resolve_table(bank, "wobble").error(), (PlayerError{PlayerError::UnknownWave{"wobble"}}));
}

TEST(SoundBank, ResolvesSamplePaths) {
  // A relative sample path is joined to the folder, an absolute one ignores it, and without a
  // folder the path is used as written.
  EXPECT_EQ(player::resolve_path(std::filesystem::path("songs"), "kick.wav"), std::filesystem::path("songs") / "kick.wav");
  EXPECT_EQ(player::resolve_path(std::filesystem::path("songs"), "/abs/kick.wav"), std::filesystem::path("/abs/kick.wav"));
  EXPECT_EQ(player::resolve_path(std::nullopt, "sub/kick.wav"), std::filesystem::path("sub/kick.wav"));
}

TEST(PlayerError, Texts) {
  // A level-two heading with no enclosing section fails to parse. This gives a real document error
  // to wrap.
  const auto parse_error = melodrix::track::multisong::TrackDocument::parse_with("## orphan\n", false).error();
  struct Case {
    PlayerError error;
    std::string text;
  };
  const Case cases[] = {
      {{PlayerError::CouldNotCreateSink{}}, "could not create sink"},
      {{PlayerError::UnknownSound{"x"}}, "unknown sound 'x'"},
      {{PlayerError::UnknownSong{"intro"}}, "unknown song 'intro'"},
      {{PlayerError::UnknownLayer{"bass"}}, "unknown layer 'bass'"},
      {{PlayerError::NoJump{3}}, "no jump at index 3"},
      {{PlayerError::UnknownMotif{"m"}}, "unknown motif 'm'"},
      {{PlayerError::CyclicSubtrack{"drums"}}, "cyclic subtrack 'drums'"},
      {{PlayerError::UnknownReverb{"hall"}}, "unknown reverb 'hall'"},
      {{PlayerError::UnknownWave{"w"}}, "unknown wave 'w'"},
      {{PlayerError::UnknownVoice{"v"}}, "unknown voice 'v'"},
      {{PlayerError::InvalidNoteText{"bad"}}, "invalid note text: bad"},
      {{PlayerError::MissingNoteText{"choir"}}, "note on voice sound 'choir' has no text"},
      {{PlayerError::SpeechDisabled{"choir"}}, "sound 'choir' is a voice sound; enable the 'speech' feature"},
      {{PlayerError::OpenAudioFile{"a/kick.wav", "No such file or directory"}},
       "could not open audio file 'a/kick.wav': No such file or directory"},
      {{PlayerError::DecodeAudioFile{"kick.wav", "bad header"}}, "could not decode audio file 'kick.wav': bad header"},
      {{PlayerError::Read{"denied"}}, "read error: denied"},
      {{PlayerError::Document{parse_error}}, "document error: " + std::string(parse_error.message())},
  };
  // The Document variant's text is "document error: " followed by the wrapped error's own message.
  for (const Case& c : cases) EXPECT_EQ(c.error.message(), c.text);
}

}  // namespace
