/*
 * Scripted trailer scenes drive a Game through fixed frame counts. boot taps Confirm, title
 * restarts the title phase, and each fight scene builds a two-CPU local party on a chosen world,
 * starts a match and runs frames. The Stage<Game> specialisation routes music, stepping and
 * readiness to the game's own scene helpers.
 */
#include "zorv_vector/scenes/trailer.hpp"

#include "zorv_core/flow.hpp"
#include "zorv_core/lobby.hpp"
#include "zorv_vector/scenes.hpp"

namespace zorv_vector::scenes::trailer {

using zorv_core::flow::Mode;

std::size_t frame_count() { return 2330; }

void boot(Game& game) {
  game.app.save.settings.difficulty = DIFFICULTY;
  // Confirm is held for one tick and released for the next, so the press and the release land on
  // separate frames.
  hold(game, KeyAction::Confirm, true);
  tick(game);
  hold(game, KeyAction::Confirm, false);
  tick(game);
}

void title(Game& game) {
  game.app.phase = zorv_core::flow::Phase::Title;
  // Resetting phase_time makes the title timing start from zero for the 40 frames that follow.
  game.app.phase_time = 0.0f;
  run_frames(game, 40);
}

void spectate(Game& game, std::uint16_t kinds, std::size_t world) {
  auto& app = game.app;
  app.mode = Mode::LocalParty;
  const auto cpu = zorv_core::lobby::Control::cpu();
  // kinds packs both fighters: the low byte is the first entry's kind and the high byte the
  // second's.
  app.party.entries[0] = zorv_core::lobby::Entry{cpu, static_cast<CharacterKind>(kinds & 0xFF)};
  app.party.entries[1] = zorv_core::lobby::Entry{cpu, static_cast<CharacterKind>(kinds >> 8)};
  app.party.count = 2;
  app.save.settings.difficulty = DIFFICULTY;
  app.area = zorv_core::world::AreaRef{world, 0};
  game.start_match();
  run_frames(game, 88);
  // After 88 frames every fighter's energy is set to 100, then 120 more frames run.
  for (auto& f : game.fighters) f.energy = 100.0f;
  run_frames(game, 120);
}

void forest_fight(Game& game) { spectate(game, pair(CharacterKind::Dusko, CharacterKind::TurboMechaKestri), 0); }

void dunes_fight(Game& game) { spectate(game, pair(CharacterKind::Pelton, CharacterKind::Tamble), 2); }

void ember_fight(Game& game) { spectate(game, pair(CharacterKind::Umbrak, CharacterKind::Kestri), 3); }

void super_attack(Game& game) {
  game.app.area = zorv_core::world::AreaRef{1, 0};
  game.start_match();
  run_frames(game, 88);
  game.casual = true;
  face_off(game, 110.0f);
  first(game).energy = 100.0f;
}

}  // namespace zorv_vector::scenes::trailer

namespace zorv_core::trailer {

using zorv_vector::game::Game;

audio::library::MusicTheme Stage<Game>::music_theme(const Game& game) { return game.music_theme(); }

void Stage<Game>::step(Game& game) { zorv_vector::scenes::tick(game); }

void Stage<Game>::ready(Game& game) { zorv_vector::scenes::snap(game); }

}  // namespace zorv_core::trailer
