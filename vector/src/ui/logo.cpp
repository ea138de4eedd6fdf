// The title logo: "BRAST", a drawn silver ring O with a golden gem, "VY.",
// a big red Z and a small black "SUPER" banner over the start of the line.

#include <cmath>
#include <initializer_list>
#include <utility>

#include "draw.hpp"
#include "scalars/math.hpp"
#include "scalars/text.hpp"
#include "zorv_vector/ui/art.hpp"
#include "zorv_vector/ui/widgets.hpp"

namespace zorv_vector::ui::art {

namespace {

using vellum::paint::Paint;

// Three salts fed to jitter_hash, so a letter's tilt, outline and lift values come out independent
// of each other.
inline constexpr std::uint32_t TILT_SALT = 0x85EBCA6B;
inline constexpr std::uint32_t OUTLINE_SALT = 0x91C35F41;
inline constexpr std::uint32_t LIFT_SALT = 0x0BD794D6;
// Spreads consecutive letter numbers over the whole 32-bit range.
inline constexpr std::uint32_t LETTER_SPREAD = 0x9E3779B1;

// "BRAST" uses letter numbers 0 to 4, so starting the second word at 5 keeps every letter's jitter
// distinct instead of repeating the first word's.
inline constexpr std::uint32_t FIRST_SEED = 0;
inline constexpr std::uint32_t SECOND_SEED = 5;

using widgets::BLACK;
using widgets::WHITE;

// Chrome: bright above a sharp horizon at the letter's middle, dark below.
Paint letter_paint(float size) {
    // The stops at 0.45 and 0.55 squeeze the change from light to mid grey into a narrow band,
    // which gives the sharp horizon. The span of ±0.42 * size is in each letter's translated
    // frame, around the baseline point hand_lettered moves to.
    const std::pair<float, Color> stops[] = {
        {0.0f, Color::rgb(250, 250, 252)},
        {0.45f, Color::rgb(196, 198, 206)},
        {0.55f, Color::rgb(150, 152, 162)},
        {1.0f, Color::rgb(92, 94, 104)},
    };
    return Paint::linear_gradient_stops({0.0f, -0.42f * size}, {0.0f, 0.42f * size}, stops);
}

// The white colour does not fill the letters; hand_lettered passes letter_paint for the fill and
// uses this style for measuring and outlining.
text::TextStyle letter_style(float size) { return {WHITE, size, 0, 0}; }

// The black ink, 0.22 * r wide, is stroked first and the gradient fill covers its inner half, so
// about 0.11 * r of ink rims the ring.
void ring_letter(vellum::GlCanvas& canvas, Point o, float r) {
    vellum::path::Path ring;
    ring.circle(o.x, o.y, r);
    inked(canvas, ring,
          Paint::linear_gradient({0.0f, o.y - r}, {0.0f, o.y + r}, Color::rgb(236, 236, 240),
                                 Color::rgb(120, 122, 132)),
          0.22f * r);
}

// All points scale with k = 0.7 * r: a flat top at -0.6k, the widest girdle at -0.25k with
// half-width 0.8k, and the point at +0.95k. Two translucent facets, the top table and the left
// side, are laid over the gradient as highlights.
void gem(vellum::GlCanvas& canvas, Point o, float r) {
    const float k = 0.7f * r;
    const Point left{o.x - 0.8f * k, o.y - 0.25f * k};
    const Point right{o.x + 0.8f * k, o.y - 0.25f * k};
    const Point stone[] = {
        {o.x - 0.45f * k, o.y - 0.6f * k}, {o.x + 0.45f * k, o.y - 0.6f * k}, right, {o.x, o.y + 0.95f * k}, left,
    };
    inked(canvas, widgets::polygon(stone),
          Paint::linear_gradient(left, right, Color::rgb(255, 236, 120), Color::rgb(214, 160, 20)), 0.08f * r);
    const Point table[] = {
        {o.x - 0.45f * k, o.y - 0.6f * k}, {o.x, o.y - 0.9f * k}, {o.x + 0.45f * k, o.y - 0.6f * k},
        {o.x, o.y - 0.25f * k},
    };
    render::fill_poly(canvas, table, Color::rgba(255, 255, 220, 120));
    const Point side[] = {left, {o.x, o.y - 0.25f * k}, {o.x, o.y + 0.95f * k}};
    render::fill_poly(canvas, side, Color::rgba(255, 250, 200, 110));
}

// The gem's eight-point sparkle, reaching d from its centre.
void sparkle(vellum::GlCanvas& canvas, Point o, float r, float t) {
    const float v = twinkle(t);
    // twinkle is zero for half of each cycle, and nearly invisible stars are skipped as well.
    if (!(v > 0.05f)) return;
    const float k = 0.7f * r;
    // d is the arm length and e, a fifth of it, the inner notch. The star alternates long axis
    // points with short diagonal points, centred up and to the right of the gem.
    const float d = 0.5f * r * v;
    const float e = 0.2f * d;
    const Point c{o.x + 0.5f * k, o.y - 0.55f * k};
    const Point star[] = {
        {c.x, c.y - d}, {c.x + e, c.y - e}, {c.x + d, c.y}, {c.x + e, c.y + e},
        {c.x, c.y + d}, {c.x - e, c.y + e}, {c.x - d, c.y}, {c.x - e, c.y - e},
    };
    render::fill_poly(canvas, star, WHITE);
}

// The tilted black banner with "SUPER" on it, over the start of the line.
void banner(vellum::GlCanvas& canvas, const text::Fonts& fonts, const LogoLayout& at, float y, float s) {
    const text::TextStyle style{WHITE, at.banner_size, 0, 0};
    draw::Saved saved(canvas);
    // The origin moves near the line's left edge and above the baseline, then the frame tilts by
    // -0.12 rad; Saved undoes both on return.
    canvas.translate(at.left + 0.05f * s, y - 0.66f * s);
    canvas.rotate(-0.12f);
    const float sw = text::text_width(canvas, fonts, style, "SUPER");
    // Plate corners are measured from the text width, so the black plate covers "SUPER" with
    // margins proportional to the logo size.
    const Point plate[] = {
        {-0.06f * s, -0.26f * s}, {sw + 0.08f * s, -0.3f * s}, {sw + 0.1f * s, 0.2f * s}, {-0.04f * s, 0.24f * s},
    };
    render::fill_poly(canvas, plate, BLACK);
    text::outlined(canvas, fonts, style, {0.0f, -0.02f * s}, "SUPER");
}

}  // namespace

// Xor with the salt, xor-shift, multiply (unsigned, so it wraps as defined), then xor-shift again.
// The low 16 bits, 0..65535, are mapped onto -1..1, so 0 gives -1.0 and 65535 gives 1.0.
float jitter_hash(std::uint32_t m, std::uint32_t constant) {
    std::uint32_t v = m ^ constant;
    v ^= v >> 15;
    v *= 0x2C1B3C6Du;
    v ^= v >> 12;
    return static_cast<float>(v & 0xFFFFu) / 32767.5f - 1.0f;
}

LetterJitter letter_jitter(std::uint32_t k) {
    // Multiplying by LETTER_SPREAD, wrapping modulo 2^32, makes neighbouring letter numbers differ
    // in many bits before hashing.
    const std::uint32_t m = k * LETTER_SPREAD;
    return {jitter_hash(m, TILT_SALT), jitter_hash(m, OUTLINE_SALT), jitter_hash(m, LIFT_SALT)};
}

void hand_lettered(vellum::GlCanvas& canvas, const text::Fonts& fonts, const text::TextStyle& style, Point at,
                   std::string_view text, std::uint32_t seed, float t) {
    const float s = style.size;
    const Paint paint = letter_paint(s);
    std::uint32_t n = 0;
    // byte advances by each character's encoded length from decode, while n counts characters, so
    // a multi-byte character gets a single jitter.
    for (std::size_t byte = 0; byte < text.size(); ++n) {
        const std::size_t length = scalars::text::decode(text, byte).length;
        const std::string_view letter = text.substr(byte, length);
        const std::uint32_t k = n + seed;
        const float kf = static_cast<float>(k);
        const LetterJitter j = letter_jitter(k);
        // Each letter's x is the measured width of the whole prefix rather than a sum of
        // single-letter widths, so positions agree with measuring the word at once.
        const float before = byte == 0 ? 0.0f : text::text_width(canvas, fonts, style, text.substr(0, byte));
        const float cw = text::text_width(canvas, fonts, style, letter);
        draw::Saved saved(canvas);
        // Each letter is centred on its own box: translate to the centre, rotate, then draw at -cw
        // / 2. The y offset combines a fixed jitter lift of up to ±0.06 * s with a bob of ±0.006 *
        // s that varies with time and letter number.
        canvas.translate(at.x + before + 0.5f * cw,
                         at.y + 0.06f * s * j.r2 + 0.006f * s * std::sin(1.7f * kf + 2.1f * t));
        // A fixed tilt of up to ±0.1 rad from the jitter, plus a time-driven sway of ±0.006 rad.
        canvas.rotate(0.006f * std::sin(0.9f * kf + 1.3f * t) + 0.1f * j.r0);
        // The outline width varies per letter between 0.11 * s and 0.23 * s.
        text::outlined_paint(canvas, fonts, style, {-0.5f * cw, 0.0f}, letter, paint,
                             {(0.17f + 0.06f * j.r1) * s, 0.06f * s});
        byte += length;
    }
}

void inked(vellum::GlCanvas& canvas, const vellum::path::Path& path, const vellum::paint::Paint& paint,
           float ink_width) {
    // Stroke before fill: the fill hides the inner half of the ink line, so the visible rim is
    // about half of ink_width.
    draw::stroke(canvas, path, BLACK, ink_width, vellum::LineCap::Butt, vellum::LineJoin::Round);
    canvas.fill_path(path, paint);
}

LogoLayout logo_layout(Point centre, float size, float first_width, float second_width) {
    LogoLayout at;
    at.ring_radius = 0.38f * size;
    const float r = at.ring_radius;
    // The line's full width is the first word, the ring diameter, the second word and 1.05 * size
    // reserved for the Z, and left centres that width on centre.x. For example, with size 100 and
    // word widths 300 and 150: r = 38, total = 300 + 76 + 150 + 105 = 631, so left = centre.x -
    // 315.5.
    at.left = centre.x - (first_width + 2.0f * r + second_width + 1.05f * size) / 2.0f;
    at.ring = {at.left + first_width + r, centre.y + 0.04f * size};
    at.second_x = at.left + first_width + 2.0f * r;
    at.z_height = 1.25f * size;
    at.z_width = 0.95f * size;
    at.z_left = at.second_x + second_width + 0.02f * size;
    // The Z starts 0.02 * size after the second word, with 62 % of its height above a point 0.1 *
    // size over the centre line.
    at.z_top = centre.y - 0.1f * size - 0.62f * at.z_height;
    at.banner_size = 0.36f * size;
    return at;
}

std::array<Point, 10> z_outline(float bx, float bt, float w, float h) {
    // The ten corners are traced round the outline from the top-left: top bar with an upward kick
    // at its right end, diagonal down, bottom bar overhanging left, then back up the inner
    // diagonal. c, 12 % of the width, sets the overhangs.
    const float c = 0.12f * w;
    const float xr = bx + w;
    const float bb = bt + h;
    return {{
        {bx + c, bt},
        {xr + 1.4f * c, bt - 0.06f * h},
        {xr + 0.8f * c, bt + 0.24f * h},
        {bx + 0.42f * w, bb - 0.24f * h},
        {xr + 0.2f * c, bb - 0.26f * h},
        {xr - 0.2f * c, bb},
        {bx - c, bb + 0.04f * h},
        {bx - 0.2f * c, bb - 0.24f * h},
        {bx + 0.5f * w, bt + 0.24f * h},
        {bx + 0.6f * c, bt + 0.26f * h},
    }};
}

void big_z(vellum::GlCanvas& canvas, float bx, float bt, float w, float h, float s) {
    const float c = 0.12f * w;
    const float xr = bx + w;
    const auto outline = z_outline(bx, bt, w, h);

    // The shadow is the same outline shifted 0.06 * size right and down, filled before the letter
    // so it peeks out from behind.
    std::array<Point, 10> shadow = outline;
    for (Point& p : shadow) p = {p.x + 0.06f * s, p.y + 0.06f * s};
    render::fill_poly(canvas, shadow, BLACK);

    const std::pair<float, Color> stops[] = {
        {0.0f, Color::rgb(255, 120, 100)},
        {0.45f, Color::rgb(232, 36, 36)},
        {1.0f, Color::rgb(150, 10, 20)},
    };
    inked(canvas, widgets::polygon(outline), Paint::linear_gradient_stops({0.0f, bt}, {0.0f, bt + h}, stops), 0.16f * s);

    // The gloss follows the first two outline corners and stops about a tenth of the height down,
    // so it stays on the top bar, which reaches 0.24 * h.
    const Point gloss[] = {
        {bx + c + 0.06f * s, bt + 0.05f * s},
        {xr + 0.8f * c, bt - 0.02f * h},
        {xr + 0.7f * c, bt + 0.096f * h},
        {bx + 0.6f * c + 0.06f * s, bt + 0.108f * h},
    };
    render::fill_poly(canvas, gloss, Color::rgba(255, 255, 255, 90));
}

// Keeps only the positive half of a sine with period 2π / 2.4, about 2.6 s, and clamps the rest to
// zero.
float twinkle(float t) { return scalars::max(std::sin(2.4f * t), 0.0f); }

// Both words are measured first because the layout needs their widths.
void logo(vellum::GlCanvas& canvas, const text::Fonts& fonts, Point centre, float size, float t) {
    const text::TextStyle letters = letter_style(size);
    const float w1 = text::text_width(canvas, fonts, letters, "BRAST");
    const float w2 = text::text_width(canvas, fonts, letters, "VY.");
    const LogoLayout at = logo_layout(centre, size, w1, w2);

    // Draw order sets the overlaps: gem and sparkle go over the ring, and the banner goes last so
    // it covers the start of the first word.
    hand_lettered(canvas, fonts, letters, {at.left, centre.y}, "BRAST", FIRST_SEED, t);
    ring_letter(canvas, at.ring, at.ring_radius);
    gem(canvas, at.ring, at.ring_radius);
    sparkle(canvas, at.ring, at.ring_radius, t);
    hand_lettered(canvas, fonts, letters, {at.second_x, centre.y}, "VY.", SECOND_SEED, t);
    big_z(canvas, at.z_left, at.z_top, at.z_width, at.z_height, size);
    banner(canvas, fonts, at, centre.y, size);
}

}  // namespace zorv_vector::ui::art
