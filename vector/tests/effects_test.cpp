/*
 * Checks the effects list without drawing anything. It covers how Effect::from turns each fight
 * cue into a kind, life, colour and shape, and how update moves and ages an effect by its kind. It
 * also checks how age_effects drops spent effects and caps the list, and how render_events drains
 * a Sink into effects and into panned, scaled sounds. Expected colours are written in 0–255 and
 * scaled by c255.
 */
#include "zorv_vector/effects.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "scalars/consts.hpp"
#include "zorv_core/audio.hpp"
#include "zorv_core/fight/event.hpp"

namespace {

using scalars::consts::f32::FRAC_PI_2;

using zorv_core::fight::event::CentredSound;
using zorv_core::fight::event::Cue;
using zorv_core::fight::event::Rgba;
using zorv_core::fight::event::Sink;
using zorv_core::fight::event::Sound;
using zorv_vector::effects::Colour;
using zorv_vector::effects::Effect;
using Vec = zorv_vector::effects::Vec;
namespace cue = zorv_core::fight::event::cue;

Colour c255(float r, float g, float b, float a) { return Colour{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

TEST(EffectsList, EveryCueBecomesItsKindWithLifeColourAndShape) {
  const Rgba red{200, 10, 20, 128};
  const Vec at{30.0f, -40.0f};
  const Vec v{3.0f, 4.0f};
  struct Case {
    Cue cue;
    std::uint8_t kind;
    float life;
    Colour colour;
    Vec velocity;
    float parameter;
    float angle;
  };
  const Colour own = c255(200, 10, 20, 128);
  const Vec zero{0.0f, 0.0f};
  // Cues that carry their own Rgba keep it; Dust, Ring, Debris, Wings and Droplet get fixed
  // colours. Streak's angle is its velocity's, atan2(4, 3); Wings keeps its side −1 as the angle;
  // Droplet's angle comes from its position, 0.37 × 30 + 0.11 × −40 = 6.7.
  const Case cases[] = {
      {cue::Burst{red, 7.0f, at}, 0, 0.28f, own, zero, 7.0f, 0.0f},
      {cue::Flash{red, 8.0f, at}, 3, 0.5f, own, zero, 8.0f, 0.0f},
      {cue::Slash{red, 9.0f, 1.5f, at}, 5, 0.18f, own, zero, 9.0f, 1.5f},
      {cue::Spark{red, 2.0f, at, v}, 1, 0.35f, own, v, 2.0f, 0.0f},
      {cue::Streak{red, 3.0f, at, v}, 2, 0.22f, own, v, 3.0f, std::atan2(4.0f, 3.0f)},
      {cue::Dust{at, v}, 4, 0.3f, c255(220, 220, 200, 200), v, 10.0f, 0.0f},
      {cue::Ring{11.0f, 0.25f, at}, 6, 2.4f, c255(255, 138, 80, 255), zero, 11.0f, 0.25f},
      {cue::Debris{5.0f, at, v}, 7, 0.9f, c255(74, 52, 46, 255), v, 5.0f, 0.0f},
      {cue::Wings{-1, 0.75f, at}, 8, 0.38f, c255(232, 224, 240, 255), zero, 0.75f, -1.0f},
      {cue::Droplet{6.0f, at, v}, 9, 0.34f, c255(176, 172, 184, 255), v, 6.0f, 0.37f * 30.0f + 0.11f * -40.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("cue " + std::to_string(c.cue.index()));
    const Effect e = Effect::from(c.cue);
    EXPECT_EQ(e.kind, c.kind);
    // EXPECT_EQ holds these fields to exact values, so they must come out as given; only the angle
    // gets a float tolerance.
    EXPECT_EQ(e.life, c.life);
    EXPECT_EQ(e.age, 0.0f);
    EXPECT_EQ(e.position, at);
    EXPECT_EQ(e.velocity, c.velocity);
    EXPECT_EQ(e.colour, c.colour);
    EXPECT_EQ(e.parameter, c.parameter);
    EXPECT_FLOAT_EQ(e.angle, c.angle);
  }
}

// With dt 0.1, kinds 1, 4 and 7 gain 90 downward (900 a second squared). Kind 7 also spins by 1.1,
// kind 9 keeps 0.4 of its velocity, and kind 0 is unchanged.
TEST(EffectsList, KindsFallSpinAndSlowAsTheyAge) {
  const float dt = 0.1f;
  struct Case {
    std::uint8_t kind;
    Vec velocity_after;
    float angle_after;
  };
  const Case cases[] = {
      {0, {10.0f, 20.0f}, 0.5f},
      {1, {10.0f, 20.0f + 90.0f}, 0.5f},
      {4, {10.0f, 20.0f + 90.0f}, 0.5f},
      {7, {10.0f, 20.0f + 90.0f}, 0.5f + 1.1f},
      {9, {10.0f * 0.4f, 20.0f * 0.4f}, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    Effect e;
    e.kind = c.kind;
    e.life = 1.0f;
    e.angle = 0.5f;
    e.position = Vec{1.0f, 2.0f};
    e.velocity = Vec{10.0f, 20.0f};
    e.update(dt);
    // The position moves by the velocity before the kind changes it.
    EXPECT_FLOAT_EQ(e.position.x, 2.0f);
    EXPECT_FLOAT_EQ(e.position.y, 4.0f);
    EXPECT_FLOAT_EQ(e.velocity.x, c.velocity_after.x);
    EXPECT_FLOAT_EQ(e.velocity.y, c.velocity_after.y);
    EXPECT_FLOAT_EQ(e.angle, c.angle_after);
    EXPECT_FLOAT_EQ(e.age, dt);
    // Progress is age over life: 0.1 / 1.
    EXPECT_FLOAT_EQ(e.progress(), 0.1f);
  }
}

// 500 effects plus the ending one makes 501. The ending one reaches 0.5, its life, and goes,
// leaving 500. The cap then keeps the last 384, so parameters 116 to 499 remain in order. Placing
// it before the last effect checks that removal keeps that order.
TEST(EffectsList, AgeingDropsSpentEffectsAndKeepsTheNewest384InOrder) {
  std::vector<Effect> list;
  for (int i = 0; i < 500; ++i) {
    Effect e;
    e.kind = 0;
    e.life = 10.0f;
    e.parameter = static_cast<float>(i);
    list.push_back(e);
  }
  // One effect reaches its life exactly in this pass and goes.
  Effect ending;
  ending.life = 0.5f;
  ending.age = 0.25f;
  list.insert(list.begin() + 499, ending);

  zorv_vector::effects::age_effects(list, 0.25f);
  ASSERT_EQ(list.size(), 384u);
  for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].parameter, static_cast<float>(116 + i));
}

// With the listener at 100, a sound 450 to the right pans 0.5 and one 1800 to the left pans fully
// left. A scale of 2 far away gives volume 1.1, a scale of 0.5 at the listener gives 0.85, and a
// centred sound pans 0 at volume 1. Emissions follow the order queued.
TEST(EffectsList, EventsDrainInOrderIntoEffectsAndPositionedOrCentredSounds) {
  auto audio = zorv_core::audio::Audio::silent();
  audio.listener_x = 100.0f;
  std::vector<Effect> list;
  Sink events;

  // Nothing to drain leaves both untouched.
  zorv_vector::effects::render_events(events, list, audio);
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(audio.emissions().empty());

  events.cue(cue::Burst{Rgba{1, 2, 3, 4}, 5.0f, Vec{0.0f, 0.0f}});
  events.sound(7, 100.0f + 450.0f);                  // half way to the right
  events.sound_scaled(8, 100.0f - 1800.0f, 2.0f);   // far left, loudest
  events.sound_scaled(9, 100.0f, 0.5f);
  events.event(CentredSound{27});
  zorv_vector::effects::render_events(events, list, audio);

  EXPECT_TRUE(events.empty());
  ASSERT_EQ(list.size(), 1u);
  const auto& heard = audio.emissions();
  ASSERT_EQ(heard.size(), 4u);
  EXPECT_EQ(heard[0].id, 7);
  EXPECT_FLOAT_EQ(heard[0].pan, 0.5f);
  EXPECT_EQ(heard[0].volume, 1.0f);
  EXPECT_EQ(heard[1].id, 8);
  EXPECT_EQ(heard[1].pan, -1.0f);
  EXPECT_FLOAT_EQ(heard[1].volume, 1.1f);
  EXPECT_EQ(heard[2].id, 9);
  EXPECT_FLOAT_EQ(heard[2].volume, 0.85f);
  EXPECT_EQ(heard[3].id, 27);
  EXPECT_EQ(heard[3].pan, 0.0f);
  EXPECT_EQ(heard[3].volume, 1.0f);
}

TEST(EffectsList, SpeedLinePointsAlongItsVelocity) {
  const Colour white{1.0f, 1.0f, 1.0f, 1.0f};
  const Effect e = Effect::speed_line(1.0f, 2.0f, 0.0f, -5.0f, white, 3.0f);
  // Kind 2 and life 0.22, as for a Streak cue; the velocity (0, −5) points the angle at −π/2.
  EXPECT_EQ(e.kind, 2);
  EXPECT_EQ(e.life, 0.22f);
  EXPECT_FLOAT_EQ(e.angle, -FRAC_PI_2);
  EXPECT_EQ(e.colour, white);
}

}  // namespace
