#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "vellum/gl_canvas.hpp"
#include "vellum/paint.hpp"
#include "vellum/path.hpp"
#include "zorv_vector/render.hpp"
#include "zorv_vector/ui/text.hpp"

// The game's own title art, drawn from shapes and text every frame: the
// title logo with its hand-lettered chrome letters, silver ring, golden gem
// and big red Z; and the pieces of the opening gag: the studio card, the two
// parody publisher cards, the chained biting ball and the white bite flash.
// Nothing here keeps state: all motion comes from the time passed in, all
// variation between letters from fixed seeds.
namespace zorv_vector::ui::art {

using render::Color;
using render::Point;

// ---- Hand-lettered text ----

// The letter jitter's hash of m under one of the three constants: a value
// in -1..1 from the low 16 bits of a wrapping 32-bit mix.
float jitter_hash(std::uint32_t m, std::uint32_t constant);

// The three jitter values of the letter numbered k (its index in the text
// plus the text's seed): r0 tilts it, r1 widens its outline, r2 lifts it.
struct LetterJitter {
    float r0 = 0.0f;
    float r1 = 0.0f;
    float r2 = 0.0f;
};

LetterJitter letter_jitter(std::uint32_t k);

// A text drawn letter by letter, its left edge at x and its middle at y:
// each letter keeps its place in the word's own layout, tilted, lifted and
// outlined by its jitter, swaying slowly with t, filled with a chrome
// gradient over its own height.
void hand_lettered(vellum::GlCanvas& canvas, const text::Fonts& fonts, const text::TextStyle& style, Point at,
                   std::string_view text, std::uint32_t seed, float t);

// A black ink outline of the given width (round joins) under the shape
// filled with the paint.
void inked(vellum::GlCanvas& canvas, const vellum::path::Path& path, const vellum::paint::Paint& paint,
           float ink_width);

// ---- The title logo ----

// Where the logo's pieces go for a centre, a size s and the widths of its
// two letter groups (w1 "BRAST", w2 "VY."): the line is w1 + 2r + w2 +
// 1.05s wide, the last part holding the Z and its gap, and centred on x.
struct LogoLayout {
    float left = 0.0f;         // x0, the left end of the line
    float ring_radius = 0.0f;  // r
    Point ring;                // the ring letter's centre
    float second_x = 0.0f;     // where "VY." starts
    // The Z's box: left edge, top, width and height.
    float z_left = 0.0f;
    float z_top = 0.0f;
    float z_width = 0.0f;
    float z_height = 0.0f;
    float banner_size = 0.0f;  // the "SUPER" banner's text size
};

LogoLayout logo_layout(Point centre, float size, float first_width, float second_width);

// The Z's closed ten-point outline in its box: a top bar that overhangs to
// the right and rises, the diagonal, and a bottom bar overhanging left.
std::array<Point, 10> z_outline(float left, float top, float width, float height);

// The red Z of the logo in its box, with its drop shadow and the gloss
// along its top bar; s is the logo's size.
void big_z(vellum::GlCanvas& canvas, float left, float top, float width, float height, float s);

// How far the gem's twinkle reaches, as a share of its peak: max(sin(2.4t),
// 0); no twinkle is drawn at 0.05 or below.
float twinkle(float t);

// The whole logo centred on x, its letters' middle line at y, at size s.
void logo(vellum::GlCanvas& canvas, const text::Fonts& fonts, Point centre, float size, float t);

// ---- The opening gag ----

// The studio mascot's eyes are shut for a moment every 0.77 s: while the
// fractional part of 1.3t is above 0.92.
bool studio_blink(float t);

// The white line-drawn mascot head over "Velmaro Entertainment" and
// "presents", centred on x; the head sits 90 above y.
void studio_card(vellum::GlCanvas& canvas, const text::Fonts& fonts, Point centre, float t);

// The speed stripes' slide at time t: 0 to 30 units, jumping back every
// 0.075 s.
float stripe_shift(float t);

// One publisher card about its centre: the "QUORLAX" card when `quorlax`,
// else the "Pellwick" card; a fall above 0 turns it (0.35 rad per unit) and
// drops it (300 units times fall squared).
void brand_card(vellum::GlCanvas& canvas, const text::Fonts& fonts, bool quorlax, Point centre, float fall, float t);

// The centre of link i of a chain of n links from a towards b: a straight
// share i/n of the way, sagging by up to 30 units in the middle.
Point chain_link(Point a, Point b, std::size_t i, std::size_t n);

// A chain of n links from a; it stops one link short of b.
void chain(vellum::GlCanvas& canvas, Point a, Point b, std::size_t n);

// The biting ball's jaw edges for an opening (0 shut, 1 wide, clamped) and a
// facing (right when above 0): the first jaw's angle a0 and the second's
// a1; the body runs from a0 to a1, the mouth is the rest of the turn.
struct Jaws {
    float a0 = 0.0f;
    float a1 = 0.0f;
};

Jaws jaws(float open, float facing);

// The dark biting ball of radius `radius` with its open mouth, two rows of
// teeth and one eye, lit from the upper left whichever way it faces.
void chomp(vellum::GlCanvas& canvas, Point centre, float radius, float open, float facing);

// A white flash over the whole screen at alpha min(a, 1); nothing for a at
// or below 0.
void bite_flash(vellum::GlCanvas& canvas, float a);

}  // namespace zorv_vector::ui::art
