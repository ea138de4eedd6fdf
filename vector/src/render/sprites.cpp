/*
 * Draws the fight's short-lived visuals on a vellum canvas: effects, pickups and projectiles. Each
 * public entry first passes the record's numbers to within_reach and returns early if that check
 * fails, then picks a private drawing by kind. An effect becomes an EffectView whose progress p is
 * age / life clamped to [0, 1], and every effect drawing animates only from p, so an effect looks
 * the same whenever it reaches the same age. Pickups and projectiles are drawn around the record's
 * position, at fixed pixel sizes or at sizes read from the record.
 */
#include <array>
#include <cmath>

#include "scalars/consts.hpp"
#include "scalars/math.hpp"
#include "vellum/path.hpp"
#include "zorv_vector/render/ribbon.hpp"
#include "zorv_vector/render/sprite.hpp"

namespace zorv_vector::render::sprite {

namespace {

using scalars::consts::f32::PI;
using zorv_core::fight::pickups::Pickup;
using zorv_core::fight::pickups::PickupKind;
using zorv_core::fight::projectile::Projectile;
using zorv_core::fight::projectile::ProjectileKind;

// Shared by both bursts, the scorch blink, the mushroom spots and the egg highlight.
const Color WHITE = Color::white();

// What every effect drawing reads: centre, size R, angle θ, progress p and
// the effect's colour.
struct EffectView {
    Point at;
    // Size R, the scale every effect drawing multiplies its offsets and radii by; burst also uses
    // it to choose between the small and the big drawing.
    float r = 0.0f;
    // Angle θ in radians for the rotated drawings; wings reads it as a horizontal scale instead.
    float angle = 0.0f;
    // Progress in [0, 1]: 0 at birth and 1 at the end of life.
    float p = 0.0f;
    Color color;

    // The effect's colour with alpha k·(1 − p).
    Color fading(float k) const { return with_alpha(color, k * (1.0f - p)); }
    // A per-position twist in radians, so that neighbouring bursts differ.
    float twist() const { return std::sin(0.37f * at.x + 0.11f * at.y); }
};

// Point at the given distance from centre along angle, using cos for x and sin for y, so angle 0
// points along +x.
Point around(Point centre, float distance, float angle) {
    return {centre.x + distance * std::cos(angle), centre.y + distance * std::sin(angle)};
}

// A small hit burst: eight spokes flying out and a hot centre for the first
// half of its life, and a thin white ring throughout.
void small_burst(vellum::GlCanvas& canvas, const EffectView& e) {
    // q falls from 1 at p = 0 to 0 at p = 0.5 and then stays 0, so the spokes and the hot centre
    // are gone halfway through.
    const float q = scalars::max(1.0f - 2.0f * e.p, 0.0f);
    if (q > 0.0f) {
        const float sigma = e.twist();
        // Spokes move outward as q falls: 0.35·R at p = 0, then at p = 0.25, q = 0.5 and reach =
        // (0.5·0.75 + 0.35)·R = 0.725·R.
        const float reach = ((1.0f - q) * 0.75f + 0.35f) * e.r;
        const Color spoke = with_alpha(WHITE, scalars::min(1.0f, q));
        for (int i = 0; i < 8; ++i) {
            const float phi = static_cast<float>(i) * PI / 4.0f + sigma;
            // Every other spoke sits 0.6 as far out and is 0.6 as long, so long and short spokes
            // alternate every 45°.
            const float t = i % 2 == 0 ? 1.0f : 0.6f;
            rotated_quad(canvas, around(e.at, reach * t, phi), t * 0.28f * e.r * q, 1.4f, phi, spoke);
        }
        fill_circle(canvas, e.at, 0.22f * e.r * q, with_alpha(Color::rgb(255, 240, 176), scalars::min(1.0f, q)));
    }
    // The ring grows from 0.3·R to 1.3·R while its width thins from 4 to 1 and its alpha falls
    // from 0.7 to 0.
    stroke_circle(canvas, e.at, (e.p + 0.3f) * e.r, with_alpha(WHITE, 0.7f * (1.0f - e.p)), 3.0f * (1.0f - e.p) + 1.0f);
}

// A big hit burst: two twelve-pointed stars, a white core and eight spokes
// until 45 % of its life, and a ring in the effect's colour throughout.
void big_burst(vellum::GlCanvas& canvas, const EffectView& e) {
    // k maps p from [0, 0.45) onto [0, 1), so the stars, core and spokes grow and fade together
    // over that span.
    if (e.p < 0.45f) {
        const float k = e.p / 0.45f;
        const float a = scalars::clamp(1.0f - k, 0.0f, 1.0f);
        const float sigma = e.twist();
        // The outer star's radius r1 grows from 0.6·R to 1.2·R.
        const float r1 = (0.6f * k + 0.6f) * e.r;
        // The two stars are turned in opposite directions, by +3 and −3 times the twist, so their
        // points do not line up.
        fill_poly(canvas, star_points(e.at, r1, 0.32f, 12, 3.0f * sigma), with_alpha(Color::rgb(240, 160, 48), a));
        fill_poly(canvas, star_points(e.at, 0.62f * r1, 0.45f, 12, -3.0f * sigma),
                  with_alpha(Color::rgb(255, 240, 176), a));
        fill_circle(canvas, e.at, 0.25f * e.r * (1.0f - k), with_alpha(WHITE, a));
        for (int i = 0; i < 8; ++i) {
            // Spokes sit half a step (22.5°) off the 45° grid, at 1.05·r1, just beyond the outer
            // star.
            const float phi = (static_cast<float>(i) + 0.5f) * PI / 4.0f + 3.0f * sigma;
            rotated_quad(canvas, around(e.at, 1.05f * r1, phi), 0.22f * e.r, 1.6f, phi, with_alpha(WHITE, a));
        }
    }
    // The coloured ring lasts the whole life: its radius goes from 0.4·R to 1.6·R, its width from
    // 8 to 2 and its alpha from 1 to 0.
    stroke_circle(canvas, e.at, (1.2f * e.p + 0.4f) * e.r, with_alpha(e.color, 1.0f - e.p), 6.0f * (1.0f - e.p) + 2.0f);
}

void burst(vellum::GlCanvas& canvas, const EffectView& e) {
    // For example, R = 30 draws the small burst and R = 42 draws the big one.
    if (e.r < 42.0f) {
        small_burst(canvas, e);
    } else {
        big_burst(canvas, e);
    }
}

void spark(vellum::GlCanvas& canvas, const EffectView& e) {
    // The radius shrinks to half of R by the end while the colour fades out completely.
    fill_circle(canvas, e.at, e.r * (1.0f - 0.5f * e.p), e.fading(1.0f));
}

void streak(vellum::GlCanvas& canvas, const EffectView& e) {
    // The length argument shrinks from R to 0 along θ while the thickness stays 2.5.
    rotated_quad(canvas, e.at, e.r * (1.0f - e.p), 2.5f, e.angle, e.fading(0.8f));
}

void ring(vellum::GlCanvas& canvas, const EffectView& e) {
    // Uses the same radius curve as big_burst's ring (0.4·R to 1.6·R), with the width going from 7
    // to 3.
    stroke_circle(canvas, e.at, (1.2f * e.p + 0.4f) * e.r, e.fading(0.9f), 4.0f * (1.0f - e.p) + 3.0f);
}

void dust(vellum::GlCanvas& canvas, const EffectView& e) {
    fill_circle(canvas, e.at, e.r * (1.0f - 0.4f * e.p), e.fading(0.7f));
}

void slash(vellum::GlCanvas& canvas, const EffectView& e) {
    // The length argument grows from 0.6·R to 1.2·R while the thickness stays 0.16·R.
    rotated_quad(canvas, e.at, (0.6f * e.p + 0.6f) * e.r, 0.16f * e.r, e.angle, e.fading(1.0f));
}

// A scorch on the ground behind the fighters: a white blink, a dark mark with
// a glowing rim and two fans of streaks, growing in the first 4 % of its
// life and fading over the last 40 %.
void scorch(vellum::GlCanvas& canvas, const EffectView& e) {
    // Sets up a frame centred on the effect and turned by θ, so the shapes below use local
    // coordinates; the restore at the end must match this save.
    canvas.save();
    canvas.translate(e.at.x, e.at.y);
    canvas.rotate(e.angle);
    // s reaches full size R at p = 0.04; at p = 0.02, s = 0.5·R.
    const float s = scalars::min(e.p / 0.04f, 1.0f) * e.r;
    const float u = scalars::max(1.0f - 3.0f * e.p, 0.0f);
    // fade stays 1 until p = 0.6, then falls linearly to 0 at p = 1; at p = 0.8 it is 0.5.
    const float fade = 1.0f - scalars::max((e.p - 0.6f) / 0.4f, 0.0f);
    // The bars keep 0.3 of the glow as a floor: at p = 0, v = 0.8; at p = 0.5, u = 0 and v =
    // 0.8·0.3 = 0.24; at p = 0.8, v = 0.12.
    const float v = scalars::clamp(0.8f * scalars::max(u * fade, 0.3f * fade), 0.0f, 1.0f);
    // The white blink lies under the dark mark and only appears during the first 5 % of life.
    if (e.p < 0.05f) fill_ellipse(canvas, {0.0f, 0.0f}, {1.15f * s, 0.24f * s}, WHITE);
    fill_ellipse(canvas, {0.0f, 0.0f}, {s, 0.18f * s}, with_alpha(Color::rgb(26, 10, 30), 0.88f * fade));
    fill_ellipse(canvas, {0.0f, -1.0f}, {0.8f * s, 0.1f * s}, with_alpha(e.color, 0.45f * u * fade));
    struct Bar {
        float x, y, angle, half;
    };
    // Three bars on each side, mirrored in x, y and angle; bars further out are longer, with half
    // lengths 0.25, 0.375 and 0.5 in units of s.
    static constexpr Bar BARS[6] = {
        {-0.8f, -0.06f, 0.12f, 0.25f}, {-0.925f, 0.0f, 0.0f, 0.375f}, {-1.05f, 0.06f, -0.06f, 0.5f},
        {0.8f, -0.06f, -0.12f, 0.25f}, {0.925f, 0.0f, 0.0f, 0.375f},  {1.05f, 0.06f, 0.06f, 0.5f},
    };
    const Color bar = with_alpha(e.color, v);
    // Bar positions and lengths scale with s, so the fans grow with the mark while the thickness
    // stays 1.4.
    for (const Bar& b : BARS) rotated_quad(canvas, {b.x * s, b.y * s}, b.half * s, 1.4f, b.angle, bar);
    canvas.restore();
}

void debris(vellum::GlCanvas& canvas, const EffectView& e) {
    // Alpha stays 1 until p = 0.6, then drops linearly to 0 at p = 1; the size never changes.
    rotated_quad(canvas, e.at, e.r, 0.7f * e.r, e.angle,
                 with_alpha(e.color, 1.0f - scalars::max(e.p - 0.6f, 0.0f) / 0.4f));
}

// Two crescents sweeping up to one side: the angle value is a horizontal
// scale here, −1 mirroring them for a fighter facing left.
void wings(vellum::GlCanvas& canvas, const EffectView& e) {
    const float sigma = e.angle;
    const float x = e.at.x;
    const float y = e.at.y;
    const float n = 1.0f - e.p;
    // k is the signed reach of the crescents, easing out as 1 − (1 − p)³: it goes from 0.45·σ·R at
    // birth to 1.2·σ·R at the end, and a negative σ sends the crescents left.
    const float k = sigma * ((1.0f - n * n * n) * 0.75f + 0.45f) * e.r;
    // The height h shrinks from 0.42·R to 0.252·R.
    const float h = (1.0f - 0.4f * e.p) * 0.42f * e.r;
    // 1 − p² keeps the wings strong early and fades them quickly near the end.
    const float fade = 1.0f - e.p * e.p;

    vellum::path::Path& outer = scratch_path();
    // Each crescent starts near the centre, curves up to (k, −h) and comes back down, so its shape
    // stretches with k and h.
    outer.move_to(x + 0.12f * sigma * e.r, y);
    outer.quad_to(x + 0.45f * k, y - 1.35f * h, x + k, y - h);
    outer.quad_to(x + 0.7f * k, y - 0.25f * h, x + 0.55f * k, y + 1.0f);
    outer.close();
    fill_path(canvas, outer, with_alpha(e.color, 0.9f * fade));

    // The pale inner crescent is built and filled after the outer one has already been filled, so
    // it lies on top of it.
    vellum::path::Path& inner = scratch_path();
    inner.move_to(x + 0.2f * sigma * e.r, y - 1.0f);
    inner.quad_to(x + 0.45f * k, y - 0.95f * h, x + 0.85f * k, y - 0.8f * h);
    inner.quad_to(x + 0.55f * k, y - 0.3f * h, x + 0.4f * k, y);
    inner.close();
    fill_path(canvas, inner, with_alpha(Color::rgb(196, 182, 228), 0.55f * fade));
}

// A puff of smoke: three discs around the centre and a pale top.
void puff(vellum::GlCanvas& canvas, const EffectView& e) {
    // g grows as √p from 0.5 to 1.3, so the puff swells fast at first and then slows; at p = 0.25,
    // g = 0.9.
    const float g = 0.8f * std::sqrt(e.p) + 0.5f;
    const Color body = e.fading(0.75f);
    constexpr float TURNS[3] = {0.0f, 2.1f, 4.2f};
    constexpr float RADII[3] = {0.7f, 0.8f, 0.9f};
    for (int i = 0; i < 3; ++i) {
        const float phi = e.angle + TURNS[i];
        // Disc centres lie on an ellipse 0.45·R·g wide and 0.7 of that tall, which makes the puff
        // wider than it is high.
        const Point c{e.at.x + 0.45f * e.r * g * std::cos(phi), e.at.y + 0.7f * 0.45f * e.r * g * std::sin(phi)};
        fill_circle(canvas, c, RADII[i] * g * e.r, body);
    }
    // The pale top is drawn last, 0.15·R above the centre and over the three discs.
    fill_circle(canvas, {e.at.x, e.at.y - 0.15f * e.r}, 0.55f * g * e.r,
                with_alpha(Color::rgb(226, 224, 232), 0.8f * (1.0f - e.p)));
}

using EffectDrawing = void (*)(vellum::GlCanvas&, const EffectView&);
// By effect kind 0 to 9.
constexpr std::array<EffectDrawing, 10> EFFECT_DRAWINGS{burst, spark,  streak, ring,  dust,
                                                        slash, scorch, debris, wings, puff};

// ---- Pickups ----

void halo(vellum::GlCanvas& canvas, Point at, float radius, const Color& inner) {
    // A radial glow from the given colour at the centre to the same colour at alpha 0.
    glow(canvas, at, radius, inner, with_alpha(inner, 0.0f));
}

void emerald(vellum::GlCanvas& canvas, Point c) {
    halo(canvas, c, 30.0f, Color::rgba(120, 255, 170, 200));
    // A dark outer diamond, a lighter inner diamond, then a highlight facet over the inner
    // diamond's upper-right quarter.
    const Point outer[4] = {{c.x, c.y - 18.0f}, {c.x + 13.0f, c.y}, {c.x, c.y + 18.0f}, {c.x - 13.0f, c.y}};
    fill_poly(canvas, outer, Color::rgb(20, 60, 36));
    const Point inner[4] = {{c.x, c.y - 14.0f}, {c.x + 10.0f, c.y}, {c.x, c.y + 14.0f}, {c.x - 10.0f, c.y}};
    fill_poly(canvas, inner, Color::rgb(80, 224, 140));
    const Point facet[3] = {{c.x, c.y - 14.0f}, {c.x + 10.0f, c.y}, {c.x, c.y}};
    fill_poly(canvas, facet, Color::rgb(150, 255, 190));
}

void star(vellum::GlCanvas& canvas, Point c) {
    halo(canvas, c, 34.0f, Color::rgba(255, 232, 110, 220));
    fill_poly(canvas, star_points(c, 18.0f, 0.45f, 5, -PI / 2.0f), Color::rgb(255, 216, 70));
    fill_circle(canvas, c, 5.4f, Color::rgb(255, 244, 180));
}

// The fire form's flower: a stem and five petals round a yellow heart.
void fire_flower(vellum::GlCanvas& canvas, Point c) {
    halo(canvas, c, 30.0f, Color::rgba(255, 120, 40, 200));
    const Point stem[4] = {
        {c.x + 2.5f, c.y + 18.0f}, {c.x + 2.5f, c.y - 2.0f}, {c.x - 2.5f, c.y - 2.0f}, {c.x - 2.5f, c.y + 18.0f}};
    // The stem runs from 2 px above the centre to 18 px below it and is drawn first, so the petals
    // cover its top.
    fill_poly(canvas, stem, Color::rgb(50, 170, 50));
    // Eight pixels from the heart, the first straight up, then every 72°
    // clockwise on screen.
    static constexpr Point PETALS[5] = {
        {0.0f, -14.0f}, {7.60845f, -8.47214f}, {4.70228f, 0.47214f}, {-4.70228f, 0.47214f}, {-7.60845f, -8.47214f}};
    for (const Point p : PETALS) fill_circle(canvas, {c.x + p.x, c.y + p.y}, 6.0f, Color::rgb(240, 70, 30));
    // The heart sits 6 px above the centre and is drawn last, over the inner edges of the petals.
    fill_circle(canvas, {c.x, c.y - 6.0f}, 6.0f, Color::rgb(255, 224, 90));
}

// The cape form's feather.
void feather(vellum::GlCanvas& canvas, Point c) {
    halo(canvas, c, 30.0f, Color::rgba(255, 220, 70, 200));
    fill_ellipse(canvas, {c.x, c.y - 2.0f}, {8.0f, 16.0f}, Color::rgb(255, 214, 40));
    fill_ellipse(canvas, {c.x - 2.0f, c.y - 5.0f}, {3.0f, 8.0f}, Color::rgb(255, 240, 160));
    const Point quill[4] = {
        {c.x + 1.5f, c.y + 18.0f}, {c.x + 1.5f, c.y + 6.0f}, {c.x - 1.5f, c.y + 6.0f}, {c.x - 1.5f, c.y + 18.0f}};
    fill_poly(canvas, quill, Color::rgb(190, 120, 20));
}

// The giant form's mushroom.
void mushroom(vellum::GlCanvas& canvas, Point c) {
    halo(canvas, c, 30.0f, Color::rgba(255, 90, 70, 200));
    // The stem is drawn first, the cap over its top, then three white spots on the cap.
    fill_ellipse(canvas, {c.x, c.y + 7.0f}, {8.0f, 9.0f}, Color::rgb(250, 232, 200));
    fill_ellipse(canvas, {c.x, c.y - 4.0f}, {16.0f, 12.0f}, Color::rgb(230, 50, 40));
    for (const Point p : {Point{-7.0f, -5.0f}, Point{7.0f, -5.0f}, Point{0.0f, -10.0f}}) {
        fill_circle(canvas, {c.x + p.x, c.y + p.y}, 3.5f, WHITE);
    }
}

// ---- Projectiles ----

Color byte_color(const zorv_core::fight::event::Rgba& c) { return Color::rgba(c.r, c.g, c.b, c.a); }

void ball(vellum::GlCanvas& canvas, Point at, float glow_radius, float glow_alpha, float radius, const Color& c,
          const Color& core) {
    // The glow fades to transparent at glow_radius; the body covers the centre, and the core at
    // 0.55 of the radius lies on top.
    glow(canvas, at, glow_radius, with_alpha(c, glow_alpha), with_alpha(c, 0.0f));
    fill_circle(canvas, at, radius, c);
    fill_circle(canvas, at, 0.55f * radius, core);
}

void spear(vellum::GlCanvas& canvas, const Projectile& p, Point at, const Color& c) {
    glow(canvas, at, 24.0f, with_alpha(c, 0.8f), with_alpha(c, 0.0f));
    rotated_quad(canvas, at, p.half.x, 7.0f, p.angle, c);
    fill_circle(canvas, at, 4.0f, Color::rgb(246, 252, 255));
}

// The thrown hammer, spinning by its angle.
void hammer(vellum::GlCanvas& canvas, const Projectile& p, Point at, const Color& c) {
    // Handle and head are laid out in a frame at the projectile's position, turned by its angle,
    // so the hammer spins as the angle changes.
    canvas.save();
    canvas.translate(at.x, at.y);
    canvas.rotate(p.angle);
    // The handle runs from 4 px above the centre to 24 px below it; the 32 px head spans 17 px
    // above to 5 px below and covers the handle's top.
    const Point handle[4] = {{4.0f, 24.0f}, {4.0f, -4.0f}, {-4.0f, -4.0f}, {-4.0f, 24.0f}};
    fill_poly(canvas, handle, Color::rgb(120, 78, 40));
    const Point head[4] = {{16.0f, 5.0f}, {16.0f, -17.0f}, {-16.0f, -17.0f}, {-16.0f, 5.0f}};
    fill_poly(canvas, head, c);
    canvas.restore();
}

void egg(vellum::GlCanvas& canvas, const Projectile& p, Point at, const Color& c) {
    canvas.save();
    canvas.translate(at.x, at.y);
    canvas.rotate(p.angle);
    // A dark rim 2.5 px wider than the shell on each axis, with the shell in the projectile's
    // colour drawn over it.
    fill_ellipse(canvas, {0.0f, 0.0f}, {14.5f, 17.5f}, Color::rgb(30, 40, 30));
    fill_ellipse(canvas, {0.0f, 0.0f}, {12.0f, 15.0f}, c);
    for (const Point s : {Point{-4.0f, -6.0f}, Point{3.0f, 2.0f}, Point{-3.0f, 8.0f}}) {
        fill_circle(canvas, s, 3.4f, Color::rgb(70, 190, 70));
    }
    fill_ellipse(canvas, {-4.0f, -8.0f}, {3.0f, 2.0f}, WHITE);
    canvas.restore();
}

}  // namespace

void draw_effect(vellum::GlCanvas& canvas, const effects::Effect& effect) {
    // The colour is stored as four floats; within_reach sees every number the drawing will use,
    // and if the check fails the effect is skipped.
    const Color color = Color::rgbaf(effect.colour[0], effect.colour[1], effect.colour[2], effect.colour[3]);
    if (!within_reach({effect.position.x, effect.position.y, effect.parameter, effect.angle, color.r, color.g, color.b,
                       color.a})) {
        return;
    }
    // Out-of-range progress clamps to the ends: an age of 3 with a life of 2 draws as p = 1, the
    // final frame.
    const float p = scalars::clamp(effect.age / effect.life, 0.0f, 1.0f);
    // A NaN age or life, or a life of 0 at age 0, has no progress to draw.
    if (std::isnan(p) || effect.kind >= EFFECT_DRAWINGS.size()) return;
    // kind indexes the table directly, so kind 6 draws scorch; the check above keeps the index
    // within the ten entries.
    EFFECT_DRAWINGS[effect.kind](
        canvas, EffectView{{effect.position.x, effect.position.y}, effect.parameter, effect.angle, p, color});
}

void draw_pickup(vellum::GlCanvas& canvas, const Pickup& pickup) {
    if (!within_reach({pickup.position.x, pickup.position.y, pickup.bob})) return;
    // Only a landed pickup bobs, by up to 5 px either way following the sine of its bob phase.
    const float bob = pickup.landed ? 5.0f * std::sin(pickup.bob) : 0.0f;
    const Point at{pickup.position.x, pickup.position.y - bob};
    // Each case returns; a kind value with no case draws nothing.
    switch (pickup.kind) {
        case PickupKind::Emerald:
            return emerald(canvas, at);
        case PickupKind::Star:
            return star(canvas, at);
        case PickupKind::FirePower:
            return fire_flower(canvas, at);
        case PickupKind::CapePower:
            return feather(canvas, at);
        case PickupKind::GiantPower:
            return mushroom(canvas, at);
    }
}

// The projectile record keeps a half length and a half thickness: they are
// the sizes the drawing scales by (a ball's radius, a flame's core).
void draw_projectile(vellum::GlCanvas& canvas, const Projectile& p) {
    if (!within_reach({p.pos.x, p.pos.y, p.half.x, p.half.y, p.angle, p.life})) return;
    const Point at{p.pos.x, p.pos.y};
    // Converts the 8-bit colour channels once; every kind except Beam uses the result, and Beam
    // draws from the record itself.
    const Color c = byte_color(p.colour);
    switch (p.kind) {
        case ProjectileKind::Fireball:
        case ProjectileKind::BounceFireball:
            // Both fireball kinds draw the same way: a body of radius half.x, a glow 2.4 times
            // that radius at alpha 0.8, and a pale core.
            return ball(canvas, at, 2.4f * p.half.x, 0.8f, p.half.x, c, Color::rgb(255, 246, 200));
        case ProjectileKind::Beam:
            return ribbon::draw_beam(canvas, p);
        case ProjectileKind::SkarnSpear:
            return spear(canvas, p, at, c);
        case ProjectileKind::DownShot:
            return hammer(canvas, p, at, c);
        case ProjectileKind::Egg:
            return egg(canvas, p, at, c);
        case ProjectileKind::Flame:
            // The flame's glow scales with half.x, while its body and core scale with half.y.
            glow(canvas, at, 1.8f * p.half.x, with_alpha(c, 0.7f), with_alpha(c, 0.0f));
            fill_circle(canvas, at, p.half.y, c);
            fill_circle(canvas, at, 0.55f * p.half.y, Color::rgb(255, 236, 140));
            return;
    }
}

}  // namespace zorv_vector::render::sprite
