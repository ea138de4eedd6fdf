/*
 * Parses a song body of '@' directives into a Song, and provides the position and comparison
 * helpers that songs use. Each non-blank line is one directive. '@layer' is handled here directly;
 * every other word goes through the shared song-directive parser, and its result is folded into
 * the Song's fields. After all lines are read, markers are sorted by beat. rename_references lets
 * import renaming reach the layer names, jump targets and transition names a song refers to.
 */
#include "melodrix/track/multisong/song.hpp"

#include "melodrix/track/format/song_directives.hpp"
#include "melodrix/track/format/values.hpp"
#include "melodrix/track/serialize/numbers.hpp"
#include "scalars/number_text.hpp"
#include "scalars/text.hpp"

namespace melodrix::track::multisong {

std::string_view comparison_text(Comparison comparison) {
  switch (comparison) {
    case Comparison::Less: return "<";
    case Comparison::LessEqual: return "<=";
    case Comparison::Greater: return ">";
    case Comparison::GreaterEqual: return ">=";
    case Comparison::Equal: return "==";
    case Comparison::NotEqual: return "!=";
  }
  // Fallback for a value outside the enumerators.
  return "<";
}

SongPosition SongPosition::from(std::string_view text) {
  // Text that parses as a number is taken as a beat, and anything else names a marker. So '4' is
  // beat 4.0 and is never treated as a marker named '4'.
  if (const auto beat = scalars::number_text::parse_f32(text)) return SongPosition{Beat{*beat}};
  return SongPosition{Marker{std::string(text)}};
}

std::string SongPosition::to_string() const {
  if (const auto* beat = std::get_if<Beat>(&kind)) return serialize::plain_float(beat->beat);
  return std::get<Marker>(kind).name;
}

// A beat position is returned directly. A marker position resolves to the beat of the first marker
// with that name, or to nothing when no marker matches.
std::optional<float> SongPosition::beat_in(const std::vector<multisong::Marker>& markers) const {
  if (const auto* beat = std::get_if<Beat>(&kind)) return beat->beat;
  const std::string& name = std::get<Marker>(kind).name;
  for (const multisong::Marker& marker : markers) {
    if (marker.name == name) return marker.beat;
  }
  return std::nullopt;
}

namespace {

// Applies one body line; `number` is its body line.
format::Result<void> apply_line(Song& song, std::string_view line, std::size_t number) {
  using format::SongDirective;
  const auto [word, rest] = format::split_first_word(line);
  // Every body line must begin with a directive word; plain text is rejected and the offending
  // word is shown.
  if (!word.starts_with('@')) {
    return std::unexpected(format::err(number, "expected an '@' directive, got '" + std::string(word) + "'"));
  }
  if (word == "@layer") {
    // The remainder of the line after the word is stored as the layer name.
    song.layers.emplace_back(rest);
    return {};
  }
  // The '@' is stripped, so the directive parser sees only the bare word.
  auto directive = format::parse_song_directive(word.substr(1), rest, number);
  if (!directive) return std::unexpected(directive.error());
  auto& kind = directive->kind;
  if (auto* tempo = std::get_if<SongDirective::Tempo>(&kind)) {
    song.bpm = tempo->bpm;
    song.ratio = tempo->ratio;
    // A fixed tempo line drops any tempo parameter set earlier, and a later tempo parameter
    // replaces it. Whichever tempo form comes last is the one left active; bpm itself stays set.
    song.tempo_param.reset();
  } else if (auto* param = std::get_if<TempoParam>(&kind)) {
    song.tempo_param = std::move(*param);
  } else if (auto* length = std::get_if<SongDirective::Length>(&kind)) {
    song.length = length->beats;
  } else if (auto* signature = std::get_if<SongDirective::Signature>(&kind)) {
    song.beats_per_bar = signature->beats_per_bar;
    song.beat_unit = signature->beat_unit;
  } else if (auto* seed = std::get_if<SongDirective::Seed>(&kind)) {
    song.seed = seed->seed;
  } else if (auto* jump = std::get_if<Jump>(&kind)) {
    song.jumps.push_back(std::move(*jump));
  } else if (auto* jump_at = std::get_if<JumpAt>(&kind)) {
    song.jump_ats.push_back(std::move(*jump_at));
  } else if (auto* marker = std::get_if<SongDirective::Marker>(&kind)) {
    // Marker names must be unique within one song, because positions look markers up by name. A
    // second definition fails at its line.
    for (const Marker& existing : song.markers) {
      if (existing.name == marker->name) {
        return std::unexpected(
            format::err(number, "marker '" + marker->name + "' is defined twice in this song"));
      }
    }
    song.markers.push_back(Marker{std::move(marker->name), marker->beat});
  } else if (auto* song_param = std::get_if<SongDirective::Param>(&kind)) {
    // A repeated param keeps the last value written.
    song.params.insert_or_assign(std::move(song_param->name), song_param->value);
  } else {
    // Any directive kind not handled above is reported as a misplaced '@import'.
    return std::unexpected(format::err(number, "'@import' belongs in the document header, not inside a song"));
  }
  return {};
}

void rename_jump(Jump& jump, const Renames& renames) {
  rename(jump.target, renames);
  // The transition's motif and sound names are renamed only when the jump has a transition.
  if (jump.transition) {
    rename(jump.transition->motif, renames);
    rename(jump.transition->sound, renames);
  }
}

}  // namespace

std::expected<Song, quillsheet::ParseError> Song::parse(quillsheet::Lines lines) {
  Song song;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = scalars::text::trim(lines[i]);
    if (line.empty()) continue;
    auto applied = apply_line(song, line, i + 1);
    if (!applied) return std::unexpected(quillsheet::ParseError::section(std::move(applied.error())));
  }
  // Markers are sorted by beat only after all lines are read, so their stored order does not
  // depend on the order they were written in. Duplicates were already rejected above.
  format::sort_by_total_order(song.markers, [](const Marker& marker) { return marker.beat; });
  return song;
}

std::expected<Song, quillsheet::ParseError> Song::parse_nested(const quillsheet::Instance& instance) {
  return quillsheet::parse_nested<Song>(instance);
}

void Song::rename_references(const Renames& renames) {
  for (std::string& layer : layers) rename(layer, renames);
  for (Jump& jump : jumps) rename_jump(jump, renames);
  for (JumpAt& jump_at : jump_ats) rename_jump(jump_at.jump, renames);
}

}  // namespace melodrix::track::multisong
