#include "zorv/frontend.hpp"

#include <iostream>
#include <utility>

namespace zorv::frontend {
namespace {

using zorv_core::flow::Phase;

// The pixel front-end is not part of this build: a start or a swap that asks
// for it keeps the vector style, with this line on standard error.
constexpr const char* PIXEL_NOT_BUILT = "The pixel style is not built yet; the game goes on in the vector style.\n";

bool in_match(Phase phase) {
    return phase >= Phase::Talk && phase <= Phase::Continue;
}

}  // namespace

bool swap_allowed(const App& app) { return !in_match(app.phase) && !app.practice.has_value(); }

Frontend::Frontend(zorv_vector::game::Game game) : active_(std::move(game)) {}

Frontend Frontend::create(Graphics style, App app, const zorv_pixel::level::Level& level) {
    (void)level;
    // The pixel style's front-end is built here once it exists.
    if (style == Graphics::Pixel) std::cerr << PIXEL_NOT_BUILT;
    return Frontend(zorv_vector::game::Game::with_app(std::move(app)));
}

Swap Frontend::switch_style(Graphics style, const zorv_pixel::level::Level& level) {
    (void)level;
    if (style == this->style()) return Swap::Same;
    if (!swap_allowed(app())) return Swap::Refused;
    // The swap to the pixel style: move the App out of the Game, build the
    // pixel front-end around it and retire nothing. Not built yet.
    std::cerr << PIXEL_NOT_BUILT;
    return Swap::NotBuilt;
}

App Frontend::into_app() && {
    return std::move(std::get<zorv_vector::game::Game>(active_)).into_app();
}

void Frontend::update(float step) { std::get<zorv_vector::game::Game>(active_).update(step); }

Graphics Frontend::style() const { return static_cast<Graphics>(active_.index()); }

App& Frontend::app() { return std::get<zorv_vector::game::Game>(active_).app; }

const App& Frontend::app() const { return std::get<zorv_vector::game::Game>(active_).app; }

zorv_vector::game::Game* Frontend::vector() { return std::get_if<zorv_vector::game::Game>(&active_); }

}  // namespace zorv::frontend
