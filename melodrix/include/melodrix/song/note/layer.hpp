#pragma once

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "melodrix/song/note/effect.hpp"
#include "melodrix/song/note/instance.hpp"
#include "melodrix/song/note/note.hpp"
#include "melodrix/track/multisong/rename.hpp"
#include "quillsheet/error.hpp"
#include "quillsheet/section.hpp"

// The "# Layers" entry: one line of music of a song, rendered on its own.
namespace melodrix::song::note {

// A layer volume that follows a song parameter.
struct VolumeBinding {
  std::string param;
  float scale = 1.0f;

  bool operator==(const VolumeBinding&) const = default;
};

struct Layer {
  std::string name;  // the entry's name, set by the section list
  std::vector<Note> notes;  // stably sorted by start (float total order)
  std::vector<MotifInstance> motifs;  // in line order
  std::vector<SubtrackInstance> subtracks;  // in line order
  std::vector<Effect> effects;  // in line order
  std::optional<VolumeBinding> volume_binding;  // decides the volume when set
  std::optional<std::string> tuning;
  std::optional<float> loop_length;  // beats
  float loop_skip = 0.0f;  // beats played once before the looped span
  float volume = 1.0f;
  float pan = 0.0f;
  float root = 440.0f;  // the frequency of pitch 0
  bool mute = false;
  bool solo = false;

  Layer() = default;
  // A layer with every field at its default.
  explicit Layer(std::string name) : name(std::move(name)) {}

  // Reads a layer body: '@' directive lines, note and placement lines, and
  // indented curve lines (under a note) and override lines (under a
  // placement). A failure is a SectionAt at the body line around the track
  // error of that line or a multisong::layer::LayerBodyError. The name is
  // left empty.
  static std::expected<Layer, quillsheet::ParseError> parse(quillsheet::Lines lines);
  // parse of the instance's lines, named after it; failures at document lines.
  static std::expected<Layer, quillsheet::ParseError> parse_nested(const quillsheet::Instance& instance);

  // Renames the layer itself, its tuning, every note's sound, every
  // placement's motif or layer, sound and tuning, and the preset of each
  // named reverb effect.
  void rename_references(const track::multisong::Renames& renames);

  // Appends the written body (track::serialize::write_layer).
  void serialize(std::string& out) const;

  bool operator==(const Layer&) const = default;
};

}  // namespace melodrix::song::note
