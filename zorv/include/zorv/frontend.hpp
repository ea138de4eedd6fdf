#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "zorv/pixel_gpu.hpp"
#include "zorv_core/app.hpp"
#include "zorv_core/options.hpp"
#include "zorv_pixel/level.hpp"
#include "zorv_pixel/shell.hpp"
#include "zorv_vector/game.hpp"

// The one active graphics front-end of the program. It owns the App; a swap
// of styles moves the App into a newly built front-end of the other style.
namespace zorv::frontend {

using zorv_core::app::App;
using zorv_core::options::Graphics;

// Whether the App may change styles now: never in a match phase (Talk to
// Continue) or while a practice is open.
bool swap_allowed(const App& app);

// How a swap request ended.
enum class Swap : std::uint8_t {
    Done,     // the other style is now active
    Same,     // the requested style was the active one
    Refused,  // in a match or a practice
};

// The pixel style's front-end: the shell (the App, the pixel match, the
// training level and the running time) and the presenter that shows its
// frames.
struct PixelFrontend {
    zorv_pixel::shell::Shell shell;
    pixel_gpu::Presenter presenter;
};

// Presenters of swapped-out pixel front-ends whose images still live in the
// canvas; they can only be deleted while drawing.
using Retired = std::vector<pixel_gpu::Presenter>;

class Frontend {
public:
    // The front-end of `style` around the App (pixel: a tile size of 1 and a
    // copy of the training level; vector: the Game, tile size 48).
    static Frontend create(Graphics style, App app, const zorv_pixel::level::Level& level);

    // Moves the App into a front-end of `style` when allowed; a pixel
    // front-end's presenter goes onto the retired list.
    Swap switch_style(Graphics style, const zorv_pixel::level::Level& level, Retired& retired);

    // Gives the App back, releasing the rest of the front-end.
    App into_app() &&;

    // One fixed step (the vector Game steps by `step`, the pixel shell by
    // its own 1/60 s).
    void update(float step);

    Graphics style() const;
    App& app();
    const App& app() const;
    // The active front-end of each style, or none.
    zorv_vector::game::Game* vector();
    PixelFrontend* pixel();

private:
    // In the order of the Graphics values: a Graphics value names its variant.
    using Active = std::variant<zorv_vector::game::Game, PixelFrontend>;
    explicit Frontend(Active active);

    Active active_;
};

}  // namespace zorv::frontend
