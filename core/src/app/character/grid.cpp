#include <cstdint>

#include "scalars/math.hpp"
#include "zorv_core/app.hpp"

// The cursor on the character screen: two rows of four fighter tiles (a
// tile is a fighter kind's number), the difficulty row and the start button.
// Moving onto a tile picks its fighter at once, for the player or, while the
// rival is chosen, for the rival; the player's own fighter cannot be the
// rival and is skipped.
namespace zorv_core::app {

namespace {

constexpr std::size_t TILE_ROWS = GRID_TILES / GRID_COLUMNS;

CharacterKind kind_of_tile(std::size_t tile) { return roster::ALL_KINDS[tile % GRID_TILES]; }

}  // namespace

void App::begin_character_select() {
  choosing_rival = false;
  cursor = roster::tile(player_kind);
}

bool App::has_difficulty_row() const {
  return mode == Mode::Arcade || mode == Mode::VersusCpu || mode == Mode::LocalParty;
}

void App::take_tile(std::size_t tile) {
  menu_row = GRID_ROW;
  cursor = tile;
  if (choosing_rival) {
    rival = kind_of_tile(tile);
  } else {
    player_kind = kind_of_tile(tile);
  }
}

void App::place_in_row(std::size_t tile_row) {
  const std::size_t base = (tile_row % TILE_ROWS) * GRID_COLUMNS;
  const auto column = static_cast<long long>(cursor % GRID_COLUMNS);
  std::optional<std::size_t> best;
  long long best_distance = 0;
  for (std::size_t c = 0; c < GRID_COLUMNS; ++c) {
    const std::size_t tile = base + c;
    if (choosing_rival && tile == roster::tile(player_kind)) continue;
    const long long distance = column > static_cast<long long>(c) ? column - static_cast<long long>(c)
                                                                  : static_cast<long long>(c) - column;
    // Columns are visited from the left, so a tie keeps the lower column.
    if (!best || distance < best_distance) {
      best = tile;
      best_distance = distance;
    }
  }
  if (best) take_tile(*best);
}

void App::step_row(int delta) {
  if (delta == 0) return;
  const std::size_t below_grid = has_difficulty_row() ? DIFFICULTY_ROW : START_ROW;
  switch (menu_row) {
    case GRID_ROW: {
      const long long target = static_cast<long long>(cursor / GRID_COLUMNS) + delta;
      if (target >= static_cast<long long>(TILE_ROWS)) {
        menu_row = below_grid;
      } else if (target < 0) {
        menu_row = START_ROW;
      } else {
        place_in_row(static_cast<std::size_t>(target));
      }
      break;
    }
    case DIFFICULTY_ROW:
      if (delta > 0) {
        menu_row = START_ROW;
      } else {
        place_in_row(TILE_ROWS - 1);
      }
      break;
    default:
      if (delta < 0) {
        if (has_difficulty_row()) {
          menu_row = DIFFICULTY_ROW;
        } else {
          place_in_row(TILE_ROWS - 1);
        }
      } else {
        place_in_row(0);  // down from the start button wraps to the top
      }
      break;
  }
}

void App::step_grid_column(int dx) {
  if (dx == 0 || menu_row != GRID_ROW || cursor >= GRID_TILES) return;
  const std::size_t base = cursor - cursor % GRID_COLUMNS;
  const auto column = static_cast<long long>(cursor % GRID_COLUMNS);
  const auto columns = static_cast<long long>(GRID_COLUMNS);
  // The next column; while the rival is chosen the player's own tile is
  // skipped: the column two away, then the one back.
  const long long tries[] = {column + dx, column + 2 * dx, column - dx};
  const std::size_t attempts = choosing_rival ? 3 : 1;
  for (std::size_t i = 0; i < attempts; ++i) {
    const std::size_t tile = base + static_cast<std::size_t>(scalars::rem_euclid(tries[i], columns));
    if (choosing_rival && tile == roster::tile(player_kind)) continue;
    take_tile(tile);
    return;
  }
}

}  // namespace zorv_core::app
