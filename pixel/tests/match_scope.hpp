#pragma once

#include <utility>
#include <vector>

#include "zorv_core/app.hpp"
#include "zorv_pixel/game.hpp"
#include "zorv_pixel/level.hpp"
#include "zorv_pixel/shell.hpp"
#include "zorv_pixel/sprite.hpp"
#include "zorv_pixel/view.hpp"

namespace zorv_pixel_test {

// A view of two tiny sheets: the match drawing does not read its renderers.
inline zorv_pixel::view::View tiny_view() {
  auto sheet = [] {
    std::vector<std::uint8_t> px(4 * 4 * 4, 255);
    return zorv_pixel::sprite::SpriteSheet::from_rgba(4, 4, px).value();
  };
  return zorv_pixel::view::View{zorv_pixel::renderer::SpriteRenderer(sheet()),
                                zorv_pixel::renderer::SpriteRenderer(sheet()), {}};
}

inline zorv_pixel::level::Level training_level() { return zorv_pixel::level::Level::demo().value(); }

// A match on the training level with one fighter per (kind, pilot) pair.
inline zorv_pixel::game::Game match_of(
    std::vector<std::pair<zorv_core::roster::CharacterKind, zorv_pixel::game::Pilot>> pairs) {
  return zorv_pixel::game::Game::party(training_level(), pairs);
}

// Dusko steered by seat 0 against a computer Kestri.
inline zorv_pixel::game::Game two_fighters() {
  return match_of({{zorv_core::roster::CharacterKind::Dusko, zorv_pixel::game::pilot::Human{0}},
                   {zorv_core::roster::CharacterKind::Kestri, zorv_pixel::game::pilot::Cpu{}}});
}

// A silent App on the title screen in a shell.
inline zorv_pixel::shell::Shell title_shell() {
  zorv_pixel::shell::Shell shell(zorv_core::app::App::silent(), training_level());
  shell.app.phase = zorv_core::flow::Phase::Title;
  return shell;
}

// Fades the App into the intro of a match and steps until the shell has
// set the match up; false when it never did.
inline bool start_match(zorv_pixel::shell::Shell& shell) {
  shell.app.fade_to(zorv_core::flow::Phase::Intro);
  for (int i = 0; i < 120 && !(shell.game && shell.app.phase == zorv_core::flow::Phase::Intro); ++i) shell.step();
  return shell.game.has_value();
}

}  // namespace zorv_pixel_test
