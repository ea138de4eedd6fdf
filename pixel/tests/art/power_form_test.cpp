/*
 * Tests for power forms applied to fighter images. The fire recolour swaps fixed colours in place
 * for Dusko and Pelton, and for other kinds warms the figure and rings it in a glow. The painted
 * cape's size and anchor depend on whether the fighter is airborne. formed() picks the treatment
 * from the fighter's Power: Fire gives a keyed, cached sprite, Giant only enlarges the scale, and
 * Cape leaves the sprite alone while cape_of supplies a separate cape sprite for the frame.
 */
#include "zorv_pixel/art/power_form.hpp"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "art_scope.hpp"

namespace {

using namespace zorv_pixel::art::power_form;
using zorv_core::fight::fighter::Fighter;
using zorv_core::fight::fighter::Power;
using zorv_core::fight::fighter::PowerForm;
using zorv_pixel::art::pose::PoseKind;
using zorv_pixel::art::raster::IPoint;
using zorv_pixel::color::rgb;
using zorv_pixel::color::Rgba;

// A row of opaque pixels in the given colours.
Sprite row_of(std::initializer_list<Rgba> colours) {
  // The anchor (0, 1) is not the origin, so the tests can check that the recolour keeps it.
  Sprite s(colours.size(), 1, IPoint{0, 1});
  std::size_t x = 0;
  for (const Rgba c : colours) s.set(x++, 0, c);
  return s;
}

TEST(FireRecolor, DuskoAndPeltonSwapTheirOwnColoursInPlace) {
  struct Case {
    CharacterKind kind;
    Rgba from, to;
  };
  // Dusko turns red to near white and blue to red, leaves the skin tone alone and keeps each
  // pixel's alpha, as the half-transparent red shows. Pelton's greens and blues turn near white or
  // red only when a channel clearly leads the others.
  const Case cases[] = {
      {CharacterKind::Dusko, rgb(226, 40, 44), rgb(245, 245, 242)},
      {CharacterKind::Dusko, rgb(36, 74, 206), rgb(206, 36, 36)},
      {CharacterKind::Dusko, rgb(255, 204, 160), rgb(255, 204, 160)},
      {CharacterKind::Dusko, Rgba{226, 40, 44, 100}, Rgba{245, 245, 242, 100}},
      {CharacterKind::Pelton, rgb(40, 168, 62), rgb(227, 227, 224)},
      {CharacterKind::Pelton, rgb(80, 200, 100), rgb(200, 80, 100)},
      {CharacterKind::Pelton, rgb(80, 144, 40), rgb(80, 144, 40)},  // G not above R + 64
      {CharacterKind::Pelton, rgb(44, 66, 200), rgb(200, 44, 44)},
      {CharacterKind::Pelton, rgb(200, 200, 255), rgb(200, 200, 255)},  // B + 0 not above G + 40
  };
  for (const Case& c : cases) {
    const Sprite out = fire_recolor(c.kind, row_of({c.from}));
    ASSERT_EQ(out.width(), 1u);
    EXPECT_EQ(out.anchor(), (IPoint{0, 1}));
    EXPECT_EQ(out.at(0, 0), c.to) << int(c.from.r) << "," << int(c.from.g) << "," << int(c.from.b);
  }
  Sprite clear(2, 1, IPoint{0, 0});
  // A sprite with no opaque pixels comes back equal.
  EXPECT_EQ(fire_recolor(CharacterKind::Dusko, clear), clear);
}

TEST(FireRecolor, OtherKindsWarmAndGlowTwoPixelsLarger) {
  // Other kinds grow by one pixel on each side: width 2 becomes 4, height 1 becomes 3 and the
  // anchor moves from (0, 1) to (1, 2). The red of 64 warms to (121, 33, 9), while the grey (63,
  // 63, 63) is kept as it is.
  const Sprite out = fire_recolor(CharacterKind::Kestri, row_of({Rgba{64, 0, 0, 255}, rgb(63, 63, 63)}));
  ASSERT_EQ(out.width(), 4u);
  ASSERT_EQ(out.height(), 3u);
  EXPECT_EQ(out.anchor(), (IPoint{1, 2}));
  EXPECT_EQ(out.at(1, 1), rgb(121, 33, 9));
  EXPECT_EQ(out.at(2, 1), rgb(63, 63, 63));
  // Yellow above the figure, orange at its sides and below, corners clear.
  for (std::size_t x : {1u, 2u}) {
    EXPECT_EQ(out.at(x, 0), rgb(255, 220, 80));
    EXPECT_EQ(out.at(x, 2), rgb(255, 150, 36));
  }
  EXPECT_EQ(out.at(0, 1), rgb(255, 150, 36));
  EXPECT_EQ(out.at(3, 1), rgb(255, 150, 36));
  for (const auto& [x, y] : {std::pair{0, 0}, {3, 0}, {0, 2}, {3, 2}}) EXPECT_EQ(out.at(x, y).a, 0) << x << "," << y;
}

TEST(Cape, SizesAndAnchorsByKindAndAirborne) {
  struct Case {
    CharacterKind kind;
    bool airborne;
    std::size_t w, h;
    IPoint anchor;
  };
  // Airborne, Dusko's cape widens from 38 to 44 and its anchor moves from x 27 to 32, at the same
  // height and anchor row.
  const Case cases[] = {
      {CharacterKind::Dusko, false, 38, 36, {27, 14}},
      {CharacterKind::Dusko, true, 44, 36, {32, 14}},
  };
  for (const Case& c : cases) {
    const Sprite cape = paint_cape(c.kind, 0, c.airborne);
    EXPECT_EQ(cape.width(), c.w);
    EXPECT_EQ(cape.height(), c.h);
    EXPECT_EQ(cape.anchor(), c.anchor);
  }
  // Every frame of every kind: only the cape's four colours, and the cloth
  // trails behind the centre.
  const std::set<std::tuple<int, int, int>> cloth{{80, 44, 8}, {200, 138, 16}, {224, 48, 40}, {255, 214, 40}};
  // Bounds are measured from the anchor, so a right edge of at most 2 keeps the cloth almost
  // entirely left of it, for all eight frames of every kind.
  for (const CharacterKind kind : zorv_core::roster::ALL_KINDS) {
    for (const bool airborne : {false, true}) {
      for (std::uint8_t f = 0; f < 8; ++f) {
        const Sprite cape = paint_cape(kind, f, airborne);
        ASSERT_GT(cape.opaque_count(), 0u);
        const auto bounds = cape.bounds().value();
        EXPECT_LE(bounds.right, 2);
        for (const Rgba p : cape.pixels()) {
          if (p.a == 0) continue;
          ASSERT_TRUE(cloth.contains({p.r, p.g, p.b})) << int(kind);
        }
      }
    }
  }
}

TEST(PowerForms, FireRecolorsGiantGrowsCapeTrails) {
  const zorv_pixel_test::CodeArt code;
  Fighter f(CharacterKind::Kestri, 0, 0.0f, 0.0f, true, 1.0f);
  const auto image = zorv_pixel::art::fighter::fighter_image(f.kind, PoseKind::Idle, false, 0, false);

  // Without a power, formed hands back the same sprite pointer with no key, and no cape is
  // produced.
  const FormedImage plain = formed(f, image);
  EXPECT_FALSE(plain.key);
  EXPECT_EQ(plain.image.sprite, image.sprite);
  EXPECT_FALSE(cape_of(f, 0));

  f.power = Power{PowerForm::Fire, 60.0f};
  const FormedImage fire = formed(f, image);
  ASSERT_TRUE(fire.key);
  EXPECT_EQ(*fire.key, PowerKey{(FireKey{zorv_core::roster::tile(f.kind), image.key})});
  EXPECT_EQ(*fire.image.sprite, fire_recolor(f.kind, *image.sprite));
  // A second call returns the very same sprite pointer, so the fire result is cached under its
  // key. That key is built from the kind's tile and the image's key.
  EXPECT_EQ(formed(f, image).image.sprite, fire.image.sprite);  // cached
  EXPECT_EQ(fire.image.scale, image.scale);
  EXPECT_FALSE(cape_of(f, 0));

  f.power = Power{PowerForm::Giant, 10.0f};
  const FormedImage giant = formed(f, image);
  EXPECT_FALSE(giant.key);
  // Giant adds no key and only multiplies the scale by 1.25.
  EXPECT_FLOAT_EQ(giant.image.scale, image.scale * 1.25f);

  f.power = Power{PowerForm::Cape, 70.0f};
  EXPECT_EQ(formed(f, image).image.sprite, image.sprite);
  // Ticks 13 and 13 + 32 both map to cape frame 3, which fits eight cape frames held for four
  // ticks each. The air move state sets the key's airborne flag.
  const auto grounded = cape_of(f, 13);
  ASSERT_TRUE(grounded);
  EXPECT_EQ(grounded->key, (CapeKey{false, 2, 3}));
  f.mover.state = zorv_core::movement::MoveState::Air;
  const auto airborne = cape_of(f, 13 + 32);
  ASSERT_TRUE(airborne);
  EXPECT_EQ(airborne->key, (CapeKey{true, 2, 3}));
  EXPECT_EQ(*airborne->sprite, paint_cape(f.kind, 3, true));
}

}  // namespace
