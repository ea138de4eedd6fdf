// Layer, motif and snapshot bodies of any bytes read or fail with a body
// line number. Notes of a layer come sorted; every placed note can be made
// with every override of its layer's placements.
#include "fuzz_lines.hpp"
#include "melodrix/song/note/layer.hpp"
#include "melodrix/track/format/values.hpp"
#include "melodrix/track/multisong/motif.hpp"
#include "melodrix/track/multisong/snapshot.hpp"

namespace {

using melodrix::song::note::Layer;
using melodrix::song::note::Note;
using melodrix::song::note::NoteOverride;

// Applies no override, then each given override, reading the pitch curve of every result, and sets
// a copy's pitch curve to the note's own. Results are thrown away; only a crash counts.
void exercise(const Note& note, const std::vector<NoteOverride>& overrides) {
  (void)note.apply_override(nullptr);
  for (const NoteOverride& change : overrides) (void)note.apply_override(&change).pitch_curve();
  Note copy = note;
  copy.set_pitch_curve(note.pitch_curve());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto lines = fuzz_lines::lines_of(data, size);
  auto layer = Layer::parse_nested(fuzz_lines::instance_of(lines));
  if (!layer) {
    fuzz_lines::check_error(layer.error());
  } else {
    namespace format = melodrix::track::format;
    for (std::size_t i = 1; i < layer->notes.size(); ++i) {
      // Starts are compared through total_order_key rather than <, and no note's key may exceed
      // the next one's.
      if (format::total_order_key(layer->notes[i - 1].start) > format::total_order_key(layer->notes[i].start)) {
        std::abort();
      }
    }
    for (const Note& note : layer->notes) {
      // Every note is tried with the overrides of every motif and subtrack of the layer, whether
      // or not they refer to it.
      for (const auto& motif : layer->motifs) exercise(note, motif.overrides);
      for (const auto& subtrack : layer->subtracks) exercise(note, subtrack.overrides);
    }
    layer->rename_references({{"entry", "x::entry"}, {"a", "x::a"}});
    // The layer named "entry" by instance_of must take the name mapped for it.
    if (layer->name != "x::entry") std::abort();
  }
  auto motif = melodrix::track::multisong::motif::Motif::parse(lines);
  if (!motif) fuzz_lines::check_error(motif.error());
  auto snapshot = melodrix::track::multisong::snapshot::Snapshot::parse(lines);
  if (!snapshot) {
    fuzz_lines::check_error(snapshot.error());
  } else {
    std::string out;
    // Writing a parsed snapshot must not crash; the written text is not checked.
    snapshot->serialize(out);
  }
  return 0;
}
