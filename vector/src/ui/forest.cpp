/*
 * Draws a parallax landscape in one of several colour variants, back to front. The layers are a
 * gradient sky, landscape-specific sky bodies, mountains drawn twice (arguments 0 and 1), trees,
 * hill masses, sparkles, ground, and a front row of flowers or stones. Each layer is shifted down
 * by its own share of view.y, and each scrolls sideways by its own fraction of view.x. Only grid
 * slots between a margin left of the screen and a margin past 1280 are drawn, and per-slot
 * variation comes from hash01 of the slot index and a fixed salt. The soft view routes three
 * layers through detail::soft_focus and veils the whole frame.
 */
#include "zorv_vector/ui/forest.hpp"

#include <cmath>
#include <utility>

#include "forest_detail.hpp"
#include "scalars/consts.hpp"
#include "scalars/convert.hpp"
#include "scalars/math.hpp"

namespace zorv_vector::ui::forest {

namespace {

using detail::rgb;
using detail::rgba;

using scalars::consts::f32::PI;

// The clamp runs before the saturating cast, so e.g. −20 gives 0 and 300 gives 255.
std::uint8_t alpha_byte(float a) { return scalars::saturate<std::uint8_t>(scalars::clamp(a, 0.0f, 255.0f)); }

void sky(vellum::GlCanvas& canvas, std::uint8_t landscape) {
    static const int table[10][9] = {
        {112, 196, 204, 162, 220, 214, 196, 236, 220}, {12, 16, 52, 36, 46, 112, 86, 92, 160},
        {70, 40, 110, 220, 96, 90, 255, 190, 110},     {20, 8, 14, 70, 20, 24, 190, 70, 36},
        {120, 168, 224, 190, 216, 244, 230, 242, 255}, {40, 170, 240, 120, 214, 246, 200, 244, 250},
        {14, 10, 32, 44, 32, 72, 86, 72, 118},         {28, 96, 76, 90, 176, 120, 170, 224, 140},
        {18, 14, 40, 70, 36, 90, 150, 70, 110},        {4, 2, 18, 24, 18, 60, 60, 40, 110},
    };
    // Each row holds three RGB colours for gradient stops at 0, 0.6 and 1 between y 0 and 470;
    // landscape wraps modulo LANDSCAPES.
    const int* c = table[landscape % LANDSCAPES];
    vellum::path::Path rect;
    rect.rect(0.0f, 0.0f, 1280.0f, 720.0f);
    const std::pair<float, Color> stops[3] = {
        {0.0f, rgb(c[0], c[1], c[2])}, {0.6f, rgb(c[3], c[4], c[5])}, {1.0f, rgb(c[6], c[7], c[8])}};
    const auto paint = vellum::paint::Paint::linear_gradient_stops({0.0f, 0.0f}, {0.0f, 470.0f}, stops);
    canvas.fill_path_internal(rect, paint.flavor, paint.anti_alias, vellum::renderer::FillRule::NonZero);
}

// A halo in the inner colour fading to `outer`, then the disc.
void body(vellum::GlCanvas& canvas, Point centre, float halo, const Color& inner, const Color& outer, float radius,
          const Color& disc) {
    render::glow(canvas, centre, halo, inner, outer);
    render::fill_circle(canvas, centre, radius, disc);
}

// The same colour at zero alpha, so a halo fades out without changing hue.
Color clear(const Color& c) { return Color::rgbaf(c.r, c.g, c.b, 0.0f); }

void sky_bodies(vellum::GlCanvas& canvas, std::uint8_t landscape, const SceneryView& view) {
    // Sky bodies drop by 5% of view.y through s, far less than the 0.35 to 0.8 shares of the
    // translated layers.
    const float s = 0.05f * view.y;
    const float t = view.time;
    // The switch uses the raw landscape value, not the modulo, so landscape 0 and any unlisted
    // value get no sky bodies.
    switch (landscape) {
        case 1: {
            twinkling_stars(canvas, t, s, 64, 0);
            const Color halo = rgba(220, 230, 255, 140);
            body(canvas, {947.2f, s + 120.0f}, 170.0f, halo, clear(halo), 58.0f, rgb(247, 247, 230));
            render::fill_circle(canvas, {931.2f, s + 110.0f}, 11.0f, rgb(220, 220, 206));
            render::fill_circle(canvas, {965.2f, s + 136.0f}, 8.0f, rgb(220, 220, 206));
            break;
        }
        case 2:
            body(canvas, {384.0f, s + 410.0f}, 260.0f, rgba(255, 230, 150, 200), rgba(255, 180, 120, 0), 92.0f,
                 rgb(255, 236, 170));
            // Four stripes cross the low sun, growing from 4 to 10 high further down.
            for (const auto& [top, h] : {std::pair{430.0f, 4.0f}, {448.0f, 6.0f}, {466.0f, 8.0f}, {484.0f, 10.0f}}) {
                render::fill_rect(canvas, {284.0f, s + top}, {200.0f, h}, rgba(240, 120, 100, 200));
            }
            break;
        case 3:
            for (std::int32_t i = 0; i < 64; ++i) {
                const float fi = static_cast<float>(i);
                // Each of the 64 embers rises at its own rate, between 0.03 and 0.08 of a cycle
                // per time unit, from its own hashed start.
                const float u = hash01(i, 72) + t * (0.03f + 0.05f * hash01(i, 71));
                // f is the fractional part of u, so an ember wraps from y 510 up to −40 and
                // restarts; e.g. f = 0.5 puts it at y 260 + s with alpha 110.
                const float f = u - std::trunc(u);
                const Point centre{std::sin(fi + t) * 12.0f + hash01(i, 73) * 1280.0f, 510.0f - 550.0f * f + s};
                render::fill_circle(canvas, centre, 1.5f + 2.0f * hash01(i, 74),
                                    rgba(255, 160, 70, alpha_byte((1.0f - f) * 220.0f)));
            }
            break;
        case 4: {
            const Color halo = rgba(240, 248, 255, 150);
            body(canvas, {256.0f, s + 120.0f}, 123.2f, halo, clear(halo), 44.0f, rgb(255, 255, 248));
            break;
        }
        case 5: {
            const Color halo = rgba(255, 250, 190, 150);
            body(canvas, {998.4f, s + 110.0f}, 173.6f, halo, clear(halo), 62.0f, rgb(255, 247, 170));
            break;
        }
        case 6: {
            twinkling_stars(canvas, t, s, 21, 9);
            const Color halo = rgba(180, 255, 200, 150);
            body(canvas, {384.0f, s + 130.0f}, 151.2f, halo, clear(halo), 54.0f, rgb(211, 247, 220));
            break;
        }
        case 7: {
            const Color halo = rgba(230, 255, 160, 150);
            body(canvas, {896.0f, s + 100.0f}, 140.0f, halo, clear(halo), 50.0f, rgb(240, 255, 190));
            break;
        }
        case 8:
            twinkling_stars(canvas, t, s, 16, 23);
            for (std::int32_t i = 0; i < 8; ++i) {
                // Each firefly shows only while sin(1.9i + 1.4t) is positive, so the eight blink
                // on different phases.
                if (!(std::sin(1.9f * static_cast<float>(i) + 1.4f * t) > 0.0f)) continue;
                render::fill_circle(canvas,
                                    {hash01(i, 82) * 1280.0f, (0.3f + 0.5f * hash01(i, 81)) * 470.0f + s}, 3.0f,
                                    rgba(255, 200, 70, 220));
            }
            break;
        case 9:
            twinkling_stars(canvas, t, s, 128, 17);
            render::fill_circle(canvas, {320.0f, s + 170.0f}, 84.0f, rgb(88, 72, 144));
            render::fill_circle(canvas, {334.0f, s + 180.0f}, 70.0f, rgb(52, 44, 104));
            render::fill_circle(canvas, {1024.0f, s + 100.0f}, 14.0f, rgb(255, 232, 170));
            break;
        default:
            break;
    }
}

void sparkles(vellum::GlCanvas& canvas, std::uint8_t landscape, const SceneryView& view) {
    Color color = rgba(150, 214, 160, 200);
    switch (landscape) {
        case 1: color = rgba(160, 200, 255, 160); break;
        case 3: color = rgba(255, 150, 70, 200); break;
        case 4: color = rgba(240, 250, 255, 200); break;
        case 6: color = rgba(180, 255, 200, 160); break;
        case 8:
        case 9: color = rgba(200, 210, 255, 170); break;
        default: break;
    }
    // Sparkles scroll at 0.55 of view.x on a 70-pixel grid, e.g. view.x 1000 gives a = 550 and
    // slots from 5.86 to 28.14.
    const float a = 0.55f * view.x;
    const auto range = detail::slots((a - 140.0f) / 70.0f, (a + 1420.0f) / 70.0f);
    for (std::int64_t slot = range.from; slot <= range.to; ++slot) {
        const auto i = static_cast<std::int32_t>(slot);
        // About half of the slots are left empty.
        if (hash01(i, 34) < 0.5f) continue;
        const float X = 70.0f * static_cast<float>(i) - a + 30.0f * hash01(i, 35);
        const float Y = 430.0f + 120.0f * hash01(i, 36);
        // An eight-point star with tips 7 out along the axes and waist points 1.54 out along the
        // diagonals.
        const Point star[8] = {{X, Y - 7.0f},         {X + 1.54f, Y - 1.54f}, {X + 7.0f, Y}, {X + 1.54f, Y + 1.54f},
                               {X, Y + 7.0f},         {X - 1.54f, Y + 1.54f}, {X - 7.0f, Y}, {X - 1.54f, Y - 1.54f}};
        render::fill_poly(canvas, star, color);
    }
}

void front(vellum::GlCanvas& canvas, std::uint8_t landscape, const SceneryView& view) {
    const float a = 0.8f * view.x;
    const auto range = detail::slots((a - 60.0f) / 76.0f, (a + 1340.0f) / 76.0f);
    // Landscapes 0, 1, 4, 5 and 7 get flowers; every other value gets the two-tone stones.
    const bool flowers = landscape == 0 || landscape == 1 || landscape == 4 || landscape == 5 || landscape == 7;
    Color petal = rgb(250, 250, 244);
    switch (landscape) {
        case 1: petal = rgb(170, 200, 255); break;
        case 4: petal = rgb(211, 232, 255); break;
        case 5: petal = rgb(255, 170, 190); break;
        case 7: petal = rgb(255, 120, 150); break;
        default: break;
    }
    const Color leaf = rgb(40, 60, 30);
    for (std::int64_t slot = range.from; slot <= range.to; ++slot) {
        const auto i = static_cast<std::int32_t>(slot);
        if (hash01(i, 45) < 0.3f) continue;
        const float X = 76.0f * static_cast<float>(i) - a + 30.0f * hash01(i, 46);
        const float Y = 623.0f + 34.0f * hash01(i, 47);
        // The soft view draws four faint blurred blobs per slot instead of a flower or stone.
        if (view.soft) {
            for (const float off : {-24.0f, -11.0f, 11.0f, 24.0f}) {
                render::fill_circle(canvas, {X + off, Y}, 9.0f, rgba(240, 244, 230, 60));
            }
        } else if (flowers) {
            const float phi = 2.0f * PI * hash01(i, 48);
            Point petals[5];
            for (int k = 0; k < 5; ++k) {
                const float angle = phi + 2.0f * PI * static_cast<float>(k) / 5.0f;
                // Five petals sit on a circle of radius 7.15, turned by a hashed angle;
                // leaf-coloured 6.5 discs under 4.68 petal discs leave a dark rim.
                petals[k] = {X + 7.15f * std::cos(angle), Y + 7.15f * std::sin(angle)};
            }
            for (const Point& p : petals) render::fill_circle(canvas, p, 6.5f, leaf);
            for (const Point& p : petals) render::fill_circle(canvas, p, 4.68f, petal);
            render::fill_circle(canvas, {X, Y}, 2.86f, leaf);
        } else {
            render::fill_circle(canvas, {X, Y}, 9.0f, rgb(150, 90, 60));
            render::fill_circle(canvas, {X - 3.0f, Y - 3.0f}, 4.0f, rgb(200, 130, 90));
        }
    }
}

}  // namespace

void twinkling_stars(vellum::GlCanvas& canvas, float time, float y_offset, std::uint32_t count, std::uint32_t salt) {
    for (std::uint32_t n = 0; n < count; ++n) {
        const auto i = static_cast<std::int32_t>(n);
        const float u0 = hash01(i, salt + 61);
        const float u1 = hash01(i, salt + 62);
        // u2 and u3 ignore salt, so twinkle speed and size repeat across calls while the positions
        // from u0 and u1 differ.
        const float u2 = hash01(i, 63);
        const float u3 = hash01(i, 64);
        // Alpha swings between 120 and 240 at a per-star rate of 1 to 4 radians per time unit,
        // with phase offset by n.
        const float a =
            120.0f + 120.0f * (0.5f + 0.5f * std::sin((3.0f * u2 + 1.0f) * time + static_cast<float>(n)));
        // Stars fill the top 376 pixels, shifted by y_offset, with radii from 1 to 2.6.
        render::fill_circle(canvas, {1280.0f * u0, 376.0f * u1 + y_offset}, 1.0f + 1.6f * u3,
                            rgba(255, 255, 240, alpha_byte(a)));
    }
}

void masses(vellum::GlCanvas& canvas, std::uint8_t landscape, const SceneryView& view, float dx) {
    static const int table[10][9] = {
        {26, 86, 54, 42, 112, 64, 70, 140, 80},    {14, 30, 48, 22, 44, 66, 40, 70, 96},
        {196, 110, 70, 224, 140, 84, 248, 180, 110}, {34, 22, 28, 52, 34, 38, 86, 48, 44},
        {120, 156, 196, 170, 200, 232, 230, 242, 255}, {24, 130, 170, 60, 176, 206, 130, 224, 234},
        {24, 20, 40, 40, 34, 62, 72, 64, 100},     {12, 66, 34, 24, 96, 46, 50, 134, 60},
        {24, 24, 44, 44, 48, 74, 84, 92, 124},     {16, 18, 40, 30, 34, 66, 60, 66, 104},
    };
    const int* c = table[landscape % LANDSCAPES];
    const Color A = rgb(c[0], c[1], c[2]);
    const Color B = rgb(c[3], c[4], c[5]);
    const Color C = rgb(c[6], c[7], c[8]);
    // Landscape 2 flattens the hills: k scales the base height and, squared, the hashed amplitude.
    const float k = landscape == 2 ? 0.45f : 1.0f;
    const float a = 0.55f * view.x;
    const auto range = detail::slots((a - 140.0f) / 70.0f, (a + 1420.0f) / 70.0f);
    auto hill_y = [&](std::int32_t i) {
        // With k = 1 a hill top lies between y 450 and 330, since the sine factor ranges over 0.2
        // to 1; with k = 0.45 it lies between 483 and about 459.
        return 510.0f - k * (60.0f + 120.0f * k * hash01(i, 31) * (0.6f + 0.4f * std::sin(0.7f * static_cast<float>(i))));
    };
    for (std::int64_t slot = range.from; slot <= range.to; ++slot) {
        const auto i = static_cast<std::int32_t>(slot);
        render::fill_circle(canvas, {70.0f * static_cast<float>(i) - a + dx, hill_y(i)}, 46.0f + 30.0f * hash01(i, 32),
                            A);
    }
    // The band from 480 to 595 fills beneath the hill discs so no sky shows between them.
    render::fill_rect(canvas, {0.0f, 480.0f}, {1280.0f, 115.0f}, A);
    // The second pass runs after the band so highlights sit on top; it repeats the first pass's
    // radius and position from the same salts.
    for (std::int64_t slot = range.from; slot <= range.to; ++slot) {
        const auto i = static_cast<std::int32_t>(slot);
        const float E = 46.0f + 30.0f * hash01(i, 32);
        const float F = 70.0f * static_cast<float>(i) - a + dx;
        const float Y = hill_y(i) - 0.25f * E;
        render::fill_circle(canvas, {F - 0.2f * E, Y}, 0.62f * E, B);
        render::fill_circle(canvas, {F - 0.38f * E, Y - 0.2f * E}, 0.3f * E, C);
        // A lower bush per slot sits between y 530 and 570.
        render::fill_circle(canvas, {F + 20.0f, 530.0f + 40.0f * hash01(i, 33)}, 0.45f * E, B);
    }
}

void ground(vellum::GlCanvas& canvas, std::uint8_t landscape, const SceneryView& view, float dx) {
    struct Row {
        int c[15];
        float g;
    };
    static const Row table[10] = {
        {{122, 182, 60, 96, 168, 56, 184, 230, 110, 108, 160, 52, 70, 116, 36}, 1.0f},
        {{40, 76, 80, 30, 64, 72, 70, 120, 120, 34, 60, 66, 18, 30, 40}, 1.0f},
        {{236, 176, 100, 214, 150, 80, 255, 214, 140, 226, 160, 90, 170, 100, 60}, 0.35f},
        {{52, 36, 40, 40, 28, 32, 150, 60, 34, 46, 30, 32, 24, 14, 18}, 0.5f},
        {{232, 242, 255, 190, 214, 240, 255, 255, 255, 150, 180, 214, 96, 124, 168}, 1.0f},
        {{246, 226, 160, 224, 196, 120, 255, 244, 200, 214, 180, 108, 150, 116, 70}, 0.35f},
        {{70, 96, 84, 52, 74, 70, 130, 170, 140, 46, 40, 62, 26, 22, 38}, 1.0f},
        {{60, 150, 60, 40, 118, 48, 130, 210, 80, 64, 48, 32, 36, 26, 18}, 1.0f},
        {{86, 90, 108, 62, 66, 84, 220, 150, 50, 48, 50, 66, 24, 26, 38}, 0.5f},
        {{70, 74, 104, 50, 54, 84, 170, 190, 230, 38, 40, 66, 18, 18, 36}, 0.5f},
    };
    const Row& row = table[landscape % LANDSCAPES];
    const int* c = row.c;
    const Color C1 = rgb(c[0], c[1], c[2]);
    const Color C2 = rgb(c[3], c[4], c[5]);
    const Color C3 = rgb(c[6], c[7], c[8]);
    const Color C4 = rgb(c[9], c[10], c[11]);
    const Color C5 = rgb(c[12], c[13], c[14]);
    const float g = row.g;
    // The fill reaches far below the 720 frame, so the bottom stays covered when the layer is
    // shifted by 0.8·view.y.
    render::fill_rect(canvas, {0.0f, 585.0f}, {1280.0f, 1440.0f}, C1);
    const float a = 0.8f * view.x;
    const auto blades = detail::slots((a - 60.0f) / 26.0f, (a + 1340.0f) / 26.0f);
    for (std::int64_t slot = blades.from; slot <= blades.to; ++slot) {
        const auto i = static_cast<std::int32_t>(slot);
        const float h = 26.0f * static_cast<float>(i) - a + dx;
        const float w = 10.0f * (hash01(i, 42) - 0.5f);
        // Blade height is 30 to 56 scaled by g, e.g. 0.35 gives 10.5 to 19.6.
        const float H = g * (30.0f + 26.0f * hash01(i, 41));
        const Point outer[3] = {{h, 607.0f}, {h + 13.0f + w, 607.0f - H}, {h + 26.0f, 607.0f}};
        render::fill_poly(canvas, outer, C2);
        // The inner blade is narrower at the base and 8·g shorter than the outer one.
        const Point inner[3] = {{h + 7.0f, 607.0f}, {h + 13.0f + w, 607.0f - H + 8.0f * g}, {h + 18.0f, 607.0f}};
        render::fill_poly(canvas, inner, C3);
    }
    vellum::path::Path band;
    band.rect(0.0f, 645.0f, 1280.0f, 1440.0f);
    const auto paint = vellum::paint::Paint::linear_gradient({0.0f, 645.0f}, {0.0f, 720.0f}, C4, C5);
    canvas.fill_path_internal(band, paint.flavor, paint.anti_alias, vellum::renderer::FillRule::NonZero);
    // Pebbles take C5 with every channel, alpha included, scaled to 60%.
    const Color pebble = Color::rgbaf(C5.r * 0.6f, C5.g * 0.6f, C5.b * 0.6f, C5.a * 0.6f);
    const auto pebbles = detail::slots((a - 60.0f) / 34.0f, (a + 1340.0f) / 34.0f);
    for (std::int64_t slot = pebbles.from; slot <= pebbles.to; ++slot) {
        const auto j = static_cast<std::int32_t>(slot);
        render::fill_circle(canvas, {34.0f * static_cast<float>(j) - a + dx + 10.0f, 667.0f + 60.0f * hash01(j, 43)},
                            6.0f + 6.0f * hash01(j, 44), pebble);
    }
}

void draw_scenery(vellum::GlCanvas& canvas, std::uint8_t landscape, const SceneryView& view) {
    sky(canvas, landscape);
    sky_bodies(canvas, landscape, view);
    mountains(canvas, landscape, view, 0);
    mountains(canvas, landscape, view, 1);
    // Each layer brackets its shift in save and restore, so translations never add up across
    // layers.
    auto layer = [&](float shift, auto&& draw) {
        canvas.save();
        canvas.translate(0.0f, shift * view.y);
        draw();
        canvas.restore();
    };
    layer(0.35f, [&] { detail::soft_focus(canvas, view.soft, [&](float dx) { trees(canvas, landscape, view, dx); }); });
    layer(0.55f, [&] { detail::soft_focus(canvas, view.soft, [&](float dx) { masses(canvas, landscape, view, dx); }); });
    // Sparkles are skipped in the soft view and for landscape 2.
    if (!view.soft && landscape != 2) layer(0.55f, [&] { sparkles(canvas, landscape, view); });
    layer(0.8f, [&] { detail::soft_focus(canvas, view.soft, [&](float dx) { ground(canvas, landscape, view, dx); }); });
    // The front row bypasses soft_focus because front draws its own soft blobs.
    layer(0.8f, [&] { front(canvas, landscape, view); });
    if (view.soft) render::fill_rect(canvas, {0.0f, 0.0f}, {1280.0f, 720.0f}, rgba(150, 200, 190, 70));
}

void draw_forest(vellum::GlCanvas& canvas, float time, bool soft) {
    // Landscape 0 scrolls 40 pixels per unit of time with no vertical shift.
    draw_scenery(canvas, 0, SceneryView{40.0f * time, 0.0f, time, soft});
}

}  // namespace zorv_vector::ui::forest
