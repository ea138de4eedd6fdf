#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "zorv_core/audio/library.hpp"
#include "zorv_core/trailer.hpp"
#include "zorv_pixel/renderer.hpp"
#include "zorv_pixel/shell.hpp"
#include "zorv_pixel/view.hpp"

// The capture of the pixel trailer: its shots in the frames of the plan,
// each frame painted at 1920 x 1080, and the soundtrack of the music that
// plays under them.
namespace pixel_tool::trailer {

using zorv_core::audio::library::MusicTheme;
using zorv_pixel::renderer::Canvas;
using zorv_pixel::shell::Shell;
using Shot = zorv_core::trailer::Shot<Shell>;

inline constexpr std::uint32_t WIDTH = 1920;
inline constexpr std::uint32_t HEIGHT = 1080;
// The soundtrack: interleaved stereo 32-bit floats, 735 frames per picture.
inline constexpr std::size_t SAMPLE_RATE = 44100;
inline constexpr std::size_t SAMPLES_PER_PICTURE = SAMPLE_RATE / 60;

// The trailer's shots in order; their frames are the plan's spans.
std::span<const Shot> shots();

// What the player's keys do in each shot, as key scripts of --keys counted
// from the shot's first frame; empty for a shot without play.
std::span<const std::string_view> scripts();

// Called with each frame's number and picture; an error ends the capture.
using FrameSink = std::function<std::expected<void, std::string>(std::size_t, const Canvas&)>;

// Captures the trailer's frames in `frames` (the whole trailer is
// {0, zorv_pixel::trailer::frame_count()}): each shot that has some set up
// on a fresh shell (drawn tiles and no sheet art with `code_art`), the
// camera readied, then per frame of the shot a picture at the given size
// when the frame is wanted, the music of the moment and a step. Returns the
// music of every frame captured.
std::expected<std::vector<MusicTheme>, std::string> capture(const zorv_pixel::view::View& view, bool code_art,
                                                            zorv_core::trailer::FrameSpan frames, std::uint32_t width,
                                                            std::uint32_t height, const FrameSink& sink);

// The music of each run of frames rendered and laid end to end, each run
// from its song's start, looped to fill the run and faded in and out at
// its edges; a theme that does not render is silence (said once on `errors`).
std::vector<float> soundtrack(std::span<const MusicTheme> themes, std::ostream& errors);

}  // namespace pixel_tool::trailer
