/*
 * Tests the fight effects and the weather overlay. It checks how each cue becomes an effect, how
 * effects move, fall and age per step, what they paint at 16 pixels per unit, and that drawing is
 * clipped to the surface. It then checks how rain, fog and storm cover a surface. At the end it
 * paints every kind into two preview pictures: one drawn straight on a canvas and one drawn on a
 * layer that is then blended over the same backdrop. The marks and drawn helpers reduce a drawing
 * to its painted-pixel count, bounding box and strongest alpha.
 */
#include "zorv_pixel/effects.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "scalars/consts.hpp"
#include "zorv_core/weather.hpp"
#include "zorv_pixel/renderer.hpp"
#include "zorv_pixel/weather.hpp"
#include "zorv_pixel_dev/png.hpp"

namespace {

using namespace zorv_pixel;
using effects::Effect;
using effects::Vec;
namespace cue = zorv_core::fight::event::cue;
using CueRgba = zorv_core::fight::event::Rgba;
using color::Rgba;

// Cues that carry a colour use this one, and the cases expect those channels copied unchanged into
// the effect.
constexpr CueRgba RED{250, 20, 30, 240};

TEST(Effects, CuesBecomeEffectsOfTheirKind) {
  struct Case {
    zorv_core::fight::event::Cue cue;
    std::uint8_t kind;
    Rgba colour;
    float size;
    Vec velocity;
  };
  const Vec v{3.0f, -4.0f};
  // Cue types map to differently named kinds: Flash gives RING, Spark gives CHIP, Streak gives
  // SPARK, Ring gives SCORCH, Wings gives SWIPE and Droplet gives DROP. Cues without a colour get
  // a fixed colour per kind, and only cues that carry a velocity keep one.
  const Case cases[] = {
      {cue::Burst{RED, 1.5f, {1, 2}}, effects::BURST, {250, 20, 30, 240}, 1.5f, {}},
      {cue::Flash{RED, 0.5f, {1, 2}}, effects::RING, {250, 20, 30, 240}, 0.5f, {}},
      {cue::Slash{RED, 2.0f, 0.7f, {1, 2}}, effects::SLASH, {250, 20, 30, 240}, 2.0f, {}},
      {cue::Spark{RED, 0.1f, {1, 2}, v}, effects::CHIP, {250, 20, 30, 240}, 0.1f, v},
      {cue::Streak{RED, 0.3f, {1, 2}, v}, effects::SPARK, {250, 20, 30, 240}, 0.3f, v},
      // Dust ignores whatever the cue might say and always looks the same.
      {cue::Dust{{1, 2}, v}, effects::DUST, {220, 220, 200, 200}, 0.2083333f, v},
      {cue::Ring{1.2f, 0.4f, {1, 2}}, effects::SCORCH, {255, 138, 80, 255}, 1.2f, {}},
      {cue::Debris{0.2f, {1, 2}, v}, effects::DEBRIS, {74, 52, 46, 255}, 0.2f, v},
      {cue::Wings{-1, 0.8f, {1, 2}}, effects::SWIPE, {232, 224, 240, 255}, 0.8f, {}},
      {cue::Droplet{0.1f, {1, 2}, v}, effects::DROP, {176, 172, 184, 255}, 0.1f, v},
  };
  for (const Case& c : cases) {
    const Effect e = Effect::from(c.cue);
    SCOPED_TRACE(int(c.kind));
    EXPECT_EQ(e.kind, c.kind);
    EXPECT_EQ(e.colour, c.colour);
    EXPECT_EQ(e.size, c.size);
    EXPECT_EQ(e.velocity, c.velocity);
    EXPECT_EQ(e.position, (Vec{1, 2}));
    EXPECT_EQ(e.age, 0.0f);
    // The lifetime comes from the LIFETIME table indexed by kind, not from the cue.
    EXPECT_EQ(e.lifetime, effects::LIFETIME[c.kind]);
  }
  // turn is taken per kind. A slash keeps its angle. A streak points along its velocity, atan2(-4,
  // 3), about -0.93. Wings keep the side, -1. A ring's turn stays 0 even though its cue holds 0.4.
  EXPECT_EQ(Effect::from(cue::Slash{RED, 2.0f, 0.7f, {}}).turn, 0.7f);
  EXPECT_FLOAT_EQ(Effect::from(cue::Streak{RED, 0.3f, {}, v}).turn, std::atan2(-4.0f, 3.0f));
  EXPECT_EQ(Effect::from(cue::Wings{-1, 0.8f, {}}).turn, -1.0f);
  EXPECT_EQ(Effect::from(cue::Ring{1.2f, 0.4f, {}}).turn, 0.0f);
}

TEST(Effects, MoveFallSlowAndAge) {
  constexpr float STEP = 1.0f / 60.0f;
  for (std::uint8_t kind = 0; kind < effects::KIND_COUNT; ++kind) {
    Effect e;
    e.kind = kind;
    e.lifetime = effects::LIFETIME[kind];
    // Each kind starts at rest at the origin with velocity (6, 0) and takes two steps of 1/60.
    e.velocity = Vec{6.0f, 0.0f};
    e.update(STEP);
    e.update(STEP);
    SCOPED_TRACE(int(kind));
    EXPECT_FLOAT_EQ(e.age, 2.0f * STEP);
    const bool falls = kind == effects::CHIP || kind == effects::DUST || kind == effects::DEBRIS;
    // Falling kinds gain 0.3125 of downward speed per step, which is 18.75 units per second at 60
    // steps, so two steps give 0.625.
    EXPECT_FLOAT_EQ(e.velocity.y, falls ? 0.625f : 0.0f);
    // A drop's horizontal speed shrinks by 0.9 per step, so two steps give 6 * 0.81 = 4.86.
    EXPECT_FLOAT_EQ(e.velocity.x, kind == effects::DROP ? 6.0f * 0.81f : 6.0f);
    // The first step moves by the velocity before the fall is added.
    if (falls) {
      // After two steps, y is 0 * STEP from the first step plus 0.3125 * STEP from the second.
      EXPECT_FLOAT_EQ(e.position.y, 0.3125f * STEP);
    }
  }
  Effect e;
  e.lifetime = 0.5f;
  e.age = 0.5f;
  // An effect dies once its age reaches its lifetime, not only once it passes it.
  EXPECT_FALSE(e.alive());
  EXPECT_EQ(e.progress(), 1.0f);
  e.age = 0.9f;
  // progress is age over lifetime, capped at 1: 0.9 / 0.5 stays 1, and 0.25 / 0.5 gives 0.5.
  EXPECT_EQ(e.progress(), 1.0f);
  e.age = 0.25f;
  EXPECT_TRUE(e.alive());
  EXPECT_EQ(e.progress(), 0.5f);
}

// The pixels a drawing changed, with the greatest alpha seen on a layer.
struct Marks {
  std::size_t count = 0;
  // The bounds start at the far extremes so the first painted pixel sets them. A layer with
  // nothing painted keeps INT32_MAX and INT32_MIN.
  std::int32_t left = INT32_MAX, right = INT32_MIN, top = INT32_MAX, bottom = INT32_MIN;
  std::uint8_t alpha = 0;
};

Marks marks(const surface::Layer& layer) {
  Marks m;
  for (std::int32_t y = 0; y < static_cast<std::int32_t>(layer.height()); ++y) {
    for (std::int32_t x = 0; x < static_cast<std::int32_t>(layer.width()); ++x) {
      const auto a = layer.at(x, y).a;
      // Only pixels with nonzero alpha count as painted.
      if (a == 0) continue;
      ++m.count;
      m.left = std::min(m.left, x);
      m.right = std::max(m.right, x);
      m.top = std::min(m.top, y);
      m.bottom = std::max(m.bottom, y);
      m.alpha = std::max(m.alpha, a);
    }
  }
  return m;
}

Marks drawn(const Effect& e, float scale = 16.0f) {
  // With no offset and a scale of 16, an effect at (2, 2) is centred on pixel (32, 32) of this 64
  // by 64 layer.
  surface::Layer layer(64, 64);
  e.draw(layer, 0, 0, scale);
  return marks(layer);
}

TEST(Effects, BurstGrowsAndFades) {
  Effect e = Effect::from(cue::Burst{{255, 255, 255, 200}, 1.0f, {2.0f, 2.0f}});
  // At age 0 the disc has radius b / 2 = 8 about pixel (32, 32).
  Marks m = drawn(e);
  EXPECT_EQ(m.left, 24);
  EXPECT_EQ(m.right, 40);
  EXPECT_EQ(m.alpha, 200);
  e.age = 0.14f;  // halfway: radius 12, alpha 100
  m = drawn(e);
  EXPECT_EQ(m.left, 20);
  EXPECT_EQ(m.alpha, 100);
  e.age = 0.27f;  // nearly over: radius 15.7, alpha 7
  m = drawn(e);
  EXPECT_EQ(m.left, 17);
  EXPECT_EQ(m.alpha, 7);
}

TEST(Effects, ScorchStaysBelowSixtyPercentAndIsFlat) {
  // A scorch holds its alpha at 153, which is 60% of 255. Its width is the size times the scale, 2
  // * 16 = 32 pixels.
  Effect e = Effect::from(cue::Ring{2.0f, 0.0f, {2.0f, 2.0f}});
  EXPECT_EQ(e.lifetime, 2.4f);
  const Marks m = drawn(e);
  EXPECT_EQ(m.alpha, 153);
  EXPECT_EQ(m.right - m.left, 32);   // width b
  EXPECT_EQ(m.bottom - m.top, 10);   // height about b / 3
}

TEST(Effects, EveryKindDrawsAroundItsPoint) {
  const Vec v{2.0f, 1.0f};
  const zorv_core::fight::event::Cue cues[] = {
      cue::Burst{RED, 0.5f, {2, 2}},        cue::Flash{RED, 0.5f, {2, 2}},  cue::Slash{RED, 1.0f, 0.3f, {2, 2}},
      cue::Spark{RED, 0.3f, {2, 2}, v},     cue::Streak{RED, 0.5f, {2, 2}, v}, cue::Dust{{2, 2}, v},
      cue::Ring{1.0f, 0.0f, {2, 2}},        cue::Debris{0.3f, {2, 2}, v},   cue::Wings{1, 1.0f, {2, 2}},
      cue::Droplet{0.2f, {2, 2}, v},
  };
  for (const auto& c : cues) {
    const Effect e = Effect::from(c);
    const Marks m = drawn(e);
    SCOPED_TRACE(int(e.kind));
    // Every kind must paint something, and its bounding box must contain pixel (32, 32) on both
    // axes.
    EXPECT_GT(m.count, 0u);
    EXPECT_LE(m.left, 32);
    EXPECT_GE(m.right, 32);
    EXPECT_LE(m.top, 32);
    EXPECT_GE(m.bottom, 32);
  }
  // A swipe runs from lower behind to upper front: for a fighter facing
  // left, from lower right to upper left.
  surface::Layer layer(64, 64);
  Effect::from(cue::Wings{-1, 1.0f, {2, 2}}).draw(layer, 0, 0, 16.0f);
  // Wings facing left paint the lower-right and upper-left points but neither of the other two
  // corners.
  EXPECT_TRUE(layer.at(40, 38).a);
  EXPECT_TRUE(layer.at(24, 26).a);
  EXPECT_FALSE(layer.at(24, 38).a);
  EXPECT_FALSE(layer.at(40, 26).a);
}

TEST(Effects, DrawingIsClippedToTheSurface) {
  surface::Layer layer(8, 8);
  Effect e = Effect::from(cue::Burst{RED, 100.0f, {0.0f, 0.0f}});
  e.draw(layer, 0, 0, 16.0f);
  // A burst of size 100 covers all 64 pixels of the 8 by 8 layer, with nothing painted beyond the
  // clip.
  EXPECT_EQ(marks(layer).count, 64u);
  surface::Layer far(8, 8);
  // Offsets this large put the whole effect far outside the surface, so nothing is written and the
  // layer stays untouched.
  e.draw(far, -100000, 100000, 16.0f);
  EXPECT_FALSE(far.touched());
}

TEST(Effects, CanvasAndLayerDifferOnlyByTheirBlend) {
  const Effect e = Effect::from(cue::Burst{{10, 200, 30, 255}, 0.5f, {1.0f, 1.0f}});
  surface::Layer layer(32, 32);
  renderer::Canvas canvas(32, 32);
  e.draw(layer, 0, 0, 16.0f);
  e.draw(canvas, 0, 0, 16.0f);
  for (std::int32_t y = 0; y < 32; ++y) {
    // On fresh surfaces the layer and the canvas must end up with identical pixels for the same
    // drawing.
    for (std::int32_t x = 0; x < 32; ++x) EXPECT_EQ(layer.at(x, y), canvas.at(x, y));
  }
}

TEST(Effects, DiscAndStrokeShapes) {
  surface::Layer layer(16, 16);
  // A radius of 0.2 is raised to 1, giving the centre plus its four neighbours: 5 pixels.
  effects::disc(layer, {8, 8}, 0.2f, Rgba{1, 2, 3, 255});  // radius at least 1: a plus sign
  EXPECT_EQ(marks(layer).count, 5u);
  surface::Layer line(16, 16);
  // The stroke runs 3 pixels each way from (8, 8), so it covers x from 5 to 11 on row 8: 7 pixels.
  effects::stroke(line, {8, 8}, Vec{3.0f, 0.0f}, Rgba{1, 2, 3, 255});
  const Marks m = marks(line);
  EXPECT_EQ(m.count, 7u);
  EXPECT_EQ(m.left, 5);
  EXPECT_EQ(m.right, 11);
  EXPECT_EQ(m.top, 8);
  EXPECT_EQ(m.bottom, 8);
}

// ---- Weather ----

using zorv_core::options::Weather;

TEST(Weather, AutoClearAndEmptySurfacesDrawNothing) {
  for (const Weather w : {Weather::Auto, Weather::Clear}) {
    surface::Layer layer(40, 30);
    // Auto and Clear paint nothing. The zero-width layer below shows that an empty surface is
    // never touched, and the final argument of 0 shows that the other weathers still paint.
    weather::draw_weather(layer, w, 1.0f, 1);
    EXPECT_FALSE(layer.touched());
  }
  for (const Weather w : {Weather::Rain, Weather::Snow, Weather::Fog, Weather::Storm}) {
    surface::Layer empty(0, 30);
    weather::draw_weather(empty, w, 1.0f, 1);
    EXPECT_FALSE(empty.touched());
    surface::Layer layer(40, 30);
    weather::draw_weather(layer, w, 1.0f, 0);
    EXPECT_TRUE(layer.touched()) << int(w);
  }
}

TEST(Weather, ShortRainStreaksStillDrawTwoPixelsFromHalfTheirOpacity) {
  // On a surface ten rows high every streak is shorter than three rows.
  constexpr std::int32_t W = 400, H = 10;
  // These are the drops the rain drawing uses at time 0.5. Each drop sits at column x * W and row
  // y * H.
  const auto drops = zorv_core::weather::particles(false, 90, 0.5f);
  surface::Layer layer(W, H);
  weather::draw_weather(layer, Weather::Rain, 0.5f, 1);
  const auto column = [&](const auto& p) { return static_cast<std::int32_t>(p.x * W); };
  std::size_t checked = 0;
  for (const auto& p : drops) {
    const std::int32_t x0 = column(p);
    const auto y0 = static_cast<std::int32_t>(p.y * H);
    const auto alone = std::count_if(drops.begin(), drops.end(), [&](const auto& q) { return column(q) == x0; });
    // Drops on rows 0 and 1 are skipped because their pixels above would fall off the surface.
    // Drops sharing a column are skipped because their streaks would blend together.
    if (y0 < 2 || alone != 1) continue;
    // Half the drop's alpha in bytes: an alpha of 0.8 is 204, so the drop pixel is 102 and the
    // pixel above it is 102 + 51 = 153.
    const auto half = static_cast<std::uint8_t>(static_cast<std::uint8_t>(p.alpha * 255.0f) / 2);
    EXPECT_EQ(layer.at(x0, y0).a, half);
    EXPECT_EQ(layer.at(x0, y0 - 1).a, half + half / 2);
    EXPECT_EQ(layer.at(x0, y0 - 2).a, 0);
    ++checked;
  }
  // Requiring more than ten checked drops keeps the test from passing with none.
  EXPECT_GT(checked, 10u);
}

TEST(Weather, FogCoversEveryRowThickerBelowWithStreaksLow) {
  constexpr std::int32_t W = 50, H = 100;
  surface::Layer layer(W, H);
  weather::draw_weather(layer, Weather::Fog, 0.0f, 1);
  // Column W - 1 is covered by every band and by no streak.
  for (std::int32_t y = 0; y < H; ++y) ASSERT_GT(layer.at(W - 1, y).a, 0) << y;
  // The right-edge column gets 14 alpha from the bands at the top and at row 30, with more alpha
  // lower down.
  EXPECT_EQ(layer.at(W - 1, 0).a, 14);
  EXPECT_EQ(layer.at(W - 1, 30).a, 14);
  EXPECT_GT(layer.at(W - 1, 90).a, layer.at(W - 1, 60).a);
  // Streaks lie only on every third row below three fifths of the height.
  for (std::int32_t y = 0; y < H; ++y) {
    // The streak rows are those past row 60 that are multiples of 3. Column 10 differs from the
    // edge column exactly on those rows.
    const bool streak = y > 60 && y % 3 == 0;
    const auto band = layer.at(W - 1, y);
    const auto middle = layer.at(10, y);
    EXPECT_EQ(middle != band, streak) << y;
  }
}

TEST(Weather, StormFlashesTheWholeSurface) {
  // Find a moment of lightning in the first window.
  float t = 0.0f;
  while (zorv_core::weather::lightning(t) < 0.2f) t += 0.01f;
  surface::Layer layer(30, 20);
  weather::draw_weather(layer, Weather::Storm, t, 2);
  for (std::int32_t y = 0; y < 20; ++y) {
    for (std::int32_t x = 0; x < 30; ++x) ASSERT_GE(layer.at(x, y).a, 51) << x << "," << y;
  }
}

// ---- Pictures ----

// Every effect kind at five ages, then the four weathers, drawn once on a
// canvas and once on a layer shown over the same backdrop.
template <typename S>
void paint_sheet(S& s, std::int32_t weather_top) {
  const Vec v{3.0f, -2.0f};
  const zorv_core::fight::event::Cue cues[] = {
      cue::Burst{{255, 220, 140, 255}, 1.2f, {}},  cue::Spark{{255, 240, 200, 255}, 0.3f, {}, v},
      cue::Streak{{255, 255, 255, 230}, 1.0f, {}, v}, cue::Flash{{255, 255, 255, 255}, 1.2f, {}},
      cue::Dust{{}, v},                             cue::Slash{{255, 255, 255, 255}, 1.9f, 0.5f, {}},
      cue::Ring{1.6f, 0.0f, {}},                    cue::Debris{0.3f, {}, v},
      cue::Wings{1, 1.2f, {}},                      cue::Droplet{0.25f, {}, v},
  };
  constexpr float scale = 16.0f;
  // Each kind gets its own row at y = 1.6 + 2.6k units, and each age its own column at x = 2 + 3 *
  // step.
  for (std::size_t k = 0; k < std::size(cues); ++k) {
    for (int step = 0; step < 5; ++step) {
      Effect e = Effect::from(cues[k]);
      e.position = Vec{2.0f + 3.0f * static_cast<float>(step), 1.6f + 2.6f * static_cast<float>(k)};
      // Step s applies 3s updates of a thirteenth of the lifetime, so step 4 reaches 12/13 of it.
      // The loop stops early if the effect dies.
      for (int i = 0; i < step * 3 && e.alive(); ++i) e.update(e.lifetime / 13.0f);
      e.draw(s, 0, 0, scale);
    }
  }
  const Weather kinds[] = {Weather::Rain, Weather::Snow, Weather::Fog, Weather::Storm};
  // Four 120 by 90 panels sit 124 pixels apart from x = 4, so the last one ends at 496, inside the
  // 500-pixel width.
  for (std::size_t i = 0; i < 4; ++i) {
    surface::Layer panel(120, 90);
    float t = 1.3f;
    // The storm panel moves forward from 1.3 in hundredths until the lightning reaches 0.15, so
    // its flash shows.
    if (kinds[i] == Weather::Storm) {
      while (zorv_core::weather::lightning(t) < 0.15f) t += 0.01f;
    }
    weather::draw_weather(panel, kinds[i], t, 2);
    for (std::int32_t y = 0; y < 90; ++y) {
      for (std::int32_t x = 0; x < 120; ++x) {
        const auto c = panel.at(x, y);
        // Only painted panel pixels are blended, so the backdrop shows through everywhere else.
        if (c.a) s.blend(4 + static_cast<std::int32_t>(i) * 124 + x, weather_top + y, c);
      }
    }
  }
}

void backdrop(renderer::Canvas& c) {
  for (std::int32_t y = 0; y < static_cast<std::int32_t>(c.height()); ++y) {
    for (std::int32_t x = 0; x < static_cast<std::int32_t>(c.width()); ++x) {
      // The backdrop is a checkerboard of 8-pixel squares in two shades, so partly transparent
      // effects stay visible.
      const bool light = ((x / 8) + (y / 8)) % 2 == 0;
      c.put(x, y, light ? color::rgb(52, 70, 96) : color::rgb(40, 54, 76));
    }
  }
}

TEST(EffectsPicture, WritesEffectsAndWeatherOnACanvasAndOnALayer) {
  constexpr std::int32_t W = 500, H = 540;
  renderer::Canvas canvas(W, H);
  backdrop(canvas);
  paint_sheet(canvas, 440);
  renderer::Canvas shown(W, H);
  backdrop(shown);
  surface::Layer layer(W, H);
  // The layer starts transparent, so it is blended over its own copy of the backdrop pixel by
  // pixel to give a picture comparable with the direct canvas.
  paint_sheet(layer, 440);
  EXPECT_TRUE(layer.touched());
  for (std::int32_t y = 0; y < H; ++y) {
    for (std::int32_t x = 0; x < W; ++x) {
      const auto c = layer.at(x, y);
      if (c.a) shown.blend(x, y, c);
    }
  }
  EXPECT_FALSE(zorv_pixel_dev::save_canvas("effects-canvas", canvas).empty());
  // Both pictures must be saved with a non-empty result.
  EXPECT_FALSE(zorv_pixel_dev::save_canvas("effects-layer", shown).empty());
}

}  // namespace
