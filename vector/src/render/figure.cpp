/*
 * Maps each character kind to its eight-colour palette and its drawing routine. `draw_figure`
 * picks the palette with `palette`, copies the rig's face state with `face_of`, then switches on
 * the kind to hand canvas, colours, rig, drape and face to that kind's `draw`. `draw_tinted` runs
 * the same `draw_figure` call inside `paint::flat` with a tint and amount. The palette table is
 * indexed by the kind's numeric value, so its rows must stay in the enum's order.
 */
#include "zorv_vector/render/figure.hpp"

#include <array>

#include "zorv_vector/render/figure/gravok.hpp"
#include "zorv_vector/render/figure/tamble.hpp"
#include "zorv_vector/render/figure/umbrak.hpp"
#include "zorv_vector/render/figure/vorsk.hpp"
#include "zorv_vector/render/figure/dusko.hpp"
#include "zorv_vector/render/figure/kestri.hpp"
#include "zorv_vector/render/figure/mecha.hpp"
#include "zorv_vector/render/figure/pelton.hpp"

namespace zorv_vector::render::figure {

namespace {

using zorv_core::roster::KIND_COUNT;

// Turns eight RGB byte triples into one palette, converting each triple with `Color::rgb` and
// keeping the order given in the table's key line.
constexpr FigurePalette row(std::array<std::array<std::uint8_t, 3>, 8> c) {
    const auto at = [&](std::size_t i) { return Color::rgb(c[i][0], c[i][1], c[i][2]); };
    return {at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7)};
}

// main, second, skin, accent, ink, shade, detail, white.
constexpr std::array<FigurePalette, KIND_COUNT> PALETTES = {
    row({{{226, 40, 44}, {36, 74, 206}, {255, 204, 160}, {252, 214, 62}, {34, 18, 30}, {150, 150, 172},
          {120, 62, 30}, {252, 252, 255}}}),  // Dusko
    row({{{40, 168, 62}, {44, 66, 200}, {255, 204, 160}, {120, 240, 130}, {18, 30, 26}, {150, 150, 172},
          {110, 60, 32}, {252, 252, 255}}}),  // Pelton
    row({{{30, 92, 230}, {16, 50, 150}, {250, 210, 160}, {120, 190, 255}, {14, 18, 48}, {236, 236, 244},
          {226, 36, 44}, {252, 252, 255}}}),  // Kestri
    row({{{36, 34, 46}, {220, 28, 40}, {246, 204, 160}, {255, 56, 48}, {10, 6, 16}, {244, 244, 248}, {40, 36, 52},
          {252, 252, 255}}}),  // Umbrak
    row({{{80, 196, 64}, {44, 140, 46}, {252, 252, 246}, {130, 236, 100}, {18, 34, 20}, {220, 222, 230},
          {244, 128, 36}, {252, 252, 255}}}),  // Tamble
    row({{{118, 88, 214}, {66, 46, 140}, {255, 146, 36}, {140, 232, 255}, {22, 14, 44}, {200, 204, 226},
          {220, 46, 52}, {206, 210, 230}}}),  // Turbo Mecha Kestri
    row({{{46, 162, 60}, {240, 168, 40}, {252, 228, 160}, {255, 150, 40}, {42, 18, 12}, {140, 140, 160},
          {252, 244, 216}, {252, 244, 216}}}),  // Gravok
    row({{{248, 208, 32}, {122, 50, 180}, {244, 180, 132}, {190, 220, 60}, {42, 20, 36}, {150, 150, 172},
          {106, 44, 144}, {252, 252, 255}}}),  // Vorsk
};

}  // namespace

// Any kind whose number is not below the table size falls back to row 0. For example, a value of 8
// with eight rows gives i = 8, fails the test and draws in the first row's colours.
FigurePalette palette(CharacterKind kind) {
    const auto i = static_cast<std::size_t>(kind);
    return PALETTES[i < PALETTES.size() ? i : 0];
}

Face face_of(const Rig& rig) { return Face{rig.gaze, rig.blink, rig.expression}; }

// Colours and face are worked out once here and shared by whichever branch runs.
void draw_figure(vellum::GlCanvas& canvas, CharacterKind kind, const Rig& rig) {
    const FigurePalette colours = palette(kind);
    const Face face = face_of(rig);
    switch (kind) {
        case CharacterKind::Dusko:
            dusko::draw(canvas, colours, rig, rig.drape, face);
            break;
        case CharacterKind::Pelton:
            pelton::draw(canvas, colours, rig, rig.drape, face);
            break;
        case CharacterKind::Kestri:
            kestri::draw(canvas, colours, rig, rig.drape, face);
            break;
        case CharacterKind::TurboMechaKestri:
            mecha::draw(canvas, colours, rig, rig.drape, face);
            break;
        // Any value not matched by a named case takes Dusko's shape, still in the palette picked
        // above.
        default:
            // The other kinds' own figures are still to come: until then they
            // stand in Dusko's shape, in their own colours.
            dusko::draw(canvas, colours, rig, rig.drape, face);
            break;
        case CharacterKind::Umbrak:
            umbrak::draw(canvas, colours, rig, rig.drape, face);
            break;
        case CharacterKind::Tamble:
            tamble::draw(canvas, colours, rig, rig.drape, face);
            break;
        case CharacterKind::Gravok:
            gravok::draw(canvas, colours, rig, rig.drape, face);
            break;
        case CharacterKind::Vorsk:
            // This is the one branch whose `draw` is called without the rig's drape.
            vorsk::draw(canvas, colours, rig, face);
            break;
    }
}

// Hands the whole figure draw to `paint::flat` as a callback, together with `tint` and `amount`,
// so every layer of the figure is drawn inside that one call.
void draw_tinted(vellum::GlCanvas& canvas, CharacterKind kind, const Rig& rig, const Color& tint, float amount) {
    paint::flat(tint, amount, [&] { draw_figure(canvas, kind, rig); });
}

}  // namespace zorv_vector::render::figure
