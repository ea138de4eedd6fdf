/*
 * Feeds the game a fixed input each tick: always right, attack on ticks 40 to 43, and jump on
 * ticks 80 to 91.
 */
#include "zorv_pixel/game.hpp"

namespace zorv_pixel::game {

Keys scripted_input(std::size_t tick) {
  Keys keys;
  keys.right = true;
  keys.attack = tick >= 40 && tick <= 43;
  keys.jump = tick >= 80 && tick <= 91;
  return keys;
}

void Game::run_script(std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) tick(scripted_input(i));
}

}  // namespace zorv_pixel::game
