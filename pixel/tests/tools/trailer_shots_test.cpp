/*
 * Tests the functions that set up each trailer shot on a fresh Shell. fresh picks the tile pack,
 * turns pickups off and starts no match. The fight setups then start a two-fighter match in the
 * Fighting phase, with the rival driven by a Dummy pilot, while character_select leaves the app on
 * the character select screen. Pictures of the fight shots are saved to look at.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zorv_core/flow.hpp"
#include "zorv_pixel/trailer.hpp"
#include "zorv_pixel_dev/png.hpp"

namespace {

using zorv_core::flow::Phase;
using zorv_core::options::PickupRate;
using zorv_core::options::TilePack;
using zorv_core::roster::CharacterKind;
using zorv_pixel::shell::Shell;
namespace trailer = zorv_pixel::trailer;

// A fresh shell has scripted input and time zero, and takes whichever tile pack it is given; both
// Drawn and Sheets are checked.
TEST(PixelTrailerShots, FreshShellsDrawTheAskedTilesWithoutPickups) {
  const Shell shell = trailer::fresh(TilePack::Drawn);
  EXPECT_EQ(shell.app.save.settings.tile_pack, TilePack::Drawn);
  EXPECT_EQ(shell.app.save.settings.pickups, PickupRate::Off);
  EXPECT_FALSE(shell.game.has_value());
  EXPECT_EQ(shell.time, 0.0f);
  EXPECT_TRUE(shell.app.scripted.has_value());
  EXPECT_EQ(trailer::fresh(TilePack::Sheets).app.save.settings.tile_pack, TilePack::Sheets);
}

TEST(PixelTrailerShots, TheCodeArtViewHoldsNoFrames) {
  const auto view = trailer::code_art_view();
  EXPECT_TRUE(view.player.frames().empty());
  EXPECT_TRUE(view.costume.frames().empty());
  EXPECT_TRUE(view.texts.empty());
}

// Each fight shot reaches the fight with its fighters, the rival standing
// idle; a picture of each shot's first frame is written to look at.
TEST(PixelTrailerShots, EveryFightShotStartsInTheFightWithAnIdleRival) {
  struct Case {
    const char* name;
    void (*set_up)(Shell&);
    CharacterKind player;
    CharacterKind rival;
    std::size_t world;
  };
  // Each case lists the shot's player, its rival and its world index; gravok is the only shot set
  // in world 3.
  const Case cases[] = {
      {"fire-bloom", trailer::fire_bloom, CharacterKind::Dusko, CharacterKind::Tamble, 0},
      {"spin-hammer", trailer::spin_hammer, CharacterKind::Dusko, CharacterKind::Vorsk, 0},
      {"salto", trailer::salto, CharacterKind::Kestri, CharacterKind::Umbrak, 0},
      {"gravok", trailer::gravok, CharacterKind::Dusko, CharacterKind::Gravok, 3},
      {"wall-run", trailer::wall_run, CharacterKind::Dusko, CharacterKind::Pelton, 0},
  };
  const auto view = trailer::code_art_view();
  for (const Case& c : cases) {
    Shell shell = trailer::fresh(TilePack::Drawn);
    c.set_up(shell);
    ASSERT_TRUE(shell.game.has_value()) << c.name;
    EXPECT_EQ(shell.app.phase, Phase::Fighting) << c.name;
    EXPECT_EQ(shell.game->world, c.world) << c.name;
    ASSERT_EQ(shell.game->fighters.size(), 2u) << c.name;
    EXPECT_EQ(shell.game->fighters[0].kind, c.player) << c.name;
    EXPECT_EQ(shell.game->fighters[1].kind, c.rival) << c.name;
    EXPECT_TRUE(std::holds_alternative<zorv_pixel::game::pilot::Dummy>(shell.game->pilots[1])) << c.name;
    // ready snaps the match camera to its target, so the 640x360 picture shows where the shot
    // settles rather than the camera partway through moving.
    zorv_core::trailer::Stage<Shell>::ready(shell);
    zorv_pixel_dev::save_canvas(std::string("tools/trailer-") + c.name, shell.draw_sized(view, 640, 360));
  }
}

// Energy 100 marks a full player. The single pickup has already landed, lying between the player's
// x and the rival's x.
TEST(PixelTrailerShots, FireBloomLeavesAFirePowerAheadOfAFullPlayer) {
  Shell shell = trailer::fresh(TilePack::Drawn);
  trailer::fire_bloom(shell);
  ASSERT_TRUE(shell.game.has_value());
  const auto& match = *shell.game;
  EXPECT_EQ(match.fighters[0].energy, 100.0f);
  ASSERT_EQ(match.pickups.items.size(), 1u);
  const auto& fire = match.pickups.items[0];
  EXPECT_EQ(fire.kind, zorv_core::fight::pickups::PickupKind::FirePower);
  EXPECT_TRUE(fire.landed);
  EXPECT_GT(fire.position.x, match.fighters[0].mover.pos.x);
  EXPECT_LT(fire.position.x, match.fighters[1].mover.pos.x);
}

TEST(PixelTrailerShots, RunningShotsLeaveThePlayerRunningLeft) {
  // After salto and wall_run the player faces left, moves left at more than 1 unit per step and
  // has zero vertical velocity.
  for (void (*set_up)(Shell&) : {trailer::salto, trailer::wall_run}) {
    Shell shell = trailer::fresh(TilePack::Drawn);
    set_up(shell);
    ASSERT_TRUE(shell.game.has_value());
    const auto& runner = shell.game->fighters[0];
    EXPECT_FALSE(runner.facing_right);
    EXPECT_LT(runner.mover.vel.x, -1.0f);
    EXPECT_EQ(runner.mover.vel.y, 0.0f);
  }
}

// The setup opens versus-CPU character select with the cursor on entry 0 while the player picks,
// and leaves time at 4/60 (within 1e-6).
TEST(PixelTrailerShots, CharacterSelectShowsDuskoUnderTheCursor) {
  Shell shell = trailer::fresh(TilePack::Drawn);
  trailer::character_select(shell);
  EXPECT_EQ(shell.app.phase, Phase::CharacterSelect);
  EXPECT_EQ(shell.app.mode, zorv_core::flow::Mode::VersusCpu);
  EXPECT_EQ(shell.app.cursor, 0u);
  EXPECT_FALSE(shell.app.choosing_rival);
  EXPECT_NEAR(shell.time, 4.0f / 60.0f, 1e-6f);
}

}  // namespace
