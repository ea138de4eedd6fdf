#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <expected>
#include <filesystem>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "melodrix/song/note/layer.hpp"
#include "melodrix/song/subtitle.hpp"
#include "melodrix/song/tempo.hpp"
#include "melodrix/track/mixer.hpp"
#include "melodrix/track/player/error.hpp"
#include "melodrix/track/player/render.hpp"
#include "melodrix/track/player/song_player.hpp"

// Rendering every layer of a song at once, one worker per layer, and turning
// the buffers into the parts of a live mix.
namespace melodrix::track::player {

// One entry per layer given: its finished buffer, or none when it was not
// rendered.
using RenderedLayers = std::vector<std::optional<std::vector<float>>>;

// The error of a render thread that the system could not start.
inline PlayerError thread_not_started(const std::exception& e) {
  return PlayerError{PlayerError::RenderThread{PlayerError::RenderThread::Failure::CannotStart, e.what()}};
}

// Runs the body of a render thread: whatever it throws becomes the error of
// a stopped render thread, so that nothing escapes the thread.
template <class Body>
auto guarded_render(Body&& body) -> decltype(body()) {
  using Failure = PlayerError::RenderThread::Failure;
  try {
    return body();
  } catch (const std::exception& e) {
    return std::unexpected(PlayerError{PlayerError::RenderThread{Failure::Stopped, e.what()}});
  } catch (...) {
    return std::unexpected(PlayerError{PlayerError::RenderThread{Failure::Stopped, "unknown failure"}});
  }
}

// Renders each layer on its own thread; with `honour_mute_solo` muted layers,
// and layers without solo while any layer is soloed, are skipped. The first
// error in layer order is the result; a worker that cannot start or that
// stops abnormally is such an error, and no later worker is started after
// one could not be. The call returns only after every started worker has
// ended.
template <SoundBank B>
std::expected<RenderedLayers, PlayerError> render_layers_threaded(const std::vector<const song::note::Layer*>& layers,
                                                                  const B& bank,
                                                                  const std::optional<std::filesystem::path>& base,
                                                                  const song::Tempo& tempo, const ParamValues& params,
                                                                  bool honour_mute_solo) {
  using Outcome = std::optional<std::expected<std::vector<float>, PlayerError>>;
  bool any_solo = false;
  if (honour_mute_solo) {
    for (const song::note::Layer* layer : layers) any_solo = any_solo || layer->solo;
  }
  std::vector<Outcome> outcomes(layers.size());
  {
    std::vector<std::jthread> workers;
    workers.reserve(layers.size());
    for (std::size_t i = 0; i < layers.size(); ++i) {
      const song::note::Layer& layer = *layers[i];
      if (honour_mute_solo && (layer.mute || (any_solo && !layer.solo))) continue;
      Outcome& slot = outcomes[i];
      try {
        workers.emplace_back([&slot, &layer, &bank, &base, &params, tempo] {
          slot = guarded_render([&] { return render_layer_buffer(layer, bank, base, tempo, params); });
        });
      } catch (const std::exception& e) {
        slot = std::unexpected(thread_not_started(e));
        break;
      }
    }
  }  // every started worker joins here
  RenderedLayers rendered;
  rendered.reserve(layers.size());
  for (Outcome& outcome : outcomes) {
    if (!outcome) {
      rendered.emplace_back(std::nullopt);
    } else if (!*outcome) {
      return std::unexpected(std::move(outcome->error()));
    } else {
      rendered.emplace_back(std::move(**outcome));
    }
  }
  return rendered;
}

// The parts of a live mix: one mix layer per sounding layer, its starting
// volume, and for each song layer the index of its mix layer.
struct MixParts {
  std::vector<mixer::MixerLayer> layers;
  std::vector<float> volumes;
  std::vector<std::optional<std::size_t>> slots;
};

// Moves every non-empty buffer into a mix layer starting at `start_frame`,
// with the loop start of the layer's loop skip and the volume of its binding
// (values first, then defaults) or its fixed volume.
MixParts build_mixer_from(const std::vector<const song::note::Layer*>& layers, const ParamValues& defaults,
                          RenderedLayers rendered, const song::Tempo& tempo, std::uint64_t start_frame,
                          const ParamValues& values);

// The text of the last line starting at or before the beat; none when that
// line is empty or no line has started.
std::optional<std::string_view> active_subtitle(const std::vector<song::Subtitle>& lines, float beat);

}  // namespace melodrix::track::player
