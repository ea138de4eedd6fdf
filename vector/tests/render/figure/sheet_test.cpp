// Sheets of the vector figures to look at: Dusko in every pose and at the
// strike of every attack, and every kind's portrait.
#include <gtest/gtest.h>

#include <string>

#include "support/picture.hpp"
#include "support/posed_fighter.hpp"
#include "zorv_vector/render.hpp"
#include "zorv_vector/render/fighter_view.hpp"

namespace {

using namespace zorv_vector::render;
using posed_fighter::CharacterKind;
using zorv_core::fight::attack::AttackKind;

// Cells in world pixels; the sheet shows them at ZOOM.
constexpr float CELL_W = 130.0f;
constexpr float CELL_H = 160.0f;
constexpr float ZOOM = 1.5f;
constexpr int COLUMNS = 9;

// A cell's floor line, where the fighter's feet stand.
Point feet_of(int cell) {
    return {CELL_W * (static_cast<float>(cell % COLUMNS) + 0.5f), CELL_H * (static_cast<float>(cell / COLUMNS) + 0.78f)};
}

void floor_line(vellum::GlCanvas& canvas, int cell) {
    const Point f = feet_of(cell);
    fill_rect(canvas, {f.x - 55.0f, f.y}, {110.0f, 2.0f}, Color::rgb(84, 96, 120));
}

TEST(FigureSheet, DuskoInEveryPoseAndAttack) {
    NEED_GL(gl);
    const auto width = static_cast<std::uint32_t>(ZOOM * CELL_W * COLUMNS);
    const auto height = static_cast<std::uint32_t>(ZOOM * CELL_H * 4);
    auto made = (*gl)->canvas(width, height);
    ASSERT_TRUE(made) << made.error();
    auto& canvas = *made;
    canvas.clear_rect(0, 0, static_cast<float>(width), static_cast<float>(height), Color::rgb(120, 138, 168));
    canvas.scale(ZOOM, ZOOM);
    fighter_view::forget_motion();
    const float t = 1.3f;
    for (int pose = 0; pose < static_cast<int>(posed_fighter::POSE_COUNT); ++pose) {
        const Point f = feet_of(pose);
        floor_line(canvas, pose);
        auto fighter = posed_fighter::in_pose(CharacterKind::Dusko, static_cast<std::size_t>(pose),
                                              static_cast<std::uint8_t>(pose), f.x, f.y);
        if (pose == 4 || pose == 3) fighter.aura = 0.6f;  // a glow in two cells
        if (pose == 3) fighter.star = 2.0f;
        fighter_view::draw_fighter(canvas, fighter, t);
    }
    for (int k = 0; k < 18; ++k) {
        const int cell = 18 + k;
        const Point f = feet_of(cell);
        floor_line(canvas, cell);
        const auto fighter = posed_fighter::attacking(CharacterKind::Dusko, static_cast<std::size_t>(cell),
                                                      static_cast<AttackKind>(k), 1, 0.3f, f.x, f.y);
        fighter_view::draw_fighter(canvas, fighter, t);
    }
    const auto shot = zorv_vector::testing::shoot(canvas, "figures/dusko_poses");
    ASSERT_EQ(shot.width, width);
    fighter_view::forget_motion();
}

TEST(FigureSheet, PortraitsOfEveryKind) {
    NEED_GL(gl);
    auto made = (*gl)->canvas(8 * 120, 160);
    ASSERT_TRUE(made) << made.error();
    auto& canvas = *made;
    canvas.clear_rect(0, 0, 8 * 120, 160, Color::rgb(40, 44, 60));
    for (std::size_t k = 0; k < zorv_core::roster::KIND_COUNT; ++k) {
        canvas.save();
        canvas.translate(60.0f + 120.0f * static_cast<float>(k), 96.0f);
        canvas.scale(1.6f, 1.6f);
        fighter_view::draw_portrait(canvas, zorv_core::roster::ALL_KINDS[k], k % 2 == 0 ? 1.0f : -1.0f, 0.4f);
        canvas.restore();
    }
    (void)zorv_vector::testing::shoot(canvas, "figures/portraits");
}

}  // namespace
