/*
 * Applies a track's layer-level lines to a song::note::Layer or to one of its notes.
 * split_directives cuts a line into "name rest" pieces, apply_layer_directive sends each piece by
 * name to a reader that parses its value and writes it into the layer, add_clip_line appends a
 * parsed clip to the matching list, and apply_note_curve sets a note's volume or pitch curve.
 * Every function writes straight into the object it is given and returns early on a parse error,
 * so fields written before the failure stay changed.
 */
#include "melodrix/track/format/layer_directives.hpp"

#include <variant>

#include "melodrix/track/format/clips.hpp"
#include "melodrix/track/format/sounds.hpp"
#include "scalars/text.hpp"

namespace melodrix::track::format {

namespace {

// ASCII only, so an '@' followed by a digit, a space or a non-ASCII byte never starts a directive.
bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// "param <name> [scale]" binds the volume to a parameter, with the scale defaulting to 1 and the
// plain volume left as it was; a bare number sets the volume and drops any binding.
Result<void> apply_volume(song::note::Layer& layer, std::string_view rest, std::size_t line) {
  Tokens tokens(rest);
  const auto first = tokens.next();
  if (!first) return fail(line, "@volume needs a value or 'param <name>'");
  if (*first == "param") {
    const auto param = tokens.next();
    if (!param) return fail(line, "@volume param needs a parameter name");
    song::note::VolumeBinding binding{std::string(*param), 1.0f};
    if (const auto scale_text = tokens.next()) {
      const auto scale = parse_float(*scale_text, line, "volume scale");
      if (!scale) return std::unexpected(scale.error());
      binding.scale = *scale;
    }
    layer.volume_binding = std::move(binding);
    return {};
  }
  const auto volume = parse_float(*first, line, "volume");
  if (!volume) return std::unexpected(volume.error());
  layer.volume = *volume;
  layer.volume_binding.reset();
  return {};
}

// The length is required; with no second token the skip goes back to 0, and with one it must be
// "skip <value>" and nothing after it.
Result<void> apply_loop(song::note::Layer& layer, std::string_view rest, std::size_t line) {
  Tokens tokens(rest);
  const auto length_text = tokens.next();
  if (!length_text) return fail(line, "loop needs a length");
  const auto length = parse_float(*length_text, line, "loop");
  if (!length) return std::unexpected(length.error());
  // Stored before the rest of the line is checked, so a later error still leaves the new length in
  // the layer.
  layer.loop_length = *length;
  const auto second = tokens.next();
  if (!second) {
    layer.loop_skip = 0.0f;
    return {};
  }
  if (*second != "skip") return fail(line, "unexpected loop token '" + std::string(*second) + "'");
  const auto skip_text = tokens.next();
  if (!skip_text) return fail(line, "loop skip needs a value");
  const auto skip = parse_float(*skip_text, line, "skip");
  if (!skip) return std::unexpected(skip.error());
  if (!tokens.done()) return fail(line, "extra tokens after loop skip");
  layer.loop_skip = *skip;
  return {};
}

}  // namespace

// Each '@' followed by a letter starts a piece that runs up to the next start, with the '@'
// removed and the piece trimmed. "@pan 0.5 @mute true" has starts 0 and 9, giving "pan 0.5" and
// "mute true"; any text before the first '@' is dropped.
std::vector<std::string_view> split_directives(std::string_view line) {
  std::vector<std::size_t> starts;
  // The bound i + 1 < size keeps line[i + 1] in range, so a trailing '@' can never start a piece.
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    if (line[i] == '@' && is_ascii_letter(line[i + 1])) starts.push_back(i);
  }
  std::vector<std::string_view> directives;
  directives.reserve(starts.size());
  for (std::size_t k = 0; k < starts.size(); ++k) {
    const std::size_t begin = starts[k] + 1;
    const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : line.size();
    const std::string_view piece = scalars::text::trim(line.substr(begin, end - begin));
    if (!piece.empty()) directives.push_back(piece);
  }
  return directives;
}

// pan and root parse the whole rest as one float, and mute and solo parse it as one bool, so extra
// words there fail inside the parser.
Result<void> apply_layer_directive(song::note::Layer& layer, std::string_view name, std::string_view rest,
                                   std::size_t line) {
  if (name == "volume") return apply_volume(layer, rest, line);
  if (name == "pan" || name == "root") {
    const auto value = parse_float(rest, line, name);
    if (!value) return std::unexpected(value.error());
    (name == "pan" ? layer.pan : layer.root) = *value;
    return {};
  }
  if (name == "mute" || name == "solo") {
    const auto flag = parse_bool(rest, line, name);
    if (!flag) return std::unexpected(flag.error());
    (name == "mute" ? layer.mute : layer.solo) = *flag;
    return {};
  }
  if (name == "tuning") {
    // Kept as raw text; it is not checked here.
    layer.tuning = std::string(rest);
    return {};
  }
  if (name == "effect") {
    // Each @effect line appends, so effects keep the order of their lines and repeats add more
    // entries.
    auto effect = sounds::parse_effect(rest, line);
    if (!effect) return std::unexpected(std::move(effect.error()));
    layer.effects.push_back(std::move(*effect));
    return {};
  }
  if (name == "loop") return apply_loop(layer, rest, line);
  return fail(line, "unknown layer directive '" + std::string(name) + "'");
}

// The parsed line is one of three clip kinds; each goes to its own list, and the returned kind
// tells the caller which list grew.
Result<ClipKind> add_clip_line(song::note::Layer& layer, std::string_view line, std::size_t number) {
  auto parsed = clips::parse_track_line(line, number);
  if (!parsed) return std::unexpected(std::move(parsed.error()));
  if (auto* note = std::get_if<song::note::Note>(&*parsed)) {
    layer.notes.push_back(std::move(*note));
    return ClipKind::Note;
  }
  if (auto* motif = std::get_if<song::note::MotifInstance>(&*parsed)) {
    layer.motifs.push_back(std::move(*motif));
    return ClipKind::Motif;
  }
  // Note and motif were ruled out above, so only the subtrack alternative is left.
  layer.subtracks.push_back(std::move(std::get<song::note::SubtrackInstance>(*parsed)));
  return ClipKind::Subtrack;
}

// Points are parsed before the kind is checked, so a bad point list is reported even when the kind
// word is also unknown.
Result<void> apply_note_curve(song::note::Note& note, std::string_view line, std::size_t number) {
  const auto [kind, rest] = split_first_word(line);
  if (rest.empty()) return fail(number, "note curve needs points");
  auto points = parse_wave_points(rest, number);
  if (!points) return std::unexpected(std::move(points.error()));
  if (kind == "volume") {
    note.volume_curve = std::move(*points);
  } else if (kind == "pitch") {
    // The pitch curve is set through set_pitch_curve from a copy of the points, while the volume
    // curve takes them by move.
    note.set_pitch_curve(*points);
  } else {
    return fail(number, "unknown note curve '" + std::string(kind) + "'");
  }
  return {};
}

// Only peeks at a temporary token stream, so the caller's line is left untouched.
bool is_note_curve_line(std::string_view line) {
  const auto first = Tokens(line).peek();
  return first && (*first == "pitch" || *first == "volume");
}

}  // namespace melodrix::track::format
