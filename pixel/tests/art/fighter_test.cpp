/*
 * Checks fighter art end to end: how big each kind's canvas is, that every kind, pose and frame
 * paints inside it the same way each time, and where the feet point falls. It also checks which
 * palette colours special poses use, how `fighter_image` turns a tick into a cached frame or a
 * sheet frame, and how `Painter::transform` turns and squashes points. The helpers turn sprites
 * into sets of colour tuples, so tests can compare palettes without caring about pixel positions.
 */
#include "zorv_pixel/art/fighter.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <tuple>

#include "art_scope.hpp"
#include "scalars/consts.hpp"
#include "zorv_pixel/art/palette.hpp"
#include "zorv_pixel/art/run.hpp"
#include "zorv_pixel/art/sheet.hpp"
#include "zorv_pixel/sheet_source.hpp"

namespace {

using namespace zorv_pixel::art;
using fighter::Drawn;
using fighter::fighter_image;
using fighter::fighter_sprite;
using fighter::SheetFrame;
using palette::Material;
using palette::Palette;
using pose::Pose;
using pose::PoseKind;
using raster::IPoint;
using raster::Sprite;
using zorv_core::roster::ALL_KINDS;
using zorv_core::roster::CharacterKind;
using zorv_pixel::color::Rgba;

// Collects each distinct colour whose alpha is above zero, as an (r, g, b, a) tuple. Fully clear
// pixels are left out whatever their RGB, so set equality compares only what shows.
std::set<std::tuple<int, int, int, int>> colours_of(const Sprite& s) {
  std::set<std::tuple<int, int, int, int>> out;
  for (const Rgba p : s.pixels()) {
    if (p.a > 0) out.insert({p.r, p.g, p.b, p.a});
  }
  return out;
}
// Puts a palette colour in the same tuple form, so it can be looked up in a `colours_of` set.
std::tuple<int, int, int, int> key(Rgba c) { return {c.r, c.g, c.b, c.a}; }

// True as soon as any pixel in the first or last row or column has alpha above zero. A sprite with
// zero width or height has no pixels to scan, so it returns false.
bool touches_border(const Sprite& s) {
  for (std::size_t y = 0; y < s.height(); ++y) {
    for (std::size_t x = 0; x < s.width(); ++x) {
      const bool edge = x == 0 || y == 0 || x + 1 == s.width() || y + 1 == s.height();
      if (edge && s.at(x, y).a > 0) return true;
    }
  }
  return false;
}

// Anchor x is half the side in both cases (90 / 2 = 45, 202 / 2 = 101).
TEST(FighterCanvas, SizeAndAnchorFollowTheHeight) {
  const auto dusko = fighter::figure_canvas(CharacterKind::Dusko);
  EXPECT_EQ(dusko.side, 90u);
  EXPECT_EQ(dusko.anchor, (IPoint{45, 58}));
  const auto mecha = fighter::figure_canvas(CharacterKind::TurboMechaKestri);
  EXPECT_EQ(mecha.side, 202u);
  EXPECT_EQ(mecha.anchor, (IPoint{101, 129}));
}

// Every kind, pose and frame (and frame numbers past the pose's count) in
// both palettes: the figure fits its canvas with room to spare, painting is
// repeatable to the byte, and an out-of-range frame is the frame it wraps to.
TEST(FighterSprite, EveryKindPoseAndFrameStaysInsideItsCanvas) {
  const zorv_pixel_test::CodeArt code;
  const auto poses = Pose::catalog();
  // The catalog size is pinned, so adding or removing a pose must also update the frame total at
  // the end.
  ASSERT_EQ(poses.size(), 67u);
  std::size_t frames = 0;
  for (const CharacterKind kind : ALL_KINDS) {
    for (const Pose& p : poses) {
      const std::uint32_t count = run::frame_count(p);
      for (std::uint32_t f = 0; f < count; ++f) {
        for (const bool super : {false, true}) {
          // `paint_figure` gives the whole canvas, which the border check needs. `fighter_sprite`
          // is the result that is compared for being repeatable.
          const Sprite full = fighter::paint_figure(kind, p, f, super);
          ASSERT_FALSE(touches_border(full)) << p.debug() << " frame " << f << " kind " << int(kind);
          const Sprite once = fighter_sprite(kind, p, f, super);
          ASSERT_GT(once.opaque_count(), 0u);
          // Painting twice and comparing the sprites checks that painting gives the same bytes
          // each time.
          ASSERT_EQ(once, fighter_sprite(kind, p, f, super)) << p.debug();
          ++frames;
        }
      }
      // Frame numbers past the count must equal the frame they wrap to by modulo. With a count of
      // 4, frame 7 is frame 3, and the largest uint32 is that value modulo 4.
      for (const std::uint32_t f : {count + 3, std::numeric_limits<std::uint32_t>::max()}) {
        ASSERT_EQ(fighter_sprite(kind, p, f, false), fighter_sprite(kind, p, f % count, false)) << p.debug();
      }
    }
  }
  // The frame counts summed over all kinds and poses, times the two palettes, must come to 1600.
  EXPECT_EQ(frames, 8u * 100u * 2u);
}

TEST(FighterSprite, GroundedPosesStandOnTheirBottomEdgeOthersKeepTheFeetPoint) {
  // Knocked down, the anchor sits on the bottom edge and the sprite is wider than it is tall.
  const Sprite down = fighter_sprite(CharacterKind::Dusko, PoseKind::KnockedDown, 0, false);
  EXPECT_EQ(down.anchor().y, static_cast<std::int32_t>(down.height()));
  EXPECT_GT(down.width(), down.height());  // lying down
  const Sprite strike = fighter_sprite(CharacterKind::Gravok, Pose::strike(pose::Phase::Strike, pose::Move::Shoulder), 0, false);
  EXPECT_EQ(strike.anchor().y, static_cast<std::int32_t>(strike.height()));
  // Falling, the feet point stays where the figure's origin was: the last
  // painted row lies below it, at the feet plus the outline.
  for (const CharacterKind kind : ALL_KINDS) {
    // A fall keeps the full canvas bounds, and its anchor is not on the bottom row.
    const Sprite fall = fighter_sprite(kind, PoseKind::Fall, 0, false);
    const Sprite full = fighter::paint_figure(kind, PoseKind::Fall, 0, false);
    EXPECT_EQ(fall.bounds(), full.bounds()) << int(kind);
    EXPECT_NE(fall.anchor().y, static_cast<std::int32_t>(fall.height())) << int(kind);
  }
}

TEST(FighterSprite, TeleportIsAnInkAndGlintSilhouette) {
  for (const CharacterKind kind : ALL_KINDS) {
    const Palette palette = Palette::of(kind, false);
    // The set must equal exactly {ink, glint}. Any third colour fails, and so does leaving either
    // one out.
    const auto colours = colours_of(fighter_sprite(kind, PoseKind::Teleport, 0, false));
    EXPECT_EQ(colours, (std::set{key(palette.ink), key(palette.glint)})) << int(kind);
  }
}

TEST(FighterSprite, SpinningBallKindsShowNoLimbsHeadOrEyes) {
  // For these three kinds, both the ball pose and the spin strike at frame 3 must leave out every
  // limb, eye and trim colour, base and shade alike, and still show the Main and Skin base
  // colours.
  for (const CharacterKind kind : {CharacterKind::Kestri, CharacterKind::Umbrak, CharacterKind::TurboMechaKestri}) {
    const Palette palette = Palette::of(kind, false);
    for (const Pose p : {Pose(PoseKind::Ball), Pose::strike(pose::Phase::Strike, pose::Move::Spin)}) {
      const auto colours = colours_of(fighter_sprite(kind, p, 3, false));
      for (const Material m : {Material::Glove, Material::Boot, Material::EyeWhite, Material::Pupil, Material::Trim}) {
        EXPECT_FALSE(colours.contains(key(palette[m].base))) << int(kind) << " material " << int(m);
        EXPECT_FALSE(colours.contains(key(palette[m].shade))) << int(kind) << " material " << int(m);
      }
      EXPECT_TRUE(colours.contains(key(palette[Material::Main].base)));
      EXPECT_TRUE(colours.contains(key(palette[Material::Skin].base)));
    }
  }
  // The other kinds tumble with their limbs.
  const auto dusko = colours_of(fighter_sprite(CharacterKind::Dusko, PoseKind::Ball, 3, false));
  EXPECT_TRUE(dusko.contains(key(Palette::of(CharacterKind::Dusko, false)[Material::Glove].base)));
}

TEST(FighterImage, PicksTheFrameByTickAndCachesByKey) {
  const zorv_pixel_test::CodeArt code;
  // Tick 25 selects Idle frame 2. The scale is 1/16, and the pivot y is -16 × 38/48, about -12.67.
  const auto idle = fighter_image(CharacterKind::Dusko, PoseKind::Idle, false, 25, true);
  EXPECT_EQ(idle.key.source, (fighter::ImageSource{Drawn{false, PoseKind::Idle, 2}}));
  EXPECT_EQ(idle.key.kind, 0);
  EXPECT_FLOAT_EQ(idle.scale, 0.0625f);
  EXPECT_FLOAT_EQ(idle.pivot.y, -16.0f * 38.0f / 48.0f);
  EXPECT_TRUE(idle.flip);
  EXPECT_EQ(*idle.sprite, fighter_sprite(CharacterKind::Dusko, PoseKind::Idle, 2, false));
  // Tick 29 gives the same shared sprite pointer with a different flip argument. So ticks 25 and
  // 29 land on the same frame, and flip is not part of what the cached sprite depends on.
  EXPECT_EQ(fighter_image(CharacterKind::Dusko, PoseKind::Idle, false, 29, false).sprite, idle.sprite);

  // The super palette (true) gives a different key and sprite. Its colours include (255, 216, 48)
  // and leave out the normal Main base colour.
  const auto gold = fighter_image(CharacterKind::Kestri, PoseKind::Run, true, 4, false);
  const auto blue = fighter_image(CharacterKind::Kestri, PoseKind::Run, false, 4, false);
  EXPECT_NE(gold.key, blue.key);
  EXPECT_NE(gold.sprite, blue.sprite);
  const auto gold_colours = colours_of(*gold.sprite);
  EXPECT_TRUE(gold_colours.contains(key(zorv_pixel::color::rgb(255, 216, 48))));
  EXPECT_FALSE(gold_colours.contains(key(Palette::of(CharacterKind::Kestri, false)[Material::Main].base)));
  // A huge tick still picks a frame of the pose.
  const auto late = fighter_image(CharacterKind::Vorsk, PoseKind::Victory, false, std::numeric_limits<std::uint64_t>::max(), false);
  EXPECT_LT(std::get<Drawn>(late.key.source).frame, 2u);
}

// A fighter sheet whose only component is a 10 x 20 block, mapped to idle.
std::unique_ptr<zorv_pixel::sheet_source::Bytes> block_sheet(std::string_view map) {
  // A 16 × 24 RGBA buffer with every byte zero, which means fully clear. The loops paint x 3..12
  // and y 2..21, a 10 × 20 block, at byte index (y × 16 + x) × 4, with red 90 and alpha 255.
  std::vector<std::uint8_t> px(16 * 24 * 4, 0);
  for (std::size_t y = 2; y < 22; ++y) {
    for (std::size_t x = 3; x < 13; ++x) {
      px[(y * 16 + x) * 4] = 90;
      px[(y * 16 + x) * 4 + 3] = 255;
    }
  }
  auto bytes = std::make_unique<zorv_pixel::sheet_source::Bytes>();
  // The image and the map share the "dusko-keyed" name. The map text comes from the caller, so
  // each test chooses the pose list and facing.
  bytes->add_image("dusko-keyed.png", zorv_pixel::sprite::SpriteSheet::from_rgba(16, 24, px).value());
  bytes->add_map("dusko-keyed.map", std::string(map));
  return bytes;
}

TEST(FighterImage, SheetFramesScaleToTheBodyAndFollowTheSheetsFacing) {
  zorv_pixel_test::CodeArt::clear();
  {
    // The map sends idle to component 0 and declares that the sheet is drawn facing left.
    const zorv_pixel_test::ArtScope scope(block_sheet("idle: 0\nfacing: left\n"));
    const auto art = sheet::sheet_art(CharacterKind::Dusko);
    ASSERT_TRUE(art);
    const auto image = fighter_image(CharacterKind::Dusko, PoseKind::Idle, false, 0, false);
    EXPECT_EQ(image.key.source, (fighter::ImageSource{SheetFrame{0}}));
    EXPECT_TRUE(image.flip);  // facing right on a sheet drawn facing left
    // With the last argument true, flip is false here. In the drawn case above, the same argument
    // gave flip true, so a left-facing sheet turns the flip around.
    EXPECT_FALSE(fighter_image(CharacterKind::Dusko, PoseKind::Idle, false, 0, true).flip);
    // half is 38/48, about 0.79. The scale fits the sheet's reference height to 2.3 × half, and
    // the pivot y is -half divided by that scale.
    const float half = 38.0f / 48.0f;
    EXPECT_FLOAT_EQ(image.scale, 2.3f * half / art->reference_height());
    EXPECT_FLOAT_EQ(image.pivot.y, -half / image.scale);
    // Width 10 is the block's width, so the frame is cut to its component rather than to the
    // 16-wide sheet.
    EXPECT_EQ(image.sprite->width(), 10u);
    // A pose the map does not list falls back to idle; a kind without a
    // sheet is drawn in code.
    EXPECT_EQ(fighter_image(CharacterKind::Dusko, PoseKind::Run, false, 0, false).key.source,
              (fighter::ImageSource{SheetFrame{0}}));
    EXPECT_TRUE(std::holds_alternative<Drawn>(
        fighter_image(CharacterKind::Gravok, PoseKind::Idle, false, 0, false).key.source));
  }
  zorv_pixel_test::CodeArt::clear();
}

// Turning by π/2 about the pivot (0, -10): (0, 0) is (0, 10) from the pivot, which turns to (-10,
// 0), and adding the pivot back gives (-10, -10).
TEST(FighterPainter, TurnsAboutThePivotThenSquashes) {
  Sprite canvas(8, 8, IPoint{4, 4});
  const fighter::Painter turned(canvas, Palette::of(CharacterKind::Dusko, false), {0.0f, -10.0f},
                                scalars::consts::f32::FRAC_PI_2, 1.0f);
  const auto p = turned.transform({0.0f, 0.0f});
  EXPECT_NEAR(p.x, -10.0f, 1e-5f);
  EXPECT_NEAR(p.y, -10.0f, 1e-5f);
  // With no turn and a squash of 0.25, (3, -8) must come out as (6, -2).
  const fighter::Painter squashed(canvas, Palette::of(CharacterKind::Dusko, false), {0.0f, -10.0f}, 0.0f, 0.25f);
  const auto q = squashed.transform({3.0f, -8.0f});
  EXPECT_FLOAT_EQ(q.x, 6.0f);
  EXPECT_FLOAT_EQ(q.y, -2.0f);
}

}  // namespace
