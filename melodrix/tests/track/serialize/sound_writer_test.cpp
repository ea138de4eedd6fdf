/*
 * Tests format_sound and its helpers: harmonic lines, sample, voice and arpeggio lines, the other
 * directive lines, the fixed output order, and round trips through Sound::parse. The local read
 * parses text into a Sound and fails the test on a parse error, while with_harmonic wraps one
 * harmonic in an otherwise default Sound. Values at their defaults are left out, so a default
 * Sound writes empty text. The round-trip test compares the reread model with
 * round_trip::expected_after_writing, since writing may change some values.
 */
#include "melodrix/track/serialize/sound.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "round_trip.hpp"
#include "scalars/text.hpp"

namespace {

using melodrix::song::CurveKind;
using melodrix::song::sound::EnvelopeStage;
using melodrix::song::sound::Harmonic;
using melodrix::song::sound::Lfo;
using melodrix::song::sound::SampleZone;
using melodrix::song::sound::Sound;
using melodrix::song::sound::VoiceOverride;
using melodrix::song::sound::VoiceParameter;
using melodrix::track::serialize::format_envelope;
using melodrix::track::serialize::format_modulation;
using melodrix::track::serialize::format_sound;

// The open lower end of a sample zone, written as "-inf".
constexpr float inf = std::numeric_limits<float>::infinity();

// Sound::parse takes owned strings, so each split view is copied.
std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  for (const std::string_view line : scalars::text::split_lines(text)) lines.emplace_back(line);
  return lines;
}

// A failed parse marks the test failed and gives a default Sound, so later checks still run.
Sound read(std::string_view text) {
  const std::vector<std::string> lines = lines_of(text);
  const auto sound = Sound::parse(lines);
  EXPECT_TRUE(sound) << text << "\n" << (sound ? "" : sound.error().message());
  return sound ? *sound : Sound{};
}

Sound with_harmonic(Harmonic harmonic) {
  Sound sound;
  sound.harmonics.push_back(std::move(harmonic));
  return sound;
}

TEST(SoundWriter, HarmonicLines) {
  // The cases trace the fields as name, multiplier, amplitude and duty. A multiplier within EPS of
  // 1 and a duty of 0 are left out. Alias words (sub, fifth, octave) keep "@1", and wave words or
  // names holding '@' go after "wave". A name starting with '#' gets a leading space.
  struct Case {
    Harmonic harmonic;
    std::string line;
  };
  const Case cases[] = {
      {{"sine", 0.5f, 1.0f, 0.0f}, "sine@0.5 1"},
      {{"sine", 1.0f, 1.0f, 0.0f}, "sine 1"},
      {{"hard_square", 1.0f, 0.5f, 0.25f}, "hard_square 0.5 duty 0.25"},
      // Exactly EPS from 1 is not "within" it: the multiplier is written.
      {{"saw", 1.0000001f, -0.5f, 0.0f}, "saw@1.0000001 -0.5"},
      {{"saw", 0.99999994f, 2.0f, 0.0f}, "saw 2"},
      // Names that the standard form would read back as other waves.
      {{"sub", 1.0f, 0.5f, 0.0f}, "sub@1 0.5"},
      {{"fifth", 1.0f, 0.5f, 0.2f}, "fifth@1 0.5 duty 0.2"},
      {{"octave", 3.0f, 0.5f, 0.0f}, "octave@3 0.5"},
      {{"tri", 1.0f, 0.5f, 0.0f}, "wave tri 0.5"},
      {{"square", 2.0f, 0.5f, 0.0f}, "wave@2 square 0.5"},
      {{"wave", 1.0f, 0.5f, 0.0f}, "wave wave 0.5"},
      {{"a@b", 1.0f, 0.5f, 0.0f}, "wave a@b 0.5"},
      {{"@x", 1.0f, 0.5f, 0.0f}, "wave @x 0.5"},
      {{"#x", 2.0f, 0.5f, 0.25f}, " #x@2 0.5 duty 0.25"},
  };
  for (const Case& c : cases) {
    // A Sound with only this harmonic writes exactly one line.
    const Sound sound = with_harmonic(c.harmonic);
    EXPECT_EQ(format_sound(sound), c.line + "\n") << c.line;
  }
}

TEST(SoundWriter, AliasedAndStoredAsOtherNamesReadBackAsTheSameWave) {
  // Each of these lines stores a harmonic whose name is an alias word; the
  // written line must give it back, not the wave the alias stands for.
  for (const std::string_view line : {"wave sub 0.5", "wave fifth 0.5", "wave octave 0.5", "wave tri 0.5",
                                      "wave square 0.5", "wave@2 tri 0.5", "sub@2 0.3", "fifth@1 0.3 duty 0.5",
                                      "wave@0.5 octave -1", "wave wave 1", "wave wave@2 1", "wave @a 1"}) {
    // Each line stores a wave named by an alias word. Writing and reading it again must give an
    // equal Sound.
    const Sound sound = read(line);
    const std::string text = format_sound(sound);
    EXPECT_EQ(read(text), sound) << line << " -> " << text;
  }
}

TEST(SoundWriter, SampleVoiceAndArpeggioLines) {
  // A full-range sample writes only its quoted name, while a zone adds " @ low..high". Ensemble 1
  // is left out, ensemble 3 is not. Overrides and ensemble with no voice name write nothing.
  struct Case {
    Sound sound;
    std::string text;
  };
  Sound kick;
  kick.samples.push_back(SampleZone::full_range("kick.wav"));
  Sound zoned;
  zoned.samples.push_back(SampleZone{"low.wav", 0.0f, 12.0f});
  zoned.samples.push_back(SampleZone{"a b.ogg", -inf, 0.0f});
  Sound choir;
  choir.voice = "choir";
  choir.voice_overrides = {{VoiceParameter::Tilt, 0.5f}};
  choir.ensemble = 3;
  Sound all_overrides;
  all_overrides.voice = "alto";
  all_overrides.voice_overrides = {{VoiceParameter::FormantShift, -2.0f},
                                   {VoiceParameter::Breathiness, 0.25f},
                                   {VoiceParameter::Vibrato, 1.0f}};
  all_overrides.ensemble = 1;
  Sound no_voice;
  no_voice.voice_overrides = {{VoiceParameter::Tilt, 0.5f}};
  no_voice.ensemble = 4;
  Sound arpeggio;
  // Offsets 0, 4 and -7.5 with rate 12, written as "@arpeggio 0 4 -7.5 rate 12".
  arpeggio.arpeggio = {{0.0f, 4.0f, -7.5f}, 12.0f};
  const Case cases[] = {
      {kick, "@sample \"kick.wav\"\n"},
      {zoned, "@sample \"low.wav\" @ 0..12\n@sample \"a b.ogg\" @ -inf..0\n"},
      {choir, "@voice choir tilt 0.5 ensemble 3\n"},
      {all_overrides, "@voice alto formant-shift -2 breathiness 0.25 vibrato 1\n"},
      {no_voice, ""},
      {arpeggio, "@arpeggio 0 4 -7.5 rate 12\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(format_sound(c.sound), c.text) << c.text;
}

TEST(SoundWriter, DirectiveLines) {
  // The ease curve is left out, and other curves are named. A release of 0 or less writes nothing.
  // A sine or empty shape is left out, and a depth of 0 drops the line. A slide needs a time above
  // 0. Filter amount and envelope are written only when the amount is nonzero, and a cutoff of 0
  // drops the whole line. Sustain and volume within EPS of 1 are left out.
  struct Case {
    void (*set)(Sound&);
    std::string text;
  };
  const Case cases[] = {
      {[](Sound& s) { s.attack = {0.001f, CurveKind::ease()}; }, "@attack 0.001\n"},
      {[](Sound& s) { s.decay = {1.2f, CurveKind::ease_out_only()}; }, "@decay 1.2 ease-out\n"},
      {[](Sound& s) { s.release = {0.0f, CurveKind::linear()}; }, ""},
      {[](Sound& s) { s.release = {-1.0f, CurveKind::linear()}; }, ""},
      {[](Sound& s) { s.release = {2.0f, CurveKind::ease_in_only()}; }, "@release 2 ease-in\n"},
      {[](Sound& s) { s.vibrato = {"sine", 4.5f, 0.18f}; }, "@vibrato 4.5 0.18\n"},
      {[](Sound& s) { s.vibrato = {"triangle", 4.5f, 0.18f}; }, "@vibrato 4.5 0.18 triangle\n"},
      {[](Sound& s) { s.vibrato = {"triangle", 4.5f, 0.0f}; }, ""},
      {[](Sound& s) { s.tremolo = {"", 3.0f, 0.5f}; }, "@tremolo 3 0.5\n"},
      {[](Sound& s) { s.slide_amount = 10.0f, s.slide_time = 0.09f; }, "@slide 10 0.09\n"},
      {[](Sound& s) { s.slide_amount = -3.0f, s.slide_time = 0.5f; }, "@slide -3 0.5\n"},
      {[](Sound& s) { s.slide_amount = 10.0f, s.slide_time = 0.0f; }, ""},
      {[](Sound& s) { s.filter_cutoff = 1800.0f; }, "@filter 1800\n"},
      {[](Sound& s) { s.filter_cutoff = 1800.0f, s.filter_env_amount = 2400.0f, s.filter_env = {0.2f, CurveKind::ease()}; },
       "@filter 1800 2400 0.2\n"},
      {[](Sound& s) { s.filter_cutoff = 1800.0f, s.filter_env_amount = -5.0f, s.filter_env = {0.2f, CurveKind::linear()}; },
       "@filter 1800 -5 0.2 linear\n"},
      {[](Sound& s) { s.filter_cutoff = 1800.0f, s.filter_env = {0.2f, CurveKind::ease()}; }, "@filter 1800\n"},
      {[](Sound& s) { s.filter_cutoff = 0.0f, s.filter_env_amount = 2400.0f; }, ""},
      {[](Sound& s) { s.sustain = 0.6f; }, "@sustain 0.6\n"},
      {[](Sound& s) { s.sustain = 1.0000001f, s.volume = 0.9999999f; }, ""},
      {[](Sound& s) { s.volume = 1.5f; }, "@volume 1.5\n"},
      {[](Sound& s) { s.steps = 4294967295u; }, "@steps 4294967295\n"},
      {[](Sound& s) { s.noise = 0.2f, s.duty_sweep = -0.5f; }, "@noise 0.2\n@duty_sweep -0.5\n"},
      {[](Sound& s) { s.noise = -0.0f; }, ""},
      {[](Sound& s) { s.distortion = 2.0f, s.detune = 0.1f, s.vol_jitter = 0.2f; },
       "@distortion 2\n@detune 0.1\n@vol-jitter 0.2\n"},
      // Not-a-number is "not zero" and "differs from 1", but never "above zero".
      {[](Sound& s) {
         // NaN noise and sustain are written, but a NaN attack is dropped like one of 0 or less.
         s.noise = std::numeric_limits<float>::quiet_NaN();
         s.sustain = std::numeric_limits<float>::quiet_NaN();
         s.attack.duration = std::numeric_limits<float>::quiet_NaN();
       },
       "@sustain NaN\n@noise NaN\n"},
  };
  for (const Case& c : cases) {
    Sound sound;
    c.set(sound);
    EXPECT_EQ(format_sound(sound), c.text) << c.text;
  }
  // The helpers write neither '@' nor a newline, and they name the linear curve and the tremolo
  // shape.
  EXPECT_EQ(format_envelope("attack", 0.25f, CurveKind::linear()), "attack 0.25 linear");
  EXPECT_EQ(format_modulation("tremolo", Lfo{"soft_square", 2.0f, 0.5f}), "tremolo 2 0.5 soft_square");
}

TEST(SoundWriter, WritesEveryLineInTheReadersOrder) {
  // The full body comes out in the documented order whatever order the
  // directives were written in.
  const Sound sound = read(
      "@volume 0.8\n@duty_sweep 0.1\n@filter 900 100 0.5 ease-in\n@slide 2 0.1\n@tremolo 3 0.2\n"
      "@vibrato 5 0.1 tri\n@noise 0.05\n@sustain 0.5\n@release 0.4\n@decay 0.3 linear\n@attack 0.02\n"
      "@steps 8\n@vol-jitter 0.1\n@detune 0.2\n@distortion 1.5\n@arpeggio 0 12 rate 8\n"
      "@voice bass breathiness 0.1 ensemble 2\n@sample \"x.wav\" @-24..0\nsaw 0.5\nsub 0.25\n");
  EXPECT_EQ(format_sound(sound),
            "saw 0.5\n"
            "triangle@0.5 0.25\n"
            "@sample \"x.wav\" @ -24..0\n"
            "@voice bass breathiness 0.1 ensemble 2\n"
            "@arpeggio 0 12 rate 8\n"
            "@distortion 1.5\n"
            "@detune 0.2\n"
            "@vol-jitter 0.1\n"
            "@steps 8\n"
            "@attack 0.02\n"
            "@decay 0.3 linear\n"
            "@release 0.4\n"
            "@sustain 0.5\n"
            "@noise 0.05\n"
            "@vibrato 5 0.1 triangle\n"
            "@tremolo 3 0.2\n"
            "@slide 2 0.1\n"
            "@filter 900 100 0.5 ease-in\n"
            "@duty_sweep 0.1\n"
            "@volume 0.8\n");
  EXPECT_EQ(format_sound(read("sine 1")), "sine 1\n");
  EXPECT_EQ(format_sound(Sound{}), "");
  // serialize appends format_sound's text after whatever out already holds.
  std::string out = "x\n";
  sound.serialize(out);
  EXPECT_EQ(out, "x\n" + format_sound(sound));
}

TEST(SoundWriter, BodiesRoundTrip) {
  // Read, write, read again: the model comes back as the writer promises,
  // and writing it again gives the same text.
  const std::string_view bodies[] = {
      "sine 1\nsine@2 0.25\n@decay 1.1 ease-out",
      "sub 0.3\nfifth 0.2\noctave 0.1\ntri@3 0.2\nsquare 0.5 duty 0.25\nwave sub 0.5\nwave@2 pluck -1",
      "@sample \"kick.wav\"\n@sample \"snare  hit.wav\" @ 1..-1\n@volume 0.8",
      "@voice alto tilt 0.2 ensemble 3\n@voice alto breathiness 0.5 ensemble 1",
      "saw 1\n@vibrato 5 0 sine\n@tremolo 4 0.3 sine\n@attack 0 linear\n@filter 1200 0 0.2\n@slide 3 0",
      "hill 0.5\n@sustain 1.0000001\n@volume 0.99999994\n@noise -0\n@release 1e-45",
      "sine@1.0000001 -0\n@filter 1200 3000 0.2 linear\n@arpeggio -0 nan inf rate 1e30",
      "sine 1e20\n@distortion -inf\n@sustain nan\n@steps +4\n@voice x vibrato -nan",
      "",
  };
  // Read, write, read, write: the second model must match the writer's promise, and its text must
  // equal the first text.
  for (const std::string_view body : bodies) {
    const Sound first = read(body);
    const std::string text = format_sound(first);
    const Sound second = read(text);
    EXPECT_TRUE(round_trip::same(round_trip::expected_after_writing(first), second)) << body << "\n--\n" << text;
    EXPECT_EQ(format_sound(second), text) << body;
  }
}

}  // namespace
