/*
 * Draws a sheet of sixteen framed, labelled cells, each showing one effect of the library at a
 * given animation time. NAMES and DRAWS are parallel tables, and cells() lays them out row by row
 * over COLUMNS columns. record_sheet clears the canvas and, for each cell, strokes its frame and
 * clips to it. It then moves the origin to the cell's middle and scales by 100, so that the DRAWS
 * entry at the same index works in small units; the canvas is restored before the cell's name is
 * written. Helpers turn the library's triangles, pieces, ribbon samples and point lists into
 * filled or stroked canvas paths.
 */
#include "sheet.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "glimmer/arc.hpp"
#include "glimmer/emblem.hpp"
#include "glimmer/field.hpp"
#include "glimmer/rays.hpp"
#include "glimmer/ribbon.hpp"
#include "glimmer/sigil.hpp"
#include "glimmer/space.hpp"
#include "glimmer/sway.hpp"
#include "glimmer/vertex.hpp"
#include "scalars/consts.hpp"
#include "vellum/paint.hpp"
#include "vellum/path.hpp"
#include "vellum_dev/fonts.hpp"

namespace glimmer_sheet {

using scalars::consts::f32::PI;

namespace {

using glimmer::Point;
using glimmer::Vec3;
using vellum::StrokeSettings;
using vellum::color::Color;
using vellum::paint::Paint;
using vellum::path::Path;

using scalars::consts::f32::TAU;

const Color GOLD = Color::rgb(255, 196, 64);
const Color CYAN = Color::rgb(90, 220, 255);
const Color VIOLET = Color::rgb(190, 120, 255);
const Color ROSE = Color::rgb(255, 110, 150);
const Color MINT = Color::rgb(110, 255, 180);
const Color WHITE = Color::rgb(245, 245, 255);
const Color LABEL = Color::rgb(150, 146, 170);

// Order must match DRAWS entry for entry; the static_assert below checks only that both tables
// have the same length.
constexpr std::string_view NAMES[] = {
    "blade trail", "bolt",           "flare and ring",    "rune circle",
    "rays",        "beam and bolt",  "ripples, shockwave", "wind and swirl",
    "emblem by progress", "sigil by progress", "sway field",  "field ribbons",
    "ribbon strands, pulse", "mana field", "burst, sparks, motes", "orbit, scatter, spiral, space",
};

// Scales the colour's own alpha rather than replacing it, with the factor clamped to [0, 1]: a
// factor of 1.4 keeps the alpha, and −0.2 makes the colour fully transparent.
Color with_alpha(Color c, float a) { return {c.r, c.g, c.b, c.a * std::clamp(a, 0.0f, 1.0f)}; }

// Moves each colour channel toward 1 by the clamped fraction k and keeps alpha; with k = 0.3, a
// channel at 0.5 becomes 0.65.
Color whitened(Color c, float w) {
    const float k = std::clamp(w, 0.0f, 1.0f);
    return {c.r + (1.0f - c.r) * k, c.g + (1.0f - c.g) * k, c.b + (1.0f - c.b) * k, c.a};
}

// Fewer than three points enclose no area, so nothing is drawn.
void fill_polygon(vellum::GlCanvas& c, std::span<const Point> points, Color color) {
    if (points.size() < 3) return;
    Path p;
    p.move_to(points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i) p.line_to(points[i].x, points[i].y);
    p.close();
    c.fill_path(p, Paint::color(color));
}

// Draws nothing for fewer than two points; when closed, the last point is joined back to the
// first.
void stroke_line(vellum::GlCanvas& c, std::span<const Point> points, bool closed, float width, Color color) {
    if (points.size() < 2) return;
    Path p;
    p.move_to(points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i) p.line_to(points[i].x, points[i].y);
    if (closed) p.close();
    c.stroke_path(p, Paint::color(color), StrokeSettings::width(width));
}

// Triangles seen from +z (x right, y down), each at its mean alpha.
void fill_triangles(vellum::GlCanvas& c, std::span<const glimmer::vertex::Vertex> v, Color color) {
    // Takes vertices three at a time, so one or two leftover vertices are ignored. Alphas 0.9, 0.6
    // and 0.0 give a mean of 0.5; a triangle whose mean is zero or less is skipped.
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        const Point t[3] = {{v[i].position.x, v[i].position.y},
                            {v[i + 1].position.x, v[i + 1].position.y},
                            {v[i + 2].position.x, v[i + 2].position.y}};
        const float a = (v[i].alpha + v[i + 1].alpha + v[i + 2].alpha) / 3.0f;
        if (a > 0.0f) fill_polygon(c, t, with_alpha(color, a));
    }
}

// Pieces seen from +z: the box's face spanned by its length and width.
void fill_pieces(vellum::GlCanvas& c, std::span<const glimmer::space::Piece> pieces, Color color) {
    for (const auto& piece : pieces) {
        const Vec3 m = piece.centre;
        if (piece.shade.kind == glimmer::space::PieceKind::Halo) {
            // A halo is a soft disc, not a box.
            const float r = std::hypot(piece.half_length.x, piece.half_length.y);
            Path disc;
            disc.circle(m.x, m.y, r);
            const Color inner = with_alpha(whitened(color, 0.3f), piece.shade.alpha);
            // The gradient runs from the whitened, piece-alpha colour at the centre to a fully
            // transparent colour at radius r.
            c.fill_path(disc, Paint::radial_gradient({m.x, m.y}, 0.0f, r, inner, with_alpha(color, 0.0f)));
            continue;
        }
        const Vec3 l = piece.half_length;
        const Vec3 w = piece.half_width;
        // Corners taken in turn around the box (−l−w, +l−w, +l+w, −l+w), so the edges of the quad
        // never cross.
        const Point quad[4] = {{m.x - l.x - w.x, m.y - l.y - w.y},
                               {m.x + l.x - w.x, m.y + l.y - w.y},
                               {m.x + l.x + w.x, m.y + l.y + w.y},
                               {m.x - l.x + w.x, m.y - l.y + w.y}};
        fill_polygon(c, quad, with_alpha(whitened(color, piece.shade.whiten), piece.shade.alpha));
    }
}

void fill_outline(vellum::GlCanvas& c, std::span<const glimmer::ribbon::Sample> samples, Color color) {
    // Outlines of fewer than three points are skipped; otherwise the first point starts the path
    // and each later point adds a line.
    const auto outline = glimmer::ribbon::outline(samples);
    if (outline.size() < 3) return;
    Path p;
    bool first = true;
    for (const Point q : outline) {
        if (first) {
            p.move_to(q.x, q.y);
        } else {
            p.line_to(q.x, q.y);
        }
        first = false;
    }
    p.close();
    c.fill_path(p, Paint::color(color));
}

// Builds a Context whose first vector is `at` lifted to z 0, whose next two are x and y vectors of
// length `scale`, and which carries the given time and seed.
glimmer::space::Context flat(float time, std::uint32_t seed, float scale = 1.0f, Point at = {}) {
    return {{{at.x, at.y, 0}, {scale, 0, 0}, {0, scale, 0}}, time, seed};
}

// Cells draw in a unit space: (0, 0) at the cell's middle, 1 unit = 100 px.
void blade_trail(vellum::GlCanvas& c, float time) {
    // Pushes 31 samples at 1/60 s steps, so the newest push falls exactly at `time`, and then asks
    // for the strip at that same moment. The direction swings back and forth within ±2.4 rad as
    // sin(3t).
    glimmer::vertex::Trail trail(32, 0.45f);
    const float start = time - 0.5f;
    for (int k = 0; k <= 30; ++k) {
        const float t = start + static_cast<float>(k) / 60.0f;
        const float a = 2.4f * std::sin(t * 3.0f);
        const Vec3 dir{std::sin(a), -std::cos(a), 0};
        trail.push(t, dir * 0.35f, dir * 1.05f);
    }
    std::vector<glimmer::vertex::Vertex> out;
    trail.strip(start + 0.5f, 4, out);
    fill_triangles(c, out, GOLD);
}

void bolt(vellum::GlCanvas& c, float time) {
    // Truncating time × 12 changes the seed, and so the bolt's shape, twelve times a second and
    // holds it in between; time 1.2 gives seed 14.
    const auto seed = static_cast<std::uint64_t>(time * 12.0f);
    glimmer::vertex::Bolt bolt{seed, {-0.2f, -1.0f, 0}, {0.3f, 0.95f, 0}, 6, 0.28f, 0.09f, 5, 1};
    std::vector<glimmer::vertex::Vertex> out;
    bolt.emit({0, 0, 10}, out);
    fill_triangles(c, out, CYAN);
}

void flare_and_ring(vellum::GlCanvas& c, float time) {
    std::vector<glimmer::vertex::Vertex> out;
    glimmer::vertex::Ring{{0, 0, 0}, {0, 0, 1}, 0.95f, 0.06f, 0.8f, 48, false}.emit({0, 0, 10}, out);
    fill_triangles(c, out, VIOLET);
    // Cleared so the ring's triangles are not filled a second time in gold along with the flare's.
    out.clear();
    glimmer::vertex::Flare{5, {0, 0, 0}, 14, 0.9f, 0.08f, time * 0.4f, 1}.emit({0, 0, 10}, out);
    fill_triangles(c, out, GOLD);
}

void rune_circle(vellum::GlCanvas& c, float time) {
    std::vector<glimmer::vertex::Vertex> out;
    glimmer::vertex::RuneCircle{9, {0, 0, 0}, {0, 0, 1}, 1.0f, 0.07f, time * 0.5f, 6, 0.2f, 24, 7, 1}.emit(out);
    fill_triangles(c, out, VIOLET);
}

void rays(vellum::GlCanvas& c, float time) {
    // Repeats every 0.8 s and never drops below 0.15; time 1.2 gives 0.15 + 0.4 = 0.55.
    const float burst = 0.15f + std::fmod(time, 0.8f);
    for (std::uint32_t i = 0; i < 14; ++i) {
        const auto ray = glimmer::rays::ray(21, i, 14, burst, 1.2f);
        // A ray that comes back empty is skipped. The drawn copy is made three times wider, while
        // its alpha comes from the unwidened ray.
        if (!ray) continue;
        glimmer::rays::Ray kite = *ray;
        kite.width *= 3.0f;
        const auto o = kite.outline();
        fill_polygon(c, o, with_alpha(GOLD, ray->alpha));
    }
}

void beam_and_bolt(vellum::GlCanvas& c, float time) {
    std::vector<Point> outline;
    glimmer::rays::beam({-1.2f, -0.4f}, {1.2f, -0.4f}, 0.4f, 3, time, outline);
    // The flicker is computed with the same 3 and time that are passed to beam above.
    fill_polygon(c, outline, with_alpha(CYAN, glimmer::rays::beam_flicker(3, time)));
    std::vector<Point> bolt;
    glimmer::rays::bolt(4, time, 12, {-1.2f, 0.5f}, {1.2f, 0.5f}, 0.22f, bolt);
    // Width 0.025 units, which is 2.5 px under the cell's 100× scale.
    stroke_line(c, bolt, false, 0.025f, WHITE);
}

void ripples_and_shockwave(vellum::GlCanvas& c, float time) {
    std::vector<glimmer::space::Piece> pieces;
    const glimmer::arc::Arc rings{1.0f, 0.05f, 0, TAU, 1, 1, glimmer::arc::Taper::None};
    glimmer::space::ripples(pieces, flat(time, 1, 0.55f, {-0.6f, 0}), rings, 4, 2.0f, false);
    const glimmer::arc::Arc dashed{1.0f, 0.08f, 0, TAU, 6, 0.7f, glimmer::arc::Taper::Sine};
    // Wrapping time at 1.5 with a duration of 1.5 restarts the shockwave every 1.5 s; time 2.9
    // gives 1.4, near its end.
    glimmer::space::shockwave(pieces, flat(time, 1, 0.55f, {0.62f, 0}), dashed, std::fmod(time, 1.5f), 1.5f);
    fill_pieces(c, pieces, CYAN);
}

void wind_and_swirl(vellum::GlCanvas& c, float time) {
    std::vector<glimmer::space::Piece> pieces;
    std::vector<Point> path;
    // 41 points on a horizontal line from x −1.3 to −0.2 at y −0.5.
    for (int i = 0; i <= 40; ++i) path.push_back({-1.3f + 1.1f * static_cast<float>(i) / 40.0f, -0.5f});
    glimmer::space::wind(pieces, flat(time, 2, 1.0f, {0, -0.2f}), path, 0.12f, 2, 3, 0.05f);
    glimmer::space::swirl(pieces, flat(time, 3, 0.75f, {0.65f, 0.1f}), 4, 0.15f, 0.8f, 0.3f, 0.12f);
    fill_pieces(c, pieces, MINT);
}

void emblem(vellum::GlCanvas& c, float time) {
    using glimmer::emblem::Figure;
    using glimmer::emblem::Form;
    // Static, so the figure table is built only once.
    static const Figure figures[] = {
        {{Form::Ring{}}, 1.0f, 0, 0.06f},
        {{Form::Star{8, 0.55f}}, 0.9f, 0, 0.05f},
        {{Form::Petals{6, 0.45f}}, 0.6f, 0.3f, 0.04f},
        {{Form::Polygon{6}}, 0.35f, 0, 0.04f},
        {{Form::Spokes{12, 1.05f}}, 1.0f, 0, 0.03f},
    };
    const glimmer::emblem::Emblem e{figures};
    // The fourth emblem loops through 0 to 1.2 at 0.4 per second, so it spends part of each loop
    // beyond full progress; time 2.9 gives 1.16.
    const float progress[] = {0.25f, 0.5f, 0.75f, std::fmod(time * 0.4f, 1.2f)};
    for (int k = 0; k < 4; ++k) {
        // Gives x at −0.9 or 0.9 and y at −0.45 or 0.45, a 2 × 2 grid; k = 3 lands at (0.9, 0.45).
        const Point centre{-0.9f + 0.6f * static_cast<float>(k % 2) * 3.0f, -0.45f + 0.9f * static_cast<float>(k / 2)};
        e.centre_lines(centre, 0.4f, progress[k], [&](std::span<const Point> points, bool closed, float h) {
            // The stroke width is twice the h that the emblem reports for each line.
            stroke_line(c, points, closed, 2.0f * h, GOLD);
        });
    }
}

void sigil(vellum::GlCanvas& c, float time) {
    std::vector<glimmer::space::Piece> pieces;
    // The fourth sigil loops through 0 to 1.15 at 0.35 per second, so it too passes full progress.
    const float progress[] = {0.3f, 0.6f, 0.85f, std::fmod(time * 0.35f, 1.15f)};
    for (int k = 0; k < 4; ++k) {
        const Point centre{-0.9f + 1.8f * static_cast<float>(k % 2), -0.45f + 0.9f * static_cast<float>(k / 2)};
        glimmer::space::sigil(pieces, flat(time, 1, 0.38f, centre), progress[k]);
    }
    fill_pieces(c, pieces, ROSE);
}

struct Steady final : glimmer::Clock {
    // Reads 0.8 units for every unit of time, slowing the travel.
    double at(double time) const override { return 0.8 * time; }
};

void sway(vellum::GlCanvas& c, float time) {
    const Steady clock;
    const auto field = glimmer::sway::Field::make(9.0, 60.0, 0.5, 11, glimmer::sway::travel(clock, 0, 4.0, time));
    // make can return nothing, and then the cell stays empty.
    if (!field) return;
    // Work in hundredths so that the noise cells come out a few to a cell.
    auto moved = [&](Point p) {
        const Point m = field->moved({p.x * 100.0f, p.y * 100.0f});
        return Point{m.x / 100.0f, m.y / 100.0f};
    };
    std::vector<Point> line;
    // Nine rows at y = −1 to 1 in steps of 0.25, and nine columns at x = 1.3 times the same
    // values. Each line has 61 points pushed through the field.
    for (int k = 0; k <= 8; ++k) {
        const float f = -1.0f + 0.25f * static_cast<float>(k);
        line.clear();
        for (int i = 0; i <= 60; ++i) line.push_back(moved({-1.3f + 2.6f * static_cast<float>(i) / 60.0f, f}));
        stroke_line(c, line, false, 0.012f, MINT);
        line.clear();
        for (int i = 0; i <= 60; ++i) line.push_back(moved({f * 1.3f, -1.0f + 2.0f * static_cast<float>(i) / 60.0f}));
        stroke_line(c, line, false, 0.012f, CYAN);
    }
}

void field_ribbons(vellum::GlCanvas& c, float time) {
    struct Plain final : glimmer::Clock {
        double at(double t) const override { return t; }
    } clock;
    const glimmer::field::Clocks clocks{clock, clock, clock, clock, clock};
    glimmer::field::Moment m;
    m.origin = {0, 0};
    m.extent = 1.3f;
    m.spread = 0.8f;
    m.centre = {0.2f, 0};
    m.margin = 0.3f;
    m.heading = 0.2f;
    m.fan = 0.3f;
    m.amplitude = 0.06f;
    m.wavelength = 0.5f;
    m.flutter_amount = 0.3f;
    // Blend swings between 0 and 1 with a period of 2π/0.7, about 9 s.
    m.blend = 0.5f + 0.5f * std::sin(time * 0.7f);
    m.softness = 0.6f;
    m.swirl_angle = 2.2f;
    m.swirl_radius = 0.5f;
    m.spacing = 0.03f;
    m.reach = 1.5f;
    m.from = glimmer::field::Flow::Still;
    m.to = glimmer::field::Flow::Swirl;
    std::vector<glimmer::ribbon::Sample> samples;
    // Fourteen ribbons share seed 31 and differ by index. The samples buffer is refilled for each
    // one, and shade below 0.5 picks violet, otherwise rose.
    for (std::uint32_t i = 0; i < 14; ++i) {
        const auto r = glimmer::field::Ribbon::make(31, i, 14, {0.5f, 1.1f}, {0.03f, 0.07f});
        const auto turns = glimmer::field::Turns::at(r, m, clocks, std::nullopt, time * 0.3);
        m.samples(r, turns, samples);
        fill_outline(c, samples, with_alpha(r.shade < 0.5f ? VIOLET : ROSE, 0.85f));
    }
}

void ribbon_strands(vellum::GlCanvas& c, float time) {
    std::vector<glimmer::ribbon::Sample> samples;
    std::vector<Point> centres;
    for (int strand = 0; strand < 3; ++strand) {
        samples.clear();
        centres.clear();
        // The three strands sit at y −0.6, 0 and 0.6.
        const float y0 = -0.6f + 0.6f * static_cast<float>(strand);
        for (int i = 0; i < 48; ++i) {
            const float f = static_cast<float>(i) / 47.0f;
            // 1.5 waves along the strand, travelling at 3 rad/s and offset by the strand index.
            // The amplitude of 0.12 is scaled by sin(πf), so both ends stay on the base line.
            const float wave = std::sin(TAU * f * 1.5f - time * 3.0f + static_cast<float>(strand)) * 0.12f *
                               std::sin(PI * f);
            const Point p{-1.3f + 2.6f * f, y0 + wave};
            samples.push_back({p, glimmer::ribbon::taper(f) * 0.16f * 0.5f});
            centres.push_back(p);
        }
        fill_outline(c, samples, with_alpha(strand == 1 ? GOLD : CYAN, 0.9f));
        std::array<Point, 18> pulse;
        // The pulse loops from 0 to 1 along each strand every 2 s, with each strand 0.3 ahead of
        // the previous one.
        glimmer::ribbon::pulse_ring(centres, std::fmod(time * 0.5f + 0.3f * static_cast<float>(strand), 1.0f), 0.08f,
                                    pulse);
        fill_polygon(c, pulse, WHITE);
    }
}

void mana(vellum::GlCanvas& c, float time) {
    std::vector<glimmer::space::Piece> pieces;
    // Runs the field's clock four times faster than the sheet, with the last argument swinging
    // between 0 and 1.
    glimmer::space::mana_field(pieces, flat(time * 4.0f, 17, 1.1f), 0.9f, 0.5f + 0.5f * std::sin(time * 0.6f));
    fill_pieces(c, pieces, VIOLET);
}

void particles(vellum::GlCanvas& c, float time) {
    std::vector<glimmer::space::Piece> pieces;
    // The burst restarts every 1.3 s, while sparks and motes run on the sheet time directly.
    glimmer::space::burst(pieces, flat(time, 5, 0.7f, {-0.7f, -0.2f}), 40, std::fmod(time, 1.3f));
    glimmer::space::sparks(pieces, flat(time, 6, 0.9f, {0.7f, 0.0f}), 40);
    glimmer::space::motes(pieces, flat(time, 7, 1.3f, {0, 0}), 60);
    fill_pieces(c, pieces, GOLD);
}

void motion_and_space(vellum::GlCanvas& c, float time) {
    std::vector<glimmer::space::Piece> pieces;
    glimmer::space::orbit(pieces, flat(time, 8, 0.45f, {-0.85f, -0.45f}), 10, 0.2f);
    glimmer::space::scatter(pieces, flat(time, 9, 0.45f, {0.0f, -0.45f}), 30);
    glimmer::space::spiral(pieces, flat(time, 10, 0.45f, {0.85f, -0.45f}), 24, 2.0f, 1.2f, false);
    fill_pieces(c, pieces, MINT);
    pieces.clear();
    std::vector<Vec3> path;
    for (int i = 0; i <= 50; ++i) {
        const float f = static_cast<float>(i) / 50.0f;
        path.push_back({-1.3f + 2.6f * f, 0.55f + 0.25f * std::sin(f * 7.0f + time), 0});
    }
    const Vec3 up{0, 0, 1};
    // first(26) covers points 0 to 25 and subspan(25) covers 25 to 50; both contain point 25, so
    // the trail and the ribbon meet.
    glimmer::space::trail(pieces, std::span(path).first(26), 0.12f, up);
    glimmer::space::ribbon(pieces, std::span(path).subspan(25), 0.12f, up, time, 4);
    glimmer::space::beam(pieces, {-1.3f, 0.15f, 0}, {1.3f, 0.15f, 0}, 0.14f, up, 2, time);
    fill_pieces(c, pieces, ROSE);
}

using Draw = void (*)(vellum::GlCanvas&, float);
// Must stay in the same order as NAMES, since record_sheet pairs DRAWS[i] with cell i.
constexpr Draw DRAWS[] = {blade_trail,  bolt,       flare_and_ring, rune_circle,   rays,           beam_and_bolt,
                          ripples_and_shockwave,    wind_and_swirl, emblem,        sigil,          sway,
                          field_ribbons, ribbon_strands, mana,      particles,     motion_and_space};
static_assert(std::size(DRAWS) == std::size(NAMES));

}  // namespace

// Lays cells out row by row: index 5 lies in column 1, row 1, so its corner is at (300, 250).
std::vector<Cell> cells() {
    std::vector<Cell> out;
    for (std::uint32_t i = 0; i < std::size(NAMES); ++i) {
        out.push_back({NAMES[i], (i % COLUMNS) * CELL_WIDTH, (i / COLUMNS) * CELL_HEIGHT});
    }
    return out;
}

std::expected<void, std::string> record_sheet(vellum::GlCanvas& canvas, float time) {
    // Static, so the fonts are added once per process and later calls reuse the second font of the
    // set.
    static std::optional<vellum::text::FontId> label_font;
    if (!label_font) {
        auto fonts = vellum_dev::add_interface_fonts(canvas.text_context());
        if (!fonts) return std::unexpected(std::string("fonts: ") + fonts.error().diagnostic());
        label_font = (*fonts)[1];
    }
    // Clears the whole sheet, so each recording starts from the background colour.
    canvas.clear_rect(0, 0, static_cast<float>(WIDTH), static_cast<float>(HEIGHT),
                      Color::rgb(BACKGROUND[0], BACKGROUND[1], BACKGROUND[2]));
    const auto all = cells();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Cell& cell = all[i];
        const float x = static_cast<float>(cell.x);
        const float y = static_cast<float>(cell.y);
        Path frame;
        // Inset by half a pixel so that the 1 px stroke lies on pixel centres inside the cell.
        frame.rect(x + 0.5f, y + 0.5f, static_cast<float>(CELL_WIDTH) - 1.0f, static_cast<float>(CELL_HEIGHT) - 1.0f);
        canvas.stroke_path(frame, Paint::color(Color::rgb(44, 40, 64)), StrokeSettings::width(1.0f));
        // save/restore scope the scissor, translation and scale to the effect, so the label below
        // is drawn in pixel coordinates.
        canvas.save();
        canvas.scissor(x + 1.0f, y + 1.0f, static_cast<float>(CELL_WIDTH) - 2.0f, static_cast<float>(CELL_HEIGHT) - 2.0f);
        // The origin is the cell's middle moved 10 px down, away from the label at the top.
        canvas.translate(x + static_cast<float>(CELL_WIDTH) * 0.5f, y + static_cast<float>(CELL_HEIGHT) * 0.5f + 10.0f);
        canvas.scale(100.0f, 100.0f);
        DRAWS[i](canvas, time);
        canvas.restore();
        auto settings = vellum::paint::TextSettings::make({*label_font}, 14.0f);
        auto text = canvas.fill_text(x + 8.0f, y + 18.0f, cell.name, Paint::color(LABEL), settings);
        // The first text failure returns with the cell's name, and the cells already drawn stay on
        // the canvas.
        if (!text) return std::unexpected(std::string(cell.name) + ": " + text.error().diagnostic());
    }
    return {};
}

}  // namespace glimmer_sheet
