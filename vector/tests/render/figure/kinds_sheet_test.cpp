// Sheets of every figure kind to look at: each kind's portrait beside the
// fighter in nine poses, all kinds on one sheet and each kind alone, larger;
// and each kind's face in the four expressions.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <iterator>
#include <string>

#include "support/picture.hpp"
#include "support/posed_fighter.hpp"
#include "zorv_vector/render.hpp"
#include "zorv_vector/render/fighter_view.hpp"
#include "zorv_vector/render/figure.hpp"

namespace {

using namespace zorv_vector::render;
using posed_fighter::CharacterKind;
using zorv_core::fight::attack::AttackKind;

// Cells in world pixels.
constexpr float CELL_W = 130.0f;
constexpr float CELL_H = 160.0f;

// One row a kind: its portrait, then the fighter in nine poses, among them
// every expression (calm standing, fierce running, strained charging, hurt).
struct SheetPose {
    std::uint8_t pose;  // with `attack`, the pose is the attack's strike
    int attack = -1;
};
constexpr SheetPose ROW_POSES[] = {{0}, {1}, {2}, {4}, {7}, {10, 1}, {10, 9}, {13}, {15}};
constexpr int ROW_CELLS = 1 + static_cast<int>(std::size(ROW_POSES));

// Draws the kind's cells, `columns` to a line, the first line's floor at
// `floor_y`. Big kinds are shown shrunk to the others' height.
void kind_cells(vellum::GlCanvas& canvas, CharacterKind kind, float floor_y, int columns, float t) {
    const auto seat = [&](int cell) { return static_cast<std::size_t>(static_cast<int>(kind) * ROW_CELLS + cell); };
    const float s = std::fmax(zorv_core::roster::body_scale(kind), 1.0f);
    for (int cell = 0; cell < ROW_CELLS; ++cell) {
        const Point f = {CELL_W * (static_cast<float>(cell % columns) + 0.5f),
                         floor_y + CELL_H * static_cast<float>(cell / columns)};
        fill_rect(canvas, {f.x - 55.0f, f.y}, {110.0f, 2.0f}, Color::rgb(84, 96, 120));
        canvas.save();
        canvas.scale(1.0f / s, 1.0f / s);
        const Point w = {f.x * s, f.y * s};  // the feet in the shrunk frame
        if (cell == 0) {
            canvas.translate(w.x, w.y);
            canvas.scale(s, s);
            canvas.translate(0.0f, -37.0f);
            fighter_view::draw_portrait(canvas, kind, 1.0f, t);
        } else {
            const SheetPose& p = ROW_POSES[cell - 1];
            const auto fighter = p.attack >= 0 ? posed_fighter::attacking(kind, seat(cell),
                                                                          static_cast<AttackKind>(p.attack), 1, 0.3f,
                                                                          w.x, w.y)
                                               : posed_fighter::in_pose(kind, seat(cell), p.pose, w.x, w.y);
            fighter_view::draw_fighter(canvas, fighter, t);
        }
        canvas.restore();
    }
}

// A file name for the kind: its name in lower case, words joined by '_'.
std::string file_name(CharacterKind kind) {
    std::string out(zorv_core::roster::name(kind));
    for (char& c : out) c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Every kind in a row of poses: the whole sheet small, and each kind large
// enough to see its faces.
TEST(KindSheets, EveryKindInItsPosesAndPortrait) {
    NEED_GL(gl);
    const float t = 0.9f;
    const auto sheet_w = static_cast<std::uint32_t>(CELL_W * ROW_CELLS);
    const auto sheet_h = static_cast<std::uint32_t>(CELL_H * zorv_core::roster::KIND_COUNT);
    auto made = (*gl)->canvas(sheet_w, sheet_h);
    ASSERT_TRUE(made) << made.error();
    auto& sheet = *made;
    sheet.clear_rect(0, 0, static_cast<float>(sheet_w), static_cast<float>(sheet_h), Color::rgb(120, 138, 168));
    fighter_view::forget_motion();
    for (std::size_t k = 0; k < zorv_core::roster::KIND_COUNT; ++k) {
        kind_cells(sheet, zorv_core::roster::ALL_KINDS[k], CELL_H * (static_cast<float>(k) + 0.78f), ROW_CELLS, t);
    }
    (void)zorv_vector::testing::shoot(sheet, "figures/rows/all");

    // Each kind close up, in two lines of five.
    constexpr float ZOOM_UP = 2.4f;
    constexpr int COLUMNS_UP = (ROW_CELLS + 1) / 2;
    const float up_w = ZOOM_UP * CELL_W * COLUMNS_UP;
    const float up_h = ZOOM_UP * CELL_H * 2;
    for (const CharacterKind kind : zorv_core::roster::ALL_KINDS) {
        auto up = (*gl)->canvas(static_cast<std::uint32_t>(up_w), static_cast<std::uint32_t>(up_h));
        ASSERT_TRUE(up) << up.error();
        up->clear_rect(0, 0, up_w, up_h, Color::rgb(120, 138, 168));
        up->scale(ZOOM_UP, ZOOM_UP);
        fighter_view::forget_motion();
        kind_cells(*up, kind, CELL_H * 0.78f, COLUMNS_UP, t);
        (void)zorv_vector::testing::shoot(*up, "figures/rows/" + file_name(kind));
    }
    fighter_view::forget_motion();
}

// Each kind's head in the four expressions, calm, fierce, strained and hurt,
// arms down and close enough to see the mouths and brows.
TEST(KindSheets, FacesOfEveryKind) {
    NEED_GL(gl);
    constexpr float FACE_W = 90.0f;
    constexpr float FACE_H = 96.0f;
    constexpr float ZOOM_FACE = 4.0f;
    for (const CharacterKind kind : zorv_core::roster::ALL_KINDS) {
        auto made = (*gl)->canvas(static_cast<std::uint32_t>(ZOOM_FACE * FACE_W * 4),
                                  static_cast<std::uint32_t>(ZOOM_FACE * FACE_H));
        ASSERT_TRUE(made) << made.error();
        auto& canvas = *made;
        canvas.clear_rect(0, 0, ZOOM_FACE * FACE_W * 4, ZOOM_FACE * FACE_H, Color::rgb(120, 138, 168));
        canvas.scale(ZOOM_FACE, ZOOM_FACE);
        for (std::uint8_t e = 0; e < 4; ++e) {
            rig::Rig r = rig::portrait(0.9f);
            r.expression = e;
            // Arms down, out of the way of the mouth.
            r.joints[rig::NEAR_ELBOW] = {-5, 9};
            r.joints[rig::NEAR_HAND] = {-8, 22};
            r.joints[rig::FAR_ELBOW] = {-9, 8};
            r.joints[rig::FAR_HAND] = {-13, 20};
            canvas.save();
            // The head joint near the middle of its cell, a little low for the quills and horns.
            canvas.translate(FACE_W * (static_cast<float>(e) + 0.5f) - 6.0f, FACE_H * 0.5f + 27.0f);
            figure::draw_figure(canvas, kind, r);
            canvas.restore();
        }
        (void)zorv_vector::testing::shoot(canvas, "figures/faces/" + file_name(kind));
    }
}

}  // namespace
