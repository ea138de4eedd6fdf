/*
 * Draws the UI's shared pieces: colour arithmetic, a stepped-corner outline, panels, buttons,
 * cards, a slider, a drop-down, word wrapping and face icons. Most boxed shapes start as the
 * 20-point pixel_outline, are turned into a path by polygon and are filled through fill_outline.
 * pixel_panel stacks a shadow, a black outline, a gradient face, a dark bottom band and shine
 * strips. pixel_button first resizes its rectangle with pixel_button_rect, then shrinks the label
 * with fitted_size to fit. Every call draws straight onto the canvas, and draw::Saved scopes
 * restore canvas state where a helper changes it.
 */
#include "zorv_vector/ui/widgets.hpp"

#include <utility>

#include "draw.hpp"
#include "scalars/consts.hpp"
#include "scalars/math.hpp"
#include "scalars/text.hpp"
#include "zorv_core/roster.hpp"
#include "zorv_vector/render/portrait.hpp"
#include "zorv_vector/render/sprite.hpp"

namespace zorv_vector::ui::widgets {

namespace {

// The colour overload below wraps its colour in a solid paint, so gradients and flat colours both
// go through this one path.
void fill_outline(vellum::GlCanvas& canvas, const Rect& rect, const vellum::paint::Paint& paint) {
    const auto points = pixel_outline(rect);
    draw::fill(canvas, polygon(points), paint);
}

void fill_outline(vellum::GlCanvas& canvas, const Rect& rect, const Color& color) {
    fill_outline(canvas, rect, vellum::paint::Paint::color(color));
}

// A rectangle of the given size about a centre.
Rect centred(Point centre, float w, float h) { return {centre.x - 0.5f * w, centre.y - 0.5f * h, w, h}; }

}  // namespace

// ---- Colours ----

Color seat_color(std::size_t index) { return SEAT_COLORS[index % SEAT_COLORS.size()]; }

// Black at an alpha of 0–255, used for shadows and screen dims.
Color shade(std::uint8_t alpha) { return Color::rgba(0, 0, 0, alpha); }

// Each channel moves a fraction a of the way toward 1 while alpha is kept. For example, a 0.5 on r
// 0.2 gives 0.6; a 0 leaves the colour unchanged and a 1 gives white.
Color lighten(const Color& color, float a) {
    return {color.r + a * (1.0f - color.r), color.g + a * (1.0f - color.g), color.b + a * (1.0f - color.b),
            color.a};
}

// Scales r, g and b by k and keeps alpha; k 0.88 keeps 88% of each channel.
Color darken(const Color& color, float k) { return {k * color.r, k * color.g, k * color.b, color.a}; }

// ---- Geometry ----

std::array<Point, 20> pixel_outline(const Rect& rect) {
    // The 20 points run clockwise from the top-left. Each corner is cut into two 6-unit steps,
    // forming a staircase, and a rectangle needs to be at least 24 wide and 24 tall for the points
    // to stay in order.
    const float x = rect.x;
    const float y = rect.y;
    const float r = rect.right();
    const float b = rect.bottom();
    return {{
        {x + 12, y},      {r - 12, y},      {r - 12, y + 6},  {r - 6, y + 6},   {r - 6, y + 12},
        {r, y + 12},      {r, b - 12},      {r - 6, b - 12},  {r - 6, b - 6},   {r - 12, b - 6},
        {r - 12, b},      {x + 12, b},      {x + 12, b - 6},  {x + 6, b - 6},   {x + 6, b - 12},
        {x, b - 12},      {x, y + 12},      {x + 6, y + 12},  {x + 6, y + 6},   {x + 12, y + 6},
    }};
}

// Empty input gives an empty path. Otherwise the points are joined in order and the path is closed
// back to the first point.
vellum::path::Path polygon(std::span<const Point> points) {
    vellum::path::Path path;
    if (points.empty()) return path;
    path.move_to(points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i) path.line_to(points[i].x, points[i].y);
    path.close();
    return path;
}

// ---- Panels and buttons ----

Color button_color(std::uint8_t color_kind) {
    // Kind 0 is gold, kind 1 is blue and any other value is red.
    if (color_kind == 0) return GOLD;
    if (color_kind == 1) return BLUE;
    return RED;
}

void pixel_panel(vellum::GlCanvas& canvas, const Rect& rect, const Color& color, bool selected) {
    // The shadow is the outline offset 4 right and 6 down. It is drawn first, so the panel covers
    // all of it except the offset edge.
    fill_outline(canvas, {rect.x + 4.0f, rect.y + 6.0f, rect.w, rect.h}, shade(90));
    fill_outline(canvas, rect, BLACK);

    const Color face = selected ? lighten(color, 0.22f) : color;
    // The face is inset 5 units on every side, which leaves a 5-unit black border. Its gradient
    // runs from 12% lighter at the top to 88% of the colour at the bottom.
    const Rect g{rect.x + 5.0f, rect.y + 5.0f, rect.w - 10.0f, rect.h - 10.0f};
    fill_outline(canvas, g, draw::vertical(g.y, g.bottom(), lighten(face, 0.12f), darken(face, 0.88f)));

    // The darker band along the bottom, with the outline's stepped corners.
    const float gb = g.bottom();
    const float gr = g.right();
    // The band is 16% of the face height but at least 4 units: a face 50 tall gets 8, and one 20
    // tall gets 4.
    const float band = scalars::max(0.16f * g.h, 4.0f);
    // This polygon repeats the outline's 6 and 12 unit corner steps, so the band stays inside the
    // face's staircase.
    const Point bottom[] = {
        {g.x + 6, gb - band}, {gr - 6, gb - band}, {gr - 6, gb - 6}, {gr - 12, gb - 6},
        {gr - 12, gb},        {g.x + 12, gb},      {g.x + 12, gb - 6}, {g.x + 6, gb - 6},
    };
    render::fill_poly(canvas, bottom, darken(face, 0.78f));

    const Color shine = lighten(face, 0.75f);
    // Two shine strips: one along the top starting after the corner step, one down the left side.
    render::fill_rect(canvas, {g.x + 12.0f, g.y + 3.0f}, {0.22f * g.w, 5.4f}, shine);
    render::fill_rect(canvas, {g.x + 3.6f, g.y + 12.0f}, {5.4f, 0.3f * g.h}, shine);

    if (selected) {
        // The selection ring sits 6 units outside the rectangle and is drawn last, so it lies on
        // top.
        render::stroke_round(canvas, {rect.x - 6.0f, rect.y - 6.0f}, {rect.w + 12.0f, rect.h + 12.0f}, 8.0f,
                             Color::rgba(255, 255, 255, 180), 3.0f);
    }
}

Rect pixel_button_rect(const Rect& rect, const ButtonLook& look) {
    // Selection scales by 1.08. Squash, clamped to 0–1, widens the button by up to 6% and flattens
    // it by up to 16%. At squash 1 and selected, w × 1.1448 and h × 0.9072, and the centre stays
    // fixed.
    const float k = look.selected ? 1.08f : 1.0f;
    const float s = scalars::clamp(look.squash, 0.0f, 1.0f);
    return centred(rect.centre(), rect.w * (1.0f + 0.06f * s) * k, rect.h * (1.0f - 0.16f * s) * k);
}

float fitted_size(float size, float width, float room) {
    // Only ever shrinks the size, never grows it, and text of zero width keeps its size. For
    // example, size 40, width 300 and room 200 give 26.67.
    if (width > room && width > 0.0f) return size * room / width;
    return size;
}

void pixel_button(vellum::GlCanvas& canvas, const Fonts& fonts, const Rect& rect, std::string_view label,
                  const ButtonLook& look) {
    const Rect drawn = pixel_button_rect(rect, look);
    pixel_panel(canvas, drawn, button_color(look.color_kind), look.selected);

    const float k = look.selected ? 1.08f : 1.0f;
    const float s = scalars::clamp(look.squash, 0.0f, 1.0f);
    // The text uses the same 1.08 selection scale and shrinks by up to 10% with squash.
    TextStyle style = draw::style(WHITE, look.text_size * k * (1.0f - 0.1f * s), 0, draw::CENTRE);
    // The room is the drawn width minus 34, which keeps 17 units clear on each side of the label.
    style.size = fitted_size(style.size, text::text_width(canvas, fonts, style, label), drawn.w - 34.0f);
    const Point centre = rect.centre();
    // The label is centred on the unresized rectangle, whose centre matches the drawn one, and
    // raised by 3% of the drawn height.
    text::outlined(canvas, fonts, style, {centre.x, centre.y - 0.03f * drawn.h}, label);
}

Rect ok_button_rect(const Rect& rect, bool selected, float squash) {
    // Grows by 10% when selected. squash is used here as passed, without pixel_button_rect's
    // clamp.
    const float k = selected ? 1.1f : 1.0f;
    return centred(rect.centre(), rect.w * (1.0f + 0.06f * squash) * k, rect.h * (1.0f - 0.16f * squash) * k);
}

void ok_button(vellum::GlCanvas& canvas, const Fonts& fonts, const Rect& rect, bool selected, float squash) {
    const Rect d = ok_button_rect(rect, selected, squash);
    // Three layers: a dark rim 2 units outside, a white ring, then a green face inset 5 units.
    render::fill_round(canvas, {d.x - 2.0f, d.y - 2.0f}, {d.w + 4.0f, d.h + 4.0f}, 10.0f, Color::rgb(30, 30, 30));
    render::fill_round(canvas, {d.x, d.y}, {d.w, d.h}, 9.0f, WHITE);
    render::fill_round(canvas, {d.x + 5.0f, d.y + 5.0f}, {d.w - 10.0f, d.h - 10.0f}, 6.0f,
                       selected ? lighten(GREEN, 0.25f) : GREEN);
    const float k = selected ? 1.1f : 1.0f;
    draw::say(canvas, fonts, "OK", rect.centre(), WHITE, 30.0f * k, 0, draw::CENTRE);
}

void card(vellum::GlCanvas& canvas, const Rect& rect, const Color& color) {
    // Four layers: a shadow offset 6 right and 8 down, a dark frame 2 units outside, a white mat,
    // then a radial-gradient inner face.
    render::fill_rect(canvas, {rect.x + 6.0f, rect.y + 8.0f}, {rect.w, rect.h}, shade(90));
    render::fill_rect(canvas, {rect.x - 2.0f, rect.y - 2.0f}, {rect.w + 4.0f, rect.h + 4.0f}, Color::rgb(30, 30, 30));
    render::fill_rect(canvas, {rect.x, rect.y}, {rect.w, rect.h}, WHITE);

    const Rect i{rect.x + 6.0f, rect.y + 6.0f, rect.w - 12.0f, rect.h - 12.0f};
    vellum::path::Path path;
    path.rect(i.x, i.y, i.w, i.h);
    // The gradient is centred horizontally and 40% of the way down, and runs from 10% to 85% of
    // the inner width.
    const auto paint = vellum::paint::Paint::radial_gradient({i.x + 0.5f * i.w, i.y + 0.4f * i.h}, 0.1f * i.w,
                                                             0.85f * i.w, lighten(color, 0.12f), darken(color, 0.92f));
    draw::fill(canvas, path, paint);
}

void dim(vellum::GlCanvas& canvas, std::uint8_t alpha) {
    // Covers the whole 1280×720 screen.
    render::fill_rect(canvas, {0.0f, 0.0f}, {1280.0f, 720.0f}, shade(alpha));
}

void heading(vellum::GlCanvas& canvas, const Fonts& fonts, std::string_view title) {
    draw::say(canvas, fonts, title, {640.0f, 78.0f}, WHITE, 54.0f, 0, draw::CENTRE);
}

float backed_line(vellum::GlCanvas& canvas, const Fonts& fonts, const TextStyle& style, Point centre,
                  std::string_view text, Point size, float radius, std::uint8_t alpha) {
    // The backing is at least size.x wide, widened if needed to fit the text plus one radius on
    // each side. The width is returned so callers can place what follows.
    const float width = scalars::max(size.x, text::text_width(canvas, fonts, style, text) + 2.0f * radius);
    render::fill_round(canvas, {centre.x - 0.5f * width, centre.y - 0.5f * size.y}, {width, size.y}, radius,
                       shade(alpha));
    text::outlined(canvas, fonts, style, centre, text);
    return width;
}

// ---- Slider and drop-down ----

SliderFill slider_fill(const Rect& rect, float fraction) {
    const float r = 0.5f * rect.h;
    const float length = scalars::clamp(fraction, 0.0f, 1.0f) * rect.w;
    // The gold fill is drawn only when it is longer than the bar is tall, leaving room for both
    // rounded ends. The knob centre is never left of x + r, so at fraction 0 it sits at x + r.
    return {length, length > rect.h, {rect.x + scalars::max(length, r), rect.y + r}};
}

void slider(vellum::GlCanvas& canvas, const Rect& rect, float fraction) {
    const float r = 0.5f * rect.h;
    render::fill_round(canvas, {rect.x - 3.0f, rect.y - 3.0f}, {rect.w + 6.0f, rect.h + 6.0f}, r + 3.0f, BLACK);
    render::fill_round(canvas, {rect.x, rect.y}, {rect.w, rect.h}, r, Color::rgb(60, 52, 40));

    const SliderFill fill = slider_fill(rect, fraction);
    if (fill.gold) {
        vellum::path::Path path;
        path.rounded_rect(rect.x, rect.y, fill.length, rect.h, r);
        draw::fill(canvas, path, draw::vertical(rect.y, rect.bottom(), HIGHLIGHT_GOLD, GOLD));
    }
    // The knob's radius is 0.9 of the bar height, so it stands out above and below the track.
    render::fill_circle(canvas, fill.knob, 0.9f * rect.h, BLACK);
    render::fill_circle(canvas, fill.knob, 0.9f * rect.h - 3.0f, WHITE);
}

void dropdown(vellum::GlCanvas& canvas, const Fonts& fonts, const Rect& rect, std::string_view label,
              bool selected) {
    render::fill_round(canvas, {rect.x - 2.0f, rect.y - 2.0f}, {rect.w + 4.0f, rect.h + 4.0f}, 16.0f,
                       Color::rgb(40, 40, 40));
    render::fill_round(canvas, {rect.x, rect.y}, {rect.w, rect.h}, 14.0f, Color::rgb(244, 244, 248));
    if (selected) {
        render::stroke_round(canvas, {rect.x - 5.0f, rect.y - 5.0f}, {rect.w + 10.0f, rect.h + 10.0f}, 19.0f, GOLD,
                             4.0f);
    }
    const float cy = rect.y + 0.5f * rect.h;
    draw::plain(canvas, fonts, label, {rect.x + 18.0f, cy}, Color::rgb(40, 40, 48), 24.0f, 1, draw::LEFT);

    vellum::path::Path chevron;
    // A down-pointing chevron 16 wide and 8 tall whose right end is 20 units from the right edge.
    chevron.move_to(rect.right() - 36.0f, cy - 4.0f);
    chevron.line_to(rect.right() - 28.0f, cy + 4.0f);
    chevron.line_to(rect.right() - 20.0f, cy - 4.0f);
    draw::stroke(canvas, chevron, Color::rgb(90, 90, 100), 3.0f);
}

// ---- Text ----

std::vector<std::string> wrap_by(std::string_view text, float max, const Measure& width) {
    std::vector<std::string> lines;
    std::string line;
    // Greedy wrapping: words keep being added to the current line while the measured width stays
    // within max.
    for (const std::string_view word : scalars::text::split_white_space(text)) {
        // A line's first word is always taken, so a word wider than max gets its own line, which
        // is wider than max.
        if (line.empty()) {
            line = word;
            continue;
        }
        std::string candidate = line;
        candidate += ' ';
        candidate += word;
        // The whole candidate line is measured, not just the added word, so spacing and kerning
        // are included.
        if (width(candidate) > max) {
            lines.push_back(std::move(line));
            line = word;
        } else {
            line = std::move(candidate);
        }
    }
    // The last line is flushed here. Empty or all-space text yields no lines.
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

std::vector<std::string> wrap(vellum::GlCanvas& canvas, const Fonts& fonts, const TextStyle& style,
                              std::string_view text, float max) {
    // The lambda captures by reference, which holds because wrap_by calls it only before
    // returning.
    return wrap_by(text, max, [&](std::string_view piece) { return text::text_width(canvas, fonts, style, piece); });
}

void face_icon(vellum::GlCanvas& canvas, std::uint8_t kind, Point centre, float size, float time) {
    const float s = size;
    // Kinds below KIND_COUNT are roster characters drawn as scaled portraits.
    if (kind < zorv_core::roster::KIND_COUNT) {
        draw::Saved saved(canvas);
        // The scissor clips to a box 2.8s wide and 2.4s tall, starting 1.4s left of and above the
        // centre.
        canvas.scissor(centre.x - 1.4f * s, centre.y - 1.4f * s, 2.8f * s, 2.4f * s);
        // Scaling by s / 24 treats 24 as the portrait's reference size. The translation puts the
        // portrait origin 3/24 s left of and 26/24 s below the centre, and Saved undoes both,
        // along with the scissor, on return.
        canvas.translate(centre.x - 3.0f * s / 24.0f, centre.y + 26.0f * s / 24.0f);
        canvas.scale(s / 24.0f, s / 24.0f);
        render::portrait(canvas, static_cast<zorv_core::roster::CharacterKind>(kind), 1.0f, time);
        return;
    }
    // Every other kind is the announcer's star face.
    const auto points =
        render::sprite::star_points(centre, s, 0.48f, 5, -scalars::consts::f32::FRAC_PI_2);
    const auto star = polygon(points);
    // The 6-unit stroke is drawn before the fill, so the fill covers its inner half and only the
    // outer half shows as an outline.
    draw::stroke(canvas, star, BLACK, 6.0f, vellum::LineCap::Butt, vellum::LineJoin::Round);
    draw::fill(canvas, star, Color::rgb(255, 214, 40));
    // Two eyes 6 wide and 0.32s tall, at ±0.16s from the centre. The −3 centres each eye on its x.
    render::fill_rect(canvas, {centre.x - 0.16f * s - 3.0f, centre.y - 0.2f * s}, {6.0f, 0.32f * s}, BLACK);
    render::fill_rect(canvas, {centre.x + 0.16f * s - 3.0f, centre.y - 0.2f * s}, {6.0f, 0.32f * s}, BLACK);
}

}  // namespace zorv_vector::ui::widgets
