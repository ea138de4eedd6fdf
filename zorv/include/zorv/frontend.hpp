#pragma once

#include <cstdint>
#include <variant>

#include "zorv_core/app.hpp"
#include "zorv_core/options.hpp"
#include "zorv_pixel/level.hpp"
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
    Done,      // the other style is now active
    Same,      // the requested style was the active one
    Refused,   // in a match or a practice
    NotBuilt,  // the requested style has no front-end in this build
};

class Frontend {
public:
    // The front-end of `style` around the App (pixel: a tile size of 1 and a
    // copy of the training level; vector: the Game, tile size 48).
    static Frontend create(Graphics style, App app, const zorv_pixel::level::Level& level);

    // Moves the App into a front-end of `style` when allowed.
    Swap switch_style(Graphics style, const zorv_pixel::level::Level& level);

    // Gives the App back, releasing the rest of the front-end.
    App into_app() &&;

    // One fixed step (the vector Game steps by `step`).
    void update(float step);

    Graphics style() const;
    App& app();
    const App& app() const;
    // The vector Game while the vector style is active, else none.
    zorv_vector::game::Game* vector();

private:
    explicit Frontend(zorv_vector::game::Game game);

    std::variant<zorv_vector::game::Game> active_;
};

}  // namespace zorv::frontend
