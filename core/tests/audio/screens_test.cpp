/*
 * Checks how theme_for picks a music theme from the screen phase, game mode, arcade area, look and
 * a flag that selects the losing result. It also checks the library's per-theme name, song and
 * document tables. Menu and result phases map to fixed themes, and only Results and Verdict follow
 * the flag. Match phases play the look's theme, except during an arcade run on an area whose
 * second index is 2, which plays Boss. A second overload reads the mode and the arcade stage from
 * an App.
 */
#include "zorv_core/audio/screens.hpp"

#include <gtest/gtest.h>

#include "zorv_core/app.hpp"
#include "zorv_core/arcade.hpp"

namespace {

using zorv_core::audio::library::MusicTheme;
using zorv_core::audio::screens::theme_for;
using zorv_core::flow::Mode;
using zorv_core::flow::Phase;
using zorv_core::world::AreaRef;

// Each of these phases is checked against every look and area combination below.
constexpr Phase MATCH_PHASES[] = {Phase::Talk,   Phase::Intro,  Phase::Fighting,
                                  Phase::Rush,   Phase::Paused, Phase::Knockout};

TEST(ScreenThemes, MenusAndResultScreens) {
  struct Case {
    Phase phase;
    MusicTheme won;
    MusicTheme lost;
  };
  // won is expected with the flag false and lost with it true. Continue gives Lose either way.
  const Case cases[] = {
      {Phase::Boot, MusicTheme::Boot, MusicTheme::Boot},
      {Phase::Gag, MusicTheme::Boot, MusicTheme::Boot},
      {Phase::Title, MusicTheme::Title, MusicTheme::Title},
      {Phase::Settings, MusicTheme::Title, MusicTheme::Title},
      {Phase::Tutorial, MusicTheme::Title, MusicTheme::Title},
      {Phase::Lobby, MusicTheme::Menu, MusicTheme::Menu},
      {Phase::CharacterSelect, MusicTheme::Menu, MusicTheme::Menu},
      {Phase::WorldSelect, MusicTheme::Menu, MusicTheme::Menu},
      {Phase::Results, MusicTheme::Win, MusicTheme::Lose},
      {Phase::Verdict, MusicTheme::Win, MusicTheme::Lose},
      {Phase::Continue, MusicTheme::Lose, MusicTheme::Lose},
      {Phase::Ending, MusicTheme::Ending, MusicTheme::Ending},
      {Phase::Credits, MusicTheme::Credits, MusicTheme::Credits},
  };
  // A boss stage of a running arcade run changes none of these.
  const AreaRef boss_stage{1, 2};
  for (const Case& c : cases) {
    // The won column is checked in an arcade run on a boss area with look 3, and the lost column
    // in VersusCpu with no area. This shows that neither mode nor area moves a non-match phase.
    EXPECT_EQ(theme_for(c.phase, Mode::Arcade, boss_stage, 3, false), c.won) << int(c.phase);
    EXPECT_EQ(theme_for(c.phase, Mode::VersusCpu, std::nullopt, 0, true), c.lost) << int(c.phase);
  }
}

TEST(ScreenThemes, MatchesFollowTheLookExceptOnAnArcadeBossStage) {
  // Indexed by the look value, 0 to 3.
  const MusicTheme by_look[] = {MusicTheme::Forest, MusicTheme::Tower, MusicTheme::Dunes,
                                MusicTheme::Forge};
  for (Phase phase : MATCH_PHASES) {
    for (std::uint8_t look = 0; look < 4; ++look) {
      // Outside Arcade even a boss area plays its look.
      EXPECT_EQ(theme_for(phase, Mode::VersusCpu, AreaRef{0, 2}, look, false), by_look[look]);
      EXPECT_EQ(theme_for(phase, Mode::Training, std::nullopt, look, true), by_look[look]);
      // Arcade without a run, or on a stage that is no boss area.
      EXPECT_EQ(theme_for(phase, Mode::Arcade, std::nullopt, look, false), by_look[look]);
      EXPECT_EQ(theme_for(phase, Mode::Arcade, AreaRef{2, 0}, look, false), by_look[look]);
      EXPECT_EQ(theme_for(phase, Mode::Arcade, AreaRef{3, 1}, look, false), by_look[look]);
      // An arcade run on a boss area, whatever the look.
      for (std::size_t world = 0; world < 4; ++world) {
        // Every world's area 2 gives Boss during an arcade run.
        EXPECT_EQ(theme_for(phase, Mode::Arcade, AreaRef{world, 2}, look, false), MusicTheme::Boss);
      }
    }
  }
  // A look beyond 3 wraps rather than naming a theme that does not exist.
  EXPECT_EQ(theme_for(Phase::Fighting, Mode::VersusCpu, std::nullopt, 5, false), MusicTheme::Tower);
}

TEST(ScreenThemes, TheArcadeLadderPlaysTheBossOnEveryThirdStage) {
  zorv_core::app::App app = zorv_core::app::App::silent();
  app.mode = Mode::Arcade;
  // Setting arcade_kind marks a running arcade run, so the stage can pick Boss.
  app.arcade_kind = zorv_core::roster::CharacterKind::Pelton;
  for (std::size_t stage = 0; stage < zorv_core::arcade::STAGE_COUNT; ++stage) {
    app.arcade_stage = stage;
    // Stages 2, 5, 8 and so on are boss stages. The others play look 1, which is Tower.
    const MusicTheme want = stage % 3 == 2 ? MusicTheme::Boss : MusicTheme::Tower;
    EXPECT_EQ(theme_for(Phase::Fighting, app, 1, false), want) << stage;
    EXPECT_EQ(theme_for(Phase::Paused, app, 1, false), want) << stage;
  }
  // Without a run the ladder's stage does not count.
  app.arcade_kind.reset();
  // Stage 2 would play Boss during a run, so this isolates the effect of clearing the kind.
  app.arcade_stage = 2;
  EXPECT_EQ(theme_for(Phase::Fighting, app, 1, false), MusicTheme::Tower);
}

TEST(MusicThemes, NamesAndSongs) {
  using zorv_core::audio::library::ALL_THEMES;
  const char* names[] = {"boot", "title", "menu", "forest", "tower", "dunes",
                         "forge", "boss", "win", "lose", "ending", "credits"};
  // Forge shares the "boss" song with Boss, while its name stays "forge".
  const char* songs[] = {"boot", "title", "menu", "forest", "tower", "dunes",
                         "boss", "boss", "win", "lose", "ending", "credits"};
  const char* documents[] = {"title.track", "title.track", "menu.track",  "fight.track",
                             "fight.track", "fight.track", "fight.track", "fight.track",
                             "menu.track",  "menu.track",  "title.track", "title.track"};
  for (std::size_t i = 0; i < ALL_THEMES.size(); ++i) {
    // ALL_THEMES is in enum order, so index i is also the theme's value and the parallel arrays
    // line up with it.
    EXPECT_EQ(static_cast<std::size_t>(ALL_THEMES[i]), i);
    EXPECT_EQ(zorv_core::audio::library::name(ALL_THEMES[i]), names[i]);
    EXPECT_EQ(zorv_core::audio::library::song(ALL_THEMES[i]), songs[i]);
    EXPECT_EQ(zorv_core::audio::library::document(ALL_THEMES[i]), documents[i]);
  }
}

}  // namespace
