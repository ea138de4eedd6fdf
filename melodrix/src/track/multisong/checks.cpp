/*
 * Checks run after parsing that reject text which would otherwise be ignored without notice: '@'
 * directives other than '@import' in the document preamble, and non-blank lines before the first
 * block of any section. Each check returns the first problem it finds as a section error with a
 * hint. The resolve_* helpers look up a name in one section list of TrackSections and return a
 * pointer into it.
 */
#include "melodrix/track/multisong/checks.hpp"

#include <string>

#include "melodrix/track/format/error.hpp"
#include "melodrix/track/format/values.hpp"
#include "scalars/text.hpp"

namespace melodrix::track::multisong {

namespace {

// Decodes whole code points, so multi-byte white space also counts.
bool has_white_space(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const scalars::text::Decoded d = scalars::text::decode(text, at);
    if (scalars::text::is_white_space(d.value)) return true;
    at += d.length;
  }
  return false;
}

// The hint for a stray section line: an old one-line sound ("lead: sine 1")
// gets a pointer to the block form.
std::string preamble_hint(std::string_view section, std::string_view line) {
  if (section == "Sounds") {
    const std::string_view name = line.substr(0, line.find(':'));
    if (name.size() < line.size() && !name.empty() && !has_white_space(name)) {
      return "the pre-0.20 one-line sound syntax was replaced by a '## " + std::string(name) +
             "' block, one harmonic per line and every setting as its own '@' directive";
    }
  }
  return "move it into a '## <name>' block under '# " + std::string(section) + "'";
}

}  // namespace

std::expected<void, quillsheet::ParseError> check_meta_directives(const TrackDocument& document) {
  // i + 1 turns the preamble index into a 1-based line number. Only the first word is compared, so
  // "@import x" passes, while a bare "@" gives an empty word and is rejected.
  for (std::size_t i = 0; i < document.preamble.size(); ++i) {
    const std::string_view line = scalars::text::trim(document.preamble[i]);
    if (line.empty() || line.front() != '@') continue;
    const auto word = format::Tokens(line.substr(1)).peek().value_or(std::string_view{});
    if (word == "import") continue;
    return std::unexpected(quillsheet::ParseError::section(
        format::err(i + 1, "'@" + std::string(word) +
                               "' outside a song block does nothing: only '@import' is a document-level directive, "
                               "a song header belongs in a '## <name>' block under '# Songs'")));
  }
  return {};
}

std::expected<void, quillsheet::ParseError> check_section_preambles(const TrackDocument& document) {
  std::expected<void, quillsheet::ParseError> result;
  // The callback cannot stop the iteration, so it checks result on entry and does nothing more
  // once an error is stored. Only the first non-blank preamble line of the first offending section
  // is reported, and the error carries no line number.
  document.sections.for_each_list([&](std::string_view section, const auto& list) {
    if (!result) return;
    for (const std::string& raw : list.preamble) {
      const std::string_view line = scalars::text::trim(raw);
      if (line.empty()) continue;
      std::string message = "'";
      message += line;
      message += "' sits before the first block of '# ";
      message += section;
      message += "', where nothing reads it: ";
      message += preamble_hint(section, line);
      result = std::unexpected(quillsheet::ParseError::section(format::document_err(std::move(message))));
      return;
    }
  });
  return result;
}

const Song* resolve_song(const TrackSections& sections, std::string_view name) { return sections.songs.get(name); }

const Song* resolve_jump(const TrackSections& sections, const Jump& jump) {
  return sections.songs.get(jump.target);
}

const song::note::Layer* resolve_layer(const TrackSections& sections, std::string_view name) {
  return sections.layers.get(name);
}

const song::sound::Sound* resolve_sound(const TrackSections& sections, std::string_view name) {
  return sections.sounds.get(name);
}

const song::Tuning* resolve_tuning(const TrackSections& sections, std::string_view name) {
  return sections.tunings.get(name);
}

const wave::Wave* resolve_wave(const TrackSections& sections, std::string_view name) {
  return sections.waves.get(name);
}

// Subtitle tracks are keyed by song name. The result points into the stored track, or is nullptr
// when the song has none.
const std::vector<song::Subtitle>* resolve_subtitles(const TrackSections& sections, std::string_view song_name) {
  const subtitle::SubtitleTrack* track = sections.subtitles.get(song_name);
  return track != nullptr ? &track->lines : nullptr;
}

// Points at the motif's note list, or is nullptr when no motif has this name.
const std::vector<song::note::Note>* resolve_motif(const TrackSections& sections, std::string_view name) {
  const motif::Motif* motif = sections.motifs.get(name);
  return motif != nullptr ? &motif->notes : nullptr;
}

const snapshot::Snapshot* resolve_snapshot(const TrackSections& sections, std::string_view name) {
  return sections.snapshots.get(name);
}

const ReverbPreset* resolve_reverb_preset(const TrackSections& sections, std::string_view name) {
  return sections.reverb.get(name);
}

}  // namespace melodrix::track::multisong
