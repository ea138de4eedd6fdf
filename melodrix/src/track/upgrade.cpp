/*
 * Upgrades track documents written before 0.20 into the current section layout. upgrade_pre_0_20
 * first refuses unclaimed sections whose names hold white space. It then moves the lines out of
 * the "# Sounds" preamble and turns each "name: entry, entry" line into a sound entry: it splits
 * the entries on commas and puts '@' before known directive words. If the document has no song
 * yet, the preamble lines that are not imports are parsed as one song under the caller's name,
 * with jump targets cut to file stems, and only the import lines stay in the preamble.
 */
#include "melodrix/track/upgrade.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "melodrix/track/format/error.hpp"
#include "scalars/text.hpp"

namespace melodrix::track::upgrade {

namespace {

using multisong::TrackDocument;

// The words that old definitions wrote without their '@'. "filter" and
// "duty_sweep" were never among them.
constexpr std::array<std::string_view, 16> DIRECTIVE_WORDS = {
    "voice",   "steps",   "noise",   "decay",   "slide",   "detune",   "volume",   "attack",
    "sample",  "sustain", "release", "vibrato", "tremolo", "arpeggio", "distortion", "vol-jitter"};

// Wraps the message with format::document_err and makes it a section-level parse error.
quillsheet::ParseError document_error(std::string message) {
  return quillsheet::ParseError::section(format::document_err(std::move(message)));
}

// Steps by each decoded character's length, so a white-space character of more than one byte is
// tested whole.
bool has_white_space(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const scalars::text::Decoded d = scalars::text::decode(text, at);
    if (scalars::text::is_white_space(d.value)) return true;
    at += d.length;
  }
  return false;
}

// The file stem of a jump target written as a path: the text after the last
// '/' or '\', without the part from its last dot on (unless that dot is the
// first character). Nothing when the last component is empty or "..".
std::optional<std::string> file_stem(std::string_view target) {
  // For "songs/intro.track" the name is "intro.track" and the stem is "intro". ".hidden" keeps its
  // dot because the dot is at 0, and "a/b/" gives nothing because the name is empty.
  const std::size_t slash = target.find_last_of("/\\");
  const std::string_view name = slash == std::string_view::npos ? target : target.substr(slash + 1);
  if (name.empty() || name == "..") return std::nullopt;
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return std::string(name);
  return std::string(name.substr(0, dot));
}

// The target stays as written when file_stem gives nothing.
void retarget(multisong::Jump& jump) {
  if (auto stem = file_stem(jump.target)) jump.target = std::move(*stem);
}

// Turns the lines taken from the "# Sounds" preamble into sound entries.
std::expected<void, quillsheet::ParseError> convert_sounds(TrackDocument& document,
                                                          const std::vector<std::string>& taken) {
  auto& sounds = document.sections.sounds;
  for (const std::string& raw : taken) {
    const std::string_view line = scalars::text::trim(raw);
    if (line.empty()) continue;
    // Without a ':' there is no name to split off, so the line cannot be an old definition.
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
      return std::unexpected(document_error("'" + std::string(line) +
                                            "' sits before the first block of '# Sounds' and is not a pre-0.20 "
                                            "sound definition either"));
    }
    const std::string name(scalars::text::trim(line.substr(0, colon)));
    const std::string_view definition = line.substr(colon + 1);
    // An odd count of '"' leaves a quote open, so the definition is refused instead of split.
    if (std::count(definition.begin(), definition.end(), '"') % 2 != 0) {
      return std::unexpected(document_error("sound '" + name +
                                            "' has an unbalanced quote, so its entries cannot be split on commas "
                                            "safely"));
    }
    // A name that is already present, for instance from a '## name' block, is a conflict and not a
    // merge.
    if (sounds.get(name) != nullptr) {
      return std::unexpected(document_error("sound '" + name + "' is defined both in the old one-line syntax and as a '## " +
                                            name + "' block"));
    }
    const std::vector<std::string> body = upgrade_sound_lines(definition);
    // The upgraded lines go through the same parser as block bodies, and its error is passed up
    // unchanged.
    auto sound = song::sound::Sound::parse(quillsheet::Lines(body));
    if (!sound) return std::unexpected(std::move(sound.error()));
    sounds.entries.push_back(quillsheet::Named<song::sound::Sound>{name, std::move(*sound), std::nullopt});
  }
  return {};
}

}  // namespace

// The first word ends at the first decoded white space. "volume 0.05" becomes "@volume 0.05",
// while "sine 0.5" and "filter 800" stay as they are.
std::string sound_entry_line(std::string_view entry) {
  std::size_t end = 0;
  while (end < entry.size()) {
    const scalars::text::Decoded d = scalars::text::decode(entry, end);
    if (scalars::text::is_white_space(d.value)) break;
    end += d.length;
  }
  const std::string_view word = entry.substr(0, end);
  if (std::find(DIRECTIVE_WORDS.begin(), DIRECTIVE_WORDS.end(), word) != DIRECTIVE_WORDS.end()) {
    return "@" + std::string(entry);
  }
  return std::string(entry);
}

std::vector<std::string> upgrade_sound_lines(std::string_view definition) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // '<=' lets the part after the last comma, or an empty definition, be read once. Empty parts are
  // dropped, so " sine 0.5, volume 0.06," gives "sine 0.5" and "@volume 0.06".
  while (start <= definition.size()) {
    std::size_t comma = definition.find(',', start);
    if (comma == std::string_view::npos) comma = definition.size();
    const std::string_view part = scalars::text::trim(definition.substr(start, comma - start));
    if (!part.empty()) lines.push_back(sound_entry_line(part));
    start = comma + 1;
  }
  return lines;
}

std::expected<bool, quillsheet::ParseError> upgrade_pre_0_20(TrackDocument& document, std::string_view song_name) {
  for (const quillsheet::UnknownSection& block : document.unclaimed) {
    if (has_white_space(block.name)) {
      return std::unexpected(document_error("'# " + block.name +
                                            "' is a pre-0.13 header carrying its name, older than this upgrade "
                                            "handles: rewrite it as a '## <name>' block under a plural section "
                                            "header by hand first"));
    }
  }

  // std::exchange leaves the preamble empty, so the old lines are not kept alongside the converted
  // entries.
  std::vector<std::string> taken = std::exchange(document.sections.sounds.preamble, {});
  const bool had_sound_lines = !taken.empty();
  if (auto converted = convert_sounds(document, taken); !converted) return std::unexpected(converted.error());

  // A document that already has songs gets no song from its header; the result only reports
  // whether sound lines were found.
  if (!document.sections.songs.entries.empty()) return had_sound_lines;

  std::vector<std::string> import_lines;
  std::vector<std::string> header_lines;
  for (const std::string& line : document.preamble) {
    if (scalars::text::trim(line).empty()) continue;
    // '@import' lines may be indented and are kept apart from the song header.
    if (scalars::text::trim_start(line).starts_with("@import")) {
      import_lines.push_back(line);
    } else {
      header_lines.push_back(line);
    }
  }
  if (header_lines.empty()) return had_sound_lines;

  auto song = multisong::Song::parse(quillsheet::Lines(header_lines));
  if (!song) return std::unexpected(std::move(song.error()));
  // A song that names no layers gets every layer of the document, in document order.
  if (song->layers.empty()) {
    for (const auto& layer : document.sections.layers.entries) song->layers.push_back(layer.name);
  }
  // Both plain jumps and positioned jumps get their targets cut to stems.
  for (multisong::Jump& jump : song->jumps) retarget(jump);
  for (multisong::JumpAt& jump_at : song->jump_ats) retarget(jump_at.jump);
  document.sections.songs.entries.push_back(
      quillsheet::Named<multisong::Song>{std::string(song_name), std::move(*song), std::nullopt});
  // Only the import lines remain in the preamble, since the rest now lives in the song.
  document.preamble = std::move(import_lines);
  return true;
}

}  // namespace melodrix::track::upgrade
