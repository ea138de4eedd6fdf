/*
 * Chooses the music theme for a screen phase. Menu-like phases map to fixed themes, and results
 * phases depend on whether the player lost. Fight phases play boss music in an arcade boss area
 * and otherwise pick one of four area themes by look.
 */
#include "zorv_core/audio/screens.hpp"

#include "zorv_core/app.hpp"

namespace zorv_core::audio::screens {

using library::MusicTheme;

namespace {

MusicTheme match_theme(flow::Mode mode, std::optional<world::AreaRef> arcade_area,
                       std::uint8_t look) {
  if (mode == flow::Mode::Arcade && arcade_area &&
      world::area(*arcade_area).kind == world::AreaKind::Boss) {
    return MusicTheme::Boss;
  }
  // look modulo 4 selects the theme that many places after Forest. With the library's table order
  // (forest, tower, dunes, forge), look 6 gives dunes.
  return static_cast<MusicTheme>(static_cast<std::uint8_t>(MusicTheme::Forest) + look % 4);
}

}  // namespace

MusicTheme theme_for(flow::Phase phase, flow::Mode mode, std::optional<world::AreaRef> arcade_area,
                     std::uint8_t look, bool lost) {
  using flow::Phase;
  switch (phase) {
    case Phase::Boot:
    case Phase::Gag: return MusicTheme::Boot;
    case Phase::Title:
    case Phase::Settings:
    case Phase::Tutorial: return MusicTheme::Title;
    case Phase::Lobby:
    case Phase::CharacterSelect:
    case Phase::WorldSelect: return MusicTheme::Menu;
    case Phase::Talk:
    case Phase::Intro:
    case Phase::Fighting:
    case Phase::Rush:
    case Phase::Paused:
    case Phase::Knockout: return match_theme(mode, arcade_area, look);
    case Phase::Results:
    case Phase::Verdict: return lost ? MusicTheme::Lose : MusicTheme::Win;
    case Phase::Continue: return MusicTheme::Lose;
    case Phase::Ending: return MusicTheme::Ending;
    case Phase::Credits: return MusicTheme::Credits;
  }
  // Reached only for a phase value outside the listed enumerators.
  return MusicTheme::Title;
}

MusicTheme theme_for(flow::Phase phase, const app::App& app, std::uint8_t look, bool lost) {
  return theme_for(phase, app.mode, app.arcade_area(), look, lost);
}

}  // namespace zorv_core::audio::screens
