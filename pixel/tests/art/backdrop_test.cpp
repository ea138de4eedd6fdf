#include "zorv_pixel/art/backdrop.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "zorv_pixel/art/look.hpp"
#include "zorv_pixel_dev/png.hpp"

namespace {

using namespace zorv_pixel::art::backdrop;
using zorv_core::options::TilePack;
using zorv_core::options::TimeOfDay;
using zorv_core::style::Style;
using zorv_pixel::art::look::Look;
using zorv_pixel::color::rgb;
using zorv_pixel::color::Rgba;
using zorv_pixel::renderer::Canvas;

// Code-drawn art only, so no sheet landscape can take part.
struct DrawnLook {
  explicit DrawnLook(Style landscape, TimeOfDay time = TimeOfDay::Auto) {
    Look look;
    look.tile_pack = TilePack::Drawn;
    look.time_of_day = time;
    look.landscape = landscape;
    zorv_pixel::art::look::set_look(look);
  }
  ~DrawnLook() { zorv_pixel::art::look::set_look({}); }
};

bool same_pixels(const Canvas& a, const Canvas& b) {
  return std::equal(a.bytes().begin(), a.bytes().end(), b.bytes().begin(), b.bytes().end());
}

Canvas painted(std::uint32_t world, std::size_t w = 96, std::size_t h = 60, float time = 0.0f) {
  Canvas canvas(w, h);
  backdrop(canvas, world, {0.0f, 0.0f}, 16.0f, time);
  return canvas;
}

TEST(Backdrop, StyleFollowsTheLook) {
  EXPECT_EQ(BackdropStyle::of(3).kind, 3);
  EXPECT_EQ(BackdropStyle::of(7), BackdropStyle::for_backdrop(3));
  EXPECT_EQ(BackdropStyle::for_backdrop(9).colors()[8], rgb(255, 224, 160));
  {
    DrawnLook auto_look(Style::Auto);
    const Canvas castle = painted(3);
    // The top row of the castle sky, below it the castle's own terrain.
    EXPECT_EQ(castle.at(0, 0), rgb(28, 8, 20));
  }
  DrawnLook snow(Style::Snow);
  const Canvas a = painted(0);
  const Canvas b = painted(2);
  EXPECT_EQ(a.at(0, 0), rgb(120, 164, 224));
  EXPECT_EQ(b.at(0, 0), rgb(120, 164, 224));
  // Seeded terrain differs between worlds under one style.
  EXPECT_FALSE(same_pixels(a, b));
  // The same inputs paint the same picture.
  EXPECT_TRUE(same_pixels(a, painted(0)));
}

TEST(Backdrop, FactoryTerrainIsTheSameInEveryWorld) {
  DrawnLook factory(Style::Factory);
  Canvas a(80, 60);
  Canvas b(80, 60);
  const BackdropFrame frame = BackdropFrame::of(80, 60, {0.0f, 0.0f}, 16.0f);
  const auto style = BackdropStyle::for_backdrop(8);
  terrain(a, frame, style, 0);
  terrain(b, frame, style, 3);
  EXPECT_TRUE(same_pixels(a, b));
}

TEST(Backdrop, GradesEveryStyleColourButNotThePlanet) {
  const auto night = BackdropStyle::for_backdrop(0).graded(TimeOfDay::Night);
  EXPECT_EQ(night.kind, 0);
  const auto base = BackdropStyle::for_backdrop(0).colors();
  const auto tinted = night.colors();
  for (std::size_t i = 0; i < base.size(); ++i) {
    EXPECT_EQ(tinted[i], zorv_pixel::art::look::graded(TimeOfDay::Night, base[i]));
  }
  DrawnLook space(Style::Space, TimeOfDay::Night);
  const Canvas canvas = painted(0, 320, 180);
  const auto hz = static_cast<float>(BackdropFrame::of(320, 180, {0.0f, 0.0f}, 16.0f).horizon);
  // The planet's inner disc keeps its colour at night.
  EXPECT_EQ(canvas.at(static_cast<std::int32_t>(0.25f * 320 + 3 * 1), static_cast<std::int32_t>(0.3f * hz + 2)),
            rgb(52, 44, 104));
}

TEST(Backdrop, HorizonFollowsTheCameraWithinAFifth) {
  EXPECT_EQ(BackdropFrame::of(320, 180, {0.0f, 0.0f}, 16.0f).horizon, 130);
  EXPECT_EQ(BackdropFrame::of(320, 180, {0.0f, 1000.0f}, 16.0f).horizon, 94);
  EXPECT_EQ(BackdropFrame::of(320, 180, {0.0f, -1000.0f}, 16.0f).horizon, 166);
  EXPECT_FLOAT_EQ(BackdropFrame::of(320, 180, {0.0f, 0.0f}, 2.0f).unit, 0.25f);
}

TEST(Backdrop, SkyBandsAreDitheredAtTheirStart) {
  // Horizon 72 rows down a 100-row canvas: t = r / 72 * 6, so row 13
  // (t = 1.083) is dithered and row 15 (t = 1.25) is plain band 1. The
  // castle sky has only one-pixel embers in it.
  DrawnLook castle(Style::Castle);
  Canvas canvas(200, 100);
  backdrop(canvas, 0, {0.0f, 0.0f}, 0.0f, 0.0f);
  auto changes = [&](std::int32_t row) {
    int n = 0;
    for (std::int32_t x = 0; x + 1 < 200; ++x) n += canvas.at(x, row) != canvas.at(x + 1, row) ? 1 : 0;
    return n;
  };
  EXPECT_GT(changes(13), 180);
  EXPECT_LT(changes(15), 10);
  EXPECT_EQ(canvas.at(0, 0), rgb(28, 8, 20));
  // Empty canvases get nothing and do not fault.
  Canvas none(0, 10);
  backdrop(none, 0, {0.0f, 0.0f}, 16.0f, 0.0f);
  Canvas flat(10, 0);
  backdrop(flat, 0, {0.0f, 0.0f}, 16.0f, 0.0f);
}

TEST(BackdropTerrain, FillsColumnsFromTheTopWithACapOfAtLeastOnePixel) {
  const Rgba sky = rgb(1, 2, 3);
  const Rgba body = rgb(10, 10, 10);
  const Rgba cap = rgb(200, 200, 200);
  struct Case {
    float unit;
    std::int32_t horizon;
    float height;
    std::int32_t cap_units;
    std::int32_t first_cap, first_body;  // -1: nothing of that colour
  };
  const Case cases[] = {
      {1.0f, 10, 4.0f, 2, 6, 8},
      {0.25f, 10, 8.0f, 2, 8, 9},      // cap round(0.5) = 1 pixel
      {1.0f, 10, 30.0f, 25, 0, 5},     // top above the canvas: cap only below it
      {1.0f, 10, 0.0f, 2, -1, -1},     // height 0 leaves the column alone
      {1.0f, 30, 4.0f, 2, -1, -1},     // top below the canvas
  };
  for (const auto& c : cases) {
    Canvas canvas(3, 16);
    canvas.fill(sky);
    BackdropFrame frame{3, 16, c.unit, c.horizon, 0.0f};
    auto h = [&](float) { return c.height; };
    fill_layer(canvas, frame, h, 0.2f, c.cap_units, body, cap);
    std::int32_t first_cap = -1, first_body = -1;
    for (std::int32_t r = 15; r >= 0; --r) {
      if (canvas.at(1, r) == cap) first_cap = r;
      if (canvas.at(1, r) == body) first_body = r;
    }
    EXPECT_EQ(first_cap, c.first_cap) << c.height << " " << c.unit;
    EXPECT_EQ(first_body, c.first_body) << c.height << " " << c.unit;
  }
}

TEST(BackdropTerrain, LayersScrollAtTheirParallax) {
  Canvas canvas(4, 4);
  BackdropFrame frame{4, 4, 1.0f, 2, 10.0f};
  std::vector<float> seen;
  auto record = [&](float x) {
    seen.push_back(x);
    return 0.0f;
  };
  three_layers(canvas, frame, BackdropStyle::for_backdrop(0), record, record, record, {1, 1, 1});
  const std::vector<float> expected{2, 3, 4, 5, 4, 5, 6, 7, 6, 7, 8, 9};
  EXPECT_EQ(seen, expected);
  // A grass far layer has gaps between its humps.
  bool gap = false;
  for (int x = 0; x < 400; ++x) gap = gap || bump_profile(static_cast<float>(x), 70, 18, 26, 12345u) == 0.0f;
  EXPECT_TRUE(gap);
  EXPECT_GE(peak_profile(35.0f, 60, 30, 30, 99u), 0.0f);
}

// One small picture per style under the build folder, for a person to look at.
TEST(BackdropPictures, WritesEveryStyle) {
  for (int style = 0; style < 10; ++style) {
    DrawnLook look(static_cast<Style>(style + 1), style % 3 == 2 ? TimeOfDay::Night : TimeOfDay::Auto);
    Canvas canvas(160, 88);
    backdrop(canvas, 0, {3.0f, 0.0f}, 8.0f, 1.0f);
    const auto path = zorv_pixel_dev::save_canvas("backdrop-" + std::to_string(style), canvas);
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
  }
}

}  // namespace
