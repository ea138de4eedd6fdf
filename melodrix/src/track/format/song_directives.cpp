/*
 * Parses song-level directives (tempo, length, seed, signature, param, marker, jump, jump-at and
 * import) into a SongDirective. parse_song_directive picks a reader by name, and each reader pulls
 * tokens in order and returns a ParseError at the first problem. parse_jump_clauses is shared by
 * jump and jump-at: after the target it reads optional clauses in a fixed order (skip, tempo, via)
 * and then an optional "if" condition that must end the line.
 */
#include "melodrix/track/format/song_directives.hpp"

#include <optional>
#include <string>

#include "scalars/number_text.hpp"

namespace melodrix::track::format {

namespace {

// A UTF-8 string longer than one byte; its full byte length is what gets stripped as the factor
// prefix.
constexpr std::string_view MULTIPLICATION_SIGN = "\u00d7";

// Matches the token against comparison_text of each of the six comparisons and gives nullopt when
// none matches, which the caller reports as an unknown comparison.
std::optional<multisong::Comparison> comparison_from(std::string_view text) {
  using multisong::Comparison;
  for (const Comparison c : {Comparison::Less, Comparison::LessEqual, Comparison::Greater, Comparison::GreaterEqual,
                             Comparison::Equal, Comparison::NotEqual}) {
    if (multisong::comparison_text(c) == text) return c;
  }
  return std::nullopt;
}

// "param <name> [scale]" gives a TempoParam with scale 1 by default; otherwise the start bpm is
// read with an optional end bpm stored as a ratio, so "@tempo 120 180" gives Tempo{120, 1.5}.
Result<SongDirective> read_tempo(Tokens& tokens, std::size_t line) {
  const auto first = tokens.next();
  if (!first) return fail(line, "@tempo needs a value or 'param <name>'");
  if (*first == "param") {
    const auto name = tokens.next();
    if (!name) return fail(line, "@tempo param needs a parameter name");
    multisong::TempoParam param{std::string(*name), 1.0f};
    if (const auto scale = tokens.next()) {
      const auto value = parse_float(*scale, line, "tempo scale");
      if (!value) return std::unexpected(value.error());
      param.scale = *value;
    }
    return SongDirective{param};
  }
  const auto bpm = parse_float(*first, line, "tempo");
  if (!bpm) return std::unexpected(bpm.error());
  SongDirective::Tempo tempo{*bpm, 1.0f};
  // The end tempo is read only when the start tempo can divide it.
  if (const auto end = tokens.peek(); end && *bpm > 0.0f) {
    const auto value = parse_float(*end, line, "end tempo");
    if (!value) return std::unexpected(value.error());
    tempo.ratio = *value / *bpm;
  }
  return SongDirective{tempo};
}

// The beat unit defaults to 4, so "@signature 3" means 3/4 and "@signature 6 8" means 6/8; any
// third token is an error.
Result<SongDirective> read_signature(Tokens& tokens, std::size_t line) {
  const auto first = tokens.next();
  if (!first) return fail(line, "@signature needs <beats_per_bar> [beat_unit]");
  const auto beats = parse_positive(*first, line, "beats_per_bar");
  if (!beats) return std::unexpected(beats.error());
  SongDirective::Signature signature{*beats, 4};
  if (const auto second = tokens.next()) {
    const auto unit = parse_positive(*second, line, "beat_unit");
    if (!unit) return std::unexpected(unit.error());
    signature.beat_unit = *unit;
  }
  if (!tokens.done()) return fail(line, "@signature takes only <beats_per_bar> [beat_unit]");
  return SongDirective{signature};
}

// The default value is 0 when only a name is given.
Result<SongDirective> read_param(Tokens& tokens, std::size_t line) {
  const auto name = tokens.next();
  if (!name) return fail(line, "@param needs a name");
  SongDirective::Param param{std::string(*name), 0.0f};
  if (const auto value = tokens.next()) {
    const auto number = parse_float(*value, line, "param default");
    if (!number) return std::unexpected(number.error());
    param.value = *number;
  }
  if (!tokens.done()) return fail(line, "@param takes only <name> [default]");
  return SongDirective{param};
}

// Reads the beat first and then the name, for example "@marker 16 chorus".
Result<SongDirective> read_marker(Tokens& tokens, std::size_t line) {
  const auto beat_token = tokens.next();
  if (!beat_token) return fail(line, "@marker needs a beat");
  const auto beat = parse_float(*beat_token, line, "marker beat");
  if (!beat) return std::unexpected(beat.error());
  const auto name = tokens.next();
  if (!name) return fail(line, "@marker needs a name");
  // A name that parses as a number is refused, so "@marker 16 32" fails, because a jump-at
  // position could not tell it apart from beat 32.
  if (scalars::number_text::parse_f32(*name)) {
    return fail(line, "marker name " + quote(*name) +
                          " is a number, which a jump target could not tell apart from a beat");
  }
  return SongDirective{SongDirective::Marker{std::string(*name), *beat}};
}

}  // namespace

// Clauses must come in the order skip, tempo, via, if. For example, "4 tempo *1.5 via riser sound
// whoosh" gives skip 4, a tempo factor of 1.5 and a transition through motif "riser" with sound
// "whoosh".
Result<multisong::Jump> parse_jump_clauses(Tokens& tokens, std::size_t line, std::string_view directive,
                                           std::string target) {
  using multisong::ConditionSource;
  using multisong::JumpTempo;
  const std::string name(directive);
  multisong::Jump jump;
  jump.target = std::move(target);

  // Any first token that is not a clause keyword is taken as the skip amount and must parse as a
  // float.
  if (const auto skip = tokens.peek(); skip && *skip != "tempo" && *skip != "via" && *skip != "if") {
    tokens.next();
    const auto value = parse_float(*skip, line, name + " skip");
    if (!value) return std::unexpected(value.error());
    jump.skip = *value;
  }
  // Comparing the peeked optional with a string is false when no tokens are left, so an empty line
  // skips this clause.
  if (tokens.peek() == "tempo") {
    tokens.next();
    const auto value = tokens.next();
    if (!value) return fail(line, name + " 'tempo' needs a value");
    // A leading '*' or multiplication sign gives a factor on the current tempo, so "*1.5" gives
    // Factor{1.5}; a bare number such as "140" gives Absolute{140}.
    if (value->starts_with(MULTIPLICATION_SIGN) || value->starts_with('*')) {
      const std::size_t sign = value->starts_with('*') ? 1 : MULTIPLICATION_SIGN.size();
      const auto factor = parse_float(value->substr(sign), line, "jump tempo carry factor");
      if (!factor) return std::unexpected(factor.error());
      jump.tempo = JumpTempo{JumpTempo::Factor{*factor}};
    } else {
      const auto bpm = parse_float(*value, line, "jump tempo");
      if (!bpm) return std::unexpected(bpm.error());
      jump.tempo = JumpTempo{JumpTempo::Absolute{*bpm}};
    }
  }
  // The clause must be exactly "via <motif> sound <name>"; any other word in third place is an
  // error.
  if (tokens.peek() == "via") {
    tokens.next();
    const auto motif = tokens.next();
    if (!motif) return fail(line, name + " 'via' needs a motif name");
    const auto sound_word = tokens.next();
    if (!sound_word) return fail(line, name + " 'via' needs 'sound <name>'");
    if (*sound_word != "sound") return fail(line, "expected 'sound', got " + quote(*sound_word));
    const auto sound = tokens.next();
    if (!sound) return fail(line, name + " 'via sound' needs a sound name");
    jump.transition = song::JumpTransition{std::string(*motif), std::string(*sound)};
  }
  // After the optional clauses the only thing allowed is "if" or the end of the line.
  const auto keyword = tokens.next();
  if (!keyword) return jump;
  if (*keyword != "if") return fail(line, "expected 'if', got " + quote(*keyword));

  const auto source = tokens.next();
  if (!source) return fail(line, "condition needs a source");
  multisong::JumpCondition condition;
  // "plays" and "random" are reserved source words; any other word is taken as the name of a
  // parameter.
  if (*source == "plays") {
    condition.source = ConditionSource{ConditionSource::Plays{}};
  } else if (*source == "random") {
    condition.source = ConditionSource{ConditionSource::Random{}};
  } else {
    condition.source = ConditionSource{ConditionSource::Param{std::string(*source)}};
  }
  const auto comparison_token = tokens.next();
  if (!comparison_token) return fail(line, "condition needs a comparison");
  const auto comparison = comparison_from(*comparison_token);
  if (!comparison) return fail(line, "unknown comparison " + quote(*comparison_token));
  condition.comparison = *comparison;
  const auto value = tokens.next();
  if (!value) return fail(line, "condition needs a value");
  // A plays count must be a whole number, so "2.5" fails here even though it is a valid float; the
  // count is then stored as a float.
  if (std::holds_alternative<ConditionSource::Plays>(condition.source.kind)) {
    const auto count = parse_count32(*value);
    if (!count) return fail(line, "plays condition needs a whole number, got " + quote(*value));
    condition.value = static_cast<float>(*count);
  } else {
    const auto number = parse_float(*value, line, "condition value");
    if (!number) return std::unexpected(number.error());
    condition.value = *number;
  }
  // The condition must be the last thing on the line.
  if (!tokens.done()) return fail(line, "extra tokens after condition");
  jump.condition = std::move(condition);
  return jump;
}

// length and seed parse the whole rest as one value, not token by token, while the other
// directives read from the token stream.
Result<SongDirective> parse_song_directive(std::string_view name, std::string_view rest, std::size_t line) {
  Tokens tokens(rest);
  if (name == "tempo") return read_tempo(tokens, line);
  if (name == "length") {
    const auto beats = parse_float(rest, line, "length");
    if (!beats) return std::unexpected(beats.error());
    return SongDirective{SongDirective::Length{*beats}};
  }
  if (name == "seed") {
    const auto seed = parse_count32(rest);
    if (!seed) return fail(line, "invalid seed " + quote(rest));
    return SongDirective{SongDirective::Seed{*seed}};
  }
  if (name == "signature") return read_signature(tokens, line);
  if (name == "param") return read_param(tokens, line);
  if (name == "marker") return read_marker(tokens, line);
  if (name == "jump") {
    const auto target = tokens.next();
    if (!target) return fail(line, "@jump needs a target");
    auto jump = parse_jump_clauses(tokens, line, "jump", std::string(*target));
    if (!jump) return std::unexpected(jump.error());
    return SongDirective{std::move(*jump)};
  }
  if (name == "jump-at") {
    const auto position = tokens.next();
    if (!position) return fail(line, "@jump-at needs a beat or marker name");
    const auto target = tokens.next();
    if (!target) return fail(line, "@jump-at needs a target");
    auto jump = parse_jump_clauses(tokens, line, "jump-at", std::string(*target));
    if (!jump) return std::unexpected(jump.error());
    // The position token is passed as-is to SongPosition::from, which accepts either a beat or a
    // marker name.
    return SongDirective{multisong::JumpAt{std::move(*jump), multisong::SongPosition::from(*position)}};
  }
  // An import gives an empty Import marker; the rest of the line is not read here.
  if (name == "import") return SongDirective{SongDirective::Import{}};
  return fail(line, "unknown global directive " + quote(name));
}

}  // namespace melodrix::track::format
