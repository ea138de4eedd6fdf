/*
 * Checks how a game state becomes a list of textured quads and how sprites are prepared for them.
 * plan_world orders its quads by kind, and each quad carries a TextureKey variant whose
 * alternative, equality and hash decide which texture it uses. prescale_factor, prescale and
 * mirrored enlarge sprites in whole blocks, colour the rims of transparent areas and flip them.
 * ui_rect, hud_rect and fighter_rect place layers and fighter images in window pixels. Tests that
 * draw art first create a CodeArt, which stays alive for the whole test.
 */
#include "zorv_pixel/plan.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "art_scope.hpp"
#include "match_scope.hpp"
#include "zorv_pixel/art/pose.hpp"

namespace {

using namespace zorv_pixel;
using plan::Bounds;
using plan::Quad;
using plan::TextureKey;
using zorv_core::fight::fighter::Power;
using zorv_core::fight::fighter::PowerForm;
using zorv_core::roster::CharacterKind;
using zorv_pixel_test::CodeArt;

// These are compared with TextureKey::value.index(), so their order has to match the order of the
// key variant's alternatives.
enum Kind : std::size_t { TILE, FIGHTER, ITEM, POWER };

using zorv_pixel_test::two_fighters;

// Skips only the leading run of tile quads and then records the kind of every later quad,
// including any tile that comes after them.
std::vector<std::size_t> kinds_after_tiles(const plan::WorldPlan& p) {
  std::vector<std::size_t> out;
  bool tiles = true;
  for (const Quad& q : p.quads) {
    if (q.key.value.index() != TILE) tiles = false;
    if (!tiles) out.push_back(q.key.value.index());
  }
  return out;
}

TEST(WorldPlan, TilesThenPickupsThenCapeAndFighterThenProjectileImages) {
  CodeArt art;
  game::Game g = two_fighters();
  g.fighters[0].power = Power{PowerForm::Cape, 70.0f};
  zorv_core::fight::pickups::Pickup gem;
  gem.position = g.fighters[0].mover.pos;
  g.pickups.items.push_back(gem);
  zorv_core::fight::projectile::Projectile ball;
  ball.kind = zorv_core::fight::projectile::ProjectileKind::Fireball;
  ball.pos = g.fighters[1].mover.pos;
  ball.life = 1.0f;
  g.projectiles.push_back(ball);
  zorv_core::fight::projectile::Projectile beam = ball;
  beam.kind = zorv_core::fight::projectile::ProjectileKind::Beam;  // drawn on the front layer
  g.projectiles.push_back(beam);
  g.camera.zoom = 1.0f;

  const auto p = plan::plan_world(g, 1280, 704);
  ASSERT_FALSE(p.quads.empty());
  EXPECT_EQ(p.quads.front().key.value.index(), TILE);
  // The gem comes before the cape, then the two fighters, then one item quad for the projectiles.
  // The cape is therefore the fourth quad from the end.
  EXPECT_EQ(kinds_after_tiles(p), (std::vector<std::size_t>{ITEM, POWER, FIGHTER, FIGHTER, ITEM}));
  // The cape turns about the fighter's centre and mirrors with its image.
  const Quad& cape = p.quads[p.quads.size() - 4];
  const auto centre = p.projection.pixel(g.fighters[0].mover.pos.x, g.fighters[0].mover.pos.y);
  EXPECT_EQ(cape.pivot, (plan::FPoint{static_cast<float>(centre.x), static_cast<float>(centre.y)}));
  EXPECT_EQ(cape.mirror, g.fighters[0].facing_right ? plan::Mirror::Plain : plan::Mirror::Flipped);
  // At zoom 1 a cell is 64 pixels of a 1280 x 704 window; the backdrop's
  // inputs come with the plan.
  EXPECT_EQ(p.scale, 64.0f);
  EXPECT_EQ(p.camera.x, static_cast<float>(p.projection.origin.x) / 64.0f);
}

TEST(WorldPlan, BlinkedOutFightersGiveNoQuadsNotEvenTheirCape) {
  CodeArt art;
  game::Game g = two_fighters();
  g.fighters[0].power = Power{PowerForm::Cape, 70.0f};
  g.fighters[0].mover.angle = 0.0f;
  g.fighters[0].grace = 0.5f;
  g.ticks = 2;  // bit 1 set
  // During grace, an odd bit 1 of ticks hides fighter 0 along with its cape, leaving only fighter
  // 1's quad.
  EXPECT_EQ(kinds_after_tiles(plan::plan_world(g, 640, 352)), (std::vector<std::size_t>{FIGHTER}));
  g.ticks = 4;  // bit 1 clear: drawn
  EXPECT_EQ(kinds_after_tiles(plan::plan_world(g, 640, 352)), (std::vector<std::size_t>{POWER, FIGHTER, FIGHTER}));
  g.fighters[0].star = 1.0f;  // a star stops the blinking
  g.ticks = 2;
  EXPECT_EQ(kinds_after_tiles(plan::plan_world(g, 640, 352)).size(), 3u);
  // No health left: not drawn.
  g.fighters[1].hp = 0.0f;
  // Fighter 1 at zero health drops out, leaving fighter 0's cape and image.
  EXPECT_EQ(kinds_after_tiles(plan::plan_world(g, 640, 352)).size(), 2u);
}

TEST(WorldPlan, AFlashingFighterIsKeyedWhiteAndKeepsItsFormedImage) {
  CodeArt art;
  game::Game g = two_fighters();
  g.fighters[0].power = Power{PowerForm::Fire, 60.0f};
  // Without a flash the fire form's own key serves.
  // The first fighter's quad: the last but one.
  auto quad = [&] {
    const auto p = plan::plan_world(g, 640, 352);
    // Fighter 0 is the second-to-last quad, as the order test above shows.
    return p.quads[p.quads.size() - 2];
  };
  EXPECT_TRUE(std::holds_alternative<TextureKey::Power>(quad().key.value));

  struct Case {
    float hit_flash, form_flash;
    bool white;
  };
  // The form-flash cases multiply form_flash by 30, truncate, and key white on an even result. The
  // hit flash keys white on its own.
  const Case cases[] = {
      {0.1f, 0.0f, true},   // hit flash
      {0.0f, 0.02f, true},  // trunc(0.6) = 0, even
      {0.0f, 0.04f, false}, // trunc(1.2) = 1, odd
      {0.0f, 0.05f, false}, // trunc(1.5) = 1, odd
  };
  for (const Case& c : cases) {
    g.fighters[0].hit_flash = c.hit_flash;
    g.fighters[0].form_flash = c.form_flash;
    const Quad q = quad();
    const auto& f = g.fighters[0];
    const auto pose = art::pose::Pose::of(f);
    // The same inputs plan_world is expected to use, so the quad's image and key can be rebuilt
    // independently. The sprite is always the formed one, and only the key changes with the flash.
    const auto image = art::fighter::fighter_image(f.kind, pose, false, g.looks[0].art_tick(f.kind, pose), !f.facing_right);
    const auto formed = art::power_form::formed(f, image);
    EXPECT_EQ(q.image, formed.image.sprite) << c.form_flash;
    if (c.white) {
      EXPECT_EQ(q.key, (TextureKey{TextureKey::Fighter{true, image.key}})) << c.form_flash;
    } else {
      EXPECT_EQ(q.key, (TextureKey{TextureKey::Power{*formed.key}})) << c.form_flash;
    }
  }
}

TEST(WorldPlan, KeysAreEqualOnlyWithEveryFieldEqual) {
  const art::fighter::ImageKey image{art::fighter::Drawn{false, {}, 3}, 0};
  const TextureKey plain{TextureKey::Fighter{false, image}};
  const TextureKey white{TextureKey::Fighter{true, image}};
  EXPECT_NE(plain, white);
  // The white flag alone must change the hash as well as equality, or the white and plain textures
  // of one image would collide.
  EXPECT_NE(std::hash<TextureKey>{}(plain), std::hash<TextureKey>{}(white));
  EXPECT_EQ(plain, (TextureKey{TextureKey::Fighter{false, image}}));
  EXPECT_NE((TextureKey{TextureKey::Item{art::items::ItemKey::drawn(art::items::ItemKind::DrawnStar, 1)}}),
            (TextureKey{TextureKey::Item{art::items::ItemKey::drawn(art::items::ItemKind::DrawnStar, 2)}}));
}

TEST(Prescale, FactorBringsTheLongerSideToAbout1024) {
  struct Case {
    std::size_t w, h;
    std::uint32_t factor;
  };
  // The factor is the largest whole number that keeps the longer side at or under 1024, kept
  // within 1..8. 200 × 5 = 1000, while 6 would give 1200, and 600 gives 1 because doubling it
  // overshoots. Sizes 1 and 0 both take the upper limit of 8, and so does 128.
  const Case cases[] = {{16, 16, 8}, {200, 100, 5}, {600, 600, 1}, {1, 1, 8}, {1025, 10, 1}, {0, 0, 8}, {128, 3, 8}};
  for (const Case& c : cases) {
    EXPECT_EQ(plan::prescale_factor(art::raster::Sprite(c.w, c.h, {})), c.factor) << c.w << "x" << c.h;
  }
}

TEST(Prescale, EnlargesIntoBlocksAndColoursTransparentBorders) {
  const color::Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 255};
  art::raster::Sprite one(1, 1, {});
  one.set(0, 0, red);
  const auto four = plan::prescale(one, 2, false);
  EXPECT_EQ(four.width, 2u);
  // Each source pixel becomes a factor × factor block of RGBA bytes, written row by row.
  EXPECT_EQ(four.pixels, (std::vector<std::uint8_t>{255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255}));
  EXPECT_EQ(plan::prescale(one, 0, false).width, 1u);  // 0 counts as 1

  // A transparent pixel takes its first opaque neighbour's colour (left,
  // right, above, below) with alpha 0; alone it keeps its own.
  art::raster::Sprite row(4, 2, {});
  row.set(2, 0, blue);
  row.set(0, 1, green);
  row.set(3, 1, color::Rgba{9, 8, 7, 0});
  const auto out = plan::prescale(row, 1, false);
  auto px = [&](std::size_t x, std::size_t y) {
    const std::uint8_t* p = &out.pixels[(y * 4 + x) * 4];
    return std::array<int, 4>{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(px(1, 0), (std::array{0, 0, 255, 0}));    // blue on its right
  EXPECT_EQ(px(3, 0), (std::array{0, 0, 255, 0}));    // blue on its left
  EXPECT_EQ(px(0, 0), (std::array{0, 255, 0, 0}));    // green below
  EXPECT_EQ(px(2, 1), (std::array{0, 0, 255, 0}));    // blue above
  // Neighbours are read from the source, so (3, 1) keeps its own colour even though the pixel
  // above it gains blue in the output.
  EXPECT_EQ(px(3, 1), (std::array{9, 8, 7, 0}));      // nothing around
  // White keeps only the alpha.
  const auto white = plan::prescale(row, 1, true);
  // In white mode every colour channel becomes 255, and each pixel keeps its alpha, opaque or
  // transparent.
  EXPECT_EQ(white.pixels[2 * 4], 255);
  EXPECT_EQ(white.pixels[2 * 4 + 3], 255);
  EXPECT_EQ(white.pixels[1 * 4 + 2], 255);
  EXPECT_EQ(white.pixels[1 * 4 + 3], 0);

  const auto flipped = plan::mirrored(out);
  // In a 4-wide row, mirroring swaps columns 1 and 2, and mirroring twice gives back the original.
  EXPECT_TRUE(std::equal(flipped.pixels.begin() + 4, flipped.pixels.begin() + 8, out.pixels.begin() + 8));
  EXPECT_EQ(plan::mirrored(flipped), out);
}

TEST(LayerRects, InterfaceAndHudAreScaledAndCentred) {
  struct Case {
    std::uint32_t w, h;
    Bounds ui, hud;
  };
  // Bounds are left, top, right, bottom. The interface is 1280 × 704 scaled to fit and then
  // centred, so 1920 × 1080 uses scale 1.5, giving a height of 1056 with 12 spare rows above it.
  // It never shrinks below 320 × 176, which is why a 100 × 50 window gets a rectangle starting at
  // −110, −63. The HUD always spans the whole window.
  const Case cases[] = {
      {1280, 704, {0, 0, 1280, 704}, {0, 0, 1280, 704}},
      {1920, 1080, {0, 12, 1920, 1068}, {0, 0, 1920, 1080}},
      {1281, 705, {0, 0, 1280, 704}, {0, 0, 1280, 704}},
      {320, 176, {0, 0, 320, 176}, {0, 0, 320, 176}},
      {100, 50, {-110, -63, 210, 113}, {0, 0, 100, 50}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plan::ui_rect(c.w, c.h), c.ui) << c.w << "x" << c.h;
    EXPECT_EQ(plan::hud_rect(c.w, c.h), c.hud) << c.w << "x" << c.h;
  }
}

TEST(LayerRects, FighterRectPlacesTheAnchorAndMirrorsAboutIt) {
  auto sprite = std::make_shared<art::raster::Sprite>(10, 20, art::raster::IPoint{3, 18});
  art::fighter::FighterImage image{{}, sprite, {}, 0.5f, false};
  // The image's 0.5 halves the given scale of 4, so the 10 × 20 sprite covers 20 × 40 pixels. Its
  // anchor (3, 18) lands on (100, 200), which puts the left edge at 100 − 6 = 94 and the top at
  // 200 − 36 = 164.
  EXPECT_EQ(plan::fighter_rect(image, {100, 200}, 4.0f), (Bounds{94, 164, 114, 204}));
  image.flip = true;
  // Flipped, the anchor's column becomes 10 − 3 = 7 from the left, so the left edge is 100 − 14 =
  // 86.
  EXPECT_EQ(plan::fighter_rect(image, {100, 200}, 4.0f), (Bounds{86, 164, 106, 204}));
}

}  // namespace
