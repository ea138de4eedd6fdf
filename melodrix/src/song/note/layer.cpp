/*
 * Parses a layer section line by line and renames the names it refers to. Lines starting with '@'
 * apply layer directives, whatever their indent. Unindented lines add a note, motif or subtrack
 * clip, which becomes the current item, and indented lines then attach to it: curve lines to a
 * note, any other line as an override of a motif or subtrack instance. Notes are sorted by start
 * only after every line is read, so the indices held in Current stay valid throughout parsing.
 */
#include "melodrix/song/note/layer.hpp"

#include <optional>
#include <variant>

#include "melodrix/track/format/clips.hpp"
#include "melodrix/track/format/layer_directives.hpp"
#include "melodrix/track/multisong/layer.hpp"
#include "scalars/text.hpp"

namespace melodrix::track::multisong::layer {

std::string LayerBodyError::message() const {
  switch (kind) {
    case Kind::CurveWithoutNote: return "indented pitch/volume curve without a preceding note";
    case Kind::OverrideWithoutPlacement: return "indented override without a preceding motif or subtrack instance";
  }
  // Reached only when kind holds no listed value; the message is then empty.
  return {};
}

}  // namespace melodrix::track::multisong::layer

namespace melodrix::song::note {

namespace {

namespace format = track::format;
using track::multisong::layer::LayerBodyError;

// The item the indented lines below a clip line belong to.
struct Current {
  // At most one of the three is set: the index of the last clip line's item in its own vector.
  std::optional<std::size_t> note;
  std::optional<std::size_t> motif;
  std::optional<std::size_t> subtrack;
};

bool is_indent(const std::string& line) { return !line.empty() && (line.front() == ' ' || line.front() == '\t'); }

// Applies each directive the line splits into, by its first word, and stops at the first one that
// fails, returning its error.
format::Result<void> apply_directive_line(Layer& layer, std::string_view line, std::size_t number) {
  for (const std::string_view directive : format::split_directives(line)) {
    const auto [name, rest] = format::split_first_word(directive);
    auto applied = format::apply_layer_directive(layer, name, rest, number);
    if (!applied) return applied;
  }
  return {};
}

}  // namespace

std::expected<Layer, quillsheet::ParseError> Layer::parse(quillsheet::Lines lines) {
  Layer layer;
  Current current;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Line numbers in errors count from 1 within the section.
    const std::size_t number = i + 1;
    // Read before trimming, which would remove the leading space or tab.
    const bool indented = is_indent(lines[i]);
    const std::string_view line = scalars::text::trim(lines[i]);
    if (line.empty()) continue;
    const auto fail = [&](auto error) {
      return std::unexpected(quillsheet::ParseError::section_at(number, std::move(error)));
    };
    if (line.front() == '@') {
      if (auto applied = apply_directive_line(layer, line, number); !applied) return fail(std::move(applied.error()));
    } else if (!indented) {
      auto kind = format::add_clip_line(layer, line, number);
      if (!kind) return fail(std::move(kind.error()));
      // Reset first, so indented lines after this clip line never reach an earlier item.
      current = Current{};
      switch (*kind) {
        // The index of the last element of the vector this clip kind fills, the clip this line
        // just added.
        case format::ClipKind::Note: current.note = layer.notes.size() - 1; break;
        case format::ClipKind::Motif: current.motif = layer.motifs.size() - 1; break;
        case format::ClipKind::Subtrack: current.subtrack = layer.subtracks.size() - 1; break;
      }
    } else if (format::is_note_curve_line(line)) {
      // Curve lines need a note; after a motif or subtrack line they fail even though an item is
      // current.
      if (!current.note) return fail(LayerBodyError(LayerBodyError::Kind::CurveWithoutNote));
      if (auto applied = format::apply_note_curve(layer.notes[*current.note], line, number); !applied) {
        return fail(std::move(applied.error()));
      }
    } else {
      format::Result<void> applied;
      if (current.motif) {
        applied = format::clips::apply_motif_override(layer.motifs[*current.motif], line, number);
      } else if (current.subtrack) {
        applied = format::clips::apply_subtrack_override(layer.subtracks[*current.subtrack], line, number);
      } else {
        return fail(LayerBodyError(LayerBodyError::Kind::OverrideWithoutPlacement));
      }
      if (!applied) return fail(std::move(applied.error()));
    }
  }
  // Fewer than two notes are already in order.
  if (layer.notes.size() >= 2) {
    format::sort_by_total_order(layer.notes, [](const Note& note) { return note.start; });
  }
  return layer;
}

std::expected<Layer, quillsheet::ParseError> Layer::parse_nested(const quillsheet::Instance& instance) {
  auto layer = quillsheet::parse_nested<Layer>(instance);
  // The name comes from the instance, and only a successful parse receives it.
  if (layer) layer->name = instance.name;
  return layer;
}

void Layer::rename_references(const track::multisong::Renames& renames) {
  using track::multisong::rename;
  if (renames.empty()) return;
  rename(name, renames);
  if (tuning) rename(*tuning, renames);
  for (Note& note : notes) rename(note.sound, renames);
  for (MotifInstance& instance : motifs) {
    rename(instance.motif, renames);
    rename(instance.sound, renames);
    if (instance.tuning) rename(*instance.tuning, renames);
  }
  for (SubtrackInstance& instance : subtracks) {
    rename(instance.layer, renames);
    if (instance.sound) rename(*instance.sound, renames);
    if (instance.tuning) rename(*instance.tuning, renames);
  }
  for (Effect& effect : effects) {
    // Only named reverb effects hold a preset name to rename.
    if (auto* reverb = std::get_if<Effect::NamedReverb>(&effect.kind)) rename(reverb->preset, renames);
  }
}

}  // namespace melodrix::song::note
