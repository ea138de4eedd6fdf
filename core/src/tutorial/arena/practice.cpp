/*
 * Runs the tutorial's practice arena: a player who cannot lose, a dummy that exists only in
 * lessons that need one, an eased camera and the lesson tracker. step is called once per frame. It
 * syncs the dummy with the lesson and moves the camera, and while a super cut runs it does nothing
 * else. Otherwise it updates the player, then the dummy, melee and projectiles. It then refills
 * health and energy, counts combos and returns whatever tutorial.update reports. The fight
 * routines take both fighters as one span with the player at index 0 and the dummy at index 1,
 * which with_pair provides.
 */
#include "zorv_core/tutorial/practice.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <utility>
#include <variant>

#include "scalars/math.hpp"
#include "zorv_core/fight/attack.hpp"
#include "zorv_core/fight/combat.hpp"
#include "zorv_core/tutorial/arena.hpp"

namespace zorv_core::tutorial::practice {

using fight::fighter::FoeView;
using fight::super_cut::SuperCut;
using lesson::Lesson;

namespace {

// Roster sizes are divided by this to scale them to the level: a tile of 96 gives a factor of 2.
constexpr float SIZE_UNIT = 48.0f;    // lengths of the rules are written for this size
constexpr float FALL_TILES = 4.0f;    // below the arena's bottom before a fighter comes back
constexpr float DUMMY_OFFSET = 5.0f;  // tiles in front of the player
constexpr float DUMMY_RANGE = 14.0f;  // tiles away before the dummy comes back
constexpr float SWING_REACH = 2.4f;   // tiles: the partner stops and swings
constexpr float SWING_EVERY = 1.3f;   // seconds between the partner's swings
constexpr float CAMERA_RATE = 5.0f;   // the camera's gap halves every 1/5 s
constexpr float ENERGY_FLOOR = 60.0f;
constexpr float SUPER_ENERGY = 100.0f;

// Lessons whose player keeps some energy to spend.
bool keeps_energy(Lesson l) {
  return l == lesson::ATTACK || l == lesson::COMBO || l == lesson::LAUNCHER || l == lesson::PURSUE ||
         l == lesson::SPECIAL || l == lesson::GUARD || l == lesson::TELEPORT;
}

// Free to turn: not attacking, stunned, crashed, held, on a wall or
// holding a grab.
bool free_to_turn(const Fighter& f) {
  return !f.attack && f.hit_stun <= 0.0f && f.crash <= 0.0f && !f.held &&
         f.mover.state != movement::MoveState::Surface && !f.grab;
}

float full_hp(const Fighter& f) { return roster::row(f.kind).hp; }

// Zero maps to zero, so the caller forces the low bit of any seed it derives.
std::uint32_t xorshift(std::uint32_t x) {
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  return x;
}

// True only inside the attack's active window, from windup inclusive to active_end exclusive.
bool in_swing(const Fighter& f) {
  if (!f.attack) return false;
  const auto& row = fight::attack::row(f.attack->kind);
  return f.attack->time >= row.windup && f.attack->time < row.active_end;
}

// Counts the shots owned by seat 0, the player.
std::size_t own_projectiles(const std::vector<fight::projectile::Projectile>& list) {
  return static_cast<std::size_t>(std::ranges::count_if(list, [](const auto& p) { return p.owner == 0; }));
}

// Runs `rule` over the pair [player, dummy] as one list and puts the two
// back.
template <typename Rule>
void with_pair(Fighter& player, Fighter& dummy, Rule&& rule) {
  // Both fighters are moved into the array, so rule must work through the span only; the originals
  // hold moved-from state until they are moved back.
  std::array<Fighter, 2> pair{std::move(player), std::move(dummy)};
  rule(std::span<Fighter>(pair));
  player = std::move(pair[0]);
  dummy = std::move(pair[1]);
}

}  // namespace

CharacterKind dummy_kind(CharacterKind player) {
  // The dummy is always a different kind from the player.
  return player == CharacterKind::TurboMechaKestri ? CharacterKind::Dusko : CharacterKind::TurboMechaKestri;
}

Fighter Practice::spawn_player(CharacterKind kind) const {
  // Scales the roster half sizes to the tile, asks level.free_feet where those sizes fit around
  // the first spawn, and creates seat 0 there.
  const float s = level.tile_size / SIZE_UNIT;
  const auto& row = roster::row(kind);
  const auto spawn = level.spawns[0];
  const auto feet = level.free_feet(spawn.x, spawn.y, row.half_width * s, row.half_height * s);
  return Fighter(kind, 0, feet.x, feet.y, true, level.tile_size);
}

// spawn_player reads level, so level must be declared before player for this initializer order to
// work.
Practice::Practice(CharacterKind kind, float tile)
    : level(arena::level(tile)),
      player(spawn_player(kind)),
      tutorial(Tutorial::at(0)),
      view{VIEW_TILES_X * tile, VIEW_TILES_Y * tile} {
  // The camera starts on its target instead of easing in from the origin.
  camera = focus();
}

// Clamps the camera centre so that the view stays inside the level, or centres on the level when
// the view is at least as large. With a level 960 wide and a view 640 wide, w is 320: a player at
// x 100 gives 320, and one at x 900 gives 640.
Vec Practice::focus() const {
  const float w = view.x / 2.0f;
  const float h = view.y / 2.0f;
  const float big_w = level.size.x;
  const float big_h = level.size.y;
  const auto& p = player.mover.pos;
  const float x = 2.0f * w >= big_w ? big_w / 2.0f : scalars::min(big_w - w, scalars::max(w, p.x));
  const float y = 2.0f * h >= big_h ? big_h / 2.0f : scalars::min(big_h - h, scalars::max(h, p.y));
  return Vec{x, y};
}

void Practice::respawn() { player = spawn_player(player.kind); }

void Practice::place_dummy() {
  const float tile = level.tile_size;
  const float s = tile / SIZE_UNIT;
  const CharacterKind kind = dummy_kind(player.kind);
  const auto& row = roster::row(kind);
  const float hw = row.half_width * s;
  const float hh = row.half_height * s;
  const float offset = DUMMY_OFFSET * tile;
  const float px = player.mover.pos.x;
  float x = player.facing_right ? px + offset : px - offset;
  // If the spot in front leaves less than a half width to either edge, the dummy goes the same
  // distance behind the player.
  if (!(x > hw && x < level.size.x - hw)) x = player.facing_right ? px - offset : px + offset;
  // pos is the box centre, so pos.y + half_h is the player's feet level.
  const auto feet = level.free_feet(x, player.mover.pos.y + player.mover.half_h, hw, hh);
  dummy.emplace(kind, 1, feet.x, feet.y, false, tile);
}

// Each box is left, top, width and height as fractions of the view, with the camera at 0.5. With a
// 640-wide view, a fighter whose left edge is 64 right of the camera gets x 0.6.
std::vector<std::array<float, 4>> Practice::actor_boxes() const {
  std::vector<std::array<float, 4>> boxes;
  const auto box = [&](const Fighter& f) {
    const auto& m = f.mover;
    return std::array<float, 4>{(m.pos.x - m.half_w - camera.x) / view.x + 0.5f,
                                (m.pos.y - m.half_h - camera.y) / view.y + 0.5f, 2.0f * m.half_w / view.x,
                                2.0f * m.half_h / view.y};
  };
  boxes.push_back(box(player));
  if (dummy) boxes.push_back(box(*dummy));
  return boxes;
}

std::optional<LessonEvent> Practice::step(const intent::Intent& intent, bool super_request, float dt) {
  const float tile = level.tile_size;
  // y grows downward, so a fall means exceeding this bottom line.
  const float bottom = level.size.y + FALL_TILES * tile;

  // 1. Clock; the events of the last step are gone.
  clock += dt;
  events.clear();

  // 2. The dummy comes and goes with the lessons.
  const Lesson current = tutorial.lesson();
  // combo_clock starts at 1 so that the first hit on a new dummy counts as 1, not as part of an
  // old run.
  if (current.has_dummy() && !dummy) {
    place_dummy();
    combo_count = 0;
    combo_clock = 1.0f;
  } else if (!current.has_dummy() && dummy) {
    // Shots and a running super cut need both fighters, so they go with the dummy.
    dummy.reset();
    projectiles.clear();
    super_cut.reset();
  }

  // 3. The player cannot lose.
  player.hp = full_hp(player);

  // 4. The camera eases towards its target.
  const Vec target = focus();
  // The ease is 1 - 2^(-5·dt), so the gap shrinks by the same total whatever the frame rate. At dt
  // 1/60 the ease is about 0.056 per step.
  const float ease = 1.0f - scalars::exp2(-CAMERA_RATE * dt);
  camera = Vec{camera.x + (target.x - camera.x) * ease, camera.y + (target.y - camera.y) * ease};

  // 5. A running super cut freezes everything, the lessons included.
  if (super_cut) {
    const auto report = super_cut->advance(dt);
    if (const auto* done = std::get_if<fight::super_cut::Finished>(&report)) {
      super_cut.reset();
      rng = xorshift(rng);
      // Forcing the low bit keeps the seed odd and so never zero.
      std::uint32_t seed = rng | 1u;
      if (dummy) {
        fight::combat::Feedback unused;
        with_pair(player, *dummy, [&](std::span<Fighter> pair) {
          fight::super_cut::blast(pair, done->attacker, done->target, seed, events, unused);
        });
      }
    }
    return std::nullopt;
  }

  // 6. The super starts in its lesson when the player is ready for it.
  if (tutorial.index == lesson::SUPER.id && super_request && dummy && SuperCut::ready(player, *dummy)) {
    fight::combat::Feedback unused;
    with_pair(player, *dummy, [&](std::span<Fighter> pair) {
      super_cut = SuperCut::start(pair, 0, 1, events, unused);
    });
    observation = Observation{};
    observation.super_started = true;
    return tutorial.update(observation, dt);
  }

  // 7.-10. The player's step.
  const std::size_t shots_before = own_projectiles(projectiles);
  if (intent.axis != 0.0f && free_to_turn(player)) player.facing_right = intent.axis > 0.0f;
  // Without a dummy, the player sees a foe at negative coordinates, outside the level.
  const FoeView foe = dummy ? FoeView::of(*dummy)
                            : FoeView{Vec{-level.size.x, -level.size.x}, player.mover.half_w,
                                      player.mover.half_h, false};
  fight::fighter::Context context{level, events, projectiles};
  const auto outcome = player.update(dt, intent, foe, context);
  const bool fired = own_projectiles(projectiles) > shots_before;

  // 11. The dummy, the strikes between the two and the shots.
  std::optional<fight::attack::AttackKind> hit;
  bool guarded = false;
  if (current.has_dummy() && dummy) {
    Fighter& d = *dummy;
    const bool sparring = current.sparring();

    intent::Intent dummy_intent;
    // The partner walks toward the player until within SWING_REACH tiles, then attacks once every
    // SWING_EVERY seconds. At tile 48 that reach is 115.2.
    if (sparring) {
      swing_timer -= dt;
      const float dx = player.mover.pos.x - d.mover.pos.x;
      if (std::fabs(dx) <= SWING_REACH * tile) {
        if (swing_timer <= 0.0f) {
          swing_timer = SWING_EVERY;
          dummy_intent.attack = true;
        }
      } else {
        dummy_intent.axis = scalars::signum(dx);
      }
    }
    if (free_to_turn(d)) d.facing_right = d.mover.pos.x <= player.mover.pos.x;
    d.update(dt, dummy_intent, FoeView::of(player), context);

    const bool fallen = d.mover.pos.y > bottom;
    // A dummy that is stunned, crashed or held is not moved back for straying, so a knockback
    // flight plays out.
    const bool strayed = d.hit_stun <= 0.0f && d.crash <= 0.0f && !d.held &&
                         std::fabs(d.mover.pos.x - player.mover.pos.x) > DUMMY_RANGE * tile;
    if (fallen || strayed) place_dummy();

    // These values are captured before resolve_melee runs so its effects can be read as before and
    // after differences.
    const std::optional<fight::attack::AttackKind> noted =
        player.attack ? std::optional(player.attack->kind) : std::nullopt;
    const bool partner_swinging = in_swing(*dummy);
    const float dummy_hp = dummy->hp;
    const float guard_stun = player.guard_stun;

    fight::event::Sink fight_events;
    fight::combat::Feedback feedback;
    with_pair(player, *dummy, [&](std::span<Fighter> pair) {
      feedback = fight::combat::resolve_melee(pair, fight_events);
    });
    // Only melee damage counts here; projectile hits are resolved later and do not set dummy_hit.
    const bool dummy_hit = dummy->hp < dummy_hp;
    guarded = player.guard_stun > guard_stun;

    for (auto& p : projectiles) p.advance(level, dt);
    std::erase_if(projectiles, [&](const fight::projectile::Projectile& p) {
      // The negated test also drops shots whose life is NaN. Beams are removed only when their
      // life ends, not when they touch walls.
      return !(p.life > 0.0f) ||
             (p.kind != fight::projectile::ProjectileKind::Beam && level.overlaps_solid(p.shape()));
    });
    with_pair(player, *dummy, [&](std::span<Fighter> pair) {
      fight::combat::resolve_projectiles(pair, projectiles, fight_events, feedback);
    });
    events.events.insert(events.events.end(), fight_events.events.begin(), fight_events.events.end());

    const float dummy_full = full_hp(*dummy);
    // When sparring, the partner refills only at 1 hp or less. Otherwise it refills below half:
    // with 100 full, 49 triggers a refill.
    const bool refill = sparring ? dummy->hp <= 1.0f : (dummy->hp < dummy_full / 2.0f || dummy->hp <= 1.0f);
    if (refill) dummy->hp = dummy_full;

    // In sparring, a hit counts only if the player guarded this step or the partner was mid-swing.
    if (dummy_hit && noted && (!sparring || guarded || partner_swinging)) hit = noted;
  }

  // 12. A fall far below the arena brings the player back.
  if (player.mover.pos.y > bottom) respawn();

  // 13. Energy to spend in the lessons that use it.
  if (current == lesson::SUPER) {
    // These are floors: energy above them is kept, and spending below them is restored on the next
    // step.
    player.energy = scalars::max(player.energy, SUPER_ENERGY);
  } else if (keeps_energy(current)) {
    player.energy = scalars::max(player.energy, ENERGY_FLOOR);
  }

  // 14. Hits in a row, each within a second of the last.
  if (hit) {
    // Hits at 0.0, 0.6 and 1.2 s give counts of 1, 2 and 3. A gap of a full second restarts the
    // count at 1.
    combo_count = combo_clock < 1.0f ? combo_count + 1 : 1;
    combo_clock = 0.0f;
  } else {
    combo_clock += dt;
  }

  // 15.-16. What the lessons see.
  observation = Observation::of(player, outcome);
  observation.combo_hits = combo_count;
  observation.hit_kind = hit ? static_cast<std::uint8_t>(*hit) : observe::NO_HIT;
  observation.launched = hit && fight::attack::row(*hit).launcher;
  observation.fired = fired;
  observation.guarded = guarded;
  observation.super_started = false;
  return tutorial.update(observation, dt);
}

}  // namespace zorv_core::tutorial::practice
