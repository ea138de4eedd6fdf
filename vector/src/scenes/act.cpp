/*
 * Puts a running Game into a named moment of a fight. act() looks the name up in four tables in
 * turn (MOVEMENT, STRIKES, SPECIALS, HITS) and plays the first entry that matches. An empty name
 * plays "jump", and an unknown name returns false. A Scene's play function drives the game with
 * held keys, presses and ticks or writes fighter and game fields directly; a Strike runs its
 * set-up and then places the first fighter inside an attack. fight_names() lists the same names,
 * built at compile time in the same table order, and a name met earlier in that order hides any
 * duplicate after it.
 */
#include <array>

#include "zorv_core/fight/event.hpp"
#include "zorv_core/movement.hpp"
#include "zorv_core/roster.hpp"
#include "zorv_vector/effects.hpp"
#include "zorv_vector/fighter/kind.hpp"
#include "zorv_vector/render/fighter_view.hpp"
#include "zorv_vector/scenes.hpp"

// The fight scenes: one named moment of a running match each, from a few
// held keys and ticks to fighters, attacks, beams and effects set by hand.
namespace zorv_vector::scenes {

namespace {

using zorv_core::fight::event::Rgba;
using zorv_core::movement::MoveState;
using K = CharacterKind;
using A = KeyAction;

// The beam colour of each kind, in kind order.
constexpr std::array<Rgba, zorv_core::roster::KIND_COUNT> BEAM_COLOURS{{
    {255, 150, 40, 255},
    {90, 240, 120, 255},
    {120, 190, 255, 255},
    {255, 56, 48, 255},
    {120, 230, 90, 255},
    {150, 230, 255, 255},
    {255, 120, 30, 255},
    {190, 220, 60, 255},
}};

// The charge of the staged beams.
constexpr float BEAM_CHARGE = 0.8f;
// Ticks a scene waits at most for a fighter to land.
constexpr std::size_t LANDING_WAIT = 120;

// Sets both keys, a then b, held or released, without running a tick.
void hold_both(Game& g, A a, A b, bool held) {
  hold(g, a, held);
  hold(g, b, held);
}

// Called right after a scene moves a fighter by hand, before the next tick.
void forget() { render::fighter_view::forget_motion(); }

void run_until_grounded(Game& g) {
  // Stops once the first fighter's mover is on the ground, or after LANDING_WAIT ticks if it never
  // lands.
  run_until(g, [](Game& game) { return first(game).mover.state == MoveState::Ground; }, LANDING_WAIT);
}

// The second fighter lifted out of reach and the first ready to pursue it.
void pursuit(Game& g, std::size_t ticks) {
  // Moved 160 px up from its current spot; pursue_window is set to 0.9 before Pursue is pressed
  // for `ticks`.
  second(g).mover.pos = second(g).mover.pos + Vec{0.0f, -160.0f};
  forget();
  first(g).pursue_window = 0.9f;
  press(g, A::Pursue, ticks);
}

// Jump, then the height move: Down held through a press of Special.
void height_move(Game& g) {
  // Energy starts at 100; the jump press lasts 10 ticks before Down is held, then Special is
  // pressed for 4 and Down is released with no tick after.
  first(g).energy = 100.0f;
  press(g, A::Jump, 10);
  hold(g, A::Down, true);
  press(g, A::Special, 4);
  hold(g, A::Down, false);
}

void teleport_warp(Game& g) {
  first(g).energy = 100.0f;
  // Defend and Dash held together for 4 ticks, then both released.
  hold_both(g, A::Defend, A::Dash, true);
  run_frames(g, 4);
  hold_both(g, A::Defend, A::Dash, false);
}

void super_move(Game& g, std::size_t ticks) {
  // Fighters 110 apart and energy at 100, then Attack and Special are held for `ticks` and never
  // released; the three super scenes use 20, 30 and 64.
  face_off(g, 110.0f);
  first(g).energy = 100.0f;
  hold_both(g, A::Attack, A::Special, true);
  run_frames(g, ticks);
}

effects::Effect effect(std::uint8_t kind, Vec at, Vec velocity, float life, const Rgba& colour, float parameter,
                       float angle) {
  // Fills the effect from its arguments one field at a time; the colour goes through
  // effects::colour_of.
  effects::Effect e;
  e.position = at;
  e.velocity = velocity;
  e.life = life;
  e.colour = effects::colour_of(colour);
  e.parameter = parameter;
  e.angle = angle;
  e.kind = kind;
  return e;
}

// Three puffs of smoke in front of the first fighter.
void poof(Game& g) {
  // 80 px to the right of the first fighter whichever way it faces; all puffs start there with one
  // angle derived from the position, each with its own velocity.
  const Vec p = first(g).mover.pos + Vec{80.0f, 0.0f};
  const Vec velocities[] = {{50.73008f, -130.48547f}, {-24.954447f, -137.75804f}, {-93.27866f, -104.39871f}};
  const float angle = 0.37f * p.x + 0.11f * p.y;
  for (const Vec& v : velocities) {
    g.effects.push_back(effect(effects::KIND_DROPLET, p, v, 0.34f, {176, 172, 184, 255}, 13.0f, angle));
  }
}

// A burst between the two fighters.
void impact(Game& g, float parameter) {
  // The midpoint of the two fighters; the burst stands still for 0.28 s, and the heavy and light
  // scenes pass 100 and 34 as its parameter.
  const Vec mid = (first(g).mover.pos + second(g).mover.pos) * 0.5f;
  g.effects.push_back(effect(effects::KIND_BURST, mid, {0.0f, 0.0f}, 0.28f, {255, 230, 160, 255}, parameter, 0.0f));
}

// ---- The scenes ----

struct Scene {
  // play receives the game and leaves it at the moment the scene shows.
  std::string_view name;
  void (*play)(Game&);
};

// A strike: a set-up, then the first fighter in the attack at `share` of
// its active part (or `t` of the whole attack), with no tick after.
struct Strike {
  std::string_view name;
  void (*set_up)(Game&);
  AttackKind kind;
  // Rows that give no share stop half way through the attack's active part.
  float share = 0.5f;
  bool whole = false;  // `share` is the fraction of the whole attack
};

// Some scenes end with keys still held; wall-run and wall-slide only set mover fields and run no
// tick.
constexpr auto MOVEMENT = std::to_array<Scene>({
    {"jump",
     [](Game& g) {
       hold_both(g, A::Right, A::Jump, true);
       run_frames(g, 12);
       hold_both(g, A::Right, A::Jump, false);
     }},
    {"idle", [](Game& g) { run_frames(g, 20); }},
    {"run",
     [](Game& g) {
       hold(g, A::Right, true);
       run_frames(g, 18);
     }},
    {"fall",
     [](Game& g) {
       hold(g, A::Right, true);
       press(g, A::Jump, 12);
       run_frames(g, 22);
       hold(g, A::Right, false);
     }},
    {"land",
     [](Game& g) {
       press(g, A::Jump, 12);
       run_until_grounded(g);
       run_frames(g, 2);
     }},
    {"land-hard",
     [](Game& g) {
       auto& m = first(g).mover;
       // Put 420 px higher and already falling at 1400, with forget() right after the move, then
       // ticked until grounded and 6 more.
       m.pos = m.pos + Vec{0.0f, -420.0f};
       m.vel = Vec{0.0f, 1400.0f};
       forget();
       run_until_grounded(g);
       run_frames(g, 6);
     }},
    {"dash",
     [](Game& g) {
       hold(g, A::Right, true);
       run_frames(g, 4);
       press(g, A::Dash, 4);
     }},
    {"run-top",
     [](Game& g) {
       Fighter& a = first(g);
       const float top = fighter::kind::Kind{a.kind}.stats().movement.top;
       // Already moving left at 92% of this kind's top speed and facing left, with the second
       // fighter 900 px to its right, before 7 ticks of Left.
       a.mover.vel = Vec{-0.92f * top, 0.0f};
       a.facing_right = false;
       second(g).mover.pos.x = a.mover.pos.x + 900.0f;
       hold(g, A::Left, true);
       run_frames(g, 7);
     }},
    {"wall-run",
     [](Game& g) {
       on_wall(g);
       auto& m = first(g).mover;
       // Put directly on a surface with normal (1, 0) and the matching tilt, running upward at
       // 420.
       m.state = MoveState::Surface;
       m.running = true;
       m.normal = Vec{1.0f, 0.0f};
       m.angle = zorv_core::movement::tilt_of(1.0f, 0.0f);
       m.vel = Vec{0.0f, -420.0f};
     }},
    {"wall-slide",
     [](Game& g) {
       on_wall(g);
       auto& m = first(g).mover;
       // Sliding on the left side at 180 downward.
       m.wall_slide = zorv_core::movement::SIDE_LEFT;
       m.vel = Vec{0.0f, 180.0f};
     }},
    {"flutter",
     [](Game& g) {
       cast(g, pair(K::Tamble, K::Dusko), 260.0f);
       hold_both(g, A::Right, A::Jump, true);
       run_frames(g, 36);
       hold_both(g, A::Right, A::Jump, false);
     }},
    {"pelton-jump",
     [](Game& g) {
       cast(g, pair(K::Pelton, K::Dusko), 260.0f);
       hold(g, A::Right, true);
       press(g, A::Jump, 14);
       hold(g, A::Right, false);
     }},
});

// Each row's set-up runs first, then attack() places the first fighter in that attack kind.
constexpr auto STRIKES = std::to_array<Strike>({
    {"jab", [](Game& g) { face_off(g, 90.0f); }, AttackKind::Jab},
    {"kick", [](Game& g) { press(g, A::Jump, 10); }, AttackKind::AirKick},
    {"spike",
     [](Game& g) {
       // Jump held 10 ticks, then released, with no tick in between before the attack.
       hold(g, A::Jump, true);
       run_frames(g, 10);
       hold(g, A::Jump, false);
     },
     AttackKind::Spike},
    {"uppercut", [](Game& g) { face_off(g, 220.0f); }, AttackKind::Uppercut},
    {"hammer", [](Game& g) { face_off(g, 220.0f); }, AttackKind::Hammer},
    {"hammer-wind", [](Game& g) { face_off(g, 220.0f); }, AttackKind::Hammer, 0.25f, true},
    {"pelton-hammer", [](Game& g) { cast(g, pair(K::Pelton, K::Dusko), 220.0f); }, AttackKind::Hammer},
    {"coil-dash", [](Game& g) { cast(g, pair(K::Kestri, K::Dusko), 260.0f); }, AttackKind::CoilDash},
    {"mech-punch", [](Game& g) { cast(g, pair(K::TurboMechaKestri, K::Dusko), 260.0f); }, AttackKind::MechPunch},
    {"flash-kick", [](Game& g) { cast(g, pair(K::Kestri, K::Dusko), 200.0f); }, AttackKind::FlashKick, 0.6f},
    {"skarn-kick", [](Game& g) { cast(g, pair(K::Umbrak, K::Dusko), 220.0f); }, AttackKind::SkarnKick},
    {"tongue-grab", [](Game& g) { cast(g, pair(K::Tamble, K::Dusko), 170.0f); }, AttackKind::Tongue, 0.95f},
});

constexpr auto SPECIALS = std::to_array<Scene>({
    {"skarn-spear",
     [](Game& g) {
       // 560 apart; Attack and Special held for only 3 ticks, then 9 more ticks follow the
       // release.
       cast(g, pair(K::Umbrak, K::Dusko), 560.0f);
       hold_both(g, A::Attack, A::Special, true);
       run_frames(g, 3);
       hold_both(g, A::Attack, A::Special, false);
       run_frames(g, 9);
     }},
    {"spin-rise",
     [](Game& g) {
       cast(g, pair(K::Kestri, K::Dusko), 260.0f);
       height_move(g);
     }},
    {"hover-boost",
     [](Game& g) {
       cast(g, pair(K::Umbrak, K::Dusko), 260.0f);
       height_move(g);
     }},
    {"rocket-rise",
     [](Game& g) {
       cast(g, pair(K::TurboMechaKestri, K::Dusko), 260.0f);
       height_move(g);
     }},
    {"egg-toss",
     [](Game& g) {
       cast(g, pair(K::Tamble, K::Dusko), 260.0f);
       first(g).energy = 100.0f;
       // Jump held 10 ticks, Down taken before Jump lets go, then Special held 6 ticks with Down
       // still held; both released with no tick after.
       hold(g, A::Jump, true);
       run_frames(g, 10);
       hold(g, A::Down, true);
       hold(g, A::Jump, false);
       hold(g, A::Special, true);
       run_frames(g, 6);
       hold(g, A::Special, false);
       hold(g, A::Down, false);
     }},
    {"tongue-hold",
     [](Game& g) {
       cast(g, pair(K::Tamble, K::Dusko), 150.0f);
       first(g).energy = 100.0f;
       // Right is held only for the 2-tick Attack press, then 18 ticks pass with no key.
       hold(g, A::Right, true);
       press(g, A::Attack, 2);
       hold(g, A::Right, false);
       run_frames(g, 18);
     }},
    {"charge",
     [](Game& g) {
       first(g).energy = 100.0f;
       hold_both(g, A::Attack, A::Special, true);
       run_frames(g, 30);
     }},
    {"beam",
     [](Game& g) {
       // 520 apart: both keys held 40 ticks, then 14 more ticks after the release.
       face_off(g, 520.0f);
       first(g).energy = 100.0f;
       hold_both(g, A::Attack, A::Special, true);
       run_frames(g, 40);
       hold_both(g, A::Attack, A::Special, false);
       run_frames(g, 14);
     }},
    {"block",
     [](Game& g) {
       hold(g, A::Defend, true);
       run_frames(g, 6);
     }},
    {"pursue",
     [](Game& g) {
       face_off(g, 420.0f);
       pursuit(g, 7);
     }},
    {"tollspur",
     [](Game& g) {
       cast(g, pair(K::Pelton, K::Dusko), 420.0f);
       pursuit(g, 7);
     }},
    {"skarn-control",
     [](Game& g) {
       cast(g, pair(K::Umbrak, K::Dusko), 420.0f);
       // As in pursuit(), but the lifted second fighter is also put in hit stun for 0.6 and Pursue
       // is pressed for 5 ticks.
       second(g).mover.pos = second(g).mover.pos + Vec{0.0f, -160.0f};
       forget();
       second(g).hit_stun = 0.6f;
       first(g).pursue_window = 0.9f;
       press(g, A::Pursue, 5);
     }},
    {"teleport", [](Game& g) { first(g).teleport = 0.1f; }},
    {"teleport-warp", teleport_warp},
    {"teleport-trail",
     [](Game& g) {
       // The warp, then 16 ticks after it.
       teleport_warp(g);
       run_frames(g, 16);
     }},
    {"aura-star",
     [](Game& g) {
       face_off(g, 260.0f);
       // star is set to 10 by hand, then 30 ticks run; aura-super does the same with super_time.
       first(g).star = 10.0f;
       run_frames(g, 30);
     }},
    {"aura-super",
     [](Game& g) {
       face_off(g, 260.0f);
       first(g).super_time = 10.0f;
       run_frames(g, 30);
     }},
    {"super-cut", [](Game& g) { super_move(g, 20); }},
    {"super-horizontal", [](Game& g) { super_move(g, 30); }},
    {"super-blast", [](Game& g) { super_move(g, 64); }},
    {"rush",
     [](Game& g) {
       face_off(g, 120.0f);
       // The rush starts with the fighters 120 apart, then 20 ticks run.
       g.start_rush(0);
       run_frames(g, 20);
     }},
});

constexpr auto HITS = std::to_array<Scene>({
    {"hitstun",
     [](Game& g) {
       face_off(g, 160.0f);
       hit(g, 300.0f, 0.0f);
       run_frames(g, 2);
     }},
    {"tumble",
     [](Game& g) {
       face_off(g, 160.0f);
       hit(g, 900.0f, -700.0f);
       run_frames(g, 8);
     }},
    {"splat",
     [](Game& g) {
       const Fighter& b = second(g);
       // The second fighter goes 96 px right of a wall spot chosen for its size and the first 300
       // px beyond it, both before forget() and the hit.
       const Vec at = wall_spot(g, b.mover.half_w, b.mover.half_h);
       second(g).mover.pos = at + Vec{96.0f, 0.0f};
       first(g).mover.pos = at + Vec{396.0f, 0.0f};
       forget();
       hit(g, -1600.0f, -100.0f);
       run_frames(g, 9);
     }},
    {"clash",
     [](Game& g) {
       // casual is set before the fighters are placed and the beams fired, then 40 ticks run.
       g.casual = true;
       face_off(g, 560.0f);
       clash_beams(g);
       run_frames(g, 40);
     }},
    {"poof",
     [](Game& g) {
       face_off(g, 160.0f);
       poof(g);
       run_frames(g, 5);
     }},
    {"impact-heavy",
     [](Game& g) {
       face_off(g, 160.0f);
       impact(g, 100.0f);
       // A heavy shake of 0.4 over 0.18 s, never lowering a stronger one.
       if (g.app.shake < 0.4f) {
         g.app.shake = 0.4f;
         // 2.2222 ≈ 0.4 / 0.18, the rate that takes 0.4 to zero in 0.18 s.
         g.app.shake_decay = 2.2222f;
       }
       run_frames(g, 2);
     }},
    {"impact-light",
     [](Game& g) {
       face_off(g, 160.0f);
       impact(g, 34.0f);
       run_frames(g, 2);
     }},
    {"lineup-pelton", [](Game& g) { cast(g, pair(K::Dusko, K::Pelton), 150.0f); }},
    {"lineup-kestri", [](Game& g) { cast(g, pair(K::Dusko, K::Kestri), 150.0f); }},
    {"lineup-umbrak", [](Game& g) { cast(g, pair(K::Dusko, K::Umbrak), 150.0f); }},
    {"lineup-tamble", [](Game& g) { cast(g, pair(K::Dusko, K::Tamble), 150.0f); }},
    {"lineup-mecha", [](Game& g) { cast(g, pair(K::Dusko, K::TurboMechaKestri), 150.0f); }},
});

// The four tables together, the size of FIGHT_NAMES.
constexpr std::size_t FIGHT_COUNT = MOVEMENT.size() + STRIKES.size() + SPECIALS.size() + HITS.size();

// Filled at compile time in the order act() searches.
constexpr std::array<std::string_view, FIGHT_COUNT> FIGHT_NAMES = [] {
  std::array<std::string_view, FIGHT_COUNT> out{};
  std::size_t i = 0;
  for (const auto& s : MOVEMENT) out[i++] = s.name;
  for (const auto& s : STRIKES) out[i++] = s.name;
  for (const auto& s : SPECIALS) out[i++] = s.name;
  for (const auto& s : HITS) out[i++] = s.name;
  return out;
}();

// Linear search: the first row with the name is played and the search stops.
bool play_from(std::span<const Scene> table, Game& game, std::string_view name) {
  for (const Scene& scene : table) {
    if (scene.name != name) continue;
    scene.play(game);
    return true;
  }
  return false;
}

bool strike(Game& game, std::string_view name) {
  for (const Strike& s : STRIKES) {
    if (s.name != name) continue;
    s.set_up(game);
    // Whole-attack rows pass share straight to attack(); the others convert a share of the active
    // part through active(), e.g. hammer-wind passes 0.25 and tongue-grab active(Tongue, 0.95).
    attack(game.fighters, s.kind, s.whole ? s.share : active(s.kind, s.share));
    return true;
  }
  return false;
}

}  // namespace

void clash_beams(Game& game) {
  // The first fighter's beam deals 70, the second's 45.
  const float damage[] = {70.0f, 45.0f};
  for (std::size_t i = 0; i < 2; ++i) {
    const Fighter& f = i == 0 ? first(game) : second(game);
    const Vec direction{f.facing_right ? 1.0f : -1.0f, 0.0f};
    // Indexed by the kind's numeric value, so each kind must be below KIND_COUNT.
    const Rgba colour = BEAM_COLOURS[static_cast<std::size_t>(f.kind)];
    // Each beam leaves its own fighter's muzzle along its facing, so two fighters facing each
    // other fire head on.
    game.projectiles.push_back(effects::beam_at(f.seat, f.muzzle(), direction, damage[i], colour, BEAM_CHARGE));
  }
}

bool act(Game& game, std::string_view name) {
  // The tables are tried in order, and || stops at the first that plays the name.
  if (name.empty()) name = "jump";
  return play_from(MOVEMENT, game, name) || strike(game, name) || play_from(SPECIALS, game, name) ||
         play_from(HITS, game, name);
}

// The span views a static array, so it stays valid for the whole run.
std::span<const std::string_view> fight_names() { return FIGHT_NAMES; }

}  // namespace zorv_vector::scenes
