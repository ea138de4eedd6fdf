/*
 * Draws fighters in layers. In world space it draws the ground shadow, the motion ribbon, the warp
 * and the aura. Then it saves the canvas, moves into figure space and draws the attack effects,
 * cape, body (tinted or plain), tongue, charge sparkle and block shield in that order, so later
 * layers cover earlier ones. The rig comes from rig::rig for each fighter and time, and the trail
 * from rig::motion. observe runs the rig without drawing, and forget_motion calls
 * rig::motion::forget. motion_ribbon, aura_colour and figure_tint pick colours and amounts by a
 * fixed priority.
 */
#include "zorv_vector/render/fighter_view.hpp"

#include <array>
#include <cmath>

#include "scalars/consts.hpp"
#include "scalars/math.hpp"
#include "vellum/paint.hpp"
#include "vellum/stroke.hpp"
#include "zorv_core/fight/attack.hpp"
#include "zorv_core/roster.hpp"
#include "zorv_vector/render.hpp"
#include "zorv_vector/render/power_form.hpp"
#include "zorv_vector/render/ribbon.hpp"
#include "zorv_vector/render/rig.hpp"
#include "zorv_vector/render/rig/motion.hpp"
#include "zorv_vector/render/sprite.hpp"

namespace zorv_vector::render::fighter_view {

namespace {

using figure::FigurePalette;
using figure::paint::Path;
using figure::paint::with_alpha;
using rig::Rig;
using scalars::consts::f32::FRAC_PI_2;
using scalars::consts::f32::PI;
using scalars::consts::f32::TAU;
using zorv_core::fight::attack::AttackKind;
using zorv_core::fight::fighter::Pose;
using zorv_core::fight::fighter::PowerForm;
using zorv_core::movement::MoveState;

constexpr Color WHITE = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color SHADOW = {0.0f, 0.0f, 0.0f, 90.0f / 255.0f};

// The aura colours. aura_colour picks them in the order super, star, charging, then rush.
constexpr Color SUPER_AURA = {1.0f, 0.816f, 0.125f, 1.0f};
constexpr Color STAR_AURA = Color::rgb(255, 232, 120);
constexpr Color RUSH_AURA = Color::rgb(255, 140, 70);
constexpr Color SUPER_FLAME = Color::rgb(255, 240, 150);
constexpr Color STAR_FLAME = Color::rgb(255, 250, 200);

constexpr Color HIT_FLASH = WHITE;
constexpr Color BOUNCE_TINT = Color::rgb(255, 230, 180);
constexpr Color FIRE_TINT = {1.0f, 0.47f, 0.16f, 1.0f};

constexpr Color ARC = WHITE;
constexpr Color ARC_CHARGED = Color::rgb(255, 150, 150);

constexpr Color HAMMER_HANDLE = Color::rgb(120, 76, 38);
constexpr Color HAMMER_BACK = Color::rgb(30, 24, 36);
constexpr Color HAMMER_HEAD = Color::rgb(244, 202, 40);
constexpr Color HAMMER_STRIPE = Color::rgb(255, 236, 130);

constexpr Color FLAME_HALO = Color::rgba(255, 170, 60, 200);
constexpr Color FLAME_HALO_EDGE = Color::rgba(255, 120, 40, 0);
constexpr Color FLAME = Color::rgb(255, 200, 90);
constexpr Color FLAME_CORE = Color::rgb(255, 250, 220);

constexpr Color CAPE_OUTLINE = {0.31f, 0.17f, 0.03f, 1.0f};
constexpr Color CAPE_CLOTH = {1.0f, 0.84f, 0.16f, 1.0f};
constexpr Color CAPE_INNER = {0.88f, 0.19f, 0.16f, 1.0f};

constexpr Color TONGUE_OUTLINE = Color::rgb(70, 16, 30);
constexpr Color TONGUE = Color::rgb(236, 74, 104);
constexpr Color TONGUE_TIP = Color::rgb(244, 96, 124);
constexpr Color TONGUE_GLINT = Color::rgba(255, 255, 255, 190);

constexpr Color SPARK_HALO = {1.0f, 170.0f / 255.0f, 70.0f / 255.0f, 0.9f};
constexpr Color SPARK_RAY = {1.0f, 1.0f, 1.0f, 0.8f};
constexpr Color SPARK_CORE = Color::rgb(255, 252, 235);

constexpr Color SHIELD = Color::rgba(150, 214, 255, 200);

// ---- Painting outside the figure (never tinted) ----

// The cape's outline: round caps and joins, unlike the primitives' strokes.
void stroke_round(vellum::GlCanvas& canvas, const Path& path, const Color& colour, float width) {
    vellum::StrokeSettings s = vellum::StrokeSettings::width(width);
    s.line_cap_start = vellum::LineCap::Round;
    s.line_cap_end = vellum::LineCap::Round;
    s.line_join = vellum::LineJoin::Round;
    const auto paint = vellum::paint::Paint::color(colour);
    // Stroking through the internal path call with the paint's own flavour and anti-alias flag
    // keeps the round caps and joins set above.
    canvas.stroke_path_internal(path, paint.flavor, paint.anti_alias, s);
}

void stroke_arc(vellum::GlCanvas& canvas, Point centre, float radius, float from, float to, const Color& colour,
                float width) {
    Path path;
    // The arc sweeps from angle from to angle to, in radians, around centre.
    path.arc(centre.x, centre.y, radius, from, to);
    stroke_path(canvas, path, colour, width);
}

Point add(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }

// While one of these attacks is before its recovery phase, the fighter is drawn as spin_ball
// alone.
bool spinning(AttackKind kind) {
    return kind == AttackKind::CoilDash || kind == AttackKind::RisingSpin || kind == AttackKind::SpinCharge ||
           kind == AttackKind::CapeSpin;
}

// ---- Around the fighter, in world space ----

void ground_shadow(vellum::GlCanvas& canvas, const Fighter& f, float s) {
    // Width grows with s but height only with sqrt(s), so larger bodies cast flatter shadows. At s
    // = 4 the ellipse is 104 by 12 against 26 by 6 at s = 1.
    fill_ellipse(canvas, {f.mover.pos.x, f.mover.pos.y + f.mover.half_h + 2.0f}, {26.0f * s, 6.0f * std::sqrt(s)},
                 SHADOW);
}

// Twelve flame tongues rising around the fighter in the super form and
// under a star.
void aura_flames(vellum::GlCanvas& canvas, float s, float a, bool super_form, float t) {
    // The super form's flames turn at 0.35 rad/s and a star's at 0.9 rad/s.
    const float spin = super_form ? 0.35f : 0.9f;
    const Color flame = super_form ? SUPER_FLAME : STAR_FLAME;
    Path path;
    for (int i = 0; i < 12; ++i) {
        const float fi = static_cast<float>(i);
        // g gives each tongue its own phase, so the sin and cos terms below differ from tongue to
        // tongue.
        const float g = 2.399f * fi;
        const float c = fi * TAU / 12.0f + spin * t + 0.12f * std::sin(g);
        const float e = 0.07f + 0.03f * std::cos(2.1f * g);
        const float inner = 30.0f * s;
        // At s = 1 the base length runs 70 to 150 px and the pulse factor 0.3 to 1.0, so a tongue
        // reaches between about 21 and 150 px.
        const float outer = (110.0f + 40.0f * std::sin(1.3f * g)) * s * (0.65f + 0.35f * std::sin(3.0f * g + 11.0f * t));
        const auto corner = [&](float r, float q) { return Point{r * std::cos(q), 1.1f * r * std::sin(q)}; };
        // The base spans 0.4 of the tip's angular width, so each tongue widens outward. The 1.1 in
        // corner stretches the ring vertically.
        const std::array<Point, 4> quad = {corner(inner, c - 0.4f * e), corner(outer, c - e), corner(outer, c + e),
                                           corner(inner, c + 0.4f * e)};
        path.move_to(quad[0].x, quad[0].y);
        for (std::size_t k = 1; k < quad.size(); ++k) path.line_to(quad[k].x, quad[k].y);
        path.close();
    }
    // All twelve tongues are one path filled once, under a radial gradient that fades to clear
    // between radii 30s and 140s.
    fill_path(canvas, path,
              vellum::paint::Paint::radial_gradient({0.0f, 0.0f}, 30.0f * s, 140.0f * s,
                                               with_alpha(flame, scalars::min(1.0f, 0.55f * a)), with_alpha(flame, 0.0f)));
}

// A blob of N points around the origin (the last closing onto the first
// angle), its radius flaring out over the upper half.
template <std::size_t N, class Radius>
std::array<Point, N> blob(Radius radius) {
    std::array<Point, N> out;
    for (std::size_t i = 0; i < N; ++i) {
        // q runs from 0 to TAU inclusive, so the last point lands on the first angle and closes
        // the outline.
        const float q = static_cast<float>(i) / static_cast<float>(N - 1) * TAU;
        // up is -sin(q) clamped at 0, so it is positive only on the upper half, where y is
        // negative. With N = 33, i = 24 gives q = 3π/2 and up = 1 at the top.
        const float r = radius(i, scalars::max(-std::sin(q), 0.0f));
        out[i] = {0.8f * r * std::cos(q), 1.15f * r * std::sin(q)};
    }
    return out;
}

void aura(vellum::GlCanvas& canvas, const Fighter& f, const Color& accent, float s, float t) {
    const float a = f.aura;
    const Color c = aura_colour(f, accent);
    canvas.save();
    canvas.translate(f.mover.pos.x, f.mover.pos.y - 4.0f * s);
    canvas.rotate(f.mover.angle);
    if (f.super_time > 0.0f || f.star > 0.0f) aura_flames(canvas, s, a, f.super_time > 0.0f, t);
    glow(canvas, {0.0f, 0.0f}, (30.0f * a + 52.0f) * s, with_alpha(c, scalars::min(1.0f, 0.45f * a)),
         with_alpha(c, 0.0f));
    const auto outer = blob<33>([&](std::size_t i, float up) {
        // Odd points stay near the body at 30 to 38 px. Even points flare upward with the aura
        // strength, which makes the outline spiky. At a = 1 the top even point reaches 64 to 82 px
        // times s.
        if (i % 2 == 1) return (30.0f + 8.0f * up) * s;
        const float flicker = 0.5f + 0.5f * std::sin(2.3f * static_cast<float>(i) + 19.0f * t);
        return (38.0f + up * (26.0f + 18.0f * flicker) * a) * s;
    });
    fill_poly(canvas, outer, with_alpha(c, scalars::min(1.0f, 0.38f * a)));
    const auto inner = blob<17>([&](std::size_t j, float up) {
        const float flicker = 0.5f + 0.5f * std::sin(1.7f * static_cast<float>(j) + 23.0f * t);
        return (31.0f + up * (14.0f + 10.0f * flicker) * a) * s;
    });
    // The inner blob is the aura colour moved halfway to white.
    const Color pale = {c.r + (1.0f - c.r) * 0.5f, c.g + (1.0f - c.g) * 0.5f, c.b + (1.0f - c.b) * 0.5f,
                        scalars::min(1.0f, 0.3f * a)};
    fill_poly(canvas, inner, pale);
    canvas.restore();
}

// Into figure space: shake, tilt, body size, squash about the feet, the body
// angle about (0, 12), and the mirror.
void figure_transform(vellum::GlCanvas& canvas, const Fighter& f, const Rig& r, float s) {
    // r.flip is multiplied into the facing, and the rig angle is multiplied by the result, so the
    // body's tilt turns with the mirror.
    const float mirror = (f.facing_right ? 1.0f : -1.0f) * r.flip;
    canvas.translate(f.mover.pos.x + r.shake.x, f.mover.pos.y + r.shake.y);
    canvas.rotate(f.mover.angle);
    canvas.scale(s, s);
    canvas.translate(0.0f, 38.0f);
    // Canvas calls apply to later drawing in reverse order. With no body angle, figure y = 38
    // lands 38·s below the position whatever the squash, so the squash holds the feet in place.
    canvas.scale(r.scale_x, r.scale_y);
    canvas.translate(0.0f, -26.0f);
    canvas.rotate(mirror * r.angle);
    canvas.translate(0.0f, -12.0f);
    canvas.scale(mirror, 1.0f);
}

// ---- Attack effects, in figure space ----

// The ball a spinning attack turns the fighter into.
void spin_ball(vellum::GlCanvas& canvas, const FigurePalette& p, float t) {
    const Point c = {0.0f, 14.0f};
    // The glow comes first, then a 2.5 px ink ring under the main colour, four second-colour arcs
    // turning at 40 rad/s, a white glint, and a skin patch.
    glow(canvas, c, 41.8f, with_alpha(p.accent, 0.55f), with_alpha(p.accent, 0.0f));
    fill_circle(canvas, c, 24.5f, p.ink);
    fill_circle(canvas, c, 22.0f, p.main);
    for (int j = 0; j < 4; ++j) {
        const float from = static_cast<float>(j) * FRAC_PI_2 + 40.0f * t;
        stroke_arc(canvas, c, 15.84f, from, from + 0.9f, with_alpha(p.second, 0.9f), 4.0f);
    }
    stroke_arc(canvas, c, 18.92f, -2.6f, -1.4f, with_alpha(WHITE, 0.6666667f), 3.0f);
    fill_circle(canvas, {6.0f, 18.0f}, 6.6f, p.skin);
}

// A crescent from where the striking hand or foot wound up to where it is.
void swing_arc(vellum::GlCanvas& canvas, const Fighter& f, const rig::Swing& sw) {
    const AttackKind kind = f.attack->kind;
    const bool kick = kind == AttackKind::AirKick || kind == AttackKind::FlashKick || kind == AttackKind::SkarnKick;
    const std::size_t joint = kick ? rig::NEAR_FOOT : rig::NEAR_HAND;
    const Point a = sw.windup[joint];
    const Point b = sw.joints[joint];
    const float h = sw.strike;
    const Point d = {b.x - a.x, b.y - a.y};
    const float l = std::hypot(d.x, d.y);
    // Nothing is drawn with no strike or under 4 px of travel. The negated tests also reject NaN,
    // and l is never tiny when divided by.
    if (!(h > 0.0f) || !(l >= 4.0f)) return;
    const Point n = {-d.y / l, d.x / l};
    const float bow = 10.0f * h;
    const Point m = {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
    const auto along = [&](Point p, float k) { return Point{p.x + k * n.x, p.y + k * n.y}; };
    Path path;
    path.move_to(a.x, a.y);
    // n is the unit normal of the swing. With a = (0,0), b = (20,0) and h = 1, l is 20 and bow is
    // 10, giving c1 = (10,5), e1 = (20,6), e2 = (20,-6) and c2 = (10,-8): a crescent that is fat
    // at the hand and pointed at the windup.
    const Point c1 = along(m, bow - 0.25f * l);
    const Point e1 = along(b, 0.6f * bow);
    path.quad_to(c1.x, c1.y, e1.x, e1.y);
    const Point e2 = along(b, -0.6f * bow);
    path.line_to(e2.x, e2.y);
    const Point c2 = along(m, -(0.25f * l + 0.3f * bow));
    path.quad_to(c2.x, c2.y, a.x, a.y);
    path.close();
    // The charged colour is used once heat reaches 1, and the opacity is 0.75 times the strike,
    // capped at 1.
    const Color colour = f.heat >= 1.0f ? ARC_CHARGED : ARC;
    fill_path(canvas, path, with_alpha(colour, scalars::min(1.0f, 0.75f * h)));
}

// One rectangle of the hammer: u along its handle, v across.
void hammer_part(vellum::GlCanvas& canvas, Point origin, Point u, Point v, float u0, float u1, float half,
                 const Color& colour) {
    const auto at = [&](float a, float b) { return Point{origin.x + a * u.x + b * v.x, origin.y + a * u.y + b * v.y}; };
    // The rectangle runs from u0 to u1 along u and from -half to +half along v.
    const std::array<Point, 4> corners = {at(u0, -half), at(u1, -half), at(u1, half), at(u0, half)};
    fill_poly(canvas, corners, colour);
}

void hammer(vellum::GlCanvas& canvas, const Fighter& f, const Rig& r) {
    const Point hand = r.joints[rig::NEAR_HAND];
    const Point head = r.joints[rig::HEAD];
    // The handle points from a spot 6 px behind the head toward the hand.
    float q = std::atan2(hand.y - head.y, hand.x - (head.x - 6.0f));
    if (f.attack->kind == AttackKind::Hammer) {
        // Still raised overhead while winding up.
        const float windup = zorv_core::fight::attack::data(f.attack->kind, f.size).windup;
        const float c = scalars::clamp(1.0f - f.attack->time / scalars::max(windup, 0.001f), 0.0f, 1.0f);
        // c is 1 when the attack starts and 0 once its time passes the windup, so the hammer
        // blends from the fixed overhead angle -1.4·π/2 to the arm's own angle.
        q = q * (1.0f - c) - 1.4f * FRAC_PI_2 * c;
    }
    const Point u = {std::cos(q), std::sin(q)};
    const Point v = {-u.y, u.x};
    // Parts are drawn in order, so the head covers the dark back, leaving a 2.5 px rim, and the
    // stripe covers the head.
    hammer_part(canvas, hand, u, v, -2.0f, 32.0f, 4.0f, HAMMER_HANDLE);
    hammer_part(canvas, hand, u, v, 16.5f, 43.5f, 17.0f, HAMMER_BACK);
    hammer_part(canvas, hand, u, v, 19.0f, 41.0f, 14.5f, HAMMER_HEAD);
    hammer_part(canvas, hand, u, v, 23.0f, 29.0f, 14.5f, HAMMER_STRIPE);
}

void fist_flame(vellum::GlCanvas& canvas, const Fighter& f, const Rig& r, float t) {
    const float windup = scalars::max(zorv_core::fight::attack::data(f.attack->kind, f.size).windup, 0.001f);
    // k rises from 0 at half the windup to 1 at one and a half windups. With a windup of 0.2,
    // times 0.1, 0.2 and 0.3 give 0, 0.5 and 1.
    const float k = scalars::clamp((f.attack->time - 0.5f * windup) / windup, 0.0f, 1.0f);
    if (!(k > 0.0f)) return;
    const Point p = add(r.joints[rig::NEAR_HAND], {-8.0f, 0.0f});
    // The flame trails 8 px behind the hand toward -x, and its length flickers between 0.6 and 1.0
    // of 22·k.
    const float len = 22.0f * k * (0.8f + 0.2f * std::sin(47.0f * t));
    glow(canvas, p, 14.0f + 10.0f * k, FLAME_HALO, FLAME_HALO_EDGE);
    Path drop;
    drop.move_to(p.x, p.y - 5.0f);
    drop.quad_to(p.x - 0.6f * len, p.y - 4.0f, p.x - len, p.y);
    drop.quad_to(p.x - 0.6f * len, p.y + 4.0f, p.x, p.y + 5.0f);
    drop.close();
    fill_path(canvas, drop, FLAME);
    fill_circle(canvas, p, 3.5f, FLAME_CORE);
}

// ---- Around the figure, in figure space ----

void cape(vellum::GlCanvas& canvas, const Rig& r, bool grounded, float t) {
    const Point n = r.joints[rig::NECK];
    // The cape hangs 1.5 times the neck-to-hip drop on the ground and 0.8 times in the air.
    const float l = (r.joints[rig::HIP].y - n.y) * (grounded ? 1.5f : 0.8f);
    const auto wave = [&](float lag) { return 3.5f * std::sin(9.0f * t - lag); };
    const auto at = [&](float x, float y) { return Point{n.x + x, n.y + y}; };
    // Each point lags the wave by one more radian, so ripples run down the cloth. The first and
    // last points have no wave, so the cape stays pinned at the neck.
    const std::array<Point, 6> cloth = {at(-2.0f, -3.0f),           at(-15.0f, -2.0f + wave(1.0f)),
                                        at(-30.0f, 0.6f * l + wave(2.0f)), at(-24.0f, l + wave(3.0f)),
                                        at(-12.0f, 0.9f * l + wave(4.0f)), at(-2.0f, 0.7f * l)};
    const Path outline = power_form::polygon(cloth, cloth.size());
    // The outline is stroked before the fill, so the fill covers the stroke's inner half.
    stroke_round(canvas, outline, CAPE_OUTLINE, 2.0f);
    fill_path(canvas, outline, CAPE_CLOTH);
    const std::array<Point, 4> panel = {at(-2.0f, -3.0f), at(-9.0f, -2.0f), at(-9.0f, 0.8f * l), at(-2.0f, 0.7f * l)};
    fill_path(canvas, power_form::polygon(panel, panel.size()), CAPE_INNER);
}

// Where the tongue's tip reaches forward (figure x before the head's own
// minimum); none while the tongue is not out.
std::optional<float> tongue_reach(const Fighter& f) {
    // A grab holds the tongue out at a fixed 34.
    if (f.grab) return 34.0f;
    if (!f.attack || f.attack->kind != AttackKind::Tongue) return std::nullopt;
    const auto d = zorv_core::fight::attack::data(f.attack->kind, f.size);
    const float a = f.attack->time;
    const float w = d.windup;
    if (a < 0.5f * w) return std::nullopt;
    // The extension e rises from 0 at half the windup to 1 at windup plus active, then falls back
    // over 0.6 of the recovery. With windup 0.2, active 0.1 and recovery 0.5, times 0.2, 0.3, 0.45
    // and 0.6 give 0.5, 1, 0.5 and 0, and 0 means no tongue.
    const float e = a < w + d.active
        ? scalars::min((a - 0.5f * w) / scalars::max(w + d.active - 0.5f * w, 0.001f), 1.0f)
        : scalars::min(1.0f - (a - w - d.active) / scalars::max(0.6f * d.recovery, 0.001f), 1.0f);
    if (!(e > 0.0f)) return std::nullopt;
    return e * (d.offset_x + d.box_w);
}

void tongue(vellum::GlCanvas& canvas, const Rig& r, float reach) {
    const Point head = r.joints[rig::HEAD];
    const Point s = add(head, {24.0f, 10.0f});
    // The tip never sits closer than 28 px ahead of the head, so a short reach still shows a
    // tongue.
    const Point e = {scalars::max(reach, head.x + 28.0f), head.y + 12.0f};
    Path path;
    path.move_to(s.x, s.y);
    path.quad_to((s.x + e.x) * 0.5f, s.y + 5.0f, e.x, e.y);
    // The same path is stroked twice, a wide outline and then a narrower body on top.
    stroke_path(canvas, path, TONGUE_OUTLINE, 7.5f);
    stroke_path(canvas, path, TONGUE, 4.5f);
    fill_circle(canvas, e, 7.0f, TONGUE_OUTLINE);
    fill_circle(canvas, e, 5.2f, TONGUE_TIP);
    fill_circle(canvas, add(e, {-1.5f, -2.0f}), 1.8f, TONGUE_GLINT);
}

void charge_sparkle(vellum::GlCanvas& canvas, const Fighter& f, const Rig& r, float t) {
    // The core radius g is 7 at charge 0 and 27 at charge 1.
    const float g = 7.0f + 20.0f * f.charge;
    const Point p = add(r.joints[rig::NEAR_HAND], {8.0f, 0.0f});
    glow(canvas, p, 2.2f * g, SPARK_HALO, with_alpha(SPARK_HALO, 0.0f));
    for (int k = 0; k < 6; ++k) {
        const float fk = static_cast<float>(k);
        const float angle = 9.0f * t + fk * PI / 3.0f;
        // Six rays 60° apart turn at 9 rad/s, each pulsing between 1.2 and 2 times g from the
        // hand.
        const float distance = g * (1.6f + 0.4f * std::sin(23.0f * t + fk));
        sprite::rotated_quad(canvas, {p.x + distance * std::cos(angle), p.y + distance * std::sin(angle)}, 5.0f, 1.4f,
                             angle, SPARK_RAY);
    }
    fill_circle(canvas, p, g, SPARK_CORE);
}

void block_shield(vellum::GlCanvas& canvas, const Rig& r) {
    // The arc spans ±1.1 rad around angle 0, on the figure's +x side, which the mirror turns with
    // the facing.
    stroke_arc(canvas, add(r.joints[rig::NEAR_HAND], {-14.0f, 6.0f}), 34.0f, -1.1f, 1.1f, SHIELD, 5.0f);
}

void draw_body(vellum::GlCanvas& canvas, const Fighter& f, const Rig& r) {
    if (const auto tint = figure_tint(f)) {
        figure::draw_tinted(canvas, f.kind, r, tint->color, tint->amount);
    } else {
        figure::draw_figure(canvas, f.kind, r);
    }
}

// Everything drawn in figure space, between the figure transform's save and
// restore.
void in_figure_space(vellum::GlCanvas& canvas, const Fighter& f, const Rig& r, std::uint8_t pose,
                     const FigurePalette& p, float t) {
    if (pose == static_cast<std::uint8_t>(Pose::Teleport)) {
        // Only the fading ghost of the figure in the accent.
        const float k = scalars::clamp(f.teleport / 0.18f, 0.0f, 1.0f);
        canvas.save();
        canvas.set_global_alpha(1.0f - 0.5f * k);
        figure::draw_tinted(canvas, f.kind, r, p.accent, 0.35f + 0.45f * k);
        canvas.restore();
        return;
    }
    if (const auto sw = rig::swing(f)) {
        const AttackKind kind = f.attack->kind;
        if (spinning(kind) && f.attack->phase() < zorv_core::fight::attack::PHASE_RECOVERY) {
            // The early return leaves out the cape, body, tongue and shield.
            spin_ball(canvas, p, t);  // the ball stands for the whole fighter
            return;
        }
        // The arc, hammer and fist flame come before the body, so the body covers them where they
        // overlap.
        swing_arc(canvas, f, *sw);
        const bool hammers = f.kind == CharacterKind::Dusko || f.kind == CharacterKind::Pelton;
        // A SpinHammer shows the hammer only for Dusko and Pelton, while Hammer shows it for any
        // kind.
        if (kind == AttackKind::Hammer || (kind == AttackKind::SpinHammer && hammers)) hammer(canvas, f, r);
        if (kind == AttackKind::MechPunch) fist_flame(canvas, f, r, t);
    }
    if (f.in_form(PowerForm::Cape)) cape(canvas, r, f.mover.state == MoveState::Ground, t);
    draw_body(canvas, f, r);
    // The tongue, sparkle and shield come after the body, so they draw on top of it.
    if (const auto reach = tongue_reach(f)) tongue(canvas, r, *reach);
    if (f.charging) charge_sparkle(canvas, f, r, t);
    if (pose == static_cast<std::uint8_t>(Pose::Block)) block_shield(canvas, r);
}

}  // namespace

std::optional<Ribbon> motion_ribbon(std::uint8_t pose, float speed, float rush, bool airborne, const Color& accent) {
    const bool hurt = pose == static_cast<std::uint8_t>(Pose::Hurt);
    const bool dash = pose == static_cast<std::uint8_t>(Pose::Dash);
    const bool pursue = pose == static_cast<std::uint8_t>(Pose::Pursue);
    const bool rushing = rush > 0.7f && !airborne;
    // A ribbon shows for a hurt pose moving faster than 900, a dash, a pursuit, or a grounded rush
    // above 0.7.
    if (!((speed > 900.0f && hurt) || dash || pursue || rushing)) return std::nullopt;
    float strength = 0.8f;
    if (pursue) {
        strength = 1.0f;
    } else if (!dash && rushing) {
        // A rush without a dash scales from 0 at 0.7 to 0.6 at 1.0, so rush 0.85 gives 0.3. A dash
        // keeps 0.8, and pursuit wins over both.
        strength = (rush - 0.7f) * 0.6f / 0.3f;
    }
    // A hurt fighter's ribbon is white, and every other ribbon uses the accent.
    return Ribbon{hurt ? WHITE : accent, strength};
}

Color aura_colour(const Fighter& f, const Color& accent) {
    if (f.super_time > 0.0f) return SUPER_AURA;
    if (f.star > 0.0f) return STAR_AURA;
    if (f.charging) return accent;
    return RUSH_AURA;
}

std::optional<figure::paint::Tint> figure_tint(const Fighter& f) {
    // The hit flash wins over bounce and fire. It is at full 0.6 strength from 0.16 upward, so a
    // flash of 0.08 gives 0.3.
    if (f.hit_flash > 0.0f) return figure::paint::Tint{HIT_FLASH, 0.6f * scalars::clamp(f.hit_flash / 0.16f, 0.0f, 1.0f)};
    // Bounce reaches its full 0.5 at 0.25 and above.
    if (f.bounce > 0.0f) return figure::paint::Tint{BOUNCE_TINT, 0.5f * scalars::clamp(4.0f * f.bounce, 0.0f, 1.0f)};
    if (f.in_form(PowerForm::Fire)) return figure::paint::Tint{FIRE_TINT, 0.4f};
    return std::nullopt;
}

void draw_fighter(vellum::GlCanvas& canvas, const Fighter& f, float t) {
    const std::uint8_t pose = f.pose().first;
    const Rig r = rig::rig(f, t);
    const float s = f.body_size();
    const float speed = std::hypot(f.mover.vel.x, f.mover.vel.y);
    // The rush value comes from the roster stats for this kind and size at the current speed, and
    // feeds the ribbon choice.
    const float rush = zorv_core::roster::body(f.kind, f.size).stats.rush(speed);
    const rig::motion::Trail trail = rig::motion::trail(f);
    const FigurePalette p = figure::palette(f.kind);
    const bool airborne = f.mover.state == MoveState::Air;

    // The shadow is drawn only on the ground, not in the air.
    if (f.mover.state == MoveState::Ground) ground_shadow(canvas, f, s);
    if (const auto ribbon = motion_ribbon(pose, speed, rush, airborne, p.accent)) {
        ribbon::draw_trail(canvas, trail, ribbon->colour, ribbon->strength, s);
    }
    ribbon::draw_warp(canvas, trail.warp, p.accent, s);
    // The aura is drawn only above AURA_THRESHOLD.
    if (f.aura > AURA_THRESHOLD) aura(canvas, f, p.accent, s, t);

    // The save and restore keep the figure transform from leaking into the next fighter drawn.
    canvas.save();
    figure_transform(canvas, f, r, s);
    in_figure_space(canvas, f, r, pose, p, t);
    canvas.restore();
}

void draw_portrait(vellum::GlCanvas& canvas, CharacterKind kind, float facing, float time) {
    canvas.save();
    // A negative facing mirrors the portrait. It uses a rig driven by time alone, with no tint or
    // effects.
    canvas.scale(facing, 1.0f);
    figure::draw_figure(canvas, kind, rig::portrait(time));
    canvas.restore();
}

void observe(std::span<const Fighter> fighters, float time) {
    // The rig is run without drawing, and its result is discarded.
    for (const Fighter& f : fighters) (void)rig::rig(f, time);
}

void forget_motion() { rig::motion::forget(); }

}  // namespace zorv_vector::render::fighter_view
