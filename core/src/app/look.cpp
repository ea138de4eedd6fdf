#include "zorv_core/app.hpp"

// The look of the fights: the world's own theme, or the landscape picked on
// the world select, graded by the time of day.
namespace zorv_core::app {

namespace {

// The landscape picks after "auto": the four worlds' own looks, then the
// extra landscape looks.
constexpr std::size_t WORLD_LOOKS = world::theme::WORLD_THEMES.size();

}  // namespace

world::theme::WorldTheme App::theme_for(std::size_t world) const {
  const auto& own = world::theme::WORLD_THEMES[world % WORLD_LOOKS];
  if (mode == Mode::Arcade) return own;
  const auto pick = static_cast<std::size_t>(landscape);
  if (pick == 0) return own;
  if (pick <= WORLD_LOOKS) return world::theme::WORLD_THEMES[pick - 1];
  const std::size_t extra = pick - 1 - WORLD_LOOKS;
  // A landscape value beyond the last look cannot be set through the
  // screens; it keeps the world's own.
  return extra < world::theme::LANDSCAPE_THEMES.size() ? world::theme::LANDSCAPE_THEMES[extra] : own;
}

world::theme::WorldTheme App::graded_theme_for(std::size_t world) const {
  return options::graded(save.settings.time_of_day, theme_for(world));
}

}  // namespace zorv_core::app
