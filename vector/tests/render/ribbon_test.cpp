#include "zorv_vector/render/ribbon.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "support/picture.hpp"
#include "support/recording.hpp"
#include "zorv_vector/effects.hpp"

namespace {

using namespace zorv_vector::render;
using namespace zorv_vector::render::ribbon;
using zorv_vector::render::rig::motion::Trail;
using zorv_vector::render::rig::motion::Warp;
using zorv_vector::testing::rgb;
using zorv_vector::testing::Rgba;

TEST(Ribbon, WidthProfiles) {
    struct Case {
        Profile profile;
        float f;
        float want;
    };
    const Case cases[] = {
        {even, 0.0f, 0.6f},  {even, 1.0f / 2.6f, 1.0f}, {even, 1.0f / 1.3f, 0.6f},
        {even, 1.0f, 0.6f},  {nose, 0.0f, 0.0f},        {nose, 0.7f, 1.0f},
        {nose, 0.84f, 1.0f}, {nose, 1.0f, 0.0f},        {nose, 0.92f, std::sqrt(0.75f)},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.profile(c.f), c.want, 1e-5f) << c.f;
}

// The wave leaves the straight line between the ends by at most the
// amplitude and meets it again at both ends; the half widths follow the
// profile.
TEST(Ribbon, StrandSamplesArePinnedAtTheirEnds) {
    const Strand s{{10.0f, 20.0f}, {150.0f, 20.0f}, 30.0f, 8.0f, 0.4f};
    const auto samples = s.samples(even, 140.0f / 70.0f, {0.0f, 1.0f});
    ASSERT_EQ(samples.size(), 48u);
    EXPECT_NEAR(samples.front().position.x, 10.0f, 1e-4f);
    EXPECT_NEAR(samples.front().position.y, 20.0f, 1e-4f);
    EXPECT_NEAR(samples.back().position.x, 150.0f, 1e-4f);
    EXPECT_NEAR(samples.back().position.y, 20.0f, 1e-3f);
    float furthest = 0.0f;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float f = static_cast<float>(i) / 47.0f;
        EXPECT_NEAR(samples[i].half_width, even(f) * 15.0f, 1e-4f);
        EXPECT_NEAR(samples[i].position.x, 10.0f + 140.0f * f, 1e-3f);
        furthest = std::fmax(furthest, std::fabs(samples[i].position.y - 20.0f));
    }
    EXPECT_GT(furthest, 4.0f);
    EXPECT_LE(furthest, 8.0f);
}

TEST(Ribbon, DegenerateRibbonsStayFinite) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(64, 64);
    ASSERT_TRUE(canvas) << canvas.error();
    auto& c = *canvas;
    const std::size_t before = c.commands().size();
    fill_ribbon(c, std::vector<Sample>{}, Color::white());
    // An empty path records no draw.
    EXPECT_EQ(c.verts().size(), 0u);
    const std::vector<Sample> same(5, Sample{{7.0f, 7.0f}, 3.0f});
    fill_ribbon(c, same, Color::white());
    EXPECT_GE(c.commands().size(), before);
    EXPECT_TRUE(zorv_vector::testing::all_finite(c));
    (void)c.flush();
}

// A trail draws nothing until its ends are 12 pixels apart (a standing
// fighter, a one-point trail, a broken one), then four ribbons.
TEST(Ribbon, ShortTrailsDrawNothing) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(64, 64);
    ASSERT_TRUE(canvas) << canvas.error();
    auto& c = *canvas;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const auto line = [](Point from, Point to) {
        Trail t;
        for (int k = 0; k <= 12; ++k) {
            const float f = static_cast<float>(k) / 12.0f;
            t.points.push_back({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
        }
        return t;
    };
    struct Case {
        Trail trail;
        bool draws;
        const char* what;
    };
    const Case cases[] = {
        {Trail{}, false, "no points"},
        {Trail{{{5.0f, 5.0f}}, std::nullopt}, false, "one point"},
        {line({20.0f, 32.0f}, {20.0f, 32.0f}), false, "standing still"},
        {line({20.0f, 32.0f}, {31.99f, 32.0f}), false, "just short of 12"},
        {line({20.0f, 32.0f}, {nan, 32.0f}), false, "not finite"},
        {line({20.0f, 32.0f}, {32.0f, 32.0f}), true, "12 apart"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        draw_trail(c, k.trail, Color::rgb(255, 0, 0), 1.0f, 1.0f);
        EXPECT_EQ(zorv_vector::testing::draw_count(c), k.draws ? 4u : 0u);
        EXPECT_TRUE(zorv_vector::testing::all_finite(c));
        (void)c.flush();
    }
}

// The warp's flashes by age: both under 0.14 s, the departure alone under
// 0.22 s, neither later.
TEST(Ribbon, WarpFlashesByAge) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(400, 200);
    ASSERT_TRUE(canvas) << canvas.error();
    auto& c = *canvas;
    const Point from{60.0f, 150.0f};
    const Point to{340.0f, 150.0f};
    const Color accent = Color::rgb(40, 120, 255);
    struct Case {
        float age;
        bool left;
        bool arrived;
    };
    for (const Case k : {Case{0.02f, true, true}, Case{0.18f, true, false}, Case{0.3f, false, false}}) {
        SCOPED_TRACE(k.age);
        c.clear_rect(0, 0, 400, 200, Color::black());
        draw_warp(c, Trail{{}, Warp{from, to, k.age}}, accent, 1.0f);
        const auto shot =
            zorv_vector::testing::shoot(c, "ribbon-warp-" + std::to_string(static_cast<int>(k.age * 100)));
        ASSERT_EQ(shot.width, 400u);
        // The flash's star whitens its centre; the streak is blue, its red low.
        EXPECT_EQ(zorv_vector::testing::pixel(shot, 60, 150)[0] > 40, k.left);
        EXPECT_EQ(zorv_vector::testing::pixel(shot, 340, 150)[0] > 40, k.arrived);
    }
    draw_warp(c, Trail{}, accent, 1.0f);
    EXPECT_EQ(zorv_vector::testing::draw_count(c), 0u) << "no warp, no drawing";
}

zorv_core::fight::projectile::Projectile beam(float life) {
    auto b = zorv_vector::effects::beam_at(0, {100.0f, 100.0f}, {1.0f, 0.0f}, 20.0f, {255, 60, 40, 255}, 0.0f);
    b.life = life;
    return b;
}

// A charge-0 beam of size 48 has half extents (34, 26): its head lies 34
// ahead of its centre, its tail 3.2 × 34 behind the head; its strands fill
// 1.6 × 26 across, the halo half as much again. In its last 0.15 s it fades.
TEST(Ribbon, BeamAtItsStatedSize) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(320, 200);
    ASSERT_TRUE(canvas) << canvas.error();
    auto& c = *canvas;
    c.clear_rect(0, 0, 320, 200, Color::black());
    const auto fresh = beam(1.1f);
    ASSERT_NEAR(fresh.half.x, 34.0f, 1e-3f);
    ASSERT_NEAR(fresh.half.y, 26.0f, 1e-3f);
    draw_beam(c, fresh);
    c.save();
    c.translate(0.0f, 80.0f);
    draw_beam(c, beam(0.05f));
    c.restore();
    const auto shot = zorv_vector::testing::shoot(c, "ribbon-beam");
    ASSERT_EQ(shot.width, 320u);
    // Head at x = 134, tail at 134 − 108.8 = 25.2; centre line y = 100.
    EXPECT_GT(zorv_vector::testing::pixel(shot, 110, 100)[1], 230) << "the core is near white";
    EXPECT_GT(zorv_vector::testing::pixel(shot, 40, 100)[0], 60) << "the body reaches back to the tail";
    EXPECT_GT(zorv_vector::testing::pixel(shot, 128, 100)[0], 150) << "the rounded head";
    EXPECT_LT(zorv_vector::testing::pixel(shot, 138, 100)[0], 80) << "only the glow ahead of the head";
    EXPECT_LT(zorv_vector::testing::pixel(shot, 15, 100)[0], 40) << "nothing behind the tail";
    // Across: the body strand is 41.6 wide (±20.8), the halo ±31.2 wide
    // where the profile is full; the glow reaches beyond both.
    EXPECT_GT(zorv_vector::testing::pixel(shot, 100, 100 - 18)[0], 150);
    EXPECT_LT(zorv_vector::testing::pixel(shot, 100, 100 - 45)[0], 60);
    // The fading beam (global alpha 1/3) is dimmer than the fresh one.
    EXPECT_LT(zorv_vector::testing::pixel(shot, 100, 180 - 18)[0] + 40,
              zorv_vector::testing::pixel(shot, 100, 100 - 18)[0]);
}

// Two sides lock at the point; the flare's centre is white out to 0.55 l
// with l = 30 + 7 × (power sum) at time 0, pink out to l. A side whose
// fighter is missing from the list is left out, the flare stays.
TEST(Ribbon, ClashAtItsStatedSize) {
    NEED_GL(gl);
    auto canvas = (*gl)->canvas(480, 300);
    ASSERT_TRUE(canvas) << canvas.error();
    auto& c = *canvas;
    c.clear_rect(0, 0, 480, 300, Color::black());
    using zorv_core::fight::fighter::Fighter;
    using zorv_core::roster::CharacterKind;
    const std::vector<Fighter> fighters{Fighter(CharacterKind::Dusko, 0, 60.0f, 260.0f, true, 48.0f),
                                        Fighter(CharacterKind::Kestri, 1, 420.0f, 260.0f, false, 48.0f)};
    const auto a =
        zorv_vector::effects::beam_at(0, fighters[0].muzzle(), {1.0f, 0.0f}, 30.0f, {255, 40, 40, 255}, 0.0f);
    const auto b =
        zorv_vector::effects::beam_at(1, fighters[1].muzzle(), {-1.0f, 0.0f}, 30.0f, {40, 80, 255, 255}, 0.0f);
    auto clash = zorv_core::fight::projectile::Clash::lock(a, b);
    clash.point = {240.0f, fighters[0].muzzle().y};
    clash.clock = 0.0f;
    ASSERT_EQ(clash.a.charge, 0.0f);
    draw_clash(c, clash, fighters);
    // Only the first fighter is in this list: side b is left out.
    c.save();
    c.translate(0.0f, -120.0f);
    draw_clash(c, clash, std::span(fighters).first(1));
    c.restore();
    const auto shot = zorv_vector::testing::shoot(c, "ribbon-clash");
    ASSERT_EQ(shot.width, 480u);
    const int py = static_cast<int>(clash.point.y);
    EXPECT_PIXEL(shot, 240, py, rgb(255, 255, 255), 3);
    EXPECT_PIXEL(shot, 240 + 15, py + 3, rgb(255, 255, 255), 3);           // inside 0.55 × 30
    const auto rim = zorv_vector::testing::pixel(shot, 240 + 23, py - 8);  // inside 30, outside 16.5
    EXPECT_GT(rim[0], 240);
    EXPECT_LT(rim[1], 235);
    // Each side's bundle runs from its muzzle in its own colour.
    const int mid_a = static_cast<int>((fighters[0].muzzle().x + 240.0f) / 2.0f) - 20;
    const int mid_b = static_cast<int>((fighters[1].muzzle().x + 240.0f) / 2.0f) + 20;
    EXPECT_GT(zorv_vector::testing::pixel(shot, mid_a, py - 14)[0], 150);
    EXPECT_GT(zorv_vector::testing::pixel(shot, mid_b, py - 14)[2], 150);
    EXPECT_GT(zorv_vector::testing::pixel(shot, mid_a, py - 120 - 14)[0], 150);
    EXPECT_LT(zorv_vector::testing::pixel(shot, mid_b, py - 120 - 14)[2], 60) << "the missing side is skipped";
    EXPECT_PIXEL(shot, 240, py - 120, rgb(255, 255, 255), 3);
}

}  // namespace
