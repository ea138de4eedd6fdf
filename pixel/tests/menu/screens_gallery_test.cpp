// Pictures of the screens of a match's phases, of the ladder's ending and
// credits, and of the tutorial's states, as a player sees them (the
// overlays over a real match picture), magnified twice. Written under the
// build folder's pictures/pixel/screens.
#include <gtest/gtest.h>

#include <string>

#include "art_scope.hpp"
#include "match_scope.hpp"
#include "menu/probe.hpp"
#include "zorv_core/tutorial/practice.hpp"
#include "zorv_pixel/menu/overlays.hpp"
#include "zorv_pixel_dev/png.hpp"

namespace {

using zorv_core::flow::Mode;
using zorv_core::flow::Phase;
using zorv_core::roster::CharacterKind;

void save(const std::string& name, const zorv_pixel::renderer::Canvas& canvas) {
  EXPECT_FALSE(zorv_pixel_dev::save_canvas("screens/" + name, zorv_pixel_test::menu::zoomed(canvas, 2)).empty());
}

// An arcade run on its fifth stage with a match under way.
zorv_pixel::shell::Shell arcade_shell() {
  auto shell = zorv_pixel_test::title_shell();
  shell.app.mode = Mode::Arcade;
  shell.app.arcade_kind = CharacterKind::Kestri;
  shell.app.player_kind = CharacterKind::Kestri;
  shell.app.arcade_start = 3;
  shell.app.arcade_stage = 4;
  EXPECT_TRUE(zorv_pixel_test::start_match(shell));
  for (int i = 0; i < 150; ++i) shell.step();
  return shell;
}

TEST(ScreensGallery, MatchOverlays) {
  const zorv_pixel_test::CodeArt art;
  const auto view = zorv_pixel_test::tiny_view();
  auto shell = arcade_shell();
  auto& app = shell.app;

  app.phase = Phase::Talk;
  app.talk = zorv_core::flow::Talk{{"Welcome to the Sky Tower! Five matches down and the wind is only getting "
                                    "stronger up here. Hold on to your hats!"},
                                   std::nullopt,
                                   1.2f};
  save("talk-announcer", shell.draw(view));
  app.talk = zorv_core::flow::Talk{{"You again? I thought the dunes had buried you for good. Let's settle it."},
                                   CharacterKind::Umbrak, 9.0f};
  save("talk-fighter", shell.draw(view));
  app.talk.reset();

  app.phase = Phase::Paused;
  app.menu_row = 1;
  save("paused", shell.draw(view));

  app.phase = Phase::Results;
  app.menu_row = 0;
  app.winner = 0;
  app.match_clock = 83.5f;
  app.damage = {142.6f, 88.0f, 0.0f, 0.0f};
  app.best_combo = {7, 3, 0, 0};
  app.last_hp = {131.0f, 0.0f, 0.0f, 0.0f};
  save("results-2", shell.draw(view));

  app.mode = Mode::LocalParty;
  app.arcade_kind.reset();
  const CharacterKind kinds[] = {CharacterKind::Dusko, CharacterKind::Gravok, CharacterKind::Tamble,
                                 CharacterKind::Vorsk};
  for (std::size_t i = 0; i < 4; ++i) app.party.entries[i].kind = kinds[i];
  app.party.count = 4;
  app.winner = 2;
  app.last_hp = {0.0f, 40.0f, 212.0f, 290.0f};
  save("results-4", shell.draw(view));

  app.phase = Phase::Verdict;
  app.party.count = 2;
  app.winner = 1;
  app.spectate.wins = {2, 3};
  app.spectate.time = 412.0f;
  app.spectate.best_combo = {9, 12};
  app.spectate.target = 3;
  app.menu_row = 1;
  save("verdict", shell.draw(view));

  app.phase = Phase::Continue;
  app.mode = Mode::Arcade;
  app.arcade_kind = CharacterKind::Kestri;
  app.continues = 2;
  app.menu_row = 0;
  for (const float t : {0.0f, 9.5f, 10.0f}) {
    app.phase_time = t;
    save("continue-" + std::to_string(zorv_pixel::menu::overlays::countdown_number(t)), shell.draw(view));
  }
}

TEST(ScreensGallery, EndingAndCredits) {
  const zorv_pixel_test::CodeArt art;
  const auto view = zorv_pixel_test::tiny_view();
  auto shell = zorv_pixel_test::title_shell();
  auto& app = shell.app;
  app.mode = Mode::Arcade;
  app.arcade_kind = CharacterKind::Gravok;
  app.player_kind = CharacterKind::Gravok;
  app.continues = 1;
  app.save.clears = 3;
  shell.time = 4.0f;
  app.phase = Phase::Ending;
  app.phase_time = 1.0f;
  save("ending-typing", shell.draw(view));
  app.phase_time = 3.0f;
  save("ending", shell.draw(view));
  app.phase = Phase::Credits;
  for (const float t : {2.0f, 8.0f, 14.0f}) {
    app.phase_time = t;
    save("credits-" + std::to_string(static_cast<int>(t)), shell.draw(view));
  }
}

TEST(ScreensGallery, TutorialStates) {
  const zorv_pixel_test::CodeArt art;
  const auto view = zorv_pixel_test::tiny_view();
  auto shell = zorv_pixel_test::title_shell();
  auto& app = shell.app;
  app.mode = Mode::HowToPlay;
  app.phase = Phase::Tutorial;
  app.practice.reset();
  save("tutorial-loading", shell.draw(view));

  const auto teach = [&](std::size_t lesson) {
    app.practice.emplace(CharacterKind::Dusko, app.tile_size);
    app.practice->tutorial = zorv_core::tutorial::Tutorial::at(lesson);
    for (int i = 0; i < 40; ++i) app.practice->step({}, false, zorv_core::app::STEP);
  };
  teach(1);
  app.practice->tutorial.hold_time = 0.22f;
  app.practice->player.mover.vel.x = 9.0f;
  save("tutorial-teaching", shell.draw(view));
  teach(12);
  save("tutorial-teaching-dummy", shell.draw(view));
  app.practice->tutorial.cheer_time = 0.6f;
  save("tutorial-done", shell.draw(view));
  teach(zorv_core::tutorial::lesson::LAST_PAGE);
  save("tutorial-reading", shell.draw(view));
  teach(3);
  app.tutorial_menu = true;
  app.menu_row = 2;
  save("tutorial-paused", shell.draw(view));
}

}  // namespace
