#pragma once

#include <cstddef>
#include <expected>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vellum/gl_canvas.hpp"
#include "vellum/image.hpp"
#include "zorv_core/audio/library.hpp"
#include "zorv_core/trailer.hpp"
#include "zorv_vector/game.hpp"

// What zorv-vector captures: named screenshots, the trailer's frames with
// its music, all drawn by the vector frame drawer into a canvas.
namespace vector_tool::capture {

using zorv_vector::game::Game;
using Shot = zorv_core::trailer::Shot<Game>;

// The vector trailer: its shots in order, filling its frame count.
std::span<const Shot> trailer_shots();

// A Game driven into the named scene or screen, secondary motion from
// afresh; none for a name that is neither.
std::expected<Game, std::string> scene(std::string_view name);

// One frame of the Game drawn and read back from the canvas.
std::expected<vellum::image::Rgba8Image, std::string> draw(Game& game, vellum::GlCanvas& canvas);

// Whether a picture shows anything: some pixel differs from the first.
bool shows_something(const vellum::image::Rgba8Image& picture);

// Called with each trailer frame's index and picture; an error ends the
// capture.
using FrameSink = std::function<std::expected<void, std::string>(std::size_t, const vellum::image::Rgba8Image&)>;

// Captures the trailer's first `limit` frames: each shot set up on a new
// Game, the camera readied, then per frame a picture and a stage step.
// Returns the music of every captured frame.
std::expected<std::vector<zorv_core::audio::library::MusicTheme>, std::string> trailer(
    vellum::GlCanvas& canvas, std::size_t limit, const FrameSink& sink);

// The music of a capture as text: one "first count theme" line per run of
// frames with the same theme.
std::string music_text(std::span<const zorv_core::audio::library::MusicTheme> themes);

}  // namespace vector_tool::capture
