/*
 * Parses the track section of the text format: note lines, motif and subtrack placement lines, and
 * the override lines placed under a placement. Each parser pulls tokens from Tokens in order and
 * stops at the first problem, returning a ParseError that carries the line number. Option loops
 * run until the tokens are exhausted, and any word they don't know is an error, never skipped.
 * `parse_track_line` dispatches on the first word, and `apply_*_override` edits a placement's
 * override list or trim.
 */
#include "melodrix/track/format/clips.hpp"

#include "melodrix/song/instrument.hpp"
#include "melodrix/song/waves.hpp"
#include "melodrix/track/format/sounds.hpp"
#include "scalars/text.hpp"

namespace melodrix::track::format::clips {

// The first offset is already split off by the caller. Numbers are taken as further offsets until
// "rate", and the rate must be positive. Parsing returns right after the rate, so later tokens are
// left for the caller: "arpeggio 0 4 7 rate 12 volume 0.5" gives offsets {0, 4, 7} and rate 12,
// and the note options then read "volume". A line that ends without "rate" is an error.
Result<song::Arpeggio> parse_arpeggio(std::string_view first, Tokens& tokens, std::size_t line) {
  song::Arpeggio arpeggio;
  const auto offset = parse_float(first, line, "arpeggio offset");
  if (!offset) return std::unexpected(offset.error());
  arpeggio.offsets.push_back(*offset);
  while (const auto token = tokens.next()) {
    if (*token == "rate") {
      const auto rate = parse_next_float(tokens, line, "arpeggio rate");
      if (!rate) return std::unexpected(rate.error());
      if (*rate <= 0.0f) return std::unexpected(err(line, "arpeggio needs 'rate <steps per second>'"));
      arpeggio.rate = *rate;
      return arpeggio;
    }
    const auto more = parse_float(*token, line, "arpeggio offset");
    if (!more) return std::unexpected(more.error());
    arpeggio.offsets.push_back(*more);
  }
  return std::unexpected(err(line, "arpeggio needs 'rate <steps per second>'"));
}

// `first` comes without its opening quote. Tokens are rejoined with single spaces until one ends
// in a quote, which is then dropped. `"hello` and `world"` become "hello world", and a token of
// just `""` gives empty text.
Result<std::string> read_quoted(std::string_view first, Tokens& tokens, std::size_t line) {
  std::string text(first);
  while (!text.ends_with('"')) {
    const auto token = tokens.next();
    if (!token) return std::unexpected(err(line, "unterminated note text (missing '\"')"));
    text += ' ';
    text += *token;
  }
  text.pop_back();
  return text;
}

namespace {

using song::note::MotifInstance;
using song::note::Note;
using song::note::NoteOverride;
using song::note::SubtrackInstance;

std::unexpected<ParseError> fail(std::size_t line, std::string message) {
  return std::unexpected(err(line, std::move(message)));
}

// Builds messages like "unexpected motif token 'x'".
std::string quoted(std::string_view head, std::string_view text) {
  std::string message(head);
  message += " '";
  message += text;
  message += '\'';
  return message;
}

// The next token as a number, or `missing` when the tokens are exhausted.
Result<float> required_float(Tokens& tokens, std::size_t line, std::string_view field, std::string_view missing) {
  const auto token = tokens.next();
  if (!token) return fail(line, std::string(missing));
  return parse_float(*token, line, field);
}

// "transpose <steps>" and "tuning <name>" of a placement line; false for any
// other word.
Result<bool> apply_placement_option(std::string_view word, Tokens& tokens, std::size_t line, float& transpose,
                                    std::optional<std::string>& tuning) {
  if (word == "transpose") {
    const auto steps = parse_next_float(tokens, line, "transpose");
    if (!steps) return std::unexpected(steps.error());
    transpose = *steps;
    return true;
  }
  if (word == "tuning") {
    const auto name = tokens.next();
    if (!name) return fail(line, "tuning needs a name");
    tuning = std::string(*name);
    return true;
  }
  return false;
}

// The name, start and sound are required in that order; any options follow, and a repeated option
// overwrites the earlier one.
Result<TrackLine> parse_motif_instance(Tokens& tokens, std::size_t line) {
  MotifInstance instance;
  const auto name = tokens.next();
  if (!name) return fail(line, "motif needs a name");
  instance.motif = std::string(*name);
  const auto start = required_float(tokens, line, "start", "motif needs start");
  if (!start) return std::unexpected(start.error());
  instance.start = *start;
  const auto sound = tokens.next();
  if (!sound) return fail(line, "motif needs a sound");
  instance.sound = std::string(*sound);
  while (const auto word = tokens.next()) {
    const auto known = apply_placement_option(*word, tokens, line, instance.transpose, instance.tuning);
    if (!known) return std::unexpected(known.error());
    if (!*known) return fail(line, quoted("unexpected motif token", *word));
  }
  return TrackLine{std::move(instance)};
}

Result<TrackLine> parse_subtrack_instance(Tokens& tokens, std::size_t line) {
  SubtrackInstance instance;
  const auto name = tokens.next();
  if (!name) return fail(line, "subtrack needs a name");
  instance.layer = std::string(*name);
  const auto start = required_float(tokens, line, "start", "subtrack needs start");
  if (!start) return std::unexpected(start.error());
  instance.start = *start;
  // The sound is optional: the next token is taken as the sound unless it is an option keyword, so
  // a sound named "transpose" or "tuning" can't be placed here.
  if (const auto sound = tokens.peek(); sound && *sound != "transpose" && *sound != "tuning") {
    instance.sound = std::string(*sound);
    tokens.next();
  }
  while (const auto word = tokens.next()) {
    const auto known = apply_placement_option(*word, tokens, line, instance.transpose, instance.tuning);
    if (!known) return std::unexpected(known.error());
    if (!*known) return fail(line, quoted("unexpected subtrack token", *word));
  }
  return TrackLine{std::move(instance)};
}

// The start, pitch and duration of a note line; `prefix` ("note" or
// "motif note") opens the messages for missing fields.
Result<Note> parse_note_fields(Tokens& tokens, std::size_t line, std::string_view prefix) {
  const std::string head(prefix);
  const auto start = required_float(tokens, line, "start", head + " needs start");
  if (!start) return std::unexpected(start.error());
  const auto pitch = required_float(tokens, line, "pitch", head + " needs pitch");
  if (!pitch) return std::unexpected(pitch.error());
  const auto duration = required_float(tokens, line, "duration", head + " needs duration");
  if (!duration) return std::unexpected(duration.error());
  auto options = parse_note_options(tokens, line);
  if (!options) return std::unexpected(std::move(options.error()));
  Note note;
  note.start = *start;
  note.pitch = *pitch;
  note.last_step = song::note::TrajectoryStep{0.0f, *duration, song::CurveKind::ease()};
  note.volume = options->volume;
  note.volume_curve = std::move(options->volume_curve);
  note.text = std::move(options->text);
  note.text_apostrophe = options->text_apostrophe;
  note.arpeggio = std::move(options->arpeggio);
  note.pitch_repeat = options->pitch_repeat;
  note.volume_repeat = options->volume_repeat;
  note.set_pitch_curve(options->pitch_curve);
  return note;
}

}  // namespace

// Options may come in any order, and a later one of the same kind replaces an earlier one. A
// missing curve word after glide or vol-ramp falls back to ease.
Result<NoteOptions> parse_note_options(Tokens& tokens, std::size_t line) {
  NoteOptions options;
  while (const auto token = tokens.next()) {
    if (token->starts_with('"')) {
      auto text = read_quoted(token->substr(1), tokens, line);
      if (!text) return std::unexpected(std::move(text.error()));
      // A leading apostrophe inside the quotes is recorded as a flag, and only that one character
      // is removed.
      options.text_apostrophe = text->starts_with('\'');
      if (options.text_apostrophe) text->erase(0, 1);
      options.text = std::move(*text);
    } else if (*token == "glide") {
      const auto offset = required_float(tokens, line, "glide", "glide needs an offset");
      if (!offset) return std::unexpected(offset.error());
      const song::CurveKind kind = sounds::curve_token(tokens).value_or(song::CurveKind::ease());
      options.pitch_curve = song::ramp_curve(*offset, kind);
    } else if (*token == "volume") {
      const auto volume = parse_next_float(tokens, line, "volume");
      if (!volume) return std::unexpected(volume.error());
      options.volume = *volume;
    } else if (*token == "vol-ramp") {
      const auto factor = required_float(tokens, line, "vol-ramp", "vol-ramp needs a target factor");
      if (!factor) return std::unexpected(factor.error());
      const song::CurveKind kind = sounds::curve_token(tokens).value_or(song::CurveKind::ease());
      options.volume_curve = song::volume_ramp(*factor, kind);
    } else if (*token == "arpeggio") {
      const auto first = tokens.next();
      if (!first) return fail(line, "arpeggio needs an offset");
      auto arpeggio = parse_arpeggio(*first, tokens, line);
      if (!arpeggio) return std::unexpected(std::move(arpeggio.error()));
      options.arpeggio = std::move(*arpeggio);
    } else if (*token == "repeat") {
      const auto count_text = tokens.next();
      if (!count_text) return fail(line, "repeat needs a count");
      // A single count sets both the pitch and volume repeats.
      const auto count = parse_count32(*count_text);
      if (!count) return fail(line, quoted("invalid repeat count", *count_text));
      options.pitch_repeat = *count;
      options.volume_repeat = *count;
    } else {
      return fail(line, quoted("unexpected note token", *token));
    }
  }
  return options;
}

// "motif" and "subtrack" start placements, and audio filenames are refused with a hint about
// sampler sounds. Any other first word is taken as the note's sound, so "lead 0 60 1" becomes a
// note on sound "lead".
Result<TrackLine> parse_track_line(std::string_view line, std::size_t number) {
  Tokens tokens(line);
  const auto first = tokens.next();
  if (!first) return fail(number, "empty track line");
  if (*first == "motif") return parse_motif_instance(tokens, number);
  if (*first == "subtrack") return parse_subtrack_instance(tokens, number);
  if (song::is_audio_filename(*first)) {
    return fail(number, "audio clips were replaced by sampler sounds: define '<name>: sample \"" + std::string(*first) +
                            "\"' under '# Sounds' and place it as a note");
  }
  auto note = parse_note_fields(tokens, number, "note");
  if (!note) return std::unexpected(std::move(note.error()));
  note->sound = std::string(*first);
  return TrackLine{std::move(*note)};
}

// Motif notes have no sound word; the line starts directly with the start.
Result<Note> parse_motif_note(std::string_view line, std::size_t number) {
  Tokens tokens(line);
  return parse_note_fields(tokens, number, "motif note");
}

// Indices are unsigned 64-bit counts; anything else is reported with the field and the token.
Result<std::uint64_t> parse_index(std::string_view token, std::string_view field, std::size_t line) {
  if (const auto value = parse_count64(token)) return *value;
  return fail(line, "invalid index for " + std::string(field) + ": '" + std::string(token) + "'");
}

// Fields may come in any order and may repeat. "skip" takes no value. "pitch-curve" consumes every
// remaining token, so it must come last. A numeric value is parsed before the field name is
// checked, so "note 3 foo x" reports a bad number rather than an unknown field. "note 3 pitch 2
// skip" sets index 3, pitch 2 and skip.
Result<NoteOverride> parse_note_override(std::uint64_t index, Tokens& tokens, std::size_t line) {
  NoteOverride change;
  change.index = index;
  while (const auto field = tokens.next()) {
    if (*field == "skip") {
      change.skip = true;
      continue;
    }
    if (*field == "pitch-curve") {
      std::string joined;
      while (const auto token = tokens.next()) {
        if (!joined.empty()) joined += ' ';
        joined += *token;
      }
      auto points = parse_wave_points(joined, line);
      if (!points) return std::unexpected(std::move(points.error()));
      change.pitch_curve = std::move(*points);
      break;
    }
    const auto value = tokens.next();
    if (!value) return fail(line, quoted("override", *field) + " needs a value");
    if (*field == "text") {
      if (!value->starts_with('"')) return fail(line, "override text must be quoted");
      auto text = read_quoted(value->substr(1), tokens, line);
      if (!text) return std::unexpected(std::move(text.error()));
      // Every leading apostrophe is stripped here, unlike note text, which strips one.
      const std::size_t kept = text->find_first_not_of('\'');
      text->erase(0, kept == std::string::npos ? text->size() : kept);
      change.text = std::move(*text);
      continue;
    }
    const auto number = parse_float(*value, line, *field);
    if (!number) return std::unexpected(number.error());
    if (*field == "pitch") {
      change.pitch = *number;
    } else if (*field == "start") {
      change.start = *number;
    } else if (*field == "duration") {
      change.duration = *number;
    } else if (*field == "glide") {
      change.glide = *number;
    } else if (*field == "volume") {
      change.volume = *number;
    } else {
      return fail(line, quoted("unknown override field", *field));
    }
  }
  return change;
}

Result<void> apply_placement_override(std::vector<NoteOverride>& overrides, std::optional<song::note::Trim>& trim,
                                      std::string_view line, std::size_t number) {
  Tokens tokens(line);
  const auto first = tokens.next();
  if (!first) return fail(number, "empty placement override");
  if (*first == "trim") {
    std::vector<std::string_view> values;
    while (const auto token = tokens.next()) values.push_back(*token);
    // Trim takes exactly two indices and replaces any earlier trim.
    if (values.size() < 2) return fail(number, "trim needs <from> <count>");
    if (values.size() > 2) return fail(number, "trim takes only <from> <count>");
    const auto from = parse_index(values[0], "trim from", number);
    if (!from) return std::unexpected(from.error());
    const auto count = parse_index(values[1], "trim count", number);
    if (!count) return std::unexpected(count.error());
    trim = song::note::Trim{*from, *count};
    return {};
  }
  if (*first == "note") {
    const auto index_text = tokens.next();
    if (!index_text) return fail(number, "note override needs an index");
    const auto index = parse_index(*index_text, "note index", number);
    if (!index) return std::unexpected(index.error());
    auto change = parse_note_override(*index, tokens, number);
    if (!change) return std::unexpected(std::move(change.error()));
    // Note overrides are appended in order, so several lines for the same index are all kept.
    overrides.push_back(std::move(*change));
    return {};
  }
  return fail(number, quoted("placement override must be 'note' or 'trim', got", *first));
}

// Motif and subtrack placements share the same override grammar.
Result<void> apply_motif_override(MotifInstance& instance, std::string_view line, std::size_t number) {
  return apply_placement_override(instance.overrides, instance.trim, line, number);
}

Result<void> apply_subtrack_override(SubtrackInstance& instance, std::string_view line, std::size_t number) {
  return apply_placement_override(instance.overrides, instance.trim, line, number);
}

}  // namespace melodrix::track::format::clips
