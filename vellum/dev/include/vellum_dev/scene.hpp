#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

#include "vellum/color.hpp"
#include "vellum/gl_canvas.hpp"

namespace vellum_dev {

// What one pixel of the test scene must show.
struct Probe {
    enum class Kind : std::uint8_t {
        Exact,       // exactly `color` (±1 per channel)
        Near,        // `color` within `tolerance` per channel
        Edge,        // strictly between the background and `color`
        Background,  // untouched: the background colour
    };
    std::string name;
    int x = 0;
    int y = 0;
    Kind kind = Kind::Exact;
    vellum::color::Color color;
    int tolerance = 1;
};

inline constexpr std::uint32_t SCENE_WIDTH = 640;
inline constexpr std::uint32_t SCENE_HEIGHT = 400;
inline constexpr vellum::color::Color SCENE_BACKGROUND = vellum::color::Color::rgb(250, 248, 240);

// Records the test scene into a canvas of SCENE_WIDTH × SCENE_HEIGHT: filled
// rectangle and circle, a self-overlapping star filled non-zero and even-odd,
// strokes with every cap and join, linear, radial, box, conic and multi-stop
// gradients, image patterns (plain, flipped, grey with a row stride), a
// scissored draw and an image drawn into and then used as a paint. Returns
// the pixels to check once the frame is flushed.
std::expected<std::vector<Probe>, std::string> record_scene(vellum::GlCanvas& canvas);

// Checks the probes against a screenshot; returns one line per failure.
std::vector<std::string> check_probes(const vellum::image::Rgba8Image& shot, const std::vector<Probe>& probes);

}  // namespace vellum_dev
