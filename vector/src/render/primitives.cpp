/*
 * Shared drawing helpers. Most of them rebuild a per-thread scratch path and fill or stroke it,
 * and a few compute sprite geometry or clamp values.
 */
#include <cmath>

#include "scalars/convert.hpp"
#include "scalars/consts.hpp"
#include "scalars/math.hpp"
#include "vellum/path.hpp"
#include "vellum/stroke.hpp"
#include "zorv_vector/render.hpp"
#include "zorv_vector/render/sprite.hpp"

namespace zorv_vector::render {

// A NaN fails the comparison and makes the result false, as do infinities and values beyond 1e9;
// for example, {1.0, 2e9} gives false.
bool within_reach(std::initializer_list<float> values) {
    for (const float v : values) {
        if (!(std::fabs(v) <= 1.0e9f)) return false;
    }
    return true;
}

// The path is reused per thread and cleared on each call, so a reference taken from it is valid
// only until the next helper that calls this.
vellum::path::Path& scratch_path() {
    thread_local vellum::path::Path path;
    path.clear();
    return path;
}

// Clamps to 0–255, converts to a byte, then divides by 255. For example, 300 gives 1.0 and −5
// gives 0.
float byte_alpha(float value) {
    return static_cast<float>(scalars::saturate<std::uint8_t>(scalars::clamp(value, 0.0f, 255.0f))) / 255.0f;
}

void fill_path(vellum::GlCanvas& canvas, const vellum::path::Path& path, const vellum::paint::Paint& paint) {
    // The non-zero rule fills self-overlapping parts of the path rather than leaving holes.
    canvas.fill_path_internal(path, paint.flavor, paint.anti_alias, vellum::renderer::FillRule::NonZero);
}

void fill_path(vellum::GlCanvas& canvas, const vellum::path::Path& path, const Color& color) {
    fill_path(canvas, path, vellum::paint::Paint::color(color));
}

void stroke_path(vellum::GlCanvas& canvas, const vellum::path::Path& path, const Color& color, float width) {
    // Butt caps and miter joins at limit 10: the defaults of the record.
    const vellum::StrokeSettings settings = vellum::StrokeSettings::width(width);
    const vellum::paint::Paint paint = vellum::paint::Paint::color(color);
    canvas.stroke_path_internal(path, paint.flavor, paint.anti_alias, settings);
}

void fill_rect(vellum::GlCanvas& canvas, Point position, Point size, const Color& color) {
    // A rectangle without area covers nothing; the canvas would still draw
    // its anti-aliasing fringe as a hairline (an empty HUD bar, say).
    if (size.x == 0.0f || size.y == 0.0f) return;
    vellum::path::Path& path = scratch_path();
    path.move_to(position.x, position.y);
    path.line_to(position.x, position.y + size.y);
    path.line_to(position.x + size.x, position.y + size.y);
    path.line_to(position.x + size.x, position.y);
    path.close();
    fill_path(canvas, path, color);
}

void fill_round(vellum::GlCanvas& canvas, Point position, Point size, float radius, const Color& color) {
    vellum::path::Path& path = scratch_path();
    path.rounded_rect(position.x, position.y, size.x, size.y, radius);
    fill_path(canvas, path, color);
}

void fill_circle(vellum::GlCanvas& canvas, Point centre, float radius, const Color& color) {
    fill_ellipse(canvas, centre, {radius, radius}, color);
}

void fill_ellipse(vellum::GlCanvas& canvas, Point centre, Point radii, const Color& color) {
    vellum::path::Path& path = scratch_path();
    path.ellipse(centre.x, centre.y, radii.x, radii.y);
    fill_path(canvas, path, color);
}

void stroke_round(vellum::GlCanvas& canvas, Point position, Point size, float radius, const Color& color,
                  float width) {
    vellum::path::Path& path = scratch_path();
    path.rounded_rect(position.x, position.y, size.x, size.y, radius);
    stroke_path(canvas, path, color, width);
}

void stroke_circle(vellum::GlCanvas& canvas, Point centre, float radius, const Color& color, float width) {
    vellum::path::Path& path = scratch_path();
    path.ellipse(centre.x, centre.y, radius, radius);
    stroke_path(canvas, path, color, width);
}

void fill_poly(vellum::GlCanvas& canvas, std::span<const Point> points, const Color& color) {
    // An empty span draws nothing, and any other path is closed back to its first point.
    if (points.empty()) return;
    vellum::path::Path& path = scratch_path();
    path.move_to(points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i) path.line_to(points[i].x, points[i].y);
    path.close();
    fill_path(canvas, path, color);
}

void glow(vellum::GlCanvas& canvas, Point centre, float radius, const Color& inner, const Color& outer) {
    vellum::path::Path& path = scratch_path();
    path.ellipse(centre.x, centre.y, radius, radius);
    // The gradient runs from 10% of the radius to the full radius, so the core inside 0.1·radius
    // keeps the inner colour.
    fill_path(canvas, path, vellum::paint::Paint::radial_gradient(centre, 0.1f * radius, radius, inner, outer));
}

}  // namespace zorv_vector::render

namespace zorv_vector::render::sprite {

// a is the half-length along the angle and b the half-width along its normal, so the quad is 2a by
// 2b. For example, angle 0 gives corners at (cx ± a, cy ± b).
void rotated_quad(vellum::GlCanvas& canvas, Point centre, float a, float b, float angle, const Color& color) {
    const float ux = std::cos(angle);
    const float uy = std::sin(angle);
    const float nx = -uy;
    const float ny = ux;
    const Point corners[4] = {
        {centre.x + a * ux + b * nx, centre.y + a * uy + b * ny},
        {centre.x + a * ux - b * nx, centre.y + a * uy - b * ny},
        {centre.x - a * ux - b * nx, centre.y - a * uy - b * ny},
        {centre.x - a * ux + b * nx, centre.y - a * uy + b * ny},
    };
    fill_poly(canvas, corners, color);
}

Color with_alpha(const Color& color, float alpha) {
    Color c = color;
    // Replaces the alpha, clamped to 0–1, and keeps the colour's RGB.
    c.a = scalars::clamp(alpha, 0.0f, 1.0f);
    return c;
}

std::vector<Point> star_points(Point centre, float radius, float ratio, std::uint32_t count, float rotation) {
    using scalars::consts::f32::PI;

    std::vector<Point> points;
    points.reserve(2 * static_cast<std::size_t>(count));
    const float n = static_cast<float>(count);
    // Gives 2·count points PI/count apart, with even k at radius and odd k at radius·ratio. For
    // example, count 5 gives 10 points 36° apart, and count 0 gives an empty vector without the
    // loop ever dividing by n.
    for (std::uint32_t k = 0; k < 2 * count; ++k) {
        const float angle = static_cast<float>(k) * PI / n + rotation;
        const float distance = k % 2 == 0 ? radius : radius * ratio;
        points.push_back({centre.x + std::cos(angle) * distance, centre.y + std::sin(angle) * distance});
    }
    return points;
}

}  // namespace zorv_vector::render::sprite
