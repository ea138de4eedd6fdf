/*
 * Draws the parallax scenery behind the fight: two mountain layers and a row of foreground props,
 * both shaped by a landscape index. Each layer splits the scrolled world into fixed-width slots
 * and walks only the slots that can be seen for view.x. For each slot, hash01 on the slot index
 * with a per-purpose salt sets the size, offset, height and extras, so a slot looks the same from
 * frame to frame. The shape helpers build paths in screen units with the ground at y 480.
 * mountains wraps mountain_body in soft_focus and a vertical parallax shift, while trees takes its
 * horizontal offset from its caller.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "forest_detail.hpp"
#include "scalars/consts.hpp"
#include "scalars/math.hpp"
#include "vellum/stroke.hpp"
#include "zorv_vector/ui/forest.hpp"

namespace zorv_vector::ui::forest {

namespace detail {

// Each int is cast to 8 bits, so a value outside 0..255 wraps modulo 256 instead of clamping.
Color rgb(int r, int g, int b) {
    return Color::rgb(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b));
}
Color rgba(int r, int g, int b, int a) {
    return Color::rgba(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
                       static_cast<std::uint8_t>(a));
}

// Interpolates each channel linearly: amount 0 returns c, amount 1 returns target, and 0.4 keeps
// 60% of c and adds 40% of target; amounts outside 0..1 extrapolate.
Color towards(const Color& c, const Color& target, float amount) {
    return Color::rgbaf(c.r + (target.r - c.r) * amount, c.g + (target.g - c.g) * amount,
                        c.b + (target.b - c.b) * amount, c.a + (target.a - c.a) * amount);
}

// The lower bound is floored and the upper one ceiled, so any partly visible slot is included;
// e.g. 2.3..7.1 walks slots 2 through 8.
Slots slots(float from, float to) {
    return {scalars::saturate<std::int32_t>(std::floor(from)), scalars::saturate<std::int32_t>(std::ceil(to))};
}

}  // namespace detail

using detail::rgb;
using detail::rgba;

// Maps (i, salt) to a number in 0..1 that is the same for the same inputs: a multiply-add mixes
// index and salt, then xor-shift and multiply rounds spread the bits. Only the low 16 bits are
// kept and divided by 65535, so results step by 1/65535 and both 0 and 1 can occur. Different
// salts give separate values for the same slot.
float hash01(std::int32_t i, std::uint32_t salt) {
    std::uint32_t key = static_cast<std::uint32_t>(i) * 0x9E3779B9u + salt * 0x85EBCA6Bu;
    key ^= key >> 15;
    key *= 0x2C1B3C6Du;
    key ^= key >> 12;
    key *= 0x297A2D39u;
    key ^= key >> 15;
    return static_cast<float>(key & 0xFFFFu) / 65535.0f;
}

// Solid fill through the canvas's internal path call with the non-zero rule, so overlapping
// sub-paths wound the same way (as in dead_tree and cactus) fill as one shape.
void fill(vellum::GlCanvas& canvas, const vellum::path::Path& path, const Color& color) {
    const auto paint = vellum::paint::Paint::color(color);
    canvas.fill_path_internal(path, paint.flavor, paint.anti_alias, vellum::renderer::FillRule::NonZero);
}

vellum::path::Path peak_path(float x, float w, float top, float bottom) {
    vellum::path::Path p;
    p.move_to(x, bottom);
    p.line_to(x + 0.04f * w, top + 0.5f * w);
    p.bezier_to(x + 0.06f * w, top - 0.05f * w, x + 0.94f * w, top - 0.05f * w, x + 0.96f * w, top + 0.5f * w);
    p.line_to(x + w, bottom);
    p.close();
    return p;
}

// Pointed peak whose summit is exactly (x+0.5w, top), with short shoulders at 0.42w and 0.58w (the
// right one slightly lower) before the long sides fall to the bottom corners.
vellum::path::Path sharp_peak(float x, float w, float top, float bottom) {
    vellum::path::Path p;
    p.move_to(x, bottom);
    p.line_to(x + 0.42f * w, top + 0.05f * w);
    p.line_to(x + 0.5f * w, top);
    p.line_to(x + 0.58f * w, top + 0.06f * w);
    p.line_to(x + w, bottom);
    p.close();
    return p;
}

// Flat-topped mesa: the top edge runs from 0.24w to 0.76w, with a step at 0.18w and 0.82w that is
// a fixed 10 units deep however wide the mesa is.
vellum::path::Path mesa(float x, float w, float top, float bottom) {
    vellum::path::Path p;
    p.move_to(x, bottom);
    p.line_to(x + 0.18f * w, top + 10.0f);
    p.line_to(x + 0.24f * w, top);
    p.line_to(x + 0.76f * w, top);
    p.line_to(x + 0.82f * w, top + 10.0f);
    p.line_to(x + w, bottom);
    p.close();
    return p;
}

// base is the ground point. The trunk is 8 wide and 0.2h tall, in the colour darkened 40% towards
// opaque black.
void pine(vellum::GlCanvas& canvas, Point base, float height, const Color& color) {
    const float x = base.x;
    const float y = base.y;
    const float h = height;
    render::fill_rect(canvas, {x - 4.0f, y - 0.2f * h}, {8.0f, 0.2f * h},
                      detail::towards(color, Color::rgbaf(0.0f, 0.0f, 0.0f, 1.0f), 0.4f));
    // Each row is (base height, half-width) as fractions of h. Every triangle is 0.42h tall, so
    // the tiers overlap and the crown's tip is 0.65h+0.42h = 1.07h above base; later, narrower
    // tiers are drawn over earlier ones.
    const float tiers[3][2] = {{0.15f, 0.32f}, {0.4f, 0.25f}, {0.65f, 0.18f}};
    for (const auto& [d, k] : tiers) {
        const Point tri[3] = {{x - k * h, y - d * h}, {x, y - d * h - 0.42f * h}, {x + k * h, y - d * h}};
        render::fill_poly(canvas, tri, color);
    }
}

// Rooted at (x, 480) with the crown at top, lean units to the side. The trunk is two quadratic
// edges, 10 wide at the ground and 5 at the crown, bent through a control point shifted 0.2*lean
// halfway up, in the colour moved 40% towards a fixed trunk tone.
void palm(vellum::GlCanvas& canvas, float x, float height, float lean, const Color& color) {
    const float h = height;
    const float l = lean;
    const Point top{x + l, 480.0f - h};
    vellum::path::Path trunk;
    trunk.move_to(x - 5.0f, 480.0f);
    trunk.quad_to(x + 0.2f * l - 4.0f, 480.0f - 0.5f * h, x + l - 2.5f, 480.0f - h);
    trunk.line_to(x + l + 2.5f, 480.0f - h);
    trunk.quad_to(x + 0.2f * l + 4.0f, 480.0f - 0.5f * h, x + 5.0f, 480.0f);
    trunk.close();
    fill(canvas, trunk, detail::towards(color, rgb(120, 110, 60), 0.4f));
    using scalars::consts::f32::PI;

    // Seven fronds at angles PI..2PI in PI/6 steps, plus a fixed jitter of 0.15*sin(1.7k) rad per
    // frond. With y pointing down, the side fronds (angles PI and 2PI) droop 0.35r below the crown
    // and the middle one (1.5PI) rises 0.2r above it.
    const float r = 0.42f * h;
    for (int k = 0; k < 7; ++k) {
        const float kf = static_cast<float>(k);
        const float a = PI + PI * kf / 6.0f + 0.15f * std::sin(1.7f * kf);
        const Point tip{top.x + r * std::cos(a), top.y + 0.55f * r * std::sin(a) + 0.35f * r};
        const Point mid{top.x + 0.55f * r * std::cos(a), top.y + 0.6f * r * std::sin(a) - 6.0f};
        // Normal to the crown-to-tip line, scaled to 7 units. The length is floored at 1 so a
        // zero-length frond cannot divide by zero. The two quadratics bow out either side of mid
        // along this normal and give a leaf shape.
        const float nx0 = top.y - tip.y;
        const float ny0 = tip.x - top.x;
        const float len = scalars::max(std::sqrt(nx0 * nx0 + ny0 * ny0), 1.0f);
        const float nx = nx0 / len * 7.0f;
        const float ny = ny0 / len * 7.0f;
        vellum::path::Path frond;
        frond.move_to(top.x, top.y);
        frond.quad_to(mid.x + nx, mid.y + ny, tip.x, tip.y);
        frond.quad_to(mid.x - nx, mid.y - ny, top.x, top.y);
        frond.close();
        fill(canvas, frond, color);
    }
}

void dead_tree(vellum::GlCanvas& canvas, float x, float height, const Color& color) {
    const float h = height;
    vellum::path::Path p;
    p.move_to(x - 6.0f, 480.0f);
    p.line_to(x - 3.0f, 480.0f - h);
    p.line_to(x + 3.0f, 480.0f - h);
    p.line_to(x + 6.0f, 480.0f);
    p.close();
    const float branches[3][2] = {{480.0f - 0.55f * h, -1.0f}, {480.0f - 0.7f * h, 1.0f}, {480.0f - 0.85f * h, -1.0f}};
    for (const auto& [y, e] : branches) {
        p.move_to(x - 2.5f, y);
        p.line_to(x + e * 0.28f * h, y - 0.22f * h);
        p.line_to(x + 2.5f, y + 4.0f);
        p.close();
    }
    fill(canvas, p, color);
}

// The body is 0.28h wide and centred on x. The three merlons are m = w/5 wide at offsets 0, 2m and
// 4m, so the last ends flush with the right edge: with h 100, w is 28 and m is 5.6, and the
// merlons start at e, e+11.2 and e+22.4. Windows m by 1.6m sit 0.8h, 0.58h and 0.36h above the
// ground.
void keep_tower(vellum::GlCanvas& canvas, float x, float height, const Color& color) {
    const float h = height;
    const float w = 0.28f * h;
    const float e = x - 0.5f * w;
    const float m = w / 5.0f;
    render::fill_rect(canvas, {e, 480.0f - h}, {w, h}, color);
    for (int k = 0; k < 3; ++k) {
        render::fill_rect(canvas, {e + 2.0f * m * static_cast<float>(k), 480.0f - h - 1.2f * m}, {m, 1.2f * m}, color);
    }
    const Color window = rgba(255, 150, 60, 200);
    for (const float f : {0.8f, 0.58f, 0.36f}) {
        render::fill_rect(canvas, {x - 0.5f * m, 480.0f - f * h}, {m, 1.6f * m}, window);
    }
}

namespace {

// light and shade are the two ends of the horizontal gradient across a mountain; rim outlines it
// when the view is not soft.
struct MountainColors {
    Color light;
    Color shade;
    Color rim;
};

// The landscape is reduced modulo LANDSCAPES before it picks a row, and layer & 1 maps any layer
// to one of two colour sets. Each nine-int entry holds three rgb triples, in the order light,
// shade, rim.
MountainColors mountain_colors(std::uint8_t landscape, std::uint8_t layer) {
    static const int table[10][2][9] = {
        {{222, 246, 232, 150, 214, 196, 86, 168, 158}, {196, 234, 216, 122, 194, 176, 70, 150, 140}},
        {{90, 104, 170, 46, 54, 110, 22, 26, 64}, {64, 76, 140, 32, 38, 88, 16, 18, 50}},
        {{214, 120, 110, 150, 70, 90, 90, 40, 60}, {190, 96, 84, 126, 56, 70, 80, 34, 50}},
        {{92, 44, 46, 52, 26, 32, 160, 60, 34}, {64, 32, 36, 40, 20, 26, 120, 44, 30}},
        {{220, 236, 252, 150, 182, 224, 90, 120, 170}, {190, 214, 240, 122, 156, 206, 70, 100, 156}},
        {{150, 230, 230, 70, 184, 200, 30, 130, 156}, {120, 210, 216, 50, 160, 184, 24, 110, 140}},
        {{74, 60, 104, 40, 32, 66, 160, 255, 190}, {58, 46, 88, 32, 26, 54, 110, 200, 150}},
        {{100, 190, 120, 46, 130, 70, 24, 80, 44}, {80, 170, 104, 36, 112, 60, 18, 64, 36}},
        {{86, 56, 120, 44, 34, 80, 255, 190, 70}, {66, 44, 100, 34, 26, 66, 220, 150, 50}},
        {{84, 80, 140, 40, 38, 84, 170, 150, 255}, {64, 60, 116, 30, 28, 68, 130, 110, 220}},
    };
    const int* c = table[landscape % LANDSCAPES][layer & 1];
    return {rgb(c[0], c[1], c[2]), rgb(c[3], c[4], c[5]), rgb(c[6], c[7], c[8])};
}

// Layer 0 uses parallax 0.125, slots 118 wide, baseline 470 and peaks up to 250 high; every other
// layer uses 0.225, 150, 500 and 190. The visible strip is widened by 200 on both sides before it
// becomes slots. With view.x 1000 on layer 0, p*x is 125 and the range is floor(-75/118) = -1 to
// ceil(1605/118) = 14.
void mountain_body(vellum::GlCanvas& canvas, std::uint8_t landscape, const SceneryView& view, std::uint8_t layer,
                   float dx) {
    const float p = layer == 0 ? 0.125f : 0.225f;
    const float s = layer == 0 ? 118.0f : 150.0f;
    const float b = layer == 0 ? 470.0f : 500.0f;
    const float H = layer == 0 ? 250.0f : 190.0f;
    const std::uint32_t salt = 7u * layer + 1u;
    constexpr float MARGIN = 200.0f;
    const MountainColors colors = mountain_colors(landscape, layer);
    const auto range = detail::slots((p * view.x - MARGIN) / s, (p * view.x + 1280.0f + MARGIN) / s);
    for (std::int64_t slot = range.from; slot <= range.to; ++slot) {
        const auto i = static_cast<std::int32_t>(slot);
        const float u1 = hash01(i, salt);
        const float u2 = hash01(i, salt + 1);
        // W is between 1.05s and 1.4s, and X moves left by 0.2W, so neighbouring mountains
        // overlap. T lies between b-H and b-0.6H, and the base B reaches 40 below the baseline.
        const float W = s * (1.05f + 0.35f * u1);
        const float X = static_cast<float>(i) * s - p * view.x + dx - 0.2f * W;
        const float T = b - H * (0.6f + 0.4f * u2);
        const float B = b + 40.0f;
        vellum::path::Path body;
        // Landscapes 1, 4 and 9 get sharp peaks raised 30. Landscape 2 gets mesas cut 0.25H lower,
        // and 6 and 8 get mesas cut 0.2H lower. Landscape 3 gets a custom notched crest. Every
        // other value gets the rounded peak_path. The landscape is not reduced modulo here.
        switch (landscape) {
            case 1:
            case 4:
            case 9:
                body = sharp_peak(X, 1.3f * W, T - 30.0f, B);
                break;
            case 2:
                body = mesa(X, 1.2f * W, T + 0.25f * H, B);
                break;
            case 6:
            case 8:
                body = mesa(X, 1.2f * W, T + 0.2f * H, B);
                break;
            // Two quadratic flanks climb to a crest at P = T-10, with a notch dipping 12 at 0.48Q.
            // Their control points sit at K, 30% of the way down from P to B, so the flanks curve
            // inwards.
            case 3: {
                const float Q = 1.4f * W;
                const float P = T - 10.0f;
                const float K = P + 0.3f * (B - P);
                body.move_to(X, B);
                body.quad_to(X + 0.36f * Q, K, X + 0.42f * Q, P);
                body.line_to(X + 0.48f * Q, P + 12.0f);
                body.line_to(X + 0.54f * Q, P + 4.0f);
                body.line_to(X + 0.58f * Q, P);
                body.quad_to(X + 0.64f * Q, K, X + Q, B);
                body.close();
                break;
            }
            default:
                body = peak_path(X, W, T, B);
                break;
        }
        // Both gradient points share y T, so the colour varies only across x: light up to 0.25W,
        // shade from 0.95W.
        const auto gradient = vellum::paint::Paint::linear_gradient({X + 0.25f * W, T}, {X + 0.95f * W, T},
                                                                    colors.light, colors.shade);
        canvas.fill_path_internal(body, gradient.flavor, gradient.anti_alias, vellum::renderer::FillRule::NonZero);
        // Details drawn over the body for each landscape: snow caps (0; 5 and 7 fainter; 4 sharp),
        // a six-point cap (1), two stripes (2), a glow and a downhill flow on slots hashing under
        // 0.4 (3), a square on half the slots (6), up to four lit squares (8) and a dot (9).
        switch (landscape) {
            case 0:
                fill(canvas, peak_path(X + 0.12f * W, 0.5f * W, T + 0.08f * W, T + 0.55f * W), rgba(255, 255, 255, 150));
                break;
            case 5:
            case 7:
                fill(canvas, peak_path(X + 0.12f * W, 0.5f * W, T + 0.08f * W, T + 0.55f * W), rgba(255, 255, 255, 80));
                break;
            case 1: {
                const Point A{X + 0.65f * W, T - 30.0f};
                const float c = 0.22f * W;
                const Point cap[6] = {A,
                                      {A.x + c, A.y + 1.2f * c},
                                      {A.x + 0.3f * c, A.y + 0.9f * c},
                                      {A.x, A.y + 1.3f * c},
                                      {A.x - 0.4f * c, A.y + 0.9f * c},
                                      {A.x - c, A.y + 1.2f * c}};
                render::fill_poly(canvas, cap, rgba(230, 236, 255, 220));
                break;
            }
            case 4:
                fill(canvas, sharp_peak(X + 0.2f * W, 0.6f * W, T - 30.0f, T + 0.5f * W), rgba(255, 255, 255, 230));
                break;
            case 2:
                for (const float off : {22.0f, 44.0f}) {
                    render::fill_rect(canvas, {X + 0.3f * W, T + 0.25f * H + off}, {0.6f * W, 4.0f},
                                      rgba(255, 200, 160, 80));
                }
                break;
            case 3:
                if (hash01(i, salt + 5) < 0.4f) {
                    const Point V{X + 0.6f * W, T - 20.0f};
                    render::glow(canvas, V, 0.35f * W, rgba(255, 140, 50, 170), rgba(255, 80, 30, 0));
                    vellum::path::Path flow;
                    flow.move_to(V.x - 4.0f, V.y);
                    flow.quad_to(V.x - 0.1f * W, V.y + 0.4f * H, V.x - 0.05f * W, b + 30.0f);
                    flow.line_to(V.x + 4.0f, b + 30.0f);
                    flow.quad_to(V.x - 0.02f * W, V.y + 0.4f * H, V.x + 4.0f, V.y);
                    flow.close();
                    fill(canvas, flow, rgba(255, 110, 40, 150));
                }
                break;
            case 6:
                if (hash01(i, salt + 6) < 0.5f) {
                    render::fill_rect(canvas, {X + 0.55f * W, T + 30.0f}, {12.0f, 18.0f}, rgba(190, 255, 211, 200));
                }
                break;
            case 8:
                for (std::uint32_t k = 0; k < 4; ++k) {
                    // Each of the four squares gets its own hash key 4i+k, so squares in
                    // neighbouring slots do not share keys. The product is formed in unsigned
                    // arithmetic, where wrap-around is defined, and then converted back.
                    const auto n = static_cast<std::int32_t>(4u * static_cast<std::uint32_t>(i) + k);
                    if (hash01(n, salt + 7) < 0.55f) {
                        render::fill_rect(canvas, {X + 0.3f * W, T + 24.0f + 34.0f * static_cast<float>(k)},
                                          {10.0f, 10.0f}, rgba(255, 211, 90, 211));
                    }
                }
                break;
            case 9:
                render::fill_circle(canvas, {X + 0.5f * W, T + 40.0f}, 6.0f, rgba(200, 211, 255, 160));
                break;
            default:
                break;
        }
        // When soft, the rim is left out of every pass, including the sharp dx 0 pass.
        if (!view.soft) {
            const auto rim = vellum::paint::Paint::color(colors.rim);
            canvas.stroke_path_internal(body, rim.flavor, rim.anti_alias, vellum::StrokeSettings::width(4.0f));
        }
    }
}

// The trunk is Q = 0.16P wide and P tall, centred on M, with fully rounded ends. Each arm is an
// upright piece plus a horizontal elbow joining it to the trunk, with the right arm set higher.
// All the pieces go into one path and get one fill.
void cactus(vellum::GlCanvas& canvas, float M, float P, const Color& color) {
    const float Q = 0.16f * P;
    vellum::path::Path p;
    p.rounded_rect(M - 0.5f * Q, 480.0f - P, Q, P, 0.5f * Q);
    p.rounded_rect(M - 1.6f * Q, 480.0f - 0.7f * P, 0.8f * Q, 0.35f * P, 0.4f * Q);
    p.rounded_rect(M - 1.6f * Q, 480.0f - 0.42f * P, 1.4f * Q, 0.7f * Q, 0.35f * Q);
    p.rounded_rect(M + 0.8f * Q, 480.0f - 0.82f * P, 0.8f * Q, 0.4f * P, 0.4f * Q);
    p.rounded_rect(M + 0.2f * Q, 480.0f - 0.48f * P, 1.4f * Q, 0.7f * Q, 0.35f * Q);
    fill(canvas, p, color);
}

}  // namespace

// save/restore keeps each ghost's 0.32 alpha from leaking into the next pass. The final sharp pass
// runs with the caller's own alpha and lies on top of the ghosts.
void detail::soft_focus(vellum::GlCanvas& canvas, bool soft, const std::function<void(float)>& layer) {
    if (soft) {
        for (const float dx : {-24.0f, -11.0f, 11.0f, 24.0f}) {
            canvas.save();
            canvas.set_global_alpha(0.32f);
            layer(dx);
            canvas.restore();
        }
    }
    layer(0.0f);
}

// p has to match the parallax that mountain_body picks for the same layer. The vertical shift
// p*view.y is applied once around all soft_focus passes, while the horizontal scroll happens per
// slot inside mountain_body.
void mountains(vellum::GlCanvas& canvas, std::uint8_t landscape, const SceneryView& view, std::uint8_t layer) {
    const float p = layer == 0 ? 0.125f : 0.225f;
    canvas.save();
    canvas.translate(0.0f, p * view.y);
    detail::soft_focus(canvas, view.soft, [&](float dx) { mountain_body(canvas, landscape, view, layer, dx); });
    canvas.restore();
}

void trees(vellum::GlCanvas& canvas, std::uint8_t landscape, const SceneryView& view, float dx) {
    const float g = 0.35f * view.x;
    const float t = view.time;
    const auto range = detail::slots((g - 120.0f) / 230.0f, (g + 1400.0f) / 230.0f);
    for (std::int64_t slot = range.from; slot <= range.to; ++slot) {
        const auto i = static_cast<std::int32_t>(slot);
        if (hash01(i, 21) < 0.25f) continue;
        const float fi = static_cast<float>(i);
        const float L = 120.0f + 90.0f * hash01(i, 22);
        const float M = 230.0f * fi - g + 80.0f * hash01(i, 23) + dx;
        // The palms in landscapes 0 and 5 sway: their lean follows sin(fi + c*t), so each slot has
        // its own phase. In landscape 3, i % 3 can be negative for negative i, so only multiples
        // of 3 get a tower.
        switch (landscape) {
            case 0:
                palm(canvas, M, L, 10.0f + 3.0f * std::sin(fi + 0.8f * t), rgb(120, 172, 84));
                break;
            case 1:
                pine(canvas, {M, 480.0f}, L, rgb(30, 52, 80));
                pine(canvas, {M + 40.0f, 486.0f}, 0.7f * L, rgb(24, 44, 70));
                break;
            case 2:
                cactus(canvas, M, 0.6f * L, rgb(120, 60, 70));
                break;
            case 3:
                if (i % 3 == 0) {
                    keep_tower(canvas, M, 1.1f * L, rgb(30, 18, 24));
                } else {
                    dead_tree(canvas, M, 0.7f * L, rgb(36, 22, 26));
                }
                break;
            case 4: {
                pine(canvas, {M, 480.0f}, L, rgb(46, 92, 98));
                // White triangle 0.24L wide spanning 0.43L to 0.67L above the ground, laid over
                // the pine's crown.
                const Point snow[3] = {
                    {M - 0.12f * L, 480.0f - 0.43f * L}, {M, 480.0f - 0.67f * L}, {M + 0.12f * L, 480.0f - 0.43f * L}};
                render::fill_poly(canvas, snow, rgba(250, 252, 255, 230));
                break;
            }
            case 5:
                palm(canvas, M, 0.9f * L, 14.0f + 4.0f * std::sin(fi + 1.1f * t), rgb(46, 150, 86));
                break;
            case 6:
                dead_tree(canvas, M, 0.8f * L, rgb(26, 20, 40));
                break;
            case 7: {
                palm(canvas, M, 1.1f * L, 6.0f, rgb(24, 110, 46));
                // Three thin rods 26 apart hang down from the palm's crown height 1.1L, with
                // lengths 0.5L, 0.7L and 0.9L.
                const float heights[3] = {0.5f * L, 0.7f * L, 0.9f * L};
                const float xs[3] = {M - 26.0f, M, M + 26.0f};
                for (int k = 0; k < 3; ++k) {
                    render::fill_rect(canvas, {xs[k], 480.0f - 1.1f * L}, {3.0f, heights[k]}, rgb(30, 100, 40));
                }
                break;
            }
            case 8:
                keep_tower(canvas, M, 1.2f * L, rgb(20, 20, 36));
                // Even slots (including negative even ones) add a slab 12 wide and 1.5L tall
                // beside the tower.
                if (i % 2 == 0) render::fill_rect(canvas, {M + 30.0f, 480.0f - 1.5f * L}, {12.0f, 1.5f * L}, rgb(28, 28, 46));
                break;
            case 9:
                render::fill_rect(canvas, {M - 5.0f, 480.0f - 1.3f * L}, {10.0f, 1.3f * L}, rgb(34, 38, 68));
                render::fill_circle(canvas, {M, 480.0f - 1.3f * L}, 14.0f, rgb(60, 66, 108));
                break;
            default:
                break;
        }
    }
}

}  // namespace zorv_vector::ui::forest
