/*
 * Builds Games, draws them with the vector frame drawer into a GL canvas and reads the pixels
 * back. A named scene gets one fresh Game, while the trailer gets a fresh Game per shot.
 * zorv_core::trailer::spans maps each shot to its frame range, and each frame is drawn, handed to
 * the sink and stepped. Every captured frame's music theme is collected, and music_text condenses
 * the themes into runs. fighter_view::forget_motion is called before each new Game so that motion
 * from an earlier capture does not carry into the picture.
 */
#include "vector_tool/capture.hpp"

#include <array>
#include <cstring>

#include "vellum_dev/headless.hpp"
#include "zorv_vector/render/fighter_view.hpp"
#include "zorv_vector/render/frame.hpp"
#include "zorv_vector/scenes.hpp"
#include "zorv_vector/scenes/trailer.hpp"

namespace vector_tool::capture {

namespace {

namespace set_ups = zorv_vector::scenes::trailer;
using Stage = zorv_core::trailer::Stage<Game>;

// The super move of the close-up: its set-up leaves the player's super
// ready, and the player holds Attack and Special to let it go.
void super_attack_held(Game& game) {
  set_ups::super_attack(game);
  zorv_vector::scenes::hold(game, zorv_vector::scenes::KeyAction::Attack, true);
  zorv_vector::scenes::hold(game, zorv_vector::scenes::KeyAction::Special, true);
}

// The trailer: the boot card, the title, three watched fights in three
// worlds around a super move, and the title again to close.
constexpr std::array<Shot, 7> TRAILER{{
    {"boot", 180, set_ups::boot},
    {"title", 240, set_ups::title},
    {"forest fight", 540, set_ups::forest_fight},
    {"super attack", 280, super_attack_held},
    {"dunes fight", 500, set_ups::dunes_fight},
    {"ember fight", 470, set_ups::ember_fight},
    {"title again", 120, set_ups::title},
}};

}  // namespace

std::span<const Shot> trailer_shots() { return TRAILER; }

std::expected<Game, std::string> scene(std::string_view name) {
  Game game = Game::silent();
  zorv_vector::render::fighter_view::forget_motion();
  // drive reports a name it does not know as false, which becomes the error text instead of a
  // Game.
  if (!zorv_vector::scenes::drive(game, name)) {
    return std::unexpected("unknown scene or screen '" + std::string(name) + "'");
  }
  return game;
}

std::expected<vellum::image::Rgba8Image, std::string> draw(Game& game, vellum::GlCanvas& canvas) {
  zorv_vector::render::draw(game, canvas);
  return vellum_dev::capture(canvas);
}

bool shows_something(const vellum::image::Rgba8Image& picture) {
  const auto& px = picture.pixels;
  // A picture of fewer than two RGBA pixels has nothing to compare, so it counts as blank.
  if (px.size() < 8) return false;
  // Each 4-byte pixel is compared with the first, and the first difference returns true. A picture
  // entirely one colour returns false.
  for (std::size_t i = 4; i + 4 <= px.size(); i += 4) {
    if (std::memcmp(px.data(), px.data() + i, 4) != 0) return true;
  }
  return false;
}

std::expected<std::vector<zorv_core::audio::library::MusicTheme>, std::string> trailer(
    vellum::GlCanvas& canvas, std::size_t limit, const FrameSink& sink) {
  static_assert(zorv_core::trailer::Staged<Game>);
  std::vector<zorv_core::audio::library::MusicTheme> themes;
  const auto spans = zorv_core::trailer::spans(trailer_shots());
  // The index s walks spans and trailer_shots() together, so the spans must follow the shot order.
  // A shot whose first frame is at or past the limit is not set up at all.
  for (std::size_t s = 0; s < spans.size() && spans[s].first < limit; ++s) {
    Game game = Game::silent();
    zorv_vector::render::fighter_view::forget_motion();
    trailer_shots()[s].set_up(game);
    Stage::ready(game);
    // The frame index f is global across shots and is what the sink receives. The limit also cuts
    // the last shot short.
    for (std::size_t f = spans[s].first; f < spans[s].end() && f < limit; ++f) {
      auto picture = draw(game, canvas);
      if (!picture) return std::unexpected(picture.error());
      if (auto sent = sink(f, *picture); !sent) return std::unexpected(sent.error());
      // One theme is pushed per captured frame, so the result has as many entries as the sink
      // received pictures.
      themes.push_back(Stage::music_theme(game));
      Stage::step(game);
    }
  }
  return themes;
}

std::string music_text(std::span<const zorv_core::audio::library::MusicTheme> themes) {
  std::string out;
  std::size_t first = 0;
  // Each run starts where the previous ended. Runs of 3 then 1 frames give the lines "0 3 …" and
  // "3 1 …".
  for (const auto& [theme, count] : zorv_core::trailer::theme_runs(themes)) {
    out += std::to_string(first) + " " + std::to_string(count) + " " +
           std::string(zorv_core::audio::library::name(theme)) + "\n";
    first += count;
  }
  return out;
}

}  // namespace vector_tool::capture
