#include "zorv/frontend.hpp"

#include <utility>

namespace zorv::frontend {
namespace {

using zorv_core::flow::Phase;

// A pixel front-end sees the world in level cells.
constexpr float PIXEL_TILE_SIZE = 1.0f;

bool in_match(Phase phase) {
    return phase >= Phase::Talk && phase <= Phase::Continue;
}

// The pixel front-end around the App: a tile size of 1, a copy of the
// training level, an empty presenter.
PixelFrontend pixel_frontend(App app, const zorv_pixel::level::Level& level) {
    app.tile_size = PIXEL_TILE_SIZE;
    return PixelFrontend{zorv_pixel::shell::Shell(std::move(app), level.clone()), pixel_gpu::Presenter()};
}

}  // namespace

bool swap_allowed(const App& app) { return !in_match(app.phase) && !app.practice.has_value(); }

Frontend::Frontend(Active active) : active_(std::move(active)) {}

Frontend Frontend::create(Graphics style, App app, const zorv_pixel::level::Level& level) {
    if (style == Graphics::Pixel) return Frontend(Active(pixel_frontend(std::move(app), level)));
    return Frontend(Active(zorv_vector::game::Game::with_app(std::move(app))));
}

Swap Frontend::switch_style(Graphics style, const zorv_pixel::level::Level& level, Retired& retired) {
    if (style == this->style()) return Swap::Same;
    if (!swap_allowed(app())) return Swap::Refused;
    // The presenter's images can only be deleted while drawing: it waits on
    // the retired list for the next redraw.
    if (auto* old = pixel()) retired.push_back(std::exchange(old->presenter, pixel_gpu::Presenter()));
    App moved = std::move(*this).into_app();
    // The old front-end is destroyed in place as the new one is built.
    if (style == Graphics::Pixel) {
        active_.emplace<PixelFrontend>(pixel_frontend(std::move(moved), level));
    } else {
        active_.emplace<zorv_vector::game::Game>(zorv_vector::game::Game::with_app(std::move(moved)));
    }
    return Swap::Done;
}

App Frontend::into_app() && {
    if (auto* game = vector()) return std::move(*game).into_app();
    return std::move(std::get<PixelFrontend>(active_).shell.app);
}

void Frontend::update(float step) {
    if (auto* game = vector()) {
        game->update(step);
    } else {
        std::get<PixelFrontend>(active_).shell.step();
    }
}

Graphics Frontend::style() const { return static_cast<Graphics>(active_.index()); }

App& Frontend::app() {
    if (auto* game = vector()) return game->app;
    return std::get<PixelFrontend>(active_).shell.app;
}

const App& Frontend::app() const {
    if (const auto* game = std::get_if<zorv_vector::game::Game>(&active_)) return game->app;
    return std::get<PixelFrontend>(active_).shell.app;
}

zorv_vector::game::Game* Frontend::vector() { return std::get_if<zorv_vector::game::Game>(&active_); }

PixelFrontend* Frontend::pixel() { return std::get_if<PixelFrontend>(&active_); }

}  // namespace zorv::frontend
