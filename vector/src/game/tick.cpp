/*
 * Game::tick decides how many sub-steps to run, and sub_step puts each step's work in order, sends
 * the current phase to its own step function and calls end_sub_step last on both of its return
 * paths. Watch-speed fractions carry over between ticks in watch_fraction. The rush and knockout
 * steps share app.countdown, hit_stop and punch with the rest of the step. finish_knockout empties
 * the world's short-lived lists before handing over to the App.
 */
#include <algorithm>
#include <cmath>

#include "draws.hpp"
#include "scalars/math.hpp"
#include "zorv_vector/game.hpp"

// One fixed step of the vector front-end: the App's input, fade, timers and
// menus, the phase's own match work, then the camera, the effects, the
// screen shake, the key edges and the music. A watched party of computers
// runs 0, 1, 2 or 4 such sub-steps per step.
namespace zorv_vector::game {

namespace {

// The App's screen-entry pulse falls by this much per second.
constexpr float PULSE_DECAY = 2.0f;
// The knockout plays in slow motion at this share of real time.
constexpr float SLOW_MOTION = 0.4f;
// The knocked-out fighter's fall, pixels per second squared.
constexpr float KNOCKOUT_FALL = 2600.0f;
// The hit-stop after the rush's final blow.
constexpr float RUSH_HIT_STOP = 0.22f;

}  // namespace

void Game::tick(float dt) {
  std::size_t runs = 1;
  if (watching()) {
    // The chosen speed is clamped to the table's last entry, so an index out of range still runs
    // at the top speed.
    const std::size_t speed = std::min<std::size_t>(app.spectate.speed, WATCH_SPEEDS.size() - 1);
    const float x = WATCH_SPEEDS[speed] + watch_fraction;
    // The fractional part carries into the next tick. With an entry of 0.5, ticks alternate
    // between 0 and 1 sub-steps, and an entry of 2 runs two every tick.
    const float whole = std::floor(x);
    watch_fraction = x - whole;
    runs = static_cast<std::size_t>(whole);
    if (runs == 0) {
      // A tick that runs no sub-step still lets the App spend its frame time, and the game world
      // stays frozen.
      app.idle_frame(dt);
      return;
    }
  } else {
    // The fraction is dropped outside watching, so a later watch starts without leftover time.
    watch_fraction = 0.0f;
  }
  for (std::size_t k = 0; k < runs; ++k) sub_step(dt, k == 0);
}

void Game::sub_step(float dt, bool first) {
  // Input is gathered once per tick, so the extra sub-steps of a fast watch reuse the same input.
  if (first) app.gather_input(dt);
  update_transition(dt);
  frame_timers(dt);

  // During a super cut the clock, phase work, camera, effects and shake all stand still, but
  // end_sub_step still moves the keys and music on.
  if (super_cut) {
    update_super_cut(dt);
    end_sub_step();
    return;
  }

  clock += dt;
  app.phase_time += dt;

  const MenuInput menu = app.menu_input();
  if (watching()) app.spectator_controls(menu);
  const Intent player = app.player_intent();

  // While a screen transition runs, the phase does no work, but the camera and effects below still
  // advance.
  if (!app.transition) phase_step(dt, menu, player);

  // Pause freezes the camera and effect ages, yet shake still decays, so a pending punch dies out
  // under the pause screen.
  if (app.phase != Phase::Paused) {
    update_camera(dt);
    effects::age_effects(effects, dt);
  }
  shake(dt);
  end_sub_step();
}

void Game::frame_timers(float dt) {
  app.screen_time += dt;
  // At 2 per second a full flash of 1.0 fades out in 0.5 s, and the floor at 0 keeps it from going
  // negative.
  app.flash = scalars::max(app.flash - PULSE_DECAY * dt, 0.0f);
  app.shake = scalars::max(app.shake - app.shake_decay * dt, 0.0f);
  if (app.menu.press) {
    app.menu.press->time -= dt;
    // The pressed-menu highlight is dropped once its timer reaches zero.
    if (app.menu.press->time <= 0.0f) app.menu.press.reset();
  }
  if (app.talk) app.talk->time += dt;
}

void Game::phase_step(float dt, const MenuInput& menu, const Intent& player) {
  switch (app.phase) {
    case Phase::Intro: intro_step(dt); break;
    case Phase::Fighting: update_fighting(dt, menu, player); break;
    case Phase::Rush: rush_step(dt, player); break;
    case Phase::Knockout: knockout_step(dt, player); break;
    default: update_screen(menu); break;
  }
}

void Game::shake(float dt) {
  punch = scalars::max(punch - PUNCH_DECAY * dt, 0.0f);
  // The shake offset is uniform in [-punch, punch] on each axis. Below 0.1 it snaps to zero and
  // draws no random numbers, so rng use depends on punch.
  if (punch > 0.1f) {
    const float u1 = rng.unit();
    const float u2 = rng.unit();
    shake_offset = Vec{punch * (2.0f * u1 - 1.0f), punch * (2.0f * u2 - 1.0f)};
  } else {
    shake_offset = Vec{0.0f, 0.0f};
  }
}

void Game::end_sub_step() {
  float intensity = 0.0f;
  if (super_cut) {
    intensity = 1.0f;
  } else {
    // Music intensity is the hottest fighter's heat. It is 0 with no fighters and pinned to 1
    // during a super cut.
    for (const Fighter& f : fighters) intensity = scalars::max(intensity, f.heat);
  }
  const std::uint8_t look = app.theme_for(world).music_look;
  // Every seat's keys move on, then the music follows the step.
  app.end_frame(zorv_core::app::SoundView{clashes.size(), intensity, camera.x, look});
}

void Game::update_transition(float dt) {
  if (const auto entered = app.update_transition(dt)) {
    // The match is started before the new phase is set, so the phase's first step finds a fresh
    // match.
    start_match();
    app.phase = *entered;
  }
}

void Game::update_screen(const MenuInput& menu) {
  if (app.phase == Phase::Talk) face_each_other();
  app.update_screen(menu);
  if (app.practice) {
    auto& practice_events = app.practice->events.events;
    // Practice events are moved into the game's own list and then cleared, so each one is flushed
    // exactly once.
    events.events.insert(events.events.end(), practice_events.begin(), practice_events.end());
    practice_events.clear();
    flush_events();
  }
}

void Game::age_boss_talk(float dt) {
  if (boss && boss->talk) boss->age_talk(dt);
}

void Game::intro_step(float dt) {
  app.countdown -= dt;
  age_boss_talk(dt);
  face_each_other();
  // Once the countdown has run out, the next step belongs to the fight.
  if (app.countdown <= 0.0f) app.phase = Phase::Fighting;
}

void Game::rush_step(float dt, const Intent& player) {
  app.countdown -= dt;

  for (const std::size_t d : {rush.rusher, rush.foe}) {
    // A party index outside the fighter list is skipped.
    if (d >= fighters.size()) continue;
    const Control c = control(d);
    if (c.computer) {
      Rng* unused = nullptr;
      const Brain& brain = brain_of(d, unused);
      // A computer presses at a steady rate, and carry keeps the fraction between steps. With
      // skill 0.5 and heat 0 the rate is 7.5 per second, so at dt = 1/60 carry grows by 0.125 per
      // step and one press lands every 8 steps.
      const float rate = 5.0f + 5.0f * brain.skill + 4.0f * fighters[d].heat;
      float& carry = rush.press_carry[d];
      carry += rate * dt;
      while (carry >= 1.0f) {
        carry -= 1.0f;
        rush.presses[d] += 1;
      }
    } else {
      // Seat 0 reuses the intent already read for the player this step, and other seats read their
      // own. Each step with any strike counts one press.
      const Intent intent = c.seat == 0 ? player : app.seat_intent(c.seat);
      if (intent.any_strike) rush.presses[d] += 1;
    }
  }

  bool sparked = false;
  detail::lend(rng, [&](std::uint32_t& raw) { sparked = rush.sparks(fighters, raw, events, dt); });
  if (sparked) {
    flush_events();
    // A spark keeps the screen punch at 4 or more.
    punch = scalars::max(punch, 4.0f);
  }

  if (app.countdown <= 0.0f) {
    Impact impact;
    rush.finish(fighters, events, impact);
    flush_events();
    // The final blow's punch and flash; its hit-stop gives way to the
    // rush's own.
    Impact feel = impact;
    // The final impact's punch and flash still apply. Zeroing its hit-stop lets the fixed
    // RUSH_HIT_STOP set below be the only one.
    feel.hit_stop = 0.0f;
    apply(feel);
    hit_stop = RUSH_HIT_STOP;
    app.phase = Phase::Fighting;
  }
}

void Game::knockout_step(float dt, const Intent& player) {
  app.countdown -= dt;
  age_boss_talk(dt);

  // During hit-stop nothing moves, but a strike or the end of the countdown can still skip the
  // knockout.
  if (hit_stop > 0.0f) {
    hit_stop -= dt;
    if (player.any_strike || app.countdown <= 0.0f) finish_knockout();
    return;
  }

  // Projectiles and the loser's fall run at 0.4 of real time. At dt = 1/60, slow is about 0.0067
  // s, so the loser's vel.y grows by about 17.3 per step.
  const float slow = SLOW_MOTION * dt;
  for (Projectile& p : projectiles) p.update(slow);
  std::erase_if(projectiles, [](const Projectile& p) { return !p.alive(); });

  const std::size_t l = loser();
  if (l < fighters.size()) {
    auto& body = fighters[l].mover;
    body.vel.y += KNOCKOUT_FALL * slow;
    // The last argument is passed as false for the knocked-out body's move.
    level.move_body(body.pos, body.half_w, body.half_h, body.vel, slow, false);
  }
  if (player.any_strike || app.countdown <= 0.0f) finish_knockout();
}

void Game::finish_knockout() {
  // The world's short-lived lists are emptied before the App moves on, so nothing from the
  // knockout carries into the next screen.
  projectiles.clear();
  clashes.clear();
  effects.clear();
  pickups.items.clear();
  app.finish_knockout();
}

}  // namespace zorv_vector::game
