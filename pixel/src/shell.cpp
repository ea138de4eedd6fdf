/*
 * Runs the game's fixed-step loop around an App and an optional Game, and draws its frames. Each
 * step lets the App begin the frame, builds a match when the App asks for one, advances the match
 * according to the App's phase, and passes the match's queued sounds and screen flash on to the
 * App. It then ends the frame with a summary of the match's sound state. The phase also decides
 * what is drawn: outside a match only the menu is drawn, while a running fight is split into
 * backdrop, front, HUD and interface layers for the GPU. The training level given at construction
 * stands in whenever an area's map fails to parse.
 */
#include "zorv_pixel/shell.hpp"

#include <array>
#include <cmath>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "melodrix/sfx.hpp"
#include "scalars/math.hpp"
#include "zorv_core/arcade.hpp"
#include "zorv_core/world.hpp"
#include "zorv_pixel/art/backdrop.hpp"
#include "zorv_pixel/art/look.hpp"
#include "zorv_pixel/hud.hpp"
#include "zorv_pixel/menu.hpp"
#include "zorv_pixel/menu/overlays.hpp"

namespace zorv_pixel::shell {

namespace {

using game::Game;
using zorv_core::app::Mode;
using zorv_core::flow::Phase;
using zorv_core::roster::CharacterKind;

// The fixed step, in seconds.
constexpr float STEP = game::STEP;
// Seconds the knockout lingers before the App moves on.
constexpr float KNOCKOUT_WAIT = 3.2f;
// The boss's entrance lengthens the intro by this much.
constexpr float BOSS_INTRO_EXTRA = 1.8f;
// Steps of one settle of a scripted run.
constexpr int SETTLE_STEPS = 40;
// Sounds of a scaled strength play between these volumes.
constexpr float SCALED_BASE = 0.6f;
// Example: a strength of 0.5 plays at 0.5 * 0.5 + 0.6 = 0.85, and clamped strengths give volumes
// from 0.6 up to 1.1.
constexpr float SCALED_RANGE = 0.5f;

// From Talk to Continue: a match is set up and drawn.
bool match_phase(Phase phase) { return phase >= Phase::Talk && phase <= Phase::Continue; }

// Intro, Fighting, Rush and Knockout: the fight itself runs.
bool fight_runs(Phase phase) {
  return phase == Phase::Intro || phase == Phase::Fighting || phase == Phase::Rush || phase == Phase::Knockout;
}

// Ceiling division: halved_up(1921, 4) is 480 + 1 = 481, so the reduced layer times its factor
// still covers the whole frame.
std::uint32_t halved_up(std::uint32_t v, std::uint32_t by) { return v / by + (v % by != 0 ? 1u : 0u); }

void play(zorv_core::audio::Audio& audio, const game::QueuedSound& queued) {
  if (const auto* s = std::get_if<zorv_core::fight::event::Sound>(&queued)) {
    // Pan comes from the sound's offset from the listener over LISTENER_RANGE; a sound without a
    // scale plays at full volume, and centred sounds skip both pan and volume.
    const float pan = melodrix::sfx::stereo_pan(s->x - audio.listener_x, zorv_core::app::LISTENER_RANGE);
    const float volume = s->scale ? scalars::clamp(*s->scale, 0.0f, 1.0f) * SCALED_RANGE + SCALED_BASE : 1.0f;
    audio.emit(s->id, pan, volume);
  } else {
    audio.play(std::get<zorv_core::fight::event::CentredSound>(queued).id);
  }
}

zorv_core::app::Vitals vitals_of(const zorv_core::fight::fighter::Fighter& f) {
  // A fighter counts as free to act only when it is not held and has no hit stun or crash time
  // left.
  return zorv_core::app::Vitals{f.rival, f.hp, !f.held && f.hit_stun <= 0.0f && f.crash <= 0.0f};
}

}  // namespace

Shell::Shell(App app_in, level::Level training) : app(std::move(app_in)), level(std::move(training)) {}

// ---- The step ----

void Shell::step() {
  // The order matters: a match is set up before it steps, and sounds and flashes are taken after
  // the step that queued them, within the same frame.
  time += STEP;
  const auto start = app.begin_frame(STEP);
  if (start.set_up) start_match();
  if (!start.no_match_step) match_step();
  if (game) {
    play_sounds();
    take_flash();
  }
  zorv_core::app::SoundView sound;
  if (game) {
    // Without a match the default SoundView is passed, so end_frame still runs on every step.
    sound = zorv_core::app::SoundView{game->clashes.size(), game->heat(), game->camera.position.x,
                                      app.theme_for(app.area.world).music_look};
  }
  app.end_frame(sound);
}

void Shell::start_match() {
  const auto setup = app.match_setup();
  std::vector<std::pair<CharacterKind, game::Pilot>> pairs;
  pairs.reserve(setup.kinds.size());
  for (std::size_t i = 0; i < setup.kinds.size(); ++i) pairs.emplace_back(setup.kinds[i], pilot(i));

  // Indices are wrapped into 0 to 3, so world 5, area 6 becomes world 1, area 2.
  const zorv_core::world::AreaRef where{setup.area.world % 4, setup.area.area % 4};
  auto parsed = level::Level::parse(zorv_core::world::area(where).map_or_fallback());
  // A map that fails to parse is reported, and the match goes on with a copy of the training
  // level.
  if (!parsed) {
    std::cerr << "warning: area " << where.debug() << ": " << parsed.error().message()
              << "; playing the training level\n";
  }
  level::Level played = parsed ? std::move(*parsed) : level.clone();

  Game match = Game::party(std::move(played), pairs).with_difficulty(setup.level).with_round(app.series_round());
  match.world = setup.area.world;
  match.training = app.mode == Mode::Training;
  auto& core = match.level.core_level_mut();
  core.hazards = setup.hazards;
  // Springs are live under every hazard setting except Off.
  core.stage.springs_live = setup.hazards != zorv_core::options::Hazards::Off;
  match.pickups.rate = setup.pickups;
  if (app.boss_fight()) {
    match.boss.emplace();
    // The boss entrance adds to the intro countdown the App has already set.
    app.countdown += BOSS_INTRO_EXTRA;
  }
  // Starting health is read from the built match before it is moved into game; fighters past
  // MAX_FIGHTERS are not recorded.
  std::array<float, game::MAX_FIGHTERS> health{};
  for (std::size_t i = 0; i < match.fighters.size() && i < health.size(); ++i) health[i] = match.fighters[i].hp;
  app.reset_stats(health);
  game = std::move(match);
}

void Shell::match_step() {
  // Every input seat, the arrows seat (4) included: a player's pilot names
  // the seat it joined from.
  std::array<zorv_core::intent::Input, zorv_core::input::SEAT_COUNT> inputs{};
  // Seat inputs are read on every step, even when there is no match.
  for (std::size_t s = 0; s < inputs.size(); ++s) inputs[s] = app.seat_input(s);
  if (!game) return;
  game->focus = app.spectator_focus();
  switch (app.phase) {
    case Phase::Fighting:
    case Phase::Rush: {
      game->step(inputs);
      std::array<zorv_core::app::Vitals, game::MAX_FIGHTERS> vitals{};
      const std::size_t n = std::min(game->fighters.size(), vitals.size());
      for (std::size_t i = 0; i < n; ++i) vitals[i] = vitals_of(game->fighters[i]);
      // Only the first n fighters' vitals are passed; the rest of the array stays default.
      app.track_stats(STEP, std::span<const zorv_core::app::Vitals>(vitals.data(), n));
      // An outcome of None drops Rush back to Fighting, a Rush outcome enters or keeps Rush, and
      // any other outcome is taken as a knockout, which starts the KNOCKOUT_WAIT countdown and
      // records the winner.
      if (std::holds_alternative<game::outcome::None>(game->outcome)) {
        if (app.phase == Phase::Rush) app.phase = Phase::Fighting;
      } else if (std::holds_alternative<game::outcome::Rush>(game->outcome)) {
        app.phase = Phase::Rush;
      } else {
        app.phase = Phase::Knockout;
        app.countdown = KNOCKOUT_WAIT;
        app.winner = std::get<game::outcome::Knockout>(game->outcome).winner;
      }
      break;
    }
    case Phase::Knockout: {
      // During the knockout the fight keeps stepping with every input released.
      const std::array<zorv_core::intent::Input, game::MAX_FIGHTERS> released{};
      game->step(released);
      app.advance_knockout(STEP, app.player_intent().any_strike);
      // Once the knockout ends or a transition starts, projectiles, clashes, effects and pickups
      // are dropped.
      if (app.phase != Phase::Knockout || app.transition) {
        game->projectiles.clear();
        game->clashes.clear();
        game->effects.clear();
        game->pickups.items.clear();
      }
      break;
    }
    case Phase::Intro:
      game->step_intro();
      // step_intro may change the phase itself; the countdown only runs while the phase is still
      // Intro.
      if (app.phase == Phase::Intro) {
        app.countdown -= STEP;
        if (app.countdown <= 0.0f) app.phase = Phase::Fighting;
      }
      break;
    default: break;
  }
}

void Shell::play_sounds() {
  for (const auto& sound : game->sounds) play(app.audio, sound);
  // Clearing after playing keeps each queued sound from playing twice.
  game->sounds.clear();
}

// A flash stronger than the one on screen replaces it and fades over its
// duration.
void Shell::take_flash() {
  const auto flash = game->flash;
  game->flash.reset();
  // The flash is consumed every step, and one no stronger than the current shake is dropped.
  // Example: strength 2 over 0.5 seconds decays at 4 per second, and durations under 0.01 count as
  // 0.01.
  if (!flash || !(flash->strength > app.shake)) return;
  app.shake = flash->strength;
  app.shake_decay = flash->strength / scalars::max(flash->duration, 0.01f);
}

game::Pilot Shell::pilot(std::size_t seat) const {
  // In training only seat 0 is piloted normally; every other fighter is a dummy.
  if (app.mode == Mode::Training && seat != 0) return game::pilot::Dummy{};
  const auto control = app.control_of(seat);
  if (control.is_human()) return game::pilot::Human{control.device};
  return game::pilot::Cpu{};
}

void Shell::settle() {
  for (int i = 0; i < SETTLE_STEPS; ++i) step();
}

zorv_core::input::Scripted& Shell::devices() {
  // Created on first use, so a shell takes scripted input only once something asks for its
  // devices.
  if (!app.scripted) app.scripted.emplace();
  return *app.scripted;
}

// ---- Frames ----

Canvas Shell::menu_frame(const view::View& view) const {
  Canvas canvas(view::UI_WIDTH, view::UI_HEIGHT);
  canvas.fill(MENU_COLOUR);
  menu::draw(canvas, app, view, time);
  return canvas;
}

GpuFrame Shell::gpu_frame(const view::View& view, std::uint32_t width, std::uint32_t height) const {
  art::look::set_look(art::look::Look::of(app));
  // Without a match, or in a phase outside Talk to Continue, only the menu is drawn.
  if (!game || !match_phase(app.phase)) return GpuFrame{GpuFrame::Menu{menu_frame(view)}};
  // Match phases in which the fight is not running are drawn whole, as one canvas.
  if (!fight_runs(app.phase)) return GpuFrame{GpuFrame::Full{draw_sized(view, width, height)}};

  auto frame = std::make_unique<WorldFrame>();
  frame->plan = plan::plan_world(*game, width, height);
  // The backdrop is drawn at a quarter of the frame size and scale, and the front layer at half
  // size, each side rounded up.
  frame->backdrop = Canvas(halved_up(width, 4), halved_up(height, 4));
  art::backdrop::backdrop(frame->backdrop, static_cast<std::uint32_t>(frame->plan.world), frame->plan.camera,
                          frame->plan.scale * 0.25f, frame->plan.time);
  frame->front = surface::Layer(halved_up(width, 2), halved_up(height, 2));
  view::View::draw_front(frame->front, *game, width, height, 2);
  frame->hud = view::View::draw_hud(*game, width, height);
  frame->ui = Canvas(view::UI_WIDTH, view::UI_HEIGHT);
  view::View::draw_ui(frame->ui, *game);
  // The phase banner is drawn before the menu, so the menu lands on top of it.
  draw_phase(frame->ui, *game);
  menu::draw(frame->ui, app, view, time);
  return GpuFrame{GpuFrame::World{std::move(frame)}};
}

Canvas Shell::draw_sized(const view::View& view, std::uint32_t width, std::uint32_t height) const {
  art::look::set_look(art::look::Look::of(app));
  if (game && match_phase(app.phase)) {
    Canvas world = view::View::draw_sized_world(*game, width, height);
    view::composite_hud(world, view::View::draw_hud(*game, width, height));
    Canvas ui(view::UI_WIDTH, view::UI_HEIGHT);
    if (fight_runs(app.phase)) {
      view::View::draw_ui(ui, *game);
      draw_phase(ui, *game);
    } else {
      // The overlays show the world reduced to the interface frame.
      view::sample_down(world, ui, view::ui_scale(width, height));
      view::View::draw_ui(ui, *game);
    }
    menu::draw(ui, app, view, time);
    view::composite_ui(world, ui);
    return world;
  }
  // Outside a match, the interface-sized menu frame is composited onto a frame of the requested
  // size filled with MENU_COLOUR.
  Canvas frame(width, height);
  frame.fill(MENU_COLOUR);
  view::composite_ui(frame, menu_frame(view));
  return frame;
}

// Draws at the interface frame's own size.
Canvas Shell::draw(const view::View& view) const { return draw_sized(view, view::UI_WIDTH, view::UI_HEIGHT); }

void Shell::draw_phase(Canvas& ui, const game::Game& match) const {
  std::string label;
  // The arcade stage label wins over the training one, for example "STAGE 2/8"; "GET READY"
  // appears only during the intro, when neither applies.
  if (menu::overlays::in_arcade_run(app)) {
    const menu::overlays::LadderPosition at = menu::overlays::ladder_position(app);
    label = "STAGE " + std::to_string(at.number) + "/" + std::to_string(at.count);
  } else if (app.mode == Mode::Training) {
    label = "TRAINING";
  }
  if (label.empty() && app.phase == Phase::Intro) label = "GET READY";
  hud::draw_phase(ui, match, app.phase, app.countdown, label);
}

}  // namespace zorv_pixel::shell
