// Track documents of any bytes render every layer they define, or fail with
// a player error: nothing a document says may crash the renderer or ask it
// for unbounded memory. Layers are rendered at a fast tempo and only when
// their notes are few and short, so that each input stays quick; sampler
// sounds are left out (their files would come from the machine).
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "melodrix/track/multisong/sections.hpp"
#include "melodrix/track/player/flatten.hpp"
#include "melodrix/track/player/render.hpp"

namespace {

namespace player = melodrix::track::player;
using melodrix::song::note::Layer;

constexpr std::size_t MAX_NOTES = 64;
constexpr float MAX_NOTE_BEATS = 64.0f;
constexpr float MAX_REACH = 32.0f;

// Whether rendering the layer stays small: few notes, short in all, within
// reach, none of a sampler sound.
bool small_enough(const player::DocumentBank& bank, const Layer& layer) {
  std::vector<std::string> expanding;
  if (!(player::layer_content_end_recursive(bank, layer, expanding) <= MAX_REACH)) return false;
  if (layer.loop_length && !(*layer.loop_length <= MAX_REACH)) return false;
  std::vector<player::PlacedNote> placed;
  if (!player::flatten_into(layer, 0.0f, 0.0f, std::nullopt, melodrix::song::twelve_tone(), layer.root, nullptr, bank,
                            expanding, placed)) {
    return true;  // the render fails the same way, at once
  }
  if (placed.size() > MAX_NOTES) return false;
  float beats = 0.0f;
  for (const player::PlacedNote& note : placed) {
    const float length = note.note.duration();
    if (!(note.note.start >= 0.0f && note.note.start <= MAX_REACH && length <= MAX_REACH)) return false;
    beats += length > 0.0f ? length : 0.0f;
    const auto* sound = bank.sound(note.note.sound);
    if (sound != nullptr && (!sound->samples.empty() || !(sound->release.duration <= 4.0f))) return false;
  }
  return beats <= MAX_NOTE_BEATS;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto document = melodrix::track::multisong::TrackDocument::parse_with(text, false);
  if (!document) return 0;
  const player::DocumentBank bank(*document);
  // 480 bpm: a beat is 5,512 frames.
  const melodrix::song::Tempo tempo{480.0f, 1.0f, 16.0f};
  std::size_t rendered = 0;
  for (const auto& entry : document->sections.layers.entries) {
    if (rendered == 4) break;
    if (!small_enough(bank, entry.value)) continue;
    ++rendered;
    auto buffer = player::render_layer_buffer(entry.value, bank, std::nullopt, tempo, {});
    if (!buffer) {
      if (buffer.error().message().empty()) std::abort();
      continue;
    }
    if (buffer->size() % 2 != 0) std::abort();
    if (entry.value.loop_length && buffer->size() != 2 * player::frame_of(tempo, *entry.value.loop_length)) {
      std::abort();
    }
  }
  return 0;
}
