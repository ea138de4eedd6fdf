// The pieces of the opening gag: the studio card, the two parody publisher
// cards, the chained biting ball and the bite flash.

#include <cmath>

#include "draw.hpp"
#include "scalars/consts.hpp"
#include "scalars/math.hpp"
#include "zorv_vector/ui/art.hpp"
#include "zorv_vector/ui/widgets.hpp"

namespace zorv_vector::ui::art {

namespace {

using scalars::consts::f32::PI;
using scalars::consts::f32::TAU;
using vellum::paint::Paint;

using widgets::BLACK;
using widgets::WHITE;
// Card colours; the blue one also paints the speed stripes.
const Color PELLWICK_RED = Color::rgb(230, 30, 40);
const Color QUORLAX_BLUE = Color::rgb(70, 140, 255);

void line_art(vellum::GlCanvas& canvas, const vellum::path::Path& path) {
    // Every mascot stroke uses this one 5 px white line, so the head reads as line art.
    draw::stroke(canvas, path, WHITE, 5.0f, vellum::LineCap::Butt, vellum::LineJoin::Round);
}

// The head has radius 48 and is centred at (cx, b); ears, eyes, mouth and nose are placed relative
// to that centre.
void mascot_head(vellum::GlCanvas& canvas, float cx, float b, float t) {
    vellum::path::Path head;
    head.circle(cx, b, 48.0f);
    line_art(canvas, head);
    for (const float side : {-1.0f, 1.0f}) {
        vellum::path::Path ear;
        ear.move_to(cx + 30.0f * side, b - 36.0f);
        ear.line_to(cx + 46.0f * side, b - 74.0f);
        ear.line_to(cx + 12.0f * side, b - 46.0f);
        line_art(canvas, ear);
    }
    // The eyes squash from 10 to 2 px tall while studio_blink holds.
    const float eye_height = studio_blink(t) ? 2.0f : 10.0f;
    render::fill_ellipse(canvas, {cx - 16.0f, b - 6.0f}, {6.0f, eye_height}, WHITE);
    render::fill_ellipse(canvas, {cx + 16.0f, b - 6.0f}, {6.0f, eye_height}, WHITE);
    vellum::path::Path mouth;
    mouth.move_to(cx - 16.0f, b + 18.0f);
    mouth.quad_to(cx, b + 32.0f, cx + 16.0f, b + 18.0f);
    line_art(canvas, mouth);
    render::fill_circle(canvas, {cx, b + 10.0f}, 7.0f, WHITE);
}

// A blue slanted plate with speed stripes racing into it and the name in
// leaning capitals.
void quorlax(vellum::GlCanvas& canvas, const text::Fonts& fonts, float x, float y, float t) {
    // The top edge is shifted 40 px right of the bottom edge, which makes the plate a slanted
    // parallelogram.
    const Point plate[] = {{x - 250.0f, y - 60.0f}, {x + 270.0f, y - 60.0f}, {x + 230.0f, y + 60.0f}, {x - 290.0f, y + 60.0f}};
    canvas.fill_path(widgets::polygon(plate),
                     Paint::linear_gradient({0.0f, y - 60.0f}, {0.0f, y + 60.0f}, QUORLAX_BLUE, Color::rgb(20, 60, 190)));
    // Each stripe starts further left and is shorter than the one above, and the shared offset
    // loops over 0..30 px, so all three drift right and snap back.
    const float q = stripe_shift(t);
    render::fill_rect(canvas, {x - 380.0f + q, y - 30.0f}, {90.0f, 7.0f}, QUORLAX_BLUE);
    render::fill_rect(canvas, {x - 424.0f + q, y - 8.0f}, {68.0f, 7.0f}, QUORLAX_BLUE);
    render::fill_rect(canvas, {x - 468.0f + q, y + 14.0f}, {46.0f, 7.0f}, QUORLAX_BLUE);
    draw::Saved saved(canvas);
    // Translating first makes the skew pivot on the card centre; it applies only to the name.
    canvas.translate(x, y);
    canvas.skew_x(-0.25f);
    text::outlined(canvas, fonts, {WHITE, 70.0f, 0, 1}, {0.0f, 2.0f}, "QUORLAX");
}

// A red ring with a spotted mushroom on its left and the name in red.
void pellwick(vellum::GlCanvas& canvas, const text::Fonts& fonts, float x, float y) {
    vellum::path::Path ring;
    // The ellipse has radii 250 by 78; the mushroom cap, its spots and its stem sit inside the
    // ring's left end around x - 190.
    ring.ellipse(x, y, 250.0f, 78.0f);
    draw::stroke(canvas, ring, PELLWICK_RED, 16.0f, vellum::LineCap::Butt, vellum::LineJoin::Miter);
    render::fill_circle(canvas, {x - 190.0f, y - 4.0f}, 26.0f, PELLWICK_RED);
    render::fill_circle(canvas, {x - 199.0f, y - 12.0f}, 7.0f, WHITE);
    render::fill_circle(canvas, {x - 179.0f, y - 10.0f}, 6.0f, WHITE);
    render::fill_rect(canvas, {x - 202.0f, y + 6.0f}, {24.0f, 18.0f}, Color::rgb(250, 230, 200));
    text::draw_text(canvas, fonts, {PELLWICK_RED, 64.0f, 0, 1}, {x + 22.0f, y + 2.0f}, "Pellwick");
}

}  // namespace

bool studio_blink(float t) {
    // The phase runs 1.3 cycles per second, and the last 8 % of each cycle is a blink: about 0.06
    // s every 0.77 s.
    const float phase = 1.3f * t;
    return phase - std::floor(phase) > 0.92f;
}

void studio_card(vellum::GlCanvas& canvas, const text::Fonts& fonts, Point centre, float t) {
    // The head sits 90 px above centre, the name 10 px below it and "presents" 62 px below it.
    mascot_head(canvas, centre.x, centre.y - 90.0f, t);
    text::outlined(canvas, fonts, {WHITE, 46.0f, 0, 1}, {centre.x, centre.y + 10.0f}, "Velmaro Entertainment");
    text::outlined(canvas, fonts, {WHITE, 28.0f, 1, 1}, {centre.x, centre.y + 62.0f}, "presents");
}

// 400 px/s wrapped into 0..30, so the stripes step back 30 px every 0.075 s.
float stripe_shift(float t) { return std::fmod(400.0f * t, 30.0f); }

void brand_card(vellum::GlCanvas& canvas, const text::Fonts& fonts, bool is_quorlax, Point centre, float fall,
                float t) {
    draw::Saved saved(canvas);
    // The rotation pivots on the card centre (translate there, rotate, translate back). The drop
    // of 300 * fall² comes after the rotation, so it moves along the tilted axis. For example,
    // fall 0.5 turns the card by 0.175 rad and drops it 75 px.
    canvas.translate(centre.x, centre.y);
    canvas.rotate(0.35f * fall);
    canvas.translate(0.0f, 300.0f * fall * fall);
    canvas.translate(-centre.x, -centre.y);
    if (is_quorlax) {
        quorlax(canvas, fonts, centre.x, centre.y, t);
    } else {
        pellwick(canvas, fonts, centre.x, centre.y);
    }
}

Point chain_link(Point a, Point b, std::size_t i, std::size_t n) {
    // Links are spaced evenly from a toward b, with a downward sag of up to 30 px in the middle
    // from sin(πu). chain passes i below n, so u stays in 0..(n-1)/n and no link sits on b itself.
    const float u = static_cast<float>(i) / static_cast<float>(n);
    return {a.x + u * (b.x - a.x), a.y + u * (b.y - a.y) + 30.0f * std::sin(PI * u)};
}

void chain(vellum::GlCanvas& canvas, Point a, Point b, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const Point c = chain_link(a, b, i, n);
        vellum::path::Path link;
        link.ellipse(c.x, c.y, 16.0f, 11.0f);
        // Each link is stroked twice: a wide black outline, then a narrower grey line on top.
        draw::stroke(canvas, link, BLACK, 9.0f, vellum::LineCap::Butt, vellum::LineJoin::Miter);
        draw::stroke(canvas, link, Color::rgb(150, 150, 160), 4.0f, vellum::LineCap::Butt, vellum::LineJoin::Miter);
    }
}

Jaws jaws(float open, float facing) {
    // The half mouth angle m runs from 0.08 rad when shut (still a slit) to 0.63 rad at open = 1.
    // The arc from a0 to a0 + 2π - 2m leaves a 2m wedge centred on the facing side: angle 0 for
    // right, π for left.
    const float m = 0.55f * scalars::clamp(open, 0.0f, 1.0f) + 0.08f;
    const float a0 = facing > 0.0f ? m : PI + m;
    return {a0, a0 + TAU - 2.0f * m};
}

void chomp(vellum::GlCanvas& canvas, Point c, float radius, float open, float facing) {
    const Jaws j = jaws(open, facing);
    const float r = radius;

    vellum::path::Path body;
    body.move_to(c.x, c.y);
    // A fan of 41 arc points from the centre forms a closed pie with the mouth cut out.
    for (int i = 0; i <= 40; ++i) {
        const float theta = j.a0 + (j.a1 - j.a0) * static_cast<float>(i) / 40.0f;
        body.line_to(c.x + r * std::cos(theta), c.y + r * std::sin(theta));
    }
    body.close();
    // A radial gradient centred up and left of the middle gives the ball a lit, sphere-like look.
    canvas.fill_path(body, Paint::radial_gradient({c.x - 0.35f * r, c.y - 0.4f * r}, 0.1f * r, 1.1f * r,
                                                  Color::rgb(70, 70, 84), Color::rgb(8, 8, 12)));

    // Six teeth along each jaw edge, from the rim over 85 % of the way in,
    // pointing into the mouth.
    const std::pair<float, float> edges[] = {{j.a0, 1.0f}, {j.a1, -1.0f}};
    for (const auto& [angle, side] : edges) {
        const Point e{c.x + r * std::cos(angle), c.y + r * std::sin(angle)};
        // v points from the rim to the centre. Each tooth's base spans a sixth of 85 % of that
        // edge, and its tip is pushed perpendicular to the edge by 0.12 * r. side flips the push
        // for the second jaw, so both rows point into the gap.
        const Point v{c.x - e.x, c.y - e.y};
        for (int k = 0; k < 6; ++k) {
            const float f0 = 0.85f * static_cast<float>(k) / 6.0f;
            const float f1 = 0.85f * static_cast<float>(k + 1) / 6.0f;
            const Point b0{e.x + v.x * f0, e.y + v.y * f0};
            const Point b1{e.x + v.x * f1, e.y + v.y * f1};
            const Point tip{(b0.x + b1.x) / 2.0f + side * 0.12f * -v.y, (b0.y + b1.y) / 2.0f + side * 0.12f * v.x};
            const Point tooth[] = {b0, tip, b1};
            render::fill_poly(canvas, tooth, WHITE);
        }
    }

    // The eye and the highlight mirror with facing; the pupil sits 0.07 * r further toward the
    // facing side than the eye white.
    const float f = facing > 0.0f ? 1.0f : -1.0f;
    render::fill_circle(canvas, {c.x + 0.2f * f * r, c.y - 0.45f * r}, 0.22f * r, WHITE);
    render::fill_circle(canvas, {c.x + 0.27f * f * r, c.y - 0.45f * r}, 0.09f * r, BLACK);
    render::fill_circle(canvas, {c.x - 0.35f * f * r, c.y - 0.55f * r}, 0.12f * r, Color::rgba(255, 255, 255, 120));
}

void bite_flash(vellum::GlCanvas& canvas, float a) {
    // Non-positive alpha draws nothing, and alpha above 1 is clamped, so the full 1280×720
    // rectangle ranges from clear to opaque white.
    if (!(a > 0.0f)) return;
    render::fill_rect(canvas, {0.0f, 0.0f}, {1280.0f, 720.0f}, Color::rgbaf(1.0f, 1.0f, 1.0f, scalars::min(a, 1.0f)));
}

}  // namespace zorv_vector::ui::art
