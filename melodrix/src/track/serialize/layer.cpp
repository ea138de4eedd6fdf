/*
 * Renders a layer's settings, notes, motif and subtrack instances, note overrides and effects as
 * text lines. write_layer drives this: one line of "@" directives, then every note sorted by
 * start, then each motif and subtrack instance followed by its override and trim lines indented by
 * two spaces. Note options share the note's line. Curves that the glide or volume-ramp shorthand
 * cannot express follow on indented "pitch" and "volume" lines. format_effect dispatches on the
 * effect variant through EffectText.
 */
#include "melodrix/track/serialize/layer.hpp"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <variant>

#include "melodrix/track/format/values.hpp"
#include "melodrix/track/serialize/curves.hpp"
#include "melodrix/track/serialize/numbers.hpp"

namespace melodrix::track::serialize {

namespace {

using song::WavePoint;
using song::note::Effect;
using song::note::Note;
using song::note::NoteOverride;

// Appends a space before the number, so every field stays separated from whatever precedes it.
void value(std::string& text, float number) {
  text += ' ';
  text += trim_float(number);
}

// Two points from (0, `start_y`) to x within EPS of 1: the shape of a glide
// (start 0) or a volume ramp (start 1), whatever the end value.
bool ramp_shaped(const std::vector<WavePoint>& curve, float start_y) {
  // The first point must match exactly in x and y; only the end x gets the EPS tolerance.
  return curve.size() == 2 && curve[0].x == 0.0f && curve[0].y == start_y && within_eps(curve[1].x, 1.0f);
}

// The effect texts: the kind's word and every value in reading order.
struct EffectText {
  // The buffer every overload appends to; the visitor writes into the caller's string.
  std::string& text;

  void operator()(const Effect::Lowpass& e) const { kind("lowpass", {e.cutoff}); }
  void operator()(const Effect::Highpass& e) const { kind("highpass", {e.cutoff}); }
  // Parameter-bound filters write the parameter name, then the max cutoff before the min cutoff:
  // "lowpass param p 8000 200".
  void operator()(const Effect::LowpassParam& e) const { bound("lowpass", e.param, e.max_cutoff, e.min_cutoff); }
  void operator()(const Effect::HighpassParam& e) const { bound("highpass", e.param, e.max_cutoff, e.min_cutoff); }
  void operator()(const Effect::Echo& e) const { kind("echo", {e.delay, e.feedback, e.mix}); }
  void operator()(const Effect::Tremolo& e) const { kind("tremolo", {e.rate, e.depth}); }
  // The bit count is written through std::to_string as an integer, not through trim_float.
  void operator()(const Effect::Bitcrusher& e) const {
    text += "bitcrusher ";
    text += std::to_string(e.bits);
  }
  void operator()(const Effect::Compressor& e) const {
    kind("compressor", {e.threshold, e.ratio, e.attack, e.release});
  }
  void operator()(const Effect::Eq& e) const { kind("eq", {e.low_db, e.high_db, e.low_freq, e.high_freq}); }
  void operator()(const Effect::DelaySync& e) const { kind("delay_sync", {e.beats, e.feedback, e.mix}); }
  void operator()(const Effect::Reverb& e) const { kind("reverb", {e.room_size, e.decay, e.mix, e.predelay}); }
  // A named reverb writes its preset word after "reverb", whereas Reverb writes four numbers
  // there.
  void operator()(const Effect::NamedReverb& e) const {
    text += "reverb ";
    text += e.preset;
  }

  // Writes the word, then each number with a leading space, in initializer order.
  void kind(std::string_view word, std::initializer_list<float> numbers) const {
    text += word;
    for (const float number : numbers) value(text, number);
  }
  void bound(std::string_view word, const std::string& param, float max, float min) const {
    text += word;
    text += " param ";
    text += param;
    value(text, max);
    value(text, min);
  }
};

// Each override gets its own line indented by two spaces, and a trim, when present, comes last as
// "  trim from count".
void append_overrides(std::string& out, const std::vector<NoteOverride>& overrides,
                      const std::optional<song::note::Trim>& trim) {
  for (const NoteOverride& change : overrides) {
    out += "  ";
    out += format_note_override(change);
    out += '\n';
  }
  if (trim) {
    out += "  trim ";
    out += std::to_string(trim->from);
    out += ' ';
    out += std::to_string(trim->count);
    out += '\n';
  }
}

// A zero transpose and an absent tuning write nothing, so default placements stay short.
void append_placement_options(std::string& text, float transpose, const std::optional<std::string>& tuning) {
  if (transpose != 0.0f) {
    text += " transpose";
    value(text, transpose);
  }
  if (tuning) {
    text += " tuning ";
    text += *tuning;
  }
}

// Writes start, pitch and duration, then the inline options. The repeat count passed on is the
// larger of the pitch and volume repeat counts.
std::string note_fields(const Note& note) {
  std::string text = trim_float(note.start);
  value(text, note.pitch);
  value(text, note.duration());
  append_note_options(text, note.pitch_curve(), note.volume, note.volume_curve, note.text, note.text_apostrophe,
                      note.arpeggio, std::max(note.pitch_repeat, note.volume_repeat));
  return text;
}

}  // namespace

std::string layer_directives(const song::note::Layer& layer) {
  std::vector<std::string> directives;
  // A volume binding replaces the plain volume, which is then not written. The binding's scale
  // appears only when it differs from 1 by more than EPS.
  if (layer.volume_binding) {
    std::string text = "@volume param " + layer.volume_binding->param;
    if (differs_from(layer.volume_binding->scale, 1.0f)) value(text, layer.volume_binding->scale);
    directives.push_back(std::move(text));
  } else if (!(layer.volume == 1.0f)) {
    directives.push_back("@volume " + trim_float(layer.volume));
  }
  if (layer.pan != 0.0f) directives.push_back("@pan " + trim_float(layer.pan));
  if (layer.mute) directives.emplace_back("@mute true");
  if (layer.solo) directives.emplace_back("@solo true");
  // The skip follows the loop length only when it is nonzero: "@loop 4 skip 1".
  if (layer.loop_length) {
    std::string text = "@loop " + trim_float(*layer.loop_length);
    if (layer.loop_skip != 0.0f) {
      text += " skip";
      value(text, layer.loop_skip);
    }
    directives.push_back(std::move(text));
  }
  if (layer.tuning) directives.push_back("@tuning " + *layer.tuning);
  // A root of exactly 440 is left unwritten.
  if (!(layer.root == 440.0f)) directives.push_back("@root " + trim_float(layer.root));
  for (const Effect& effect : layer.effects) directives.push_back("@effect " + format_effect(effect));
  // All directives share one line, separated by single spaces. A layer with only defaults gives an
  // empty string, and write_layer then writes no directive line.
  std::string line;
  for (const std::string& directive : directives) {
    if (!line.empty()) line += ' ';
    line += directive;
  }
  return line;
}

std::string format_effect(const Effect& effect) {
  std::string text;
  std::visit(EffectText{text}, effect.kind);
  return text;
}

void append_note_options(std::string& text, const std::vector<WavePoint>& pitch_curve, float volume,
                         const std::vector<WavePoint>& volume_curve, std::string_view note_text, bool apostrophe,
                         const song::Arpeggio& arpeggio, std::uint32_t repeat) {
  // Text is quoted. The apostrophe flag puts a ' just inside the opening quote, and either the
  // flag or non-empty text is enough to write the quotes.
  if (apostrophe || !note_text.empty()) {
    text += " \"";
    if (apostrophe) text += '\'';
    text += note_text;
    text += '"';
  }
  // A ramp-shaped pitch curve is never written as points. It appears as "glide", its end value and
  // the first point's curve word, and only when that end is nonzero.
  const bool glide = ramp_shaped(pitch_curve, 0.0f);
  if (glide && pitch_curve[1].y != 0.0f) {
    text += " glide";
    value(text, pitch_curve[1].y);
    text += curve_word(pitch_curve[0].curve);
  }
  if (differs_from(volume, 1.0f)) {
    text += " volume";
    value(text, volume);
  }
  // A two-point ramp from volume 1 likewise becomes "vol-ramp" with its end value: points (0, 1)
  // and (1, 0.5) write vol-ramp 0.5 followed by the word.
  const bool ramp = ramp_shaped(volume_curve, 1.0f);
  if (ramp && volume_curve[1].y != 1.0f) {
    text += " vol-ramp";
    value(text, volume_curve[1].y);
    text += curve_word(volume_curve[0].curve);
  }
  // Nothing is written without offsets, even when a rate is set; otherwise the offsets come first,
  // then " rate" and the rate.
  if (!arpeggio.offsets.empty()) {
    text += " arpeggio";
    for (const float offset : arpeggio.offsets) value(text, offset);
    text += " rate";
    value(text, arpeggio.rate);
  }
  // Counts of 0 and 1 both mean no repeat and are left out.
  if (repeat >= 2) {
    text += " repeat ";
    text += std::to_string(repeat);
  }
  // Curves without the shorthand shape go on following lines, each starting with a newline and two
  // spaces, so the caller's final newline ends the last one.
  if (!pitch_curve.empty() && !glide) {
    text += "\n  pitch ";
    text += format_curve_points(pitch_curve);
  }
  if (!volume_curve.empty() && !ramp) {
    text += "\n  volume ";
    text += format_curve_points(volume_curve);
  }
}

// Layer notes lead with their sound; motif notes omit it, and the motif instance line carries a
// sound instead.
std::string format_note(const Note& note) { return note.sound + " " + note_fields(note); }

std::string format_motif_note(const Note& note) { return note_fields(note); }

std::string format_motif_instance(const song::note::MotifInstance& instance) {
  std::string text = "motif " + instance.motif;
  value(text, instance.start);
  text += ' ';
  text += instance.sound;
  append_placement_options(text, instance.transpose, instance.tuning);
  return text;
}

// The subtrack sound is optional and skipped when absent, whereas a motif instance always writes
// one.
std::string format_subtrack_instance(const song::note::SubtrackInstance& instance) {
  std::string text = "subtrack " + instance.layer;
  value(text, instance.start);
  if (instance.sound) {
    text += ' ';
    text += *instance.sound;
  }
  append_placement_options(text, instance.transpose, instance.tuning);
  return text;
}

std::string format_note_override(const NoteOverride& change) {
  std::string text = "note " + std::to_string(change.index);
  if (change.skip) text += " skip";
  // The optional numeric fields are written in this fixed order, each as a name and a value, and
  // only when set. Index 3 with pitch 2 and volume 1 gives "note 3 pitch 2 volume 1".
  const std::pair<std::string_view, const std::optional<float>*> fields[] = {
      {"pitch", &change.pitch},
      {"start", &change.start},
      {"duration", &change.duration},
      {"glide", &change.glide},
      {"volume", &change.volume}};
  for (const auto& [name, field] : fields) {
    if (!*field) continue;
    text += ' ';
    text += name;
    value(text, **field);
  }
  if (change.text) {
    text += " text \"";
    text += *change.text;
    text += '"';
  }
  // The pitch curve points stay on the override line, separated by commas.
  if (change.pitch_curve) {
    text += " pitch-curve ";
    text += format_curve_points(*change.pitch_curve);
  }
  return text;
}

void write_layer(std::string& out, const song::note::Layer& layer) {
  const std::string directives = layer_directives(layer);
  if (!directives.empty()) {
    out += directives;
    out += '\n';
  }
  // Sorting indices leaves layer.notes as it is. stable_sort keeps notes with equal start keys in
  // their stored order, and total_order_key supplies the comparison key.
  std::vector<std::size_t> order(layer.notes.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return format::total_order_key(layer.notes[a].start) < format::total_order_key(layer.notes[b].start);
  });
  for (const std::size_t i : order) {
    out += format_note(layer.notes[i]);
    out += '\n';
  }
  // Motif instances, then subtrack instances, follow all the notes, each group in stored order.
  for (const song::note::MotifInstance& instance : layer.motifs) {
    out += format_motif_instance(instance);
    out += '\n';
    append_overrides(out, instance.overrides, instance.trim);
  }
  for (const song::note::SubtrackInstance& instance : layer.subtracks) {
    out += format_subtrack_instance(instance);
    out += '\n';
    append_overrides(out, instance.overrides, instance.trim);
  }
}

void write_motif(std::string& out, const track::multisong::motif::Motif& motif) {
  for (const Note& note : motif.notes) {
    out += format_motif_note(note);
    out += '\n';
  }
}

}  // namespace melodrix::track::serialize

namespace melodrix::song::note {

// Forwards to write_layer, so calling through the type gives the same text as calling the
// function.
void Layer::serialize(std::string& out) const { track::serialize::write_layer(out, *this); }

}  // namespace melodrix::song::note

namespace melodrix::track::multisong::motif {

void Motif::serialize(std::string& out) const { serialize::write_motif(out, *this); }

}  // namespace melodrix::track::multisong::motif
