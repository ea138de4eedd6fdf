#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "melodrix/song/note/effect.hpp"
#include "melodrix/song/sound.hpp"
#include "melodrix/song/wave_point.hpp"
#include "melodrix/track/format/values.hpp"

// Line readers of sound bodies, and the readers of curve words, envelope
// stages, vibrato and tremolo settings and layer effects that other sections
// share. Every failure is a ParseError::Line with the given line number.
namespace melodrix::track::format::sounds {

// "linear", "ease-in", "ease-out" or "ease".
Result<song::CurveKind> parse_curve(std::string_view word, std::size_t line);

// A duration in seconds and an optional curve word ("ease" without one).
Result<song::sound::EnvelopeStage> parse_envelope(std::string_view duration,
                                                  std::optional<std::string_view> curve, std::size_t line);

// "<rate> <depth> [shape]" of "@vibrato" or "@tremolo" (`keyword`); the rate
// token is given, the rest come from `tokens`.
Result<song::sound::Lfo> parse_lfo(std::string_view rate, Tokens& tokens, std::size_t line,
                                   std::string_view keyword);

// Takes the next token when it is a curve word and returns its kind;
// otherwise takes nothing.
std::optional<song::CurveKind> curve_token(Tokens& tokens);

// Appends the harmonic of one line: "<wave>[@<mult>] <weight> [duty <w>]"
// (with the aliases sub, fifth, octave, tri, square) or
// "wave[@<mult>] <name> <weight>".
Result<void> apply_harmonic_line(song::sound::Sound& sound, std::string_view line, std::size_t number);

// Applies one '@' directive: `keyword` is the word after the '@', `rest` the
// trimmed remainder of the line.
Result<void> apply_sound_directive(song::sound::Sound& sound, std::string_view keyword, std::string_view rest,
                                   std::size_t line);

// The next token as a number: "effect '{effect}' missing {label}" without one.
Result<float> take_float(Tokens& tokens, std::string_view label, std::string_view effect, std::size_t line);

// Reads the text after "@effect" of a layer line, applying the effects'
// clamps and defaults.
Result<song::note::Effect> parse_effect(std::string_view text, std::size_t line);

}  // namespace melodrix::track::format::sounds
