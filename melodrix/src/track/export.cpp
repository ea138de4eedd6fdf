/*
 * Renders a named song of a track document offline. It resolves the song's layers, renders each
 * layer's buffer on worker threads, then returns per-layer stems, a soft-clipped mixdown, or the
 * output of a mixer::MasterMix built the way build_mixer_from builds it. `render_song` is the
 * shared first step. The stem and mixdown paths apply only each layer's volume, while
 * `render_song_as_played` also takes parameter values and runs the master mix to the song's end
 * frame. The `_with` variants let callers ignore mute and solo; the plain ones honour them.
 */
#include "melodrix/track/export.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "melodrix/track/mixer.hpp"
#include "melodrix/track/player/bank.hpp"
#include "melodrix/track/player/flatten.hpp"
#include "melodrix/track/player/render.hpp"
#include "melodrix/track/player/song_render.hpp"

namespace melodrix::track::export_ {

namespace {

using player::PlayerError;

// The song's layers rendered with its declared parameter defaults.
struct RenderedSong {
  player::SongLayers song;
  player::RenderedLayers buffers;
};

// The bank reads from the document. Params merge the song's declared defaults with `values`, so
// the callers that pass `{}` get the defaults. Any resolution or rendering error is passed on
// unchanged.
std::expected<RenderedSong, PlayerError> render_song(const multisong::TrackDocument& document, std::string_view name,
                                                     const std::optional<std::filesystem::path>& base,
                                                     bool honour_mute_solo, const player::song_player::Params& values) {
  const player::DocumentBank bank(document);
  auto song = player::resolve_song_layers(bank, name);
  if (!song) return std::unexpected(std::move(song.error()));
  const player::song_player::Params params = player::song_player::effective_params(song->params, values);
  auto buffers = player::render_layers_threaded(song->layers, bank, base, song->tempo, params, honour_mute_solo);
  if (!buffers) return std::unexpected(std::move(buffers.error()));
  return RenderedSong{std::move(*song), std::move(*buffers)};
}

// The layers times their volumes summed in layer order from 0, then
// soft-clipped. The sums go through a small block and land in the longest
// layer's buffer, so that no second buffer of the song's length is made.
std::vector<float> mix_down(player::RenderedLayers& buffers, const std::vector<const song::note::Layer*>& layers) {
  // The first buffer of the greatest length wins ties; absent buffers are skipped.
  std::vector<float>* longest = nullptr;
  for (std::optional<std::vector<float>>& buffer : buffers) {
    if (buffer && (longest == nullptr || buffer->size() > longest->size())) longest = &*buffer;
  }
  // No rendered layer at all gives an empty mix.
  if (longest == nullptr) return {};
  std::array<float, 4096> sums;
  // The mix runs in blocks of 4096. For a longest buffer of 10000 samples, the blocks start at 0,
  // 4096 and 8192, and the last has 1808 samples. Writing into the longest buffer is safe, because
  // each block of it is read into `sums` before that block is overwritten.
  for (std::size_t start = 0; start < longest->size(); start += sums.size()) {
    const std::size_t count = std::min(sums.size(), longest->size() - start);
    std::fill_n(sums.begin(), count, 0.0f);
    for (std::size_t i = 0; i < buffers.size(); ++i) {
      const std::optional<std::vector<float>>& buffer = buffers[i];
      // A shorter buffer adds only over the part it covers, which acts as zeros past its end.
      if (!buffer || buffer->size() <= start) continue;
      // `layers` runs parallel to `buffers`, so index i gives the same layer's volume.
      const float volume = layers[i]->volume;
      const float* samples = buffer->data() + start;
      const std::size_t covered = std::min(count, buffer->size() - start);
      for (std::size_t k = 0; k < covered; ++k) sums[k] = samples[k] * volume + sums[k];
    }
    for (std::size_t k = 0; k < count; ++k) (*longest)[start + k] = player::soft_clip(sums[k]);
  }
  // The mix is moved out of the rendered buffers rather than copied.
  return std::move(*longest);
}

}  // namespace

std::expected<Stems, PlayerError> render_song_stems_with(const multisong::TrackDocument& document,
                                                         std::string_view song,
                                                         const std::optional<std::filesystem::path>& base,
                                                         bool honour_mute_solo) {
  auto rendered = render_song(document, song, base, honour_mute_solo, {});
  if (!rendered) return std::unexpected(std::move(rendered.error()));
  Stems stems;
  stems.reserve(rendered->buffers.size());
  std::size_t longest = 0;
  for (std::size_t i = 0; i < rendered->buffers.size(); ++i) {
    std::optional<std::vector<float>>& buffer = rendered->buffers[i];
    // An absent buffer becomes an empty stem, so that stem indices keep matching the layer
    // indices.
    if (!buffer) {
      stems.emplace_back();
      continue;
    }
    const float volume = rendered->song.layers[i]->volume;
    // Layer volume is applied in place, with no soft clip, unlike the mixdown.
    for (float& sample : *buffer) sample *= volume;
    longest = std::max(longest, buffer->size());
    stems.push_back(std::move(*buffer));
  }
  // Non-empty stems are padded with zeros to the longest length; empty ones stay empty.
  for (std::vector<float>& stem : stems) {
    if (!stem.empty()) stem.resize(longest, 0.0f);
  }
  return stems;
}

std::expected<Stems, PlayerError> render_song_stems(const multisong::TrackDocument& document, std::string_view song,
                                                    const std::optional<std::filesystem::path>& base) {
  return render_song_stems_with(document, song, base, true);
}

std::expected<std::vector<float>, PlayerError> render_song_stereo_with(
    const multisong::TrackDocument& document, std::string_view song,
    const std::optional<std::filesystem::path>& base, bool honour_mute_solo) {
  auto rendered = render_song(document, song, base, honour_mute_solo, {});
  if (!rendered) return std::unexpected(std::move(rendered.error()));
  return mix_down(rendered->buffers, rendered->song.layers);
}

std::expected<std::vector<float>, PlayerError> render_song_stereo(const multisong::TrackDocument& document,
                                                                  std::string_view song,
                                                                  const std::optional<std::filesystem::path>& base) {
  return render_song_stereo_with(document, song, base, true);
}

std::expected<std::vector<float>, PlayerError> render_song_as_played(
    const multisong::TrackDocument& document, std::string_view song,
    const std::optional<std::filesystem::path>& base, const player::song_player::Params& values) {
  auto rendered = render_song(document, song, base, true, values);
  if (!rendered) return std::unexpected(std::move(rendered.error()));
  const player::SongLayers& layers = rendered->song;
  // The rendered buffers are moved into the mixer parts, starting at frame 0 with the given
  // parameter values.
  player::MixParts parts = player::build_mixer_from(layers.layers, layers.params, std::move(rendered->buffers),
                                                    layers.tempo, 0, values);
  const std::uint64_t end = player::song_end_frame(layers.tempo, layers.tempo.length);
  auto shared = mixer::SharedMix::create(parts.volumes, 1.0f);
  // Nothing is ever sent on these channels, so the mix runs with no stingers and no swaps.
  auto [stinger_sender, stingers] = scalars::channel::unbounded<mixer::PendingStinger>();
  auto [swap_sender, swaps] = scalars::channel::unbounded<mixer::BoxedMix>();
  // The handoff at the song's end keeps the mix producing (silence after
  // the last note) up to there.
  mixer::MasterMix mix(std::move(parts.layers), shared, 0, std::nullopt, end, std::move(stingers), std::move(swaps));
  // Sized as two interleaved channels per frame: an end at 441000 frames gives 882000 floats.
  std::vector<float> out(static_cast<std::size_t>(2 * end), 0.0f);
  mix.fill(out);
  return out;
}

}  // namespace melodrix::track::export_
