/*
 * Tests the fighter view in two layers. The first three tests call the pure choosers
 * motion_ribbon, figure_tint and aura_colour and compare them with tables of expected results. The
 * fixture tests draw whole fighters into a recording canvas and compare draw counts, recorded
 * colours and vertex bounds. They also check that every drawing leaves the canvas state depth
 * unchanged, leaves figure::paint::FLAT false and records only finite coordinates. forget_motion
 * clears the motion table between draws, so no earlier frame's motion can add shapes to a count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <random>

#include "support/figure_recording.hpp"
#include "support/picture.hpp"
#include "support/posed_fighter.hpp"
#include "zorv_vector/render/fighter_view.hpp"
#include "zorv_vector/render/figure.hpp"
#include "zorv_vector/render/rig.hpp"

namespace {

using namespace zorv_vector::render::fighter_view;
namespace figure = zorv_vector::render::figure;
namespace rig = zorv_vector::render::rig;
using posed_fighter::in_pose;
using posed_fighter::POSE_COUNT;
using zorv_core::fight::attack::ActiveAttack;
using zorv_core::fight::attack::AttackKind;
using zorv_core::fight::fighter::Power;
using zorv_core::fight::fighter::PowerForm;
using zorv_core::movement::MoveState;
using zorv_core::roster::ALL_KINDS;
using zorv_vector::testing::draw_count;

// Dusko's accent is passed as the accent argument throughout, and several expected ribbons, the
// ghost tint and the charging aura come back as exactly this colour.
const Color ACCENT = figure::palette(CharacterKind::Dusko).accent;
const Color WHITE = Color::white();

// The table pins the choice by case name: the hurt pose gives a white ribbon, even airborne when
// fast; dash, pursue and near-top-speed running give the accent; slower hurt, the air rush, just
// under the rush, and idle give none.
TEST(FighterView, MotionRibbonByPoseSpeedAndRush) {
    struct Case {
        const char* name;
        std::uint8_t pose;
        float speed;
        float rush;
        bool airborne;
        std::optional<Ribbon> want;
    };
    const Case cases[] = {
        {"hurt and fast, even in the air", 15, 1000, 0.9f, true, Ribbon{WHITE, 0.8f}},
        {"hurt but slower", 15, 800, 0.0f, true, std::nullopt},
        {"hurt and fast on the ground", 15, 1000, 0.85f, false, Ribbon{WHITE, 0.3f}},
        {"running near top speed", 1, 1500, 0.85f, false, Ribbon{ACCENT, 0.3f}},
        {"rushing through the air", 3, 1800, 1.0f, true, std::nullopt},
        {"just under the rush", 1, 1260, 0.7f, false, std::nullopt},
        {"dash", 7, 1300, 0.9f, false, Ribbon{ACCENT, 0.8f}},
        {"pursue", 8, 900, 0.5f, true, Ribbon{ACCENT, 1.0f}},
        {"idle", 0, 0, 0.0f, false, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = motion_ribbon(c.pose, c.speed, c.rush, c.airborne, ACCENT);
        // ASSERT leaves the whole test, so a mismatch in presence stops the later cases too; the
        // continue skips the value checks when both sides are empty.
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.name;
        if (!got) continue;
        EXPECT_EQ(got->colour, c.want->colour) << c.name;
        EXPECT_NEAR(got->strength, c.want->strength, 1e-5f) << c.name;
    }
}

// The cases fix the priority. A hit flash gives white at 0.3 whatever else is set. Without it, a
// bounce gives a warm tint that beats fire, with an amount that grows with the bounce (0.2 at 0.1,
// 0.5 at 0.9). Fire alone gives orange at 0.4, and nothing gives no tint.
TEST(FighterView, TintPriorityHitFlashThenBounceThenFire) {
    struct Case {
        const char* name;
        float hit_flash;
        float bounce;
        bool fire;
        std::optional<figure::paint::Tint> want;
    };
    const Case cases[] = {
        {"all three", 0.08f, 0.2f, true, figure::paint::Tint{WHITE, 0.3f}},
        {"bounce and fire", 0.0f, 0.1f, true, figure::paint::Tint{Color::rgb(255, 230, 180), 0.2f}},
        {"a long bounce", 0.0f, 0.9f, false, figure::paint::Tint{Color::rgb(255, 230, 180), 0.5f}},
        {"fire form", 0.0f, 0.0f, true, figure::paint::Tint{{1.0f, 0.47f, 0.16f, 1.0f}, 0.4f}},
        {"plain", 0.0f, 0.0f, false, std::nullopt},
    };
    for (const Case& c : cases) {
        // A fresh fighter each case, so only the three fields under test differ.
        Fighter f = in_pose(CharacterKind::Dusko, 0, 0, 0, 0);
        f.hit_flash = c.hit_flash;
        f.bounce = c.bounce;
        if (c.fire) f.power = Power{PowerForm::Fire, 30.0f};
        const auto got = figure_tint(f);
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.name;
        if (!got) continue;
        EXPECT_EQ(got->color, c.want->color) << c.name;
        EXPECT_NEAR(got->amount, c.want->amount, 1e-6f) << c.name;
    }
}

// Each step adds a source on top of the earlier ones. Plain gives orange, charging gives the
// passed accent, a star timer overrides charging, and super_time overrides the star.
TEST(FighterView, AuraColourBySource) {
    Fighter f = in_pose(CharacterKind::Dusko, 0, 0, 0, 0);
    EXPECT_EQ(aura_colour(f, ACCENT), Color::rgb(255, 140, 70));
    f.charging = true;
    EXPECT_EQ(aura_colour(f, ACCENT), ACCENT);
    f.star = 3.0f;
    EXPECT_EQ(aura_colour(f, ACCENT), Color::rgb(255, 232, 120));
    f.super_time = 5.0f;
    EXPECT_EQ(aura_colour(f, ACCENT), (Color{1.0f, 0.816f, 0.125f, 1.0f}));
}

// Each test draws into a fresh canvas with an empty motion table.
class FighterDrawing : public zorv_vector::testing::FreshCanvas<800, 600> {
protected:
    // The motion table is cleared before the canvas setup, so the first draw of every test starts
    // with no remembered motion.
    void SetUp() override {
        forget_motion();
        FreshCanvas::SetUp();
    }
    void TearDown() override { forget_motion(); }

    // Airborne and slow at the middle of the canvas: no shadow, no ribbon.
    static Fighter aloft(std::uint8_t pose) {
        // Seat 0 at (400, 300), the same offset the reference drawings translate by.
        Fighter f = in_pose(CharacterKind::Dusko, 0, pose, 400, 300);
        f.mover.state = MoveState::Air;
        return f;
    }
};

// The expected picture is the tinted figure alone at the same place. Equal sizes show that the
// cape, flash and sparkle are left out. Red must match, and alpha must be the reference times 1 −
// 0.5k. With k = 0.5 the tint amount is 0.35 + 0.45·0.5 = 0.575, and alpha keeps 0.75 of the
// reference.
TEST_F(FighterDrawing, TeleportDrawsOnlyTheFadedGhost) {
    Fighter f = aloft(9);
    f.power = Power{PowerForm::Cape, 40.0f};  // no cape for the ghost,
    f.hit_flash = 0.1f;                        // no hit flash,
    f.charging = true;                         // no sparkle
    auto& canvas = fresh();
    draw_fighter(canvas, f, 2.0f);
    const auto got = zorv_vector::testing::recorded_colours(canvas);

    auto& alone = fresh();
    alone.translate(400, 300);
    // k feeds both the tint amount and the alpha scale below, so a change to the pose's timer
    // means changing it here.
    const float k = 0.5f;  // warp timer 0.09 of 0.18
    figure::draw_tinted(alone, f.kind, rig::rig(f, 2.0f), ACCENT, 0.35f + 0.45f * k);
    const auto want = zorv_vector::testing::recorded_colours(alone);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].r, want[i].r, 1e-5f) << i;
        EXPECT_NEAR(got[i].a, want[i].a * (1.0f - 0.5f * k), 1e-5f) << i;  // half faded
    }
}

// In phases 0 and 1, each spinning attack must draw exactly the nine ball shapes. Phase 2 must
// draw a full figure again, with more than 60 shapes.
TEST_F(FighterDrawing, SpinningAttacksDrawOnlyTheBall) {
    for (const AttackKind kind : {AttackKind::CoilDash, AttackKind::RisingSpin, AttackKind::SpinCharge,
                                  AttackKind::CapeSpin}) {
        for (const std::uint8_t phase : {0, 1, 2}) {
            Fighter f = posed_fighter::attacking(CharacterKind::Dusko, 0, kind, phase, 0.5f, 400, 300);
            f.mover.state = MoveState::Air;
            f.power = Power{PowerForm::Cape, 40.0f};
            // Cleared each iteration, so the previous attack's motion cannot add a ribbon to the
            // count.
            forget_motion();
            auto& canvas = fresh();
            draw_fighter(canvas, f, 1.0f);
            // Glow, rim, body, four stripes, the shine and the face.
            if (phase < 2) {
                EXPECT_EQ(draw_count(canvas), 9u) << int(kind) << " phase " << int(phase);
            } else {
                EXPECT_GT(draw_count(canvas), 60u) << int(kind) << " recovers as a figure";
            }
        }
    }
}

// The counts bracket the aura threshold: 0.03 adds nothing and 0.031 adds three shapes. The slow
// airborne pose keeps shadow and ribbon out of the comparison.
TEST_F(FighterDrawing, AuraShowsAboveItsThreshold) {
    const auto count_with = [&](float aura) {
        forget_motion();
        Fighter f = aloft(4);
        f.aura = aura;
        auto& canvas = fresh();
        draw_fighter(canvas, f, 1.0f);
        return draw_count(canvas);
    };
    const std::size_t none = count_with(0.0f);
    EXPECT_EQ(count_with(0.03f), none);
    EXPECT_EQ(count_with(0.031f), none + 3);  // halo and both blobs
}

// Every kind in every pose, in every power form: the canvas state stack is
// back where it was and no flat tint is left behind.
TEST_F(FighterDrawing, EveryDrawingRestoresStateAndClearsTheTint) {
    // Includes no power at all, so each pose is also drawn plain.
    const std::optional<Power> forms[] = {std::nullopt, Power{PowerForm::Fire, 30}, Power{PowerForm::Cape, 30},
                                          Power{PowerForm::Giant, 30}};
    auto& canvas = fresh();
    // The save and translate put the stack one level deep with a moved origin, so a drawing that
    // restores too much or too little changes the depth.
    canvas.save();
    canvas.translate(10, 10);
    const std::size_t depth = canvas.state_depth();
    for (const CharacterKind kind : ALL_KINDS) {
        for (std::uint8_t pose = 0; pose < POSE_COUNT; ++pose) {
            for (const auto& form : forms) {
                Fighter f = in_pose(kind, 0, pose, 400, 300);
                f.power = form;
                f.aura = 0.8f;
                // Even poses also draw with a super timer running.
                f.super_time = pose % 2 == 0 ? 3.0f : 0.0f;
                draw_fighter(canvas, f, 0.1f * pose);
                EXPECT_EQ(canvas.state_depth(), depth) << int(kind) << " pose " << int(pose);
                EXPECT_FALSE(figure::paint::FLAT) << int(kind) << " pose " << int(pose);
            }
        }
        // After each kind's poses, a mirrored portrait and a half-tinted portrait figure must also
        // restore the stack and clear FLAT.
        draw_portrait(canvas, kind, -1.0f, 1.0f);
        figure::draw_tinted(canvas, kind, rig::portrait(0.0f), WHITE, 0.5f);
        EXPECT_EQ(canvas.state_depth(), depth);
        EXPECT_FALSE(figure::paint::FLAT);
    }
    // Every attack kind in three phases, drawn for one more kind on seat 1.
    for (std::size_t k = 0; k < zorv_core::fight::attack::ATTACK_KIND_COUNT; ++k) {
        for (const std::uint8_t phase : {0, 1, 2}) {
            const auto attack = static_cast<AttackKind>(k);
            draw_fighter(canvas, posed_fighter::attacking(CharacterKind::Pelton, 1, attack, phase, 0.6f, 400, 300),
                         2.0f);
            EXPECT_EQ(canvas.state_depth(), depth) << k;
            EXPECT_FALSE(figure::paint::FLAT) << k;
        }
    }
    // Finiteness is checked once, over everything recorded on the shared canvas.
    EXPECT_TRUE(zorv_vector::testing::all_finite(canvas));
}

// The fixed seed makes all 600 rounds repeat exactly. Each round draws a random kind, seat and
// pose with wide velocities, any of three movement states, normals that need not be unit length,
// angles past a full turn, heat and charge up to 1.2, and a clock that sometimes jumps backwards.
TEST_F(FighterDrawing, RandomFighterStatesRecordOnlyFiniteCoordinates) {
    std::mt19937 rng(20261212u);
    const auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    const auto chance = [&](float p) { return uniform(0.0f, 1.0f) < p; };
    // Maps a float in [0, n) to an index; the modulo keeps it below n if rounding ever yields n.
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(uniform(0.0f, static_cast<float>(n))) % n; };
    vellum::GlCanvas* canvas = &fresh();
    float t = 0.0f;
    for (int round = 0; round < 600; ++round) {
        // Mostly small steps of the clock, now and then a jump either way.
        t += chance(0.1f) ? uniform(-5.0f, 5.0f) : uniform(0.0f, 0.05f);
        const auto kind = ALL_KINDS[pick(ALL_KINDS.size())];
        Fighter f = in_pose(kind, pick(4), static_cast<std::uint8_t>(pick(POSE_COUNT)), uniform(100, 700),
                            uniform(100, 500));
        auto& m = f.mover;
        if (chance(0.5f)) m.vel = {uniform(-3000, 3000), uniform(-3000, 3000)};
        if (chance(0.2f)) m.vel = {0.0f, 0.0f};
        if (chance(0.3f)) m.state = static_cast<MoveState>(pick(3));
        if (chance(0.2f)) m.normal = {uniform(-1, 1), uniform(-1, 1)};
        if (chance(0.2f)) m.angle = uniform(-7, 7);
        f.facing_right = chance(0.5f);
        f.move_event = static_cast<std::uint8_t>(pick(6));
        f.hit_flash = chance(0.2f) ? uniform(0.0f, 0.3f) : 0.0f;
        f.bounce = chance(0.1f) ? uniform(0.0f, 0.5f) : 0.0f;
        f.teleport = chance(0.1f) ? uniform(0.0f, 0.3f) : 0.0f;
        f.heat = uniform(0.0f, 1.2f);
        f.aura = chance(0.4f) ? uniform(0.0f, 1.0f) : 0.0f;
        f.star = chance(0.2f) ? uniform(0.0f, 8.0f) : 0.0f;
        f.super_time = chance(0.2f) ? uniform(0.0f, 12.0f) : 0.0f;
        f.charge = uniform(0.0f, 1.2f);
        m.crouch = chance(0.2f) ? uniform(0.0f, 2.0f) : 0.0f;
        if (chance(0.3f)) f.power = Power{static_cast<PowerForm>(pick(3)), 20.0f};
        if (chance(0.4f)) {
            const auto attack = static_cast<AttackKind>(pick(zorv_core::fight::attack::ATTACK_KIND_COUNT));
            f.attack = ActiveAttack{uniform(0.0f, 1.5f), attack, false};
        }
        draw_fighter(*canvas, f, t);
        if (!zorv_vector::testing::all_finite(*canvas)) {
            ADD_FAILURE() << "round " << round << ": kind " << int(kind) << " pose " << int(f.pose().first)
                          << " at t " << t;
            // Stops at the first bad round, so the report names the state that broke it.
            break;
        }
        // A new canvas once 400000 vertices are recorded keeps the list from growing through all
        // rounds.
        if (canvas->verts().size() > 400000) canvas = &fresh();
    }
}

// The portrait is drawn facing right and then left about x = 400. The left-facing minimum must be
// minus the right-facing maximum, and the left-facing maximum minus the right-facing minimum,
// within half a pixel.
TEST_F(FighterDrawing, PortraitMirrorsAboutTheOrigin) {
    const auto bounds = [&](float facing) {
        auto& canvas = fresh();
        canvas.translate(400, 300);
        draw_portrait(canvas, CharacterKind::Dusko, facing, 0.3f);
        // Start values beyond any coordinate, so the first vertex sets both bounds.
        float lo = 1e9f, hi = -1e9f;
        for (const auto& v : canvas.verts()) {
            lo = std::fmin(lo, v.x);
            hi = std::fmax(hi, v.x);
        }
        return std::pair{lo - 400.0f, hi - 400.0f};
    };
    const auto [lo, hi] = bounds(1.0f);
    const auto [mlo, mhi] = bounds(-1.0f);
    EXPECT_NEAR(mlo, -hi, 0.5f);
    EXPECT_NEAR(mhi, -lo, 0.5f);
    EXPECT_GT(hi, 20.0f);  // the nose and cap brim reach forward
}

}  // namespace
