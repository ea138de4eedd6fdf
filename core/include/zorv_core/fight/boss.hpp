#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "planar/vector.hpp"
#include "zorv_core/fight/combat.hpp"
#include "zorv_core/fight/event.hpp"
#include "zorv_core/fight/fighter.hpp"
#include "zorv_core/fight/projectile.hpp"
#include "zorv_core/flow.hpp"
#include "zorv_core/math.hpp"

// The boss of the last arcade stage: an ordinary fighter (fighter 1; the
// player is fighter 0) with four scripted moves on top, a second life in
// overdrive and three spoken lines. Between moves it rests, and only then
// is its fighter steered by a computer brain; while a move runs or it is
// staggered the match hands its fighter the neutral intent. Lengths scale
// with the boss fighter's size S.
namespace zorv_core::fight::boss {

using Vec = planar::Vector<float>;
using combat::Feedback;
using event::Sink;
using fighter::Fighter;
using math::Rng;
using projectile::Projectile;

enum class BossMove : std::uint8_t {
  Charge = 0,  // a fast horizontal ram at the player
  Volley = 1,  // three fireballs in a fan
  Leap = 2,    // a high jump; two spears slide out along the floor on landing
  Beam = 3,    // one heavy beam at the player, in overdrive only
};

// Seconds from a move's start to its action.
float windup(BossMove move);

// The lines the boss speaks, each held for TALK_HOLD seconds.
inline constexpr std::string_view OPENING_LINE = "Boss protocol engaged. Turbo systems at full output.";
inline constexpr std::string_view OVERDRIVE_LINE = "Damage... critical. Overriding limiters. OVERDRIVE.";
inline constexpr std::string_view CLOSING_LINE = "Systems... failing. This unit... will... return...";
inline constexpr float TALK_HOLD = 3.4f;

// A line of the boss, spoken by Turbo Mecha Kestri from time 0.
flow::Talk boss_line(std::string_view line);

// The step of a running move.
inline constexpr std::uint8_t STEP_WINDUP = 0;
inline constexpr std::uint8_t STEP_CHARGING = 1;
inline constexpr std::uint8_t STEP_LEAPING = 2;

// What the boss is doing.
inline constexpr std::uint8_t STATE_ACTING = 0;
inline constexpr std::uint8_t STATE_CHARGE_HIT = 1;  // acting, and the charge has hit
inline constexpr std::uint8_t STATE_RESTING = 2;

inline constexpr std::uint8_t NO_MOVE = 255;

// What the boss works in for one step: the match's fighters (the player at
// index 0, the boss at index 1), its projectiles, the event list, the
// step's feedback and the match generator.
struct BossContext {
  std::span<Fighter> fighters;
  std::vector<Projectile>& projectiles;
  Sink& events;
  Feedback& feedback;
  Rng& rng;
};

// The boss record as a boss fight starts it: the opening line up, resting
// 1.6 s before the first move.
struct Boss {
  std::optional<flow::Talk> talk = boss_line(OPENING_LINE);
  float talk_hold = TALK_HOLD;  // seconds the line stays up
  Vec aim;                      // unit vector towards the player at the move's start and again at its action
  float move_time = 0.0f;       // seconds in the current step of the move
  BossMove current = BossMove::Charge;
  std::uint8_t step = STEP_WINDUP;
  std::uint8_t state = STATE_RESTING;
  float stagger = 0.0f;  // while above 0 the boss only sheds sparks
  float rest = 1.6f;     // seconds before the next move
  std::uint8_t last = NO_MOVE;  // the last move started
  bool overdrive = false;       // the second life has begun
  bool down = false;            // beaten for good

  // The next move, drawn among those the distance allows (a different one
  // from the last when possible); none when no move fits.
  std::optional<BossMove> choose(BossContext& ctx) const;
  // Starts a move's windup.
  void start(BossMove move, BossContext& ctx);
  // One step, after the fighters have moved.
  void update(BossContext& ctx, float dt);
  // When the boss fighter's hp has reached 0 for the first time: revives it
  // in overdrive and returns true; otherwise changes nothing and returns
  // false (the match then knocks it out).
  bool survive(Fighter& boss, Sink& events, Feedback& feedback);

  // Ages the spoken line, taking it down when its hold runs out. The match
  // calls it each step while a line is up.
  void age_talk(float dt);
  // Beaten for good: resting, no stagger, the closing line up.
  void defeat();

  bool resting() const { return state == STATE_RESTING; }
  // A move runs or the boss is staggered: its fighter then gets the neutral
  // intent instead of its brain's.
  bool scripted() const { return !resting() || stagger > 0.0f; }

  friend bool operator==(const Boss&, const Boss&) = default;

 private:
  void to_rest(Rng& rng);
  // The move's action at the end of its windup; false when the boss went
  // back to rest.
  bool perform(BossContext& ctx, Vec aim_now, std::uint8_t& next_step);
  void land(BossContext& ctx);
};

}  // namespace zorv_core::fight::boss
