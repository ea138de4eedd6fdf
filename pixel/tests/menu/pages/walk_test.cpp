// A walk through the menu pages as a player meets them: the pixel shell
// driven by key presses from the boot card to the world select, a picture
// of every page on the way under pictures/pixel/menu/walk.
#include <gtest/gtest.h>

#include "menu/pages/page_scope.hpp"

namespace {

using control_scheme::key::Key;
using zorv_core::flow::Phase;
using zorv_pixel::shell::Shell;

class Walk {
 public:
  Walk() : shell_(zorv_core::app::App::silent(), zorv_pixel_test::training_level()) {}

  // One key held for a step and let go, then steps until any fade is over.
  Walk& press(Key key) {
    shell_.devices().keys.insert(key);
    shell_.step();
    shell_.devices().keys.erase(key);
    shell_.step();
    for (int i = 0; i < 60 && shell_.app.transition; ++i) shell_.step();
    return *this;
  }
  Walk& wait(int steps) {
    for (int i = 0; i < steps; ++i) shell_.step();
    return *this;
  }
  Phase phase() const { return shell_.app.phase; }
  const Shell& shell() const { return shell_; }

  void picture(const std::string& name) const {
    EXPECT_FALSE(zorv_pixel_dev::save_canvas("menu/walk/" + name, shell_.draw(view_)).empty());
  }

 private:
  zorv_pixel_test::CodeArt art_;
  zorv_pixel::view::View view_ = zorv_pixel_test::tiny_view();
  Shell shell_;
};

TEST(MenuWalk, FromTheBootCardToTheWorldSelect) {
  Walk walk;
  ASSERT_EQ(walk.phase(), Phase::Boot);
  walk.wait(30).picture("01-boot");
  walk.press(Key::Enter).wait(50);
  ASSERT_EQ(walk.phase(), Phase::Gag);
  walk.picture("02-gag");
  walk.wait(120).picture("03-gag-later");
  walk.press(Key::Enter);
  ASSERT_EQ(walk.phase(), Phase::Title);
  walk.wait(40).picture("04-title");

  // Versus opens the party lobby; a key on the first keyboard seat joins.
  walk.press(Key::ArrowRight).press(Key::Enter);
  ASSERT_EQ(walk.phase(), Phase::Lobby);
  walk.picture("05-lobby-empty");
  walk.press(Key::Space).wait(10);
  EXPECT_EQ(walk.shell().app.lobby.slots.size(), 1u);
  walk.picture("06-lobby-joined");
  // The seat leaves, and with no seat left so does the lobby.
  walk.press(Key::Escape);
  ASSERT_EQ(walk.phase(), Phase::Title);

  // Settings, four rows down.
  walk.press(Key::ArrowDown).press(Key::ArrowDown).press(Key::ArrowLeft).press(Key::Enter);
  ASSERT_EQ(walk.phase(), Phase::Settings);
  walk.picture("07-settings");
  for (int i = 0; i < 9; ++i) walk.press(Key::ArrowDown);
  walk.picture("08-settings-scrolled");
  walk.press(Key::Escape);
  ASSERT_EQ(walk.phase(), Phase::Title);

  // Arcade: the character select, then the world select.
  walk.press(Key::ArrowUp).press(Key::ArrowUp).press(Key::Enter);
  ASSERT_EQ(walk.phase(), Phase::CharacterSelect);
  walk.picture("09-character-select");
  walk.press(Key::ArrowRight).wait(20).picture("10-character-select-moved");
  walk.press(Key::Enter);
  ASSERT_EQ(walk.phase(), Phase::WorldSelect);
  walk.wait(20).picture("11-world-select");
}

}  // namespace
