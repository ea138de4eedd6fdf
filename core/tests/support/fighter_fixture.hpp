#pragma once

// Fighters placed on small levels built from text, stepped the way a match
// steps them, for the tests of movement and of the fight rules. Include as
// "support/fighter_fixture.hpp".

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <ostream>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "support/level_fixture.hpp"
#include "zorv_core/fight/event.hpp"
#include "zorv_core/fight/fighter.hpp"
#include "zorv_core/fight/projectile.hpp"
#include "zorv_core/intent.hpp"
#include "zorv_core/level/level.hpp"
#include "zorv_core/movement.hpp"
#include "zorv_core/roster.hpp"

namespace fixture {

using zorv_core::fight::event::Event;
using zorv_core::fight::fighter::Fighter;
using zorv_core::fight::fighter::FoeView;
using zorv_core::fight::fighter::Outcome;
using zorv_core::fight::projectile::Projectile;
using zorv_core::intent::Intent;
using zorv_core::roster::CharacterKind;

// One fixed step.
inline constexpr float DT = 1.0f / 60.0f;

// A level with fighters on it, stepped as a match steps them: each fighter in
// list order, seeing its nearest foe as the fighters before it left it.
struct Arena {
  zorv_core::level::Level level;
  zorv_core::fight::event::Sink events;
  std::vector<Projectile> projectiles;
  std::vector<Fighter> fighters;

  // Room for eight fighters, so that the references `place` hands out stay
  // valid while a test places up to eight.
  explicit Arena(zorv_core::level::Level built) : level(std::move(built)) { fighters.reserve(8); }

  // A fighter whose feet stand on the top of row `row`, centred in column
  // `column`, at the level's tile size.
  Fighter& place(CharacterKind kind, int column, int row, bool facing_right = true) {
    const float t = level.tile_size;
    const float x = (static_cast<float>(column) + 0.5f) * t;
    const float y = static_cast<float>(row) * t;
    fighters.emplace_back(kind, fighters.size(), x, y, facing_right, t);
    return fighters.back();
  }

  // The nearest other fighter (the first on equal distances); a fighter
  // alone sees itself.
  FoeView foe_of(std::size_t i) const {
    std::size_t best = i;
    float best_d = std::numeric_limits<float>::infinity();
    for (std::size_t j = 0; j < fighters.size(); ++j) {
      if (j == i) continue;
      const auto d = fighters[j].mover.pos - fighters[i].mover.pos;
      const float dd = d.x * d.x + d.y * d.y;
      if (dd < best_d) {
        best_d = dd;
        best = j;
      }
    }
    return FoeView::of(fighters[best]);
  }

  // One step of fighter i; the event list is cleared first.
  Outcome step_one(std::size_t i, const Intent& intent = {}) {
    events.clear();
    zorv_core::fight::fighter::Context context{level, events, projectiles};
    return fighters[i].update(DT, intent, foe_of(i), context);
  }

  // One step of every fighter with one intent each (missing ones neutral);
  // the events of the whole step stay in `events`.
  void step(std::initializer_list<Intent> intents = {}) {
    events.clear();
    zorv_core::fight::fighter::Context context{level, events, projectiles};
    auto it = intents.begin();
    for (std::size_t i = 0; i < fighters.size(); ++i) {
      const Intent intent = it != intents.end() ? *it++ : Intent{};
      fighters[i].update(DT, intent, foe_of(i), context);
    }
  }
};

// Steps a bare mover with a kind's movement numbers at the level's tile size.
struct Body {
  zorv_core::level::Level level;
  zorv_core::movement::Mover mover;
  zorv_core::movement::MoveStats stats;
  bool facing_right = true;

  Body(zorv_core::level::Level built, CharacterKind kind, int column, int row) : level(std::move(built)) {
    const float t = level.tile_size;
    const auto b = zorv_core::roster::body(kind, t);
    stats = b.stats;
    mover.half_w = b.half_w;
    mover.half_h = b.half_h;
    mover.pos = {(static_cast<float>(column) + 0.5f) * t, static_cast<float>(row) * t - b.half_h};
  }

  zorv_core::movement::MoveReport step(const zorv_core::movement::MoveInput& input = {}) {
    return mover.step(input, facing_right, stats, level, DT);
  }
};

// ---- A digest of fighter state, bit for bit ----

class Digest {
 public:
  void add(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      hash_ ^= (v >> (8 * i)) & 0xffu;
      hash_ *= 0x100000001b3ull;
    }
  }
  void add(float v) { add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v))); }
  void add(bool v) { add(static_cast<std::uint64_t>(v)); }
  void add(zorv_core::movement::Vec v) {
    add(v.x);
    add(v.y);
  }
  template <typename E>
    requires std::is_enum_v<E>
  void add(E v) {
    add(static_cast<std::uint64_t>(v));
  }
  template <typename T>
  void add(const std::optional<T>& v) {
    add(v.has_value());
    if (v) add(*v);
  }
  void add(std::uint8_t v) { add(static_cast<std::uint64_t>(v)); }
  void add(const zorv_core::movement::Spin& s) {
    for (float f : {s.from, s.turn, s.hold, s.duration, s.elapsed}) add(f);
  }
  void add(const zorv_core::fight::fighter::Power& p) {
    add(p.form);
    add(p.reserve);
  }
  void add(const zorv_core::fight::attack::ActiveAttack& a) {
    add(a.time);
    add(a.kind);
    add(a.connected);
  }
  void add(const zorv_core::fight::fighter::Burst& b) {
    add(b.direction);
    add(b.timer);
    add(b.shots_left);
  }
  void add(const zorv_core::fight::fighter::Grab& g) {
    add(g.victim);
    add(g.timer);
    add(g.phase);
  }
  void add(const zorv_core::fight::fighter::Held& h) {
    add(h.holder);
    add(h.mash);
  }

  void add(const zorv_core::movement::Mover& m) {
    add(m.spin);
    add(m.pos);
    add(m.vel);
    for (float f : {m.half_w, m.half_h}) add(f);
    add(m.normal);
    for (float f : {m.angle, m.wall_time, m.crouch, m.wall_impact, m.impact_age, m.coyote, m.jump_buffer,
                    m.kick_lock, m.dash_time, m.dash_cooldown}) {
      add(f);
    }
    add(m.dash_vel);
    add(m.dash_carry);
    add(m.drop_time);
    add(m.running);
    add(m.jump_cut);
    add(m.state);
    for (std::uint8_t b : {m.wall_slide, m.air_jumps, m.air_dashes}) add(b);
  }

  void add(const Fighter& f) {
    add(f.kind);
    add(f.seat);
    add(f.rival);
    add(f.size);
    add(f.mover);
    add(f.facing_right);
    for (float v : {f.hp, f.energy, f.heat}) add(v);
    add(f.power);
    add(f.emeralds);
    add(f.aura);
    add(f.attack);
    add(f.combo);
    add(f.charging);
    add(f.charge);
    add(f.guarding);
    add(f.burst);
    add(f.grab);
    add(f.held);
    for (std::uint8_t b : {f.crash_side, f.move_event, f.height_moves, f.spin_hammers}) add(b);
    add(f.fluttering);
    for (float v : {f.guard_stun, f.hit_stun, f.crash, f.grace, f.hit_flash, f.star, f.super_time, f.form_flash,
                    f.combo_window, f.pursue_window, f.homing, f.bounce, f.teleport, f.wall_run_sound, f.dust,
                    f.tongue_cooldown, f.flutter}) {
      add(v);
    }
  }

  void add(const Projectile& p) {
    add(static_cast<std::uint64_t>(p.owner));
    add(p.pos);
    add(p.vel);
    add(p.half);
    for (float v : {p.damage, p.life, p.angle, p.size}) add(v);
    add(p.kind);
    add(p.unblockable);
    add(p.pierce);
  }

  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

// ---- Readable events in test output ----

inline void print_rgba(const zorv_core::fight::event::Rgba& c, std::ostream* os) {
  *os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

inline void print_vec(zorv_core::movement::Vec v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }

inline void print_event(const Event& e, std::ostream* os) {
  using namespace zorv_core::fight::event;
  if (const auto* s = std::get_if<Sound>(&e)) {
    *os << "Sound{id " << int(s->id) << ", x " << s->x;
    if (s->scale) *os << ", scale " << *s->scale;
    *os << "}";
    return;
  }
  if (const auto* c = std::get_if<CentredSound>(&e)) {
    *os << "CentredSound{" << int(c->id) << "}";
    return;
  }
  std::visit(
      [os](const auto& cue) {
        using C = std::decay_t<decltype(cue)>;
        if constexpr (std::is_same_v<C, cue::Burst> || std::is_same_v<C, cue::Flash>) {
          *os << (std::is_same_v<C, cue::Burst> ? "Burst{" : "Flash{");
          print_rgba(cue.colour, os);
          *os << ", r " << cue.radius << ", at ";
          print_vec(cue.point, os);
        } else if constexpr (std::is_same_v<C, cue::Spark> || std::is_same_v<C, cue::Streak>) {
          *os << (std::is_same_v<C, cue::Spark> ? "Spark{" : "Streak{");
          print_rgba(cue.colour, os);
          *os << ", w " << cue.width << ", at ";
          print_vec(cue.point, os);
          *os << ", v ";
          print_vec(cue.velocity, os);
        } else if constexpr (std::is_same_v<C, cue::Dust>) {
          *os << "Dust{at ";
          print_vec(cue.point, os);
          *os << ", v ";
          print_vec(cue.velocity, os);
        } else if constexpr (std::is_same_v<C, cue::Wings>) {
          *os << "Wings{side " << int(cue.side) << ", scale " << cue.scale << ", at ";
          print_vec(cue.point, os);
        } else {
          *os << "Cue{";
        }
        *os << "}";
      },
      std::get<Cue>(e));
}

}  // namespace fixture

namespace zorv_core::fight::event {
// gtest prints events through this.
inline void PrintTo(const Event& e, std::ostream* os) { fixture::print_event(e, os); }
}  // namespace zorv_core::fight::event
