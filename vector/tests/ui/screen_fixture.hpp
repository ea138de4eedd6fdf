#pragma once

// Screens and HUD under test: a full virtual-screen canvas with the
// interface fonts, and Games set up in a chosen phase. Include as
// "ui/screen_fixture.hpp".

#include <gtest/gtest.h>

#include <optional>
#include <span>

#include "support/game_fixture.hpp"
#include "support/picture.hpp"
#include "zorv_vector/game.hpp"
#include "zorv_vector/ui/text.hpp"

namespace screen_fixture {

using game_fixture::CharacterKind;
using game_fixture::Mode;
using game_fixture::Phase;
using zorv_vector::game::Game;

// A 1280 x 720 canvas with the fonts loaded, cleared to a dark blue.
struct Screen {
    vellum::GlCanvas canvas;
    zorv_vector::ui::text::Fonts fonts;

    void clear() { canvas.clear_rect(0, 0, 1280, 720, vellum::color::Color::rgb(24, 32, 64)); }
    // Whether anything has been recorded since the last flush.
    bool drew() const { return !canvas.commands().empty(); }
    std::size_t recorded() const { return canvas.commands().size(); }
    // Drops what was recorded without looking at it.
    void discard() { (void)canvas.flush(); }
};

inline std::optional<Screen> open_screen(vellum_dev::HeadlessGl& gl) {
    auto canvas = gl.canvas(1280, 720);
    if (!canvas) return std::nullopt;
    auto fonts = zorv_vector::ui::text::Fonts::load(*canvas);
    if (!fonts) return std::nullopt;
    Screen screen{std::move(*canvas), *fonts};
    screen.discard();  // a new canvas records its first clear
    return screen;
}

// A Versus CPU duel in the phase.
inline Game duel(Phase phase, CharacterKind player = CharacterKind::Dusko,
                 CharacterKind rival = CharacterKind::Pelton) {
    Game g = Game::silent();
    game_fixture::versus(g, player, rival);
    g.app.phase = phase;
    return g;
}

// A party of computers of these kinds in the phase.
inline Game party(Phase phase, std::span<const CharacterKind> kinds) {
    Game g = Game::silent();
    game_fixture::party_of_computers(g, kinds);
    g.app.phase = phase;
    return g;
}

inline constexpr CharacterKind FOUR[] = {CharacterKind::Dusko, CharacterKind::Kestri, CharacterKind::Tamble,
                                         CharacterKind::Gravok};

}  // namespace screen_fixture

#define NEED_SCREEN(screen)                                                                          \
    NEED_GL(gl_);                                                                                    \
    auto screen##_opened = screen_fixture::open_screen(**gl_);                                       \
    ASSERT_TRUE(screen##_opened) << "no canvas with fonts";                                          \
    auto& screen = *screen##_opened
