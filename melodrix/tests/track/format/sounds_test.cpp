/*
 * Checks how sound blocks are read: harmonic lines, '@' directives, sample zones and voices each
 * land in a Sound's fields, and a bad line yields an error naming both its body line and its
 * document line. Most tests feed body lines to Sound::parse. The error tests go through
 * Sound::parse_nested on a split block, which puts the document line in front. A few tests call
 * the token readers curve_token, read_quoted and parse_arpeggio directly, and the last shows that
 * rename_references follows harmonic waves only.
 */
#include "melodrix/track/format/sounds.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "melodrix/song/sound.hpp"
#include "melodrix/track/format/clips.hpp"
#include "quillsheet/split.hpp"

namespace {

using melodrix::song::CurveKind;
using melodrix::song::sound::EnvelopeStage;
using melodrix::song::sound::Harmonic;
using melodrix::song::sound::Lfo;
using melodrix::song::sound::SampleZone;
using melodrix::song::sound::Sound;
using melodrix::song::sound::VoiceOverride;
using melodrix::song::sound::VoiceParameter;

// Reports a parse failure as a test failure with its message, but still returns a default Sound,
// so the caller's own checks run and fail instead of reading an empty result.
Sound parse(std::vector<std::string> lines) {
  const auto sound = Sound::parse(lines);
  EXPECT_TRUE(sound) << (sound ? "" : sound.error().message());
  return sound ? *sound : Sound{};
}

TEST(SoundHarmonics, StandardCustomAndAliasForms) {
  struct Case {
    std::string line;
    Harmonic harmonic;
  };
  // Plain names take multiplier 1. Aliases map to a fixed wave and multiplier: 'sub' becomes
  // triangle at 0.5, 'fifth' becomes sine at 1.5, and 'square' becomes 'soft_square'. An explicit
  // '@' multiplier keeps the written name, so 'sub@2' stays 'sub'. The 'wave' form also keeps its
  // name as written and drops any duty. The other forms accept a negative weight, keep a duty in
  // 0..1 with 1 included, and ignore tokens after the duty.
  const Case cases[] = {
      {"sine 0.5", {"sine", 1.0f, 0.5f, 0.0f}},
      {"sub 0.3", {"triangle", 0.5f, 0.3f, 0.0f}},
      {"sub@2 0.3", {"sub", 2.0f, 0.3f, 0.0f}},
      {"fifth 1", {"sine", 1.5f, 1.0f, 0.0f}},
      {"octave 1", {"sine", 2.0f, 1.0f, 0.0f}},
      {"tri@3 0.2", {"triangle", 3.0f, 0.2f, 0.0f}},
      {"square 0.5 duty 0.25", {"soft_square", 1.0f, 0.5f, 0.25f}},
      {"hill -0.4 duty 1 ignored", {"hill", 1.0f, -0.4f, 1.0f}},
      {"wave pluck 0.5 duty 0.3", {"pluck", 1.0f, 0.5f, 0.0f}},
      {"wave@2 pluck 0.5", {"pluck", 2.0f, 0.5f, 0.0f}},
      {"wave sub 0.5", {"sub", 1.0f, 0.5f, 0.0f}},
  };
  // Each case is parsed on its own, so it must yield exactly one harmonic; the line is streamed
  // into the failure to show which case broke.
  for (const Case& c : cases) {
    const Sound sound = parse({c.line});
    ASSERT_EQ(sound.harmonics.size(), 1u) << c.line;
    EXPECT_EQ(sound.harmonics[0], c.harmonic) << c.line;
  }
}

TEST(SoundDirectives, SetTheirFields) {
  // Directives read their numbers in order and ignore trailing extras, as '@noise 0.2 0.3' and the
  // arpeggio's 'ignored' show. Negative durations are accepted, a missing curve defaults to ease,
  // and the LFO shape 'square' is stored as 'soft_square', just as for harmonics.
  const Sound sound = parse({
      "sine 1",
      "@decay 1.1 ease-out",
      "@attack 0.01",
      "@release -1 linear",
      "@sustain 0.7",
      "@noise 0.2 0.3",
      "@vibrato 5 0.2 square",
      "@tremolo 4 0.3 pluck",
      "@steps +4",
      "@filter 1200 3000 0.2 linear",
      "@slide -2 0.05",
      "@arpeggio 0 4 7 rate 12 ignored",
      "@distortion 2",
      "@detune 0.1",
      "@vol-jitter 0.2",
      "@duty_sweep -0.5",
      "@volume 0.05",
  });
  EXPECT_EQ(sound.decay, (EnvelopeStage{1.1f, CurveKind::ease_out_only()}));
  EXPECT_EQ(sound.attack, (EnvelopeStage{0.01f, CurveKind::ease()}));
  EXPECT_EQ(sound.release, (EnvelopeStage{-1.0f, CurveKind::linear()}));
  EXPECT_EQ(sound.sustain, 0.7f);
  EXPECT_EQ(sound.noise, 0.2f);
  EXPECT_EQ(sound.vibrato, (Lfo{"soft_square", 5.0f, 0.2f}));
  EXPECT_EQ(sound.tremolo, (Lfo{"pluck", 4.0f, 0.3f}));
  // The leading '+' is accepted for the unsigned steps count.
  EXPECT_EQ(sound.steps, 4u);
  EXPECT_EQ(sound.filter_cutoff, 1200.0f);
  // The second '@filter' number is the envelope amount; the third and the curve form the filter
  // envelope stage.
  EXPECT_EQ(sound.filter_env_amount, 3000.0f);
  EXPECT_EQ(sound.filter_env, (EnvelopeStage{0.2f, CurveKind::linear()}));
  EXPECT_EQ(sound.slide_amount, -2.0f);
  EXPECT_EQ(sound.slide_time, 0.05f);
  EXPECT_EQ(sound.arpeggio.offsets, (std::vector<float>{0, 4, 7}));
  EXPECT_EQ(sound.arpeggio.rate, 12.0f);
  EXPECT_EQ(sound.distortion, 2.0f);
  EXPECT_EQ(sound.detune, 0.1f);
  EXPECT_EQ(sound.vol_jitter, 0.2f);
  EXPECT_EQ(sound.duty_sweep, -0.5f);
  EXPECT_EQ(sound.volume, 0.05f);

  // A filter with only a cutoff leaves the envelope alone; a later vibrato
  // without a shape replaces the whole record.
  const Sound plain = parse({"@filter 1200", "@vibrato 5 0.2 tri", "@vibrato 6 0.1"});
  EXPECT_EQ(plain.filter_cutoff, 1200.0f);
  EXPECT_EQ(plain.filter_env_amount, 0.0f);
  EXPECT_EQ(plain.filter_env, EnvelopeStage{});
  EXPECT_EQ(plain.vibrato, (Lfo{"", 6.0f, 0.1f}));
}

TEST(SoundDirectives, SamplesAndVoices) {
  // Quoted file names are rejoined from their tokens with single spaces, so the double space in
  // 'snare  soft.wav' becomes one. A leading space inside the quotes survives, and an empty pair
  // of quotes gives an empty file name.
  const Sound sampler = parse({
      "@sample \"kick.wav\"",
      "@sample \"snare  soft.wav\" @ -24..0",
      "@sample \"hat.wav\" @12...5",
      "@sample \" lead.wav\"",
      "@sample \"\"",
  });
  ASSERT_EQ(sampler.samples.size(), 5u);
  // A zone without an '@' range equals full_range for its file, and covers_all reports it as
  // covering everything.
  EXPECT_TRUE(sampler.samples[0].covers_all());
  EXPECT_EQ(sampler.samples[0], SampleZone::full_range("kick.wav"));
  EXPECT_EQ(sampler.samples[1], (SampleZone{"snare soft.wav", -24.0f, 0.0f}));
  EXPECT_FALSE(sampler.samples[1].covers_all());
  // The range may follow '@' with or without a space and is split at the first '..', so '12...5'
  // reads as low 12 and high .5.
  EXPECT_EQ(sampler.samples[2], (SampleZone{"hat.wav", 12.0f, 0.5f}));
  EXPECT_EQ(sampler.samples[3].file, " lead.wav");
  EXPECT_EQ(sampler.samples[4].file, "");

  // Two '@voice' lines for one preset add their overrides in order, while the later ensemble count
  // replaces the earlier one; a '+' sign and the full 64-bit range are accepted.
  const Sound voice = parse({"@voice alto tilt 0.2 ensemble 3", "@voice alto breathiness 0.5 ensemble +18446744073709551615"});
  EXPECT_EQ(voice.voice, "alto");
  EXPECT_EQ(voice.voice_overrides, (std::vector<VoiceOverride>{{VoiceParameter::Tilt, 0.2f},
                                                               {VoiceParameter::Breathiness, 0.5f}}));
  EXPECT_EQ(voice.ensemble, std::numeric_limits<std::uint64_t>::max());
}

TEST(SoundErrors, NameTheBodyLineAndTheDocumentLine) {
  struct Case {
    std::string line;
    std::string message;
  };
  // Beyond the messages themselves: a NaN duty fails the same 0..1 check as 1.5. Steps refuse
  // negatives and 4294967296. Arpeggio offsets must all be numbers up to 'rate', and the rate must
  // be present and above zero. Directive names are case-sensitive, and a bare '@' is reported as
  // an empty directive name.
  const Case cases[] = {
      {"sine", "missing weight for 'sine'"},
      {"sine@x 0.5", "invalid number for multiplier: 'x'"},
      {"sine@2 x", "invalid number for sine@2: 'x'"},
      {"sine 0.5 duty 1.5", "duty must be within 0..1"},
      {"sine 0.5 duty nan", "duty must be within 0..1"},
      {"sine 0.5 duty", "duty needs a value"},
      {"sine 0.5 dt 0.3", "unexpected harmonic token 'dt' (only 'duty <width>')"},
      {"wave", "wave needs <name> <weight>"},
      {"wave@ pluck 1", "invalid number for multiplier: ''"},
      {"wave pluck", "wave weight needs a value"},
      {"wave pluck y", "invalid number for wave weight: 'y'"},
      {"@attack", "attack needs a duration"},
      {"@release", "release needs a duration"},
      {"@attack 0.01 bounce", "unknown curve 'bounce' (expected linear, ease-in, ease-out or ease)"},
      {"@decay x", "invalid number for duration: 'x'"},
      {"@sustain", "sustain needs a value"},
      {"@vol-jitter q", "invalid number for vol-jitter: 'q'"},
      {"@vibrato 5", "vibrato needs <rate> <depth>"},
      {"@tremolo", "tremolo needs <rate> <depth>"},
      {"@vibrato x 1", "invalid number for vibrato: 'x'"},
      {"@steps", "steps needs a value"},
      {"@steps -1", "invalid steps count '-1'"},
      {"@steps x", "invalid steps count 'x'"},
      {"@steps 4294967296", "invalid steps count '4294967296'"},
      {"@filter", "filter cutoff needs a value"},
      {"@filter 100 x", "invalid number for filter env: 'x'"},
      {"@slide 1", "slide time needs a value"},
      {"@arpeggio", "arpeggio needs offsets"},
      {"@arpeggio rate 12", "invalid number for arpeggio offset: 'rate'"},
      {"@arpeggio 0 4 fast rate 12", "invalid number for arpeggio offset: 'fast'"},
      {"@arpeggio 0 4 rate -2", "arpeggio needs 'rate <steps per second>'"},
      {"@arpeggio 0 4 rate 0", "arpeggio needs 'rate <steps per second>'"},
      {"@arpeggio 0 4 7", "arpeggio needs 'rate <steps per second>'"},
      {"@arpeggio 0 4 rate", "arpeggio rate needs a value"},
      {"@sample kick.wav", "sample needs a quoted file: sample \"kick.wav\""},
      {"@sample", "sample needs a quoted file: sample \"kick.wav\""},
      {"@sample \"kick.wav", "unterminated note text (missing '\"')"},
      {"@sample \"kick.wav\" @", "sample range needs '<low>..<high>' after '@'"},
      {"@sample \"kick.wav\" -24..0", "unexpected sample token '-24..0'"},
      {"@sample \"kick.wav\" @-24", "sample range must be '<low>..<high>'"},
      {"@sample \"kick.wav\" @a..0", "invalid number for sample range low: 'a'"},
      {"@sample \"kick.wav\" @0..", "invalid number for sample range high: ''"},
      {"@voice", "voice needs a preset name"},
      {"@voice alto pitch 2", "unknown voice parameter 'pitch'"},
      {"@voice alto tilt", "tilt needs a value"},
      {"@voice alto ensemble", "voice 'ensemble' needs a singer count"},
      {"@voice alto ensemble -3", "invalid ensemble count '-3'"},
      {"@Attack 0.1", "unknown sound directive 'Attack'"},
      {"@", "unknown sound directive ''"},
  };
  for (const Case& c : cases) {
    // The failing line is body line 3, after a blank second line; the body
    // starts on document line 10.
    quillsheet::Instance instance{"lead", 10, {"sine 1", "", c.line}, {}};
    const auto sound = Sound::parse_nested(instance);
    ASSERT_FALSE(sound) << c.line;
    EXPECT_EQ(sound.error().message(), "line 12: line 3: " + c.message) << c.line;
  }
}

TEST(SoundErrors, ThroughASplitDocument) {
  const auto document = quillsheet::split_document("# Sounds\n\n## pad\n\nsine 1\n@steps x\n");
  ASSERT_TRUE(document);
  const auto sound = Sound::parse_nested(document->blocks.at(0).instances.at(0));
  ASSERT_FALSE(sound);
  EXPECT_EQ(sound.error().message(), "line 6: line 2: invalid steps count 'x'");
}

TEST(SoundReaders, CurveTokenTakesOnlyCurveWords) {
  // curve_token consumes the next token only when it is a curve word. Otherwise it returns nullopt
  // and leaves the token for the next reader, as 'volume' shows. It also returns nullopt once the
  // tokens run out.
  melodrix::track::format::Tokens tokens("ease-in volume linear");
  EXPECT_EQ(melodrix::track::format::sounds::curve_token(tokens), CurveKind::ease_in_only());
  EXPECT_EQ(melodrix::track::format::sounds::curve_token(tokens), std::nullopt);
  EXPECT_EQ(tokens.next(), "volume");
  EXPECT_EQ(melodrix::track::format::sounds::curve_token(tokens), CurveKind::linear());
  EXPECT_EQ(melodrix::track::format::sounds::curve_token(tokens), std::nullopt);
}

TEST(SoundReaders, ReadQuotedJoinsTokens) {
  namespace clips = melodrix::track::format::clips;
  struct Case {
    std::string_view first, rest, text;
  };
  // read_quoted gets the first token with its opening quote already removed. It joins further
  // tokens with single spaces up to the one ending in a quote and leaves the rest in the stream.
  // An empty first token therefore gives the leading space of ' x', and a first token that is only
  // the closing quote gives empty text.
  const Case cases[] = {
      {"hello", "big    world\" after", "hello big world"},
      {"", "x\"", " x"},
      {"\"", "", ""},
      {"a\"", "", "a"},
  };
  for (const Case& c : cases) {
    melodrix::track::format::Tokens tokens(c.rest);
    EXPECT_EQ(*clips::read_quoted(c.first, tokens, 1), c.text) << c.first;
  }
  // parse_arpeggio takes its first offset as a separate argument, reads '4 7' and 'rate 12', and
  // stops before 'glide' so the caller can read it next.
  melodrix::track::format::Tokens after_rate("4 7 rate 12 glide 1");
  const auto arpeggio = clips::parse_arpeggio("0", after_rate, 1);
  ASSERT_TRUE(arpeggio);
  EXPECT_EQ(arpeggio->offsets, (std::vector<float>{0, 4, 7}));
  EXPECT_EQ(after_rate.next(), "glide");
}

TEST(SoundRenames, OnlyHarmonicWavesFollow) {
  // Only harmonic wave names go through the table. 'sine' has no entry and stays as it is, and the
  // vibrato shape keeps 'pluck' even though 'pluck' is in the table.
  Sound sound = parse({"wave pluck 1", "sine 1", "@vibrato 5 1 pluck"});
  sound.rename_references({{"pluck", "kit::pluck"}});
  EXPECT_EQ(sound.harmonics[0].wave, "kit::pluck");
  EXPECT_EQ(sound.harmonics[1].wave, "sine");
  EXPECT_EQ(sound.vibrato.shape, "pluck");
}

}  // namespace
