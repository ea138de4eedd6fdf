// Sheets of the vector figures to look at: Dusko in every pose and at the
// strike of every attack, every kind's portrait, and every kind in a row of
// poses beside its portrait (all kinds on one contact sheet, and each kind
// alone, larger).
#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <optional>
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

// A row of one kind: the portrait, then poses that show the figure's parts
// from every side and its four expressions (calm idle, fierce dash, strained
// block, hurt), with the drape swept back by running, falling and dashing.
constexpr float ROW_W = 120.0f;
constexpr float ROW_H = 150.0f;
constexpr float ROW_FEET = 0.84f;  // share of the cell height down to the floor

struct RowPose {
    std::uint8_t pose;
    std::optional<AttackKind> attack;  // at its strike instead of the pose
};

constexpr RowPose ROW_POSES[] = {
    {0, {}},  {1, {}},  {2, {}},  {4, {}}, {7, {}}, {10, AttackKind::Uppercut}, {10, AttackKind::FlashKick},
    {14, {}}, {15, {}},
};
constexpr int ROW_CELLS = 1 + static_cast<int>(std::size(ROW_POSES));

// The cells of one kind from `row` on, `columns` to a row.
struct Cells {
    int row = 0;
    int columns = ROW_CELLS;

    Point feet(int cell) const {
        return {ROW_W * (static_cast<float>(cell % columns) + 0.5f),
                ROW_H * (static_cast<float>(row + cell / columns) + ROW_FEET)};
    }
};

void kind_cells(vellum::GlCanvas& canvas, CharacterKind kind, Cells cells, float t) {
    const Point at = cells.feet(0);
    canvas.save();
    // Portraits stand with their feet at figure y = 37 below the origin.
    canvas.translate(at.x, at.y - 37.0f * 1.2f);
    canvas.scale(1.2f, 1.2f);
    fighter_view::draw_portrait(canvas, kind, 1.0f, t);
    canvas.restore();
    for (int i = 0; i < ROW_CELLS - 1; ++i) {
        const int cell = 1 + i;
        const RowPose& p = ROW_POSES[i];
        const Point f = cells.feet(cell);
        fill_rect(canvas, {f.x - 50.0f, f.y}, {100.0f, 2.0f}, Color::rgb(84, 96, 120));
        const auto seat = static_cast<std::size_t>(cells.row * ROW_CELLS + cell);
        auto fighter = p.attack ? posed_fighter::attacking(kind, seat, *p.attack, 1, 0.5f, f.x, f.y)
                                : posed_fighter::in_pose(kind, seat, p.pose, f.x, f.y);
        fighter.hit_flash = 0.0f;  // hurt by the stun alone, so the figure is not washed white
        // Fighters are placed by their middle; stand them on the floor line.
        fighter.mover.pos.y = f.y - fighter.mover.half_h;
        // Every kind at one height, so the big ones keep to their cells.
        const float k = 1.2f / fighter.body_size();
        canvas.save();
        canvas.translate(f.x, f.y);
        canvas.scale(k, k);
        canvas.translate(-f.x, -f.y);
        fighter_view::draw_fighter(canvas, fighter, t);
        canvas.restore();
    }
}

std::string file_name(CharacterKind kind) {
    std::string out;
    for (const char c : zorv_core::roster::name(kind)) {
        out += c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

TEST(FigureSheet, EveryKindInARowOfPoses) {
    NEED_GL(gl);
    const auto width = static_cast<std::uint32_t>(ROW_W * ROW_CELLS);
    const auto height = static_cast<std::uint32_t>(ROW_H * zorv_core::roster::KIND_COUNT);
    auto made = (*gl)->canvas(width, height);
    ASSERT_TRUE(made) << made.error();
    auto& canvas = *made;
    canvas.clear_rect(0, 0, static_cast<float>(width), static_cast<float>(height), Color::rgb(120, 138, 168));
    fighter_view::forget_motion();
    for (std::size_t k = 0; k < zorv_core::roster::KIND_COUNT; ++k) {
        kind_cells(canvas, zorv_core::roster::ALL_KINDS[k], Cells{static_cast<int>(k)}, 1.3f);
    }
    (void)zorv_vector::testing::shoot(canvas, "figures/kinds");
    fighter_view::forget_motion();
}

TEST(FigureSheet, EachKindAloneLarger) {
    NEED_GL(gl);
    constexpr float zoom = 2.5f;
    constexpr Cells cells{0, (ROW_CELLS + 1) / 2};
    const auto width = static_cast<std::uint32_t>(zoom * ROW_W * static_cast<float>(cells.columns));
    const auto height = static_cast<std::uint32_t>(zoom * ROW_H * 2.0f);
    for (const CharacterKind kind : zorv_core::roster::ALL_KINDS) {
        auto made = (*gl)->canvas(width, height);
        ASSERT_TRUE(made) << made.error();
        auto& canvas = *made;
        canvas.clear_rect(0, 0, static_cast<float>(width), static_cast<float>(height), Color::rgb(120, 138, 168));
        canvas.scale(zoom, zoom);
        fighter_view::forget_motion();
        kind_cells(canvas, kind, cells, 1.3f);
        (void)zorv_vector::testing::shoot(canvas, "figures/kinds/" + file_name(kind));
    }
    fighter_view::forget_motion();
}

}  // namespace
