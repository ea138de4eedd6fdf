/*
 * Turns the lines of a sound definition into fields of a song::sound::Sound. apply_sound_directive
 * dispatches by keyword: envelope stages and single-number fields are found as pointers into the
 * sound so that one code path can fill them, and the other keywords each have their own reader.
 * apply_harmonic_line handles harmonic lines, each of which appends one Harmonic, and
 * canonical_wave maps short wave names to standard ones. Errors return early as ParseError, so any
 * fields written before the failure stay written.
 */
#include "melodrix/track/format/sounds.hpp"

#include <string>

#include "melodrix/track/format/clips.hpp"
#include "scalars/number_text.hpp"

namespace melodrix::track::format::sounds {

namespace {

// Standard wave names that the short forms stand for.
std::string canonical_wave(std::string_view name) {
  // Only these two short forms are mapped: "tri" becomes "triangle" and "square" becomes
  // "soft_square"; any other name passes through unchanged.
  if (name == "tri") return "triangle";
  if (name == "square") return "soft_square";
  return std::string(name);
}

// The file must start with a double quote; read_quoted is given the text after that quote together
// with the token stream. Without a range the zone covers the full range; with one, "@36..48" or "@
// 36..48" gives low 36 and high 48.
Result<void> apply_sample(song::sound::Sound& sound, Tokens& tokens, std::size_t line) {
  const auto first = tokens.next();
  if (!first || !first->starts_with('"')) return fail(line, "sample needs a quoted file: sample \"kick.wav\"");
  auto file = clips::read_quoted(first->substr(1), tokens, line);
  if (!file) return std::unexpected(file.error());
  song::sound::SampleZone zone = song::sound::SampleZone::full_range(std::move(*file));
  if (const auto marker = tokens.next()) {
    std::string_view range;
    if (*marker == "@") {
      const auto after = tokens.next();
      if (!after) return fail(line, "sample range needs '<low>..<high>' after '@'");
      range = *after;
    } else if (marker->starts_with('@')) {
      range = marker->substr(1);
    } else {
      return fail(line, "unexpected sample token " + quote(*marker));
    }
    // Splits at the first "..": the text before it is the low bound and the text after the two
    // dots is the high bound, and both must parse.
    const std::size_t dots = range.find("..");
    if (dots == std::string_view::npos) return fail(line, "sample range must be '<low>..<high>'");
    const auto low = parse_float(range.substr(0, dots), line, "sample range low");
    if (!low) return std::unexpected(low.error());
    const auto high = parse_float(range.substr(dots + 2), line, "sample range high");
    if (!high) return std::unexpected(high.error());
    zone.low = *low;
    zone.high = *high;
  }
  sound.samples.push_back(std::move(zone));
  return {};
}

Result<void> apply_voice(song::sound::Sound& sound, Tokens& tokens, std::size_t line) {
  const auto preset = tokens.next();
  if (!preset) return fail(line, "voice needs a preset name");
  sound.voice = std::string(*preset);
  using song::sound::VoiceParameter;
  while (const auto word = tokens.next()) {
    // Reset on every pass, so a word that matches no parameter falls through to the ensemble check
    // and then to the error.
    std::optional<VoiceParameter> parameter;
    if (*word == "formant-shift") parameter = VoiceParameter::FormantShift;
    if (*word == "tilt") parameter = VoiceParameter::Tilt;
    if (*word == "breathiness") parameter = VoiceParameter::Breathiness;
    if (*word == "vibrato") parameter = VoiceParameter::Vibrato;
    if (parameter) {
      const auto value = parse_next_float(tokens, line, *word);
      if (!value) return std::unexpected(value.error());
      sound.voice_overrides.push_back({*parameter, *value});
    } else if (*word == "ensemble") {
      const auto count = tokens.next();
      if (!count) return fail(line, "voice 'ensemble' needs a singer count");
      const auto singers = parse_count64(*count);
      if (!singers) return fail(line, "invalid ensemble count " + quote(*count));
      sound.ensemble = *singers;
    } else {
      return fail(line, "unknown voice parameter " + quote(*word));
    }
  }
  return {};
}

// A directive of one value read from the next token.
float* single_value_field(song::sound::Sound& sound, std::string_view keyword) {
  if (keyword == "sustain") return &sound.sustain;
  if (keyword == "volume") return &sound.volume;
  if (keyword == "noise") return &sound.noise;
  if (keyword == "detune") return &sound.detune;
  if (keyword == "distortion") return &sound.distortion;
  if (keyword == "vol-jitter") return &sound.vol_jitter;
  if (keyword == "duty_sweep") return &sound.duty_sweep;
  return nullptr;
}

// Returns null for any keyword other than attack, decay or release, so the caller moves on to the
// other checks.
song::sound::EnvelopeStage* envelope_field(song::sound::Sound& sound, std::string_view keyword) {
  if (keyword == "attack") return &sound.attack;
  if (keyword == "decay") return &sound.decay;
  if (keyword == "release") return &sound.release;
  return nullptr;
}

}  // namespace

// Maps the four curve words to CurveKind values; anything else is an error that lists the accepted
// words.
Result<song::CurveKind> parse_curve(std::string_view word, std::size_t line) {
  if (word == "linear") return song::CurveKind::linear();
  if (word == "ease-in") return song::CurveKind::ease_in_only();
  if (word == "ease-out") return song::CurveKind::ease_out_only();
  if (word == "ease") return song::CurveKind::ease();
  return fail(line, "unknown curve " + quote(word) + " (expected linear, ease-in, ease-out or ease)");
}

// With no curve word the stage uses ease, so "0.2" gives {0.2, ease} and "0.2 linear" gives {0.2,
// linear}.
Result<song::sound::EnvelopeStage> parse_envelope(std::string_view duration,
                                                  std::optional<std::string_view> curve, std::size_t line) {
  const auto seconds = parse_float(duration, line, "duration");
  if (!seconds) return std::unexpected(seconds.error());
  song::sound::EnvelopeStage stage{*seconds, song::CurveKind::ease()};
  if (curve) {
    const auto kind = parse_curve(*curve, line);
    if (!kind) return std::unexpected(kind.error());
    stage.curve = *kind;
  }
  return stage;
}

// The rate token has already been taken by the caller; the depth is required, and an optional
// third token sets the wave shape through canonical_wave, otherwise the shape keeps the Lfo
// default.
Result<song::sound::Lfo> parse_lfo(std::string_view rate, Tokens& tokens, std::size_t line,
                                   std::string_view keyword) {
  song::sound::Lfo lfo;
  const auto cycles = parse_float(rate, line, keyword);
  if (!cycles) return std::unexpected(cycles.error());
  const auto depth_token = tokens.next();
  if (!depth_token) return fail(line, std::string(keyword) + " needs <rate> <depth>");
  const auto depth = parse_float(*depth_token, line, keyword);
  if (!depth) return std::unexpected(depth.error());
  lfo.rate = *cycles;
  lfo.depth = *depth;
  if (const auto shape = tokens.next()) lfo.shape = canonical_wave(*shape);
  return lfo;
}

std::optional<song::CurveKind> curve_token(Tokens& tokens) {
  const auto token = tokens.peek();
  if (!token) return std::nullopt;
  const auto kind = parse_curve(*token, 0);
  if (!kind) return std::nullopt;
  tokens.next();
  return *kind;
}

// A harmonic line has one of two forms: "wave[@mult] <name> <weight>", where the name is stored as
// given, or "<name>[@mult] <weight> [duty <width>]", where the name is canonicalised or is a
// preset.
Result<void> apply_harmonic_line(song::sound::Sound& sound, std::string_view line, std::size_t number) {
  Tokens tokens(line);
  const auto first = tokens.next();
  if (!first) return fail(number, "empty harmonic line");
  if (*first == "wave" || first->starts_with("wave@")) {
    float multiplier = 1.0f;
    // A first token longer than "wave" must be "wave@...", so the multiplier text starts at index
    // 5. "wave@2 saw 0.5" gives wave "saw", multiplier 2 and weight 0.5.
    if (first->size() > 4) {
      const auto m = parse_float(first->substr(5), number, "multiplier");
      if (!m) return std::unexpected(m.error());
      multiplier = *m;
    }
    const auto name = tokens.next();
    if (!name) return fail(number, "wave needs <name> <weight>");
    const auto weight = parse_next_float(tokens, number, "wave weight");
    if (!weight) return std::unexpected(weight.error());
    sound.harmonics.push_back({std::string(*name), multiplier, *weight, 0.0f});
    return {};
  }

  const auto weight_token = tokens.next();
  if (!weight_token) return fail(number, "missing weight for " + quote(*first));
  // The harmonic's own word is used as the label, so a parse error names it.
  const auto weight = parse_float(*weight_token, number, *first);
  if (!weight) return std::unexpected(weight.error());

  song::sound::Harmonic harmonic;
  harmonic.weight = *weight;
  // "square@3 0.2" gives soft_square with multiplier 3. The preset names sub, fifth and octave set
  // both the wave and the multiplier, and other plain names keep the Harmonic default multiplier.
  const std::size_t at = first->find('@');
  const std::string_view name = first->substr(0, at);
  if (at != std::string_view::npos) {
    const auto m = parse_float(first->substr(at + 1), number, "multiplier");
    if (!m) return std::unexpected(m.error());
    harmonic.multiplier = *m;
    harmonic.wave = canonical_wave(name);
  } else if (name == "sub") {
    harmonic.wave = "triangle";
    harmonic.multiplier = 0.5f;
  } else if (name == "fifth") {
    harmonic.wave = "sine";
    harmonic.multiplier = 1.5f;
  } else if (name == "octave") {
    harmonic.wave = "sine";
    harmonic.multiplier = 2.0f;
  } else {
    harmonic.wave = canonical_wave(name);
  }

  if (const auto third = tokens.next()) {
    if (*third != "duty") return fail(number, "unexpected harmonic token " + quote(*third) + " (only 'duty <width>')");
    const auto width = parse_next_float(tokens, number, "duty");
    if (!width) return std::unexpected(width.error());
    // Written as a negated range test so that NaN fails too; both ends, 0 and 1, are accepted.
    if (!(*width >= 0.0f && *width <= 1.0f)) return fail(number, "duty must be within 0..1");
    harmonic.duty = *width;
  }
  sound.harmonics.push_back(std::move(harmonic));
  return {};
}

// Envelope keywords are checked first and single-value keywords second, so a keyword in both lists
// would be handled as an envelope stage.
Result<void> apply_sound_directive(song::sound::Sound& sound, std::string_view keyword, std::string_view rest,
                                   std::size_t line) {
  Tokens tokens(rest);
  if (song::sound::EnvelopeStage* stage = envelope_field(sound, keyword)) {
    const auto duration = tokens.next();
    if (!duration) return fail(line, std::string(keyword) + " needs a duration");
    // The optional next token is passed as the curve; when it is missing the stage uses ease.
    const auto read = parse_envelope(*duration, tokens.next(), line);
    if (!read) return std::unexpected(read.error());
    *stage = *read;
    return {};
  }
  if (float* field = single_value_field(sound, keyword)) {
    const auto value = parse_next_float(tokens, line, keyword);
    if (!value) return std::unexpected(value.error());
    *field = *value;
    return {};
  }
  if (keyword == "slide") {
    const auto amount = parse_next_float(tokens, line, "slide amount");
    if (!amount) return std::unexpected(amount.error());
    const auto time = parse_next_float(tokens, line, "slide time");
    if (!time) return std::unexpected(time.error());
    sound.slide_amount = *amount;
    sound.slide_time = *time;
    return {};
  }
  // Reads the cutoff, then an optional envelope amount, then an optional stage time and curve.
  // "filter 800 0.5 0.3 ease-out" sets all three; "filter 800" sets only the cutoff.
  if (keyword == "filter") {
    const auto cutoff = parse_next_float(tokens, line, "filter cutoff");
    if (!cutoff) return std::unexpected(cutoff.error());
    sound.filter_cutoff = *cutoff;
    if (tokens.done()) return {};
    const auto amount = parse_next_float(tokens, line, "filter env");
    if (!amount) return std::unexpected(amount.error());
    sound.filter_env_amount = *amount;
    const auto time = tokens.next();
    if (!time) return {};
    const auto stage = parse_envelope(*time, tokens.next(), line);
    if (!stage) return std::unexpected(stage.error());
    sound.filter_env = *stage;
    return {};
  }
  if (keyword == "vibrato" || keyword == "tremolo") {
    const auto rate = tokens.next();
    if (!rate) return fail(line, std::string(keyword) + " needs <rate> <depth>");
    const auto lfo = parse_lfo(*rate, tokens, line, keyword);
    if (!lfo) return std::unexpected(lfo.error());
    (keyword == "vibrato" ? sound.vibrato : sound.tremolo) = *lfo;
    return {};
  }
  if (keyword == "steps") {
    const auto token = tokens.next();
    if (!token) return fail(line, "steps needs a value");
    // Must be a whole number; a float such as "4.5" is reported as an invalid count.
    const auto count = parse_count32(*token);
    if (!count) return fail(line, "invalid steps count " + quote(*token));
    sound.steps = *count;
    return {};
  }
  if (keyword == "arpeggio") {
    const auto first = tokens.next();
    if (!first) return fail(line, "arpeggio needs offsets");
    // The first offset is passed separately because it was taken to check that at least one offset
    // is present; parse_arpeggio reads the remaining tokens.
    auto arpeggio = clips::parse_arpeggio(*first, tokens, line);
    if (!arpeggio) return std::unexpected(arpeggio.error());
    sound.arpeggio = std::move(*arpeggio);
    return {};
  }
  if (keyword == "sample") return apply_sample(sound, tokens, line);
  if (keyword == "voice") return apply_voice(sound, tokens, line);
  return fail(line, "unknown sound directive " + quote(keyword));
}

}  // namespace melodrix::track::format::sounds
