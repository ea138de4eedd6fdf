// The figures of Pelton, Kestri and Turbo Mecha Kestri: where the wisps and
// quills hang and which drape offset moves which of them, the mouths each
// expression shows, the order the parts are painted in, and that one rig
// always records one drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/command_shapes.hpp"
#include "support/figure_recording.hpp"
#include "support/recording.hpp"
#include "zorv_vector/render/figure.hpp"
#include "zorv_vector/render/figure/dusko.hpp"
#include "zorv_vector/render/figure/kestri.hpp"
#include "zorv_vector/render/figure/mecha.hpp"
#include "zorv_vector/render/figure/pelton.hpp"

namespace {

using namespace zorv_vector::render::figure;
namespace rig = zorv_vector::render::rig;
using zorv_vector::testing::changed_shapes;
using zorv_vector::testing::command_shapes;
using zorv_vector::testing::draw_count;

// The head joint. Wisp and quill expectations are offsets from it.
constexpr Point H = {200.0f, 150.0f};

// Allows 0.005 per axis; `what` names the failing case in the message.
void expect_near(Point got, Point want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.005f) << what;
    EXPECT_NEAR(got.y, want.y, 0.005f) << what;
}

// Returns a + k·b. Tests use k as the share of a drape offset that a point takes.
Point plus(Point a, Point b, float k = 1.0f) { return {a.x + k * b.x, a.y + k * b.y}; }

// Point k of a still wisp is H + anchor + k·(−step, +step), so it goes equally back and down. For
// Dusko, point 2 is (200 − 14.8, 150 + 0.8).
TEST(FigureWisps, HangBackAt45DegreesAndTakeOneDrapeOffsetEach) {
    struct Case {
        const char* name;
        const dusko::Look& look;
        Point first_anchor;
        float step;  // back and down per point
        float sway;
    };
    const Case cases[] = {{"Dusko", dusko::LOOK, {-12.0f, -2.0f}, 1.4f, 0.6f},
                          {"Pelton", pelton::LOOK, {-12.0f, -0.5f}, 1.2f, 0.5f}};
    for (const Case& c : cases) {
        // Value-initialised, so all four offsets are zero.
        const rig::Drape still{};
        // Pelton's look goes through the same `dusko::wisp_points`, and only its first wisp is
        // checked.
        const auto straight = dusko::wisp_points(c.look, c.look.wisps[0], H, still);
        for (std::size_t k = 0; k < straight.size(); ++k) {
            const float fk = static_cast<float>(k);
            expect_near(straight[k], plus(H, {c.first_anchor.x - fk * c.step, c.first_anchor.y + fk * c.step}),
                        std::string(c.name) + " point " + std::to_string(k));
        }
        // Offset i moves point i + 1 only, by its share.
        for (std::size_t i = 0; i < 4; ++i) {
            rig::Drape drape{};
            // With sway 0.6 (Dusko), point i + 1 moves by (2.4, −1.2). Point 0 never moves.
            drape[i] = {4.0f, -2.0f};
            const auto swayed = dusko::wisp_points(c.look, c.look.wisps[0], H, drape);
            for (std::size_t k = 0; k < swayed.size(); ++k) {
                const Point want = k == i + 1 ? plus(straight[k], drape[i], c.sway) : straight[k];
                expect_near(swayed[k], want, std::string(c.name) + " offset " + std::to_string(i));
            }
        }
    }
}

TEST(FigureQuills, TipsAndMiddlesFollowTheirDrapeOffsets) {
    struct Case {
        const char* name;
        const kestri::Look& look;
        std::vector<Point> tips;  // with the drape still, from the head joint
        float tip_sway;
        float middle_sway;
    };
    const Case cases[] = {
        {"Kestri", kestri::LOOK, {{-32.08f, -20.57f}, {-41.0f, -1.0f}, {-32.0f, 18.39f}}, 1.1f, 0.5f},
        {"Mecha", mecha::LOOK, {{-26.65f, -23.01f}, {-34.9f, -6.4f}, {-30.16f, 10.43f}, {-18.86f, 20.16f}}, 0.9f, 0.4f},
    };
    // One offset at a time is set to `d`; every other offset stays zero.
    const Point d = {3.0f, -2.0f};
    for (const Case& c : cases) {
        ASSERT_EQ(c.look.quills.size(), c.tips.size()) << c.name;
        const kestri::QuillBuild& build = c.look.quill_build;
        for (std::size_t i = 0; i < c.tips.size(); ++i) {
            const std::string what = std::string(c.name) + " quill " + std::to_string(i);
            // Returns the quill's base, middle and tip for quill index i under the given drape.
            const kestri::Quill still = kestri::quill(H, c.look.quills[i], i, rig::Drape{}, build);
            EXPECT_NEAR(still.tip.x - H.x, c.tips[i].x, 0.006f) << what;
            EXPECT_NEAR(still.tip.y - H.y, c.tips[i].y, 0.006f) << what;
            for (std::size_t k = 0; k < 4; ++k) {
                rig::Drape drape{};
                drape[k] = d;
                const kestri::Quill q = kestri::quill(H, c.look.quills[i], i, drape, build);
                // Quill i follows offset i + 1, the quills beyond the third
                // the last offset; every middle also follows offset 1.
                const bool tip_moves = k == std::min<std::size_t>(i + 1, 3);
                const float tip_share = tip_moves ? c.tip_sway : 0.0f;
                // For Kestri quill 0 under offset 1, the tip moves by 1.1·d and the middle by
                // (`middle_at`·1.1 + 0.5)·d.
                const float middle_share = build.middle_at * tip_share + (k == 1 ? c.middle_sway : 0.0f);
                const std::string moved = what + " offset " + std::to_string(k);
                expect_near(q.tip, plus(still.tip, d, tip_share), moved + " tip");
                expect_near(q.middle, plus(still.middle, d, middle_share), moved + " middle");
                // No offset ever moves the base.
                expect_near(q.base, still.base, moved + " base");
            }
        }
    }
}

using Figures = zorv_vector::testing::FreshCanvas<400, 400>;

// Clears the drape so that every test sways from rest. Shifting every joint by (200, 200) centres
// the figure on the 400×400 canvas.
rig::Rig standing() {
    rig::Rig r = rig::portrait(0.3f);  // eyes open at this time
    r.drape = {};
    for (auto& j : r.joints) j = plus(j, {200.0f, 200.0f});
    return r;
}

// Each drape offset moves exactly the shapes that sway with it: the two
// wisps (ink and hair strokes) of Pelton, and whole quills (outline ink and
// fill, shade, highlight) of Kestri and its double, nothing else.
TEST_F(Figures, EachDrapeOffsetMovesOnlyWhatSwaysWithIt) {
    struct Moved {
        // `first` and `count` give the contiguous shape indexes an offset should change.
        std::size_t first;
        std::size_t count;
    };
    struct Case {
        CharacterKind kind;
        std::array<Moved, 4> by_offset;
    };
    // Kestri's offset 1 moves shapes 0–11: three quills of four shapes each, since every quill's
    // middle follows offset 1. Offsets 2 and 3 move one quill each. The mecha has four quills, so
    // offset 1 moves 16 shapes and offset 3 moves both quills beyond the second.
    const Case cases[] = {
        // Pelton's wisps come after the far limbs, the near leg and boot and
        // the body: the first thing of the head.
        {CharacterKind::Pelton, {{{46, 4}, {46, 4}, {46, 4}, {46, 4}}}},
        {CharacterKind::Kestri, {{{0, 0}, {0, 12}, {4, 4}, {8, 4}}}},
        {CharacterKind::TurboMechaKestri, {{{0, 0}, {0, 16}, {4, 4}, {8, 8}}}},
    };
    for (const Case& c : cases) {
        const rig::Rig still = standing();
        auto& first = fresh();
        draw_figure(first, c.kind, still);
        const auto base = command_shapes(first);
        for (std::size_t k = 0; k < 4; ++k) {
            rig::Rig swayed = still;
            // Sets only slot k; the other three offsets stay at rest.
            swayed.drape[k] = {5.0f, -3.0f};
            auto& canvas = fresh();
            draw_figure(canvas, c.kind, swayed);
            const auto moved = command_shapes(canvas);
            // A sway moves geometry but must not add or drop shapes.
            ASSERT_EQ(moved.size(), base.size());
            std::vector<std::size_t> want;
            for (std::size_t i = 0; i < c.by_offset[k].count; ++i) want.push_back(c.by_offset[k].first + i);
            // `changed_shapes` gives the indexes that differ, compared here with the expected run.
            EXPECT_EQ(changed_shapes(base, moved), want) << int(c.kind) << " offset " << k;
        }
    }
}

// Expressions 0 to 3 with the eyes shut, so that the eyes draw one line
// each whatever the mood and only the mouth and brow tell them apart.
TEST_F(Figures, MouthsFollowTheExpression) {
    const rig::Rig r = standing();
    // Draws through each kind's own `draw` rather than `draw_figure`, with a `Face` carrying
    // expression `e`.
    const auto shapes_with = [&](CharacterKind kind, std::uint8_t e) {
        auto& canvas = fresh();
        const Face face{{1, 0}, 0.95f, e};
        const FigurePalette p = palette(kind);
        if (kind == CharacterKind::Pelton) pelton::draw(canvas, p, r, r.drape, face);
        if (kind == CharacterKind::Kestri) kestri::draw(canvas, p, r, r.drape, face);
        if (kind == CharacterKind::TurboMechaKestri) mecha::draw(canvas, p, r, r.drape, face);
        return command_shapes(canvas);
    };
    struct Case {
        CharacterKind kind;
        std::array<std::size_t, 4> extra;  // shapes beyond the calm face's
    };
    const Case cases[] = {
        {CharacterKind::Pelton, {0, 0, 2, 2}},            // an open mouth, inked, when strained or hurt
        {CharacterKind::Kestri, {0, 0, 0, 0}},            // a smile when calm, else a flatter line
        {CharacterKind::TurboMechaKestri, {0, 1, 1, 1}},  // no mouth when calm, else a line
    };
    for (const Case& c : cases) {
        // The calm face's shape count is the baseline each expression is measured against.
        const std::size_t calm = shapes_with(c.kind, rig::CALM).size();
        for (std::uint8_t e = 0; e < 4; ++e) {
            EXPECT_EQ(shapes_with(c.kind, e).size(), calm + c.extra[e]) << int(c.kind) << " expression " << int(e);
        }
    }
    // Kestri's calm smile and the line of the other moods differ; fierce and
    // strained share the line and differ only by the brow.
    const auto moved = [&](CharacterKind kind, std::uint8_t from, std::uint8_t to) {
        return changed_shapes(shapes_with(kind, from), shapes_with(kind, to)).size();
    };
    // Two shapes change: the mouth and the brow.
    EXPECT_EQ(moved(CharacterKind::Kestri, rig::CALM, rig::FIERCE), 2u);
    // Only the brow changes.
    EXPECT_EQ(moved(CharacterKind::Kestri, rig::FIERCE, rig::STRAINED), 1u);
    EXPECT_EQ(moved(CharacterKind::TurboMechaKestri, rig::FIERCE, rig::STRAINED), 1u);
}

// Pelton's mouth sits lower than Dusko's and reaches below the moustache,
// which is painted over it.
TEST_F(Figures, PeltonsMouthReachesBelowItsMoustache) {
    const Face strained{{1, 0}, 0.95f, rig::STRAINED};
    auto& canvas = fresh();
    // Draws only the head, at `H`, with the drape at rest.
    pelton::head(canvas, H, rig::Drape{}, palette(CharacterKind::Pelton), strained);
    const auto colours = zorv_vector::testing::recorded_colours(canvas);
    const auto shapes = command_shapes(canvas);
    // Finds the mouth as the first shape whose red and green match its colour; blue and alpha are
    // ignored.
    const auto mouth_at = std::find_if(colours.begin(), colours.end(), [](const Color& c) {
        return std::abs(c.r - 110.0f / 255.0f) < 1e-3f && std::abs(c.g - 24.0f / 255.0f) < 1e-3f;
    });
    ASSERT_NE(mouth_at, colours.end());
    const auto mouth = static_cast<std::size_t>(mouth_at - colours.begin());
    // The moustache fill sits two shapes after the mouth, so it must exist.
    ASSERT_LT(mouth + 2, shapes.size());
    const auto box = [&](std::size_t i) {
        // Starts from inverted extremes so that the first vertex sets every bound.
        zorv_vector::testing::Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
        for (const auto& v : shapes[i]) {
            b = {std::fmin(b.min_x, v.x), std::fmin(b.min_y, v.y), std::fmax(b.max_x, v.x), std::fmax(b.max_y, v.y)};
        }
        return b;
    };
    // The mouth's fill, then the moustache's ink and fill.
    const auto lips = box(mouth);
    // The lips' lower edge lies at a greater y than the moustache fill's.
    EXPECT_GT(lips.max_y, box(mouth + 2).max_y);
    EXPECT_NEAR((lips.min_x + lips.max_x) / 2.0f, H.x + 8.0f, 0.05f);
    // The mouth is centred 8 forward of and 15.5 below the head joint.
    EXPECT_NEAR((lips.min_y + lips.max_y) / 2.0f, H.y + 15.5f, 0.05f);
}

struct Landmark {
    const char* name;
    // Matched against recorded colours; `name` is used only in failure messages.
    Color colour;
};

// Whether the landmark colours are painted in this order (other shapes may
// come between them).
::testing::AssertionResult painted_in_order(const std::vector<Color>& colours, std::initializer_list<Landmark> order) {
    // Matches all four channels within 2e-3.
    const auto same = [](const Color& a, const Color& b) {
        return std::abs(a.r - b.r) < 2e-3f && std::abs(a.g - b.g) < 2e-3f && std::abs(a.b - b.b) < 2e-3f &&
               std::abs(a.a - b.a) < 2e-3f;
    };
    std::size_t at = 0;
    const char* after = "the start";
    for (const Landmark& l : order) {
        while (at < colours.size() && !same(colours[at], l.colour)) ++at;
        // The message names the missing landmark and the one it should have followed.
        if (at == colours.size()) return ::testing::AssertionFailure() << "no " << l.name << " after " << after;
        after = l.name;
        ++at;
    }
    return ::testing::AssertionSuccess();
}

TEST_F(Figures, PartsArePaintedBackToFront) {
    const rig::Rig r = standing();
    const auto colours_of = [&](CharacterKind kind) {
        auto& canvas = fresh();
        draw_figure(canvas, kind, r);
        return zorv_vector::testing::recorded_colours(canvas);
    };
    using paint::times;
    const Color white = Color::white();
    {
        const FigurePalette p = palette(CharacterKind::Pelton);
        const auto drawn = colours_of(CharacterKind::Pelton);
        EXPECT_TRUE(painted_in_order(drawn, {{"far arm", times(p.main, FAR_SHADE)},
                                             {"far boot", times(p.detail, FAR_SHADE)},
                                             {"near leg", p.second},
                                             {"near boot", p.detail},
                                             {"shirt", p.main},
                                             {"buttons", p.accent},
                                             {"wisps", pelton::LOOK.hair},
                                             {"head", p.skin},
                                             {"moustache", pelton::LOOK.hair},
                                             {"cap", p.main},
                                             {"emblem", white},
                                             {"near arm", p.main},
                                             {"near glove", p.white}}));
    }
    {
        const FigurePalette p = palette(CharacterKind::Kestri);
        // A belly and muzzle colour written out here, not taken from the palette.
        const Color tan = {0.98f, 0.82f, 0.62f, 1.0f};
        const auto drawn = colours_of(CharacterKind::Kestri);
        EXPECT_TRUE(painted_in_order(drawn, {{"first quill", p.main},
                                             {"third quill shade", times(p.main, 0.68f)},
                                             {"far arm", times(tan, FAR_SHADE)},
                                             {"far leg", times(p.main, FAR_SHADE)},
                                             {"far shoe", times(p.detail, FAR_SHADE)},
                                             {"near shoe", p.detail},
                                             {"far strap", times(white, 0.78f)},
                                             {"near strap", white},
                                             {"torso", p.main},
                                             {"belly", tan},
                                             {"ear", p.main},
                                             {"muzzle", tan},
                                             {"nose", p.ink},
                                             {"eye patch", white},
                                             {"iris", Color::rgb(40, 170, 70)},
                                             {"brow", p.second},
                                             {"near arm", tan},
                                             {"near glove", p.white}}));
    }
    {
        const FigurePalette p = palette(CharacterKind::TurboMechaKestri);
        EXPECT_TRUE(
            painted_in_order(colours_of(CharacterKind::TurboMechaKestri), {{"first quill", p.main},
                                                                           {"fourth quill shade", times(p.main, 0.66f)},
                                                                           {"far arm", times(p.shade, FAR_SHADE)},
                                                                           {"far glove cuff", times(p.main, FAR_SHADE)},
                                                                           {"far shoe", times(p.detail, FAR_SHADE)},
                                                                           {"near shoe", p.detail},
                                                                           {"torso", p.main},
                                                                           {"chest plate", p.shade},
                                                                           {"core", p.accent},
                                                                           {"belt", times(p.shade, 0.85f)},
                                                                           {"ear", p.main},
                                                                           {"muzzle", p.shade},
                                                                           {"visor", Color::rgb(30, 22, 48)},
                                                                           {"eye", p.skin},
                                                                           {"iris", Color::rgb(255, 60, 40)},
                                                                           {"brow", p.second},
                                                                           {"near arm", p.shade},
                                                                           {"near glove cuff", p.main},
                                                                           {"near glove", p.white}}));
    }
}

TEST_F(Figures, OneRigRecordsOneDrawing) {
    // Moves the hip, sets all four drape offsets and picks `FIERCE`, so that every input differs
    // from `standing()`.
    rig::Rig leaning = standing();
    leaning.joints[rig::HIP] = plus(leaning.joints[rig::HIP], {-9.0f, -3.0f});
    leaning.drape = {{{-2.0f, 1.0f}, {-5.0f, -1.0f}, {-7.0f, 2.5f}, {-9.0f, 4.0f}}};
    leaning.expression = rig::FIERCE;
    for (const CharacterKind kind : {CharacterKind::Pelton, CharacterKind::Kestri, CharacterKind::TurboMechaKestri}) {
        for (const rig::Rig& r : {standing(), leaning}) {
            auto& canvas = fresh();
            draw_figure(canvas, kind, r);
            const auto once = zorv_vector::testing::Recording::of(canvas);
            auto& again = fresh();
            // A second fresh canvas must record the same output, so a drawing depends only on its
            // rig and not on state left behind by an earlier draw.
            draw_figure(again, kind, r);
            EXPECT_EQ(zorv_vector::testing::Recording::of(again), once) << int(kind);
            // More than 60 draws guards against a figure that records almost nothing and so
            // matches trivially.
            EXPECT_GT(draw_count(again), 60u);
        }
    }
}

}  // namespace
