#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "melodrix/track/multisong/sections.hpp"
#include "melodrix/track/player/error.hpp"
#include "melodrix/track/player/song_player.hpp"

// Rendering one song of a track document completely offline, without a
// player, a live mix or an audio device: one stem per layer or one stereo
// mix, interleaved stereo 32-bit floats at 44,100 frames per second. The
// layers render as for playback (each on its own worker, effects applied);
// each layer's plain volume value applies without smoothing, with no master
// volume and no looping.
//
// ("export" is a keyword, hence the trailing underscore of the namespace.)
namespace melodrix::track::export_ {

using Stems = std::vector<std::vector<float>>;

// One stem per layer of the song, in the song's layer order, each scaled by
// the layer's volume value (a volume bound to a parameter is not evaluated)
// and unclipped. Non-empty stems are padded with zeros to the longest; a
// layer left out by mute or solo (when honoured) gets an empty stem.
std::expected<Stems, player::PlayerError> render_song_stems_with(const multisong::TrackDocument& document,
                                                                 std::string_view song,
                                                                 const std::optional<std::filesystem::path>& base,
                                                                 bool honour_mute_solo);
std::expected<Stems, player::PlayerError> render_song_stems(const multisong::TrackDocument& document,
                                                            std::string_view song,
                                                            const std::optional<std::filesystem::path>& base);

// The layers summed with their volume values and passed through the
// engine's soft clip; as long as the longest rendered layer, so shorter
// layers simply end.
std::expected<std::vector<float>, player::PlayerError> render_song_stereo_with(
    const multisong::TrackDocument& document, std::string_view song,
    const std::optional<std::filesystem::path>& base, bool honour_mute_solo);
std::expected<std::vector<float>, player::PlayerError> render_song_stereo(
    const multisong::TrackDocument& document, std::string_view song,
    const std::optional<std::filesystem::path>& base);

// One pass of the song as the live mix plays it, from beat 0 to the song's
// end: looping layers repeat, volumes bound to parameters follow `values`
// (then the song's defaults), master volume 1, the mix's soft clip. Mute
// and solo are honoured. This is what a listener hears before the song
// jumps, which the plain stereo export cannot show for songs built on
// short looping layers.
std::expected<std::vector<float>, player::PlayerError> render_song_as_played(
    const multisong::TrackDocument& document, std::string_view song,
    const std::optional<std::filesystem::path>& base, const player::song_player::Params& values);

}  // namespace melodrix::track::export_
