/*
 * Turns the fight's events into short-lived visual effects and panned sounds, then moves and
 * retires those effects each frame. render_events drains the event Sink: each Cue becomes an
 * Effect through Effect::from, each Sound is panned by its x against the listener, and the sink is
 * cleared afterwards. age_effects then advances every effect, drops the expired ones and trims the
 * oldest beyond MAX_EFFECTS. beam_at wraps a muzzle, direction and damage into a beam projectile.
 */
#include "zorv_vector/effects.hpp"

#include <algorithm>
#include <type_traits>
#include <variant>

#include "melodrix/sfx.hpp"
#include "scalars/math.hpp"
#include "zorv_core/app.hpp"

namespace zorv_vector::effects {

namespace {

namespace cue = zorv_core::fight::event::cue;
using zorv_core::fight::event::Rgba;

// The fixed colours of the cues that carry none.
constexpr Rgba DUST{220, 220, 200, 200};
constexpr Rgba SCORCH{255, 138, 80, 255};
constexpr Rgba DEBRIS{74, 52, 46, 255};
constexpr Rgba WINGS{232, 224, 240, 255};
constexpr Rgba DROPLET{176, 172, 184, 255};

// Life comes from KIND_LIFE indexed by kind, so kind must be a valid index into that table; age
// starts at 0.
Effect make(std::uint8_t kind, Vec position, Vec velocity, const Rgba& colour, float parameter, float angle) {
  Effect e;
  e.position = position;
  e.velocity = velocity;
  e.age = 0.0f;
  e.life = KIND_LIFE[kind];
  e.colour = colour_of(colour);
  e.parameter = parameter;
  e.angle = angle;
  e.kind = kind;
  return e;
}

}  // namespace

// Each 0..255 channel is divided by 255: 255 gives 1.0, 51 gives 0.2.
Colour colour_of(const Rgba& c) {
  return Colour{static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f,
                static_cast<float>(c.b) / 255.0f, static_cast<float>(c.a) / 255.0f};
}

// Each cue alternative maps to one effect kind. The parameter carries the cue's own size measure
// (radius, size, width or scale), and cues without a colour take the fixed ones above.
Effect Effect::from(const zorv_core::fight::event::Cue& c) {
  return std::visit(
      [](const auto& v) -> Effect {
        using T = std::decay_t<decltype(v)>;
        const Vec zero{0.0f, 0.0f};
        if constexpr (std::is_same_v<T, cue::Burst>) {
          return make(KIND_BURST, v.point, zero, v.colour, v.radius, 0.0f);
        } else if constexpr (std::is_same_v<T, cue::Flash>) {
          return make(KIND_RING, v.point, zero, v.colour, v.radius, 0.0f);
        } else if constexpr (std::is_same_v<T, cue::Slash>) {
          return make(KIND_SLASH, v.point, zero, v.colour, v.size, v.angle);
        } else if constexpr (std::is_same_v<T, cue::Spark>) {
          return make(KIND_SPARK, v.point, v.velocity, v.colour, v.width, 0.0f);
        } else if constexpr (std::is_same_v<T, cue::Streak>) {
          return make(KIND_STREAK, v.point, v.velocity, v.colour, v.width,
                      scalars::atan2(v.velocity.y, v.velocity.x));
        } else if constexpr (std::is_same_v<T, cue::Dust>) {
          return make(KIND_DUST, v.point, v.velocity, DUST, 10.0f, 0.0f);
        } else if constexpr (std::is_same_v<T, cue::Ring>) {
          return make(KIND_SCORCH, v.point, zero, SCORCH, v.radius, v.angle);
        } else if constexpr (std::is_same_v<T, cue::Debris>) {
          return make(KIND_DEBRIS, v.point, v.velocity, DEBRIS, v.size, 0.0f);
        } else if constexpr (std::is_same_v<T, cue::Wings>) {
          // The wing's side (-1 or +1) is its angle.
          return make(KIND_WINGS, v.point, zero, WINGS, v.scale, static_cast<float>(v.side));
        } else {
          // Any new Cue alternative fails to compile here until it gets its own branch.
          static_assert(std::is_same_v<T, cue::Droplet>);
          // The droplet's angle is derived from its position, so the same point always gives the
          // same angle: at (100, 50) it is 37 + 5.5 = 42.5.
          return make(KIND_DROPLET, v.point, v.velocity, DROPLET, v.size,
                      0.37f * v.point.x + 0.11f * v.point.y);
        }
      },
      c);
}

// Builds a streak without a Cue, from a colour already in 0..1 form; the angle follows the
// velocity, as for a Streak cue.
Effect Effect::speed_line(float x, float y, float vx, float vy, const Colour& colour, float parameter) {
  Effect e;
  e.position = Vec{x, y};
  e.velocity = Vec{vx, vy};
  e.life = KIND_LIFE[KIND_STREAK];
  e.colour = colour;
  e.parameter = parameter;
  e.angle = scalars::atan2(vy, vx);
  e.kind = KIND_STREAK;
  return e;
}

// The position moves by the old velocity before the velocity changes. Sparks, dust and debris fall
// by FALL, and debris also turns 11 per second. Droplets slow by the factor 1 - min(6 dt, 1): at
// dt 1/60 they keep 0.9 of their speed, and from dt 1/6 up they stop at once.
void Effect::update(float dt) {
  position = position + velocity * dt;
  switch (kind) {
    case KIND_SPARK:
    case KIND_DUST: velocity.y += FALL * dt; break;
    case KIND_DEBRIS:
      velocity.y += FALL * dt;
      angle += 11.0f * dt;
      break;
    case KIND_DROPLET: velocity = velocity * (1.0f - scalars::min(6.0f * dt, 1.0f)); break;
    default: break;
  }
  age += dt;
}

// The share of its life spent, held to 0..1.
float Effect::progress() const { return scalars::clamp(age / life, 0.0f, 1.0f); }

void play_at(zorv_core::audio::Audio& audio, std::uint8_t id, float x) {
  audio.emit(id, melodrix::sfx::stereo_pan(x - audio.listener_x, zorv_core::app::LISTENER_RANGE), 1.0f);
}

// Volume is 0.6 plus half the clamped scale: scale 0 gives 0.6, 0.5 gives 0.85, and 1 or more
// gives 1.1.
void play_scaled(zorv_core::audio::Audio& audio, std::uint8_t id, float x, float scale) {
  const float volume = 0.6f + 0.5f * scalars::clamp(scale, 0.0f, 1.0f);
  audio.emit(id, melodrix::sfx::stereo_pan(x - audio.listener_x, zorv_core::app::LISTENER_RANGE), volume);
}

void render_events(zorv_core::fight::event::Sink& events, std::vector<Effect>& effects,
                   zorv_core::audio::Audio& audio) {
  using zorv_core::fight::event::CentredSound;
  using zorv_core::fight::event::Cue;
  using zorv_core::fight::event::Sound;
  for (const auto& event : events.events) {
    if (const auto* c = std::get_if<Cue>(&event)) {
      effects.push_back(Effect::from(*c));
    } else if (const auto* s = std::get_if<Sound>(&event)) {
      if (s->scale) {
        play_scaled(audio, s->id, s->x, *s->scale);
      } else {
        play_at(audio, s->id, s->x);
      }
    } else if (const auto* centred = std::get_if<CentredSound>(&event)) {
      // Centred sounds play without a pan.
      audio.play(centred->id);
    }
  }
  // Clearing keeps the next frame from replaying these events.
  events.clear();
}

void age_effects(std::vector<Effect>& effects, float dt) {
  for (Effect& e : effects) e.update(dt);
  // An effect goes once its age reaches its life; written as !(life > age), it also goes when
  // either value is NaN.
  std::erase_if(effects, [](const Effect& e) { return !(e.life > e.age); });
  // The oldest effects, at the front, are dropped: with 5 over the cap, the first 5 pushed go.
  if (effects.size() > MAX_EFFECTS) {
    effects.erase(effects.begin(), effects.begin() + static_cast<std::ptrdiff_t>(effects.size() - MAX_EFFECTS));
  }
}

zorv_core::fight::projectile::Projectile beam_at(std::uint64_t owner, Vec muzzle, Vec direction, float damage,
                                                 Rgba colour, float charge) {
  const zorv_core::fight::projectile::Shot shot{owner, muzzle, damage, colour, 48.0f};
  return zorv_core::fight::projectile::Projectile::beam(shot, direction.x, direction.y, charge);
}

}  // namespace zorv_vector::effects
