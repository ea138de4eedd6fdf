#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/picture.hpp"
#include "support/recording.hpp"
#include "zorv_core/fight/pickups.hpp"
#include "zorv_core/fight/projectile.hpp"
#include "zorv_vector/effects.hpp"
#include "zorv_vector/render/ribbon.hpp"
#include "zorv_vector/render/sprite.hpp"
#include "scalars/consts.hpp"

namespace {

using namespace zorv_vector::render;
using zorv_core::fight::pickups::Pickup;
using zorv_core::fight::pickups::PickupKind;
using zorv_core::fight::projectile::Projectile;
using zorv_core::fight::projectile::Shot;
using zorv_vector::effects::Effect;
using zorv_vector::testing::bounds;
using zorv_vector::testing::rgb;

Effect effect(std::uint8_t kind, float p, float r, zorv_vector::effects::Vec at = {200.0f, 150.0f}) {
    Effect e;
    e.kind = kind;
    e.life = zorv_vector::effects::KIND_LIFE[kind];
    e.age = p * e.life;
    e.position = at;
    e.parameter = r;
    e.angle = kind == zorv_vector::effects::KIND_WINGS ? 1.0f : 0.6f;
    e.colour = {1.0f, 0.55f, 0.2f, 1.0f};
    return e;
}

// How many draws one effect records, by its size and progress: the small
// burst's spokes and core last until half its life, the big burst's stars
// until 45 %, and the ring of either stays to the end.
TEST(Effects, BurstFormsByRadiusAndProgress) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(256, 256);
    ASSERT_TRUE(canvas) << canvas.error();
    auto& c = *canvas;
    struct Case {
        float r;
        float p;
        std::size_t draws;
    };
    const Case cases[] = {
        {41.9f, 0.0f, 10}, {41.9f, 0.49f, 10}, {41.9f, 0.5f, 1},  {41.9f, 1.0f, 1},
        {42.0f, 0.0f, 12}, {42.0f, 0.44f, 12}, {42.0f, 0.45f, 1}, {80.0f, 0.9f, 1},
    };
    for (const Case& k : cases) {
        sprite::draw_effect(c, effect(0, k.p, k.r, {128.0f, 128.0f}));
        EXPECT_EQ(zorv_vector::testing::draw_count(c), k.draws) << "R " << k.r << " p " << k.p;
        (void)c.flush();
    }
}

// Sizes by age, read off the recorded outline (the 1-pixel fringe included):
// sparks and dust start as discs of R; the ring grows from 0.4 R to 1.6 R;
// the scorch grows from nothing to R in its first 4 % of life.
TEST(Effects, SizesFollowTheirAge) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(256, 256);
    ASSERT_TRUE(canvas) << canvas.error();
    auto& c = *canvas;
    struct Case {
        std::uint8_t kind;
        float p;
        float half_width;  // expected half width of the drawing
    };
    const float r = 40.0f;
    const Case cases[] = {
        {1, 0.0f, r},
        {1, 0.999f, 0.5f * r},
        {4, 0.0f, r},
        {3, 0.0f, 0.4f * r + 3.5f},  // ring width 7 straddles the radius
        {3, 1.0f, 1.6f * r + 1.5f},
        {6, 0.02f, 1.55f * 0.5f * r},  // half grown: the outer streaks reach 1.05 e + 0.5 e
        {6, 0.04f, 1.55f * r},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.kind) + " at " + std::to_string(k.p));
        Effect e = effect(k.kind, k.p, r, {128.0f, 128.0f});
        e.angle = 0.0f;
        sprite::draw_effect(c, e);
        const auto b = bounds(c);
        EXPECT_NEAR(b.width() / 2.0f, k.half_width, 1.5f);
        (void)c.flush();
    }
    sprite::draw_effect(c, effect(6, 0.0f, r, {128.0f, 128.0f}));
    EXPECT_LT(bounds(c).width(), 5.0f) << "the scorch starts at size 0 (a fringe remains)";
    (void)c.flush();
}

// Debris keeps its full colour for 60 % of its life, then fades; a bobbing
// pickup rides 5 pixels up and down, a lying one sits still.
TEST(Effects, DebrisFadesLateAndPickupsBob) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(300, 100);
    ASSERT_TRUE(canvas) << canvas.error();
    auto& c = *canvas;
    c.clear_rect(0, 0, 300, 100, Color::black());
    Effect full = effect(7, 0.6f, 20.0f, {50.0f, 50.0f});
    full.colour = {1.0f, 1.0f, 1.0f, 1.0f};
    Effect half = full;
    half.position = {150.0f, 50.0f};
    half.age = 0.8f * half.life;
    sprite::draw_effect(c, full);
    sprite::draw_effect(c, half);
    const auto shot = zorv_vector::testing::shoot(c, "effects-debris-fade");
    ASSERT_EQ(shot.width, 300u);
    EXPECT_PIXEL(shot, 50, 50, rgb(255, 255, 255), 2);
    EXPECT_PIXEL(shot, 150, 50, rgb(128, 128, 128), 3);

    for (const bool landed : {false, true}) {
        Pickup p;
        p.position = {150.0f, 50.0f};
        p.bob = scalars::consts::f32::FRAC_PI_2;
        p.landed = landed;
        p.kind = PickupKind::Emerald;
        sprite::draw_pickup(c, p);
        const auto b = bounds(c);
        // The halo of radius 30 centred at the drawn centre.
        EXPECT_NEAR((b.min_y + b.max_y) / 2.0f, landed ? 45.0f : 50.0f, 0.01f) << landed;
        (void)c.flush();
    }
}

// A projectile's body takes its colour's own alpha; its halo starts at 0.8
// whatever that alpha.
TEST(Projectiles, BodyAlphaIsItsOwnHaloIsNot) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(200, 100);
    ASSERT_TRUE(canvas) << canvas.error();
    auto& c = *canvas;
    c.clear_rect(0, 0, 200, 100, Color::black());
    auto ball = Projectile::fireball(Shot{0, {50.0f, 50.0f}, 10.0f, {0, 0, 255, 128}, 48.0f}, 1.0f, 0.0f);
    sprite::draw_projectile(c, ball);
    const float s = ball.half.x;  // 13
    const auto shot = zorv_vector::testing::shoot(c, "projectiles-alpha");
    ASSERT_EQ(shot.width, 200u);
    // Between the core (7.15) and the rim (13): half of the blue over the halo.
    const auto body = zorv_vector::testing::pixel(shot, 50 + 10, 50);
    EXPECT_GT(body[2], 200);
    // Outside the body at 1.4 s the halo alone still shows blue.
    const auto halo = zorv_vector::testing::pixel(shot, 50 + static_cast<int>(1.4f * s), 50);
    EXPECT_GT(halo[2], 60);
    EXPECT_LT(halo[2], body[2]);
}

// Every effect kind at five ages, small and big bursts in their own rows;
// every pickup lying and bobbing; every projectile kind, beams at three
// charges and in their fading last moment.
TEST(Sprites, Sheets) {
    NEED_GL(gl);
    {
        auto canvas = (*gl)->canvas(720, 1320);
        ASSERT_TRUE(canvas) << canvas.error();
        auto& c = *canvas;
        c.clear_rect(0, 0, 720, 1320, Color::rgb(24, 22, 40));
        const std::array<float, 10> sizes{30.0f, 9.0f, 40.0f, 40.0f, 12.0f, 40.0f, 50.0f, 12.0f, 50.0f, 30.0f};
        for (int row = 0; row < 11; ++row) {
            const auto kind = static_cast<std::uint8_t>(row == 0 ? 0 : row - 1);
            const float r = row == 1 ? 60.0f : sizes[kind];
            for (int col = 0; col < 6; ++col) {
                const float p = static_cast<float>(col) / 6.0f;
                sprite::draw_effect(
                    c, effect(kind, p, r,
                              {60.0f + 120.0f * static_cast<float>(col), 60.0f + 120.0f * static_cast<float>(row)}));
            }
        }
        const auto shot = zorv_vector::testing::shoot(c, "sheet-effects");
        ASSERT_EQ(shot.width, 720u);
    }
    {
        auto canvas = (*gl)->canvas(640, 360);
        ASSERT_TRUE(canvas) << canvas.error();
        auto& c = *canvas;
        c.clear_rect(0, 0, 640, 360, Color::rgb(24, 22, 40));
        for (int k = 0; k < 5; ++k) {
            for (const bool landed : {false, true}) {
                Pickup p;
                p.kind = static_cast<PickupKind>(k);
                p.position = {70.0f + 120.0f * static_cast<float>(k), landed ? 150.0f : 60.0f};
                p.bob = 1.2f;
                p.landed = landed;
                sprite::draw_pickup(c, p);
            }
        }
        const Shot shot_at{0, {}, 10.0f, {255, 120, 40, 255}, 48.0f};
        auto at = [&](float x, float y) {
            Shot s = shot_at;
            s.pos = {x, y};
            return s;
        };
        std::vector<Projectile> shots{
            Projectile::fireball(at(60.0f, 250.0f), 1.0f, 0.0f),
            Projectile::bounce_fireball(at(140.0f, 250.0f), 1.0f, 0.0f),
            Projectile::skarn_spear(at(230.0f, 250.0f), 0.8f, -0.6f),
            Projectile::flame(at(320.0f, 250.0f), 1.0f, 0.0f),
            Projectile::egg(0, 400.0f, 250.0f, 10.0f, 48.0f),
        };
        Projectile hammer = Projectile::fireball(at(480.0f, 250.0f), 1.0f, 0.0f);
        hammer.kind = zorv_core::fight::projectile::ProjectileKind::DownShot;
        hammer.colour = {244, 202, 40, 255};
        hammer.angle = 0.7f;
        shots.push_back(hammer);
        for (const auto& [charge, life, y] :
             {std::tuple{0.0f, 1.1f, 300.0f}, {0.6f, 0.8f, 330.0f}, {1.2f, 0.05f, 345.0f}}) {
            Shot s = at(120.0f + 400.0f * charge, y);
            s.colour = {90, 200, 255, 255};
            auto b = Projectile::beam(s, 1.0f, 0.0f, charge);
            b.life = life;
            shots.push_back(b);
        }
        for (const auto& p : shots) sprite::draw_projectile(c, p);
        const auto shot = zorv_vector::testing::shoot(c, "sheet-pickups-projectiles");
        ASSERT_EQ(shot.width, 640u);
    }
}

// Effects, pickups, projectiles, trails, warps and clashes of any values, NaN
// and infinities among them, record only finite vertices and never stop the
// program.
TEST(Sprites, RandomSweepRecordsOnlyFiniteVertices) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(320, 180);
    ASSERT_TRUE(canvas) << canvas.error();
    auto& c = *canvas;
    c.translate(160.0f, 90.0f);
    c.scale(2.4f, 2.4f);
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::array<float, 14> odd{0.0f, -0.0f, nan,   inf,    -inf,  1e-30f, -1.0f,
                                    1e9f, -1e9f, 3e38f, -3e38f, 1e20f, 0.5f,   7.0f};
    std::uint32_t x = 88172645u;
    auto next = [&x] {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    };
    auto value = [&](float scale) {
        const std::uint32_t r = next();
        if (r % 3 == 0) return odd[(r >> 8) % odd.size()];
        return (static_cast<float>(r >> 8) / 16777216.0f * 2.0f - 1.0f) * scale;
    };
    const std::vector<zorv_core::fight::fighter::Fighter> fighters{
        zorv_core::fight::fighter::Fighter(zorv_core::roster::CharacterKind::Dusko, 0, 0.0f, 0.0f, true, 48.0f),
        zorv_core::fight::fighter::Fighter(zorv_core::roster::CharacterKind::Vorsk, 1, 90.0f, 0.0f, false, 48.0f)};
    for (int round = 0; round < 40; ++round) {
        for (int i = 0; i < 50; ++i) {
            Effect e;
            e.kind = static_cast<std::uint8_t>(next() % 12);
            e.position = {value(500.0f), value(500.0f)};
            e.age = value(2.0f);
            e.life = value(2.0f);
            e.parameter = value(120.0f);
            e.angle = value(7.0f);
            e.colour = {value(1.0f), value(1.0f), value(1.0f), value(1.0f)};
            sprite::draw_effect(c, e);

            Pickup p;
            p.kind = static_cast<PickupKind>(next() % 5);
            p.position = {value(500.0f), value(500.0f)};
            p.bob = value(10.0f);
            p.landed = next() % 2 == 0;
            sprite::draw_pickup(c, p);

            Projectile q = Projectile::fireball(
                Shot{0, {value(500.0f), value(500.0f)}, 1.0f, {200, 100, 50, 255}, 48.0f}, 1.0f, 0.0f);
            q.kind = static_cast<zorv_core::fight::projectile::ProjectileKind>(next() % 8);
            q.half = {value(80.0f), value(80.0f)};
            q.angle = value(7.0f);
            q.life = value(2.0f);
            sprite::draw_projectile(c, q);

            zorv_vector::render::rig::motion::Trail trail;
            for (int k = 0; k < 13; ++k) trail.points.push_back({value(300.0f), value(300.0f)});
            trail.warp = zorv_vector::render::rig::motion::Warp{
                {value(300.0f), value(300.0f)}, {value(300.0f), value(300.0f)}, value(0.6f)};
            ribbon::draw_trail(c, trail, Color::rgb(90, 200, 255), value(1.0f), 1.0f);
            ribbon::draw_warp(c, trail, Color::rgb(90, 200, 255), 1.0f);

            auto clash = zorv_core::fight::projectile::Clash::lock(q, q);
            clash.point = {value(300.0f), value(300.0f)};
            clash.clock = value(1.0f);
            clash.a.owner = next() % 3;
            clash.b.charge = value(1.0f);
            ribbon::draw_clash(c, clash, fighters);
        }
        ASSERT_TRUE(zorv_vector::testing::all_finite(c)) << "round " << round;
        (void)c.flush();
    }
}

}  // namespace
