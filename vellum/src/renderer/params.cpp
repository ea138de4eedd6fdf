/*
 * Converts a paint, its transform and the current scissor into a `Params` record of floats for the
 * fragment shader. `Params::make` inverts the paint and scissor transforms, and chooses the shader
 * type, colours and gradient geometry according to the paint variant. `UniformArray::from` then
 * packs that record into a flat float array at fixed offsets. `Scissor::as_rect` separately
 * reports the scissor as an axis-aligned rectangle when it is only translated.
 */
#include "vellum/renderer/params.hpp"

#include <cmath>
#include <cstring>

#include "scalars/math.hpp"

namespace vellum::renderer::params {
namespace {

using geometry::Transform2D;

// The shader receives premultiplied colours.
void set_color(std::array<float, 4>& out, const color::Color& c) {
    const color::Color p = c.premultiplied();
    out = {p.r, p.g, p.b, p.a};
}

// Only a two-stop gradient writes `innerCol` and `outerCol`. Multi-stop gradients switch to the
// `multi_stop` shader type and leave both colours as they were.
void set_gradient_colors(Params& p, const paint::GradientColors& colors, ShaderType two_stop,
                         ShaderType multi_stop) {
    if (const auto* two = colors.two()) {
        set_color(p.innerCol, two->start_color);
        set_color(p.outerCol, two->end_color);
        p.shaderType = static_cast<std::uint8_t>(two_stop);
    } else {
        p.shaderType = static_cast<std::uint8_t>(multi_stop);
    }
}

}  // namespace

// Lays out the affine matrix as three columns padded to four floats each: (a,b,0), (c,d,0),
// (e,f,1). For example, the identity becomes {1,0,0,0, 0,1,0,0, 0,0,1,0}.
std::array<float, 12> to_columns(const Transform2D& t) {
    return {t.a, t.b, 0.0f, 0.0f, t.c, t.d, 0.0f, 0.0f, t.e, t.f, 1.0f, 0.0f};
}

Params Params::stencil() {
    Params p;
    // A stroke threshold of -1 marks the stencil pass; the shader type selects the stencil shader.
    p.strokeThr = -1.0f;
    p.shaderType = static_cast<std::uint8_t>(ShaderType::Stencil);
    return p;
}

Params Params::make(const image::ImageInfo* paint_image, const Transform2D& transform,
                    const paint::PaintFlavor& flavor, GlyphTextureType glyph_texture, const Scissor& scissor,
                    float stroke_width, float fringe_width, float stroke_threshold) {
    Params p;

    // An extent below -0.5 in either axis counts as no scissor, the same as a missing extent.
    if (scissor.extent && scissor.extent->w >= -0.5f && scissor.extent->h >= -0.5f) {
        const Transform2D& s = scissor.transform;
        p.scissorMat = to_columns(s.inverse());
        p.scissorExt = {scissor.extent->w, scissor.extent->h};
        // Each scale is the length of one column of the scissor transform divided by the fringe
        // width. With an identity transform and a fringe of 1 this gives {1, 1}.
        p.scissorScale = {std::hypot(s.a, s.c) / fringe_width, std::hypot(s.b, s.d) / fringe_width};
    } else {
        p.scissorExt = {1.0f, 1.0f};
        p.scissorScale = {1.0f, 1.0f};
    }

    // For example, stroke width 2 and fringe 1 give (1 + 0.5) / 1 = 1.5.
    p.strokeMult = (0.5f * stroke_width + 0.5f * fringe_width) / fringe_width;
    p.strokeThr = stroke_threshold;
    p.glyphTextureType = static_cast<std::uint8_t>(glyph_texture);

    using F = paint::PaintFlavor;
    if (const auto* c = std::get_if<F::Color>(&flavor.value)) {
        set_color(p.innerCol, c->color);
        set_color(p.outerCol, c->color);
        p.shaderType = static_cast<std::uint8_t>(ShaderType::FillColor);
        p.paintMat = to_columns(transform.inverse());
    } else if (const auto* im = std::get_if<F::Image>(&flavor.value)) {
        // Without image info the function returns with only the scissor and stroke fields set.
        if (paint_image == nullptr) return p;
        p.extent = {im->size.x, im->size.y};
        set_color(p.innerCol, im->tint);
        set_color(p.outerCol, im->tint);
        Transform2D placed = geometry::multiply(transform, Transform2D::translation(im->origin.x, im->origin.y));
        placed = geometry::multiply(placed, Transform2D::rotation(im->angle));
        if (paint_image->flags.contains(image::ImageFlags::FLIP_Y)) {
            // This matrix maps y to size.y − y, so the image is flipped vertically within its own
            // height.
            placed = geometry::multiply(placed, Transform2D{1.0f, 0.0f, 0.0f, -1.0f, 0.0f, im->size.y});
        }
        p.paintMat = to_columns(placed.inverse());
        p.shaderType = static_cast<std::uint8_t>(ShaderType::FillImage);
        switch (paint_image->format) {
            case image::ImageFormat::Rgb8: p.texType = 0.0f; break;
            case image::ImageFormat::Gray8: p.texType = 2.0f; break;
            case image::ImageFormat::Rgba8:
                // Rgba8 uses texType 0 when already premultiplied and 1 otherwise. Rgb8 uses 0 and
                // Gray8 uses 2.
                p.texType = paint_image->flags.contains(image::ImageFlags::PREMULTIPLIED) ? 0.0f : 1.0f;
                break;
        }
    } else if (const auto* lg = std::get_if<F::LinearGradient>(&flavor.value)) {
        float dx = lg->end.x - lg->start.x;
        float dy = lg->end.y - lg->start.y;
        const float d = std::hypot(dx, dy);
        // Start and end points closer than 0.0001 give a fixed downward direction (0,1) instead of
        // dividing by a near-zero length.
        if (d > 0.0001f) {
            dx /= d;
            dy /= d;
        } else {
            dx = 0.0f;
            dy = 1.0f;
        }
        constexpr float large = 100000.0f;
        // The frame's local y axis runs along the gradient, and its origin lies `large` units
        // before the start point. With start (0,0) and end (0,10): d = 10, g = {1,0,0,1,
        // 0,-100000}, extent = {100000, 100005} and feather = 10, so the box's far edge lies d/2
        // beyond the start.
        const Transform2D g{dy, -dx, dx, dy, lg->start.x - dx * large, lg->start.y - dy * large};
        p.paintMat = to_columns(geometry::multiply(transform, g).inverse());
        p.extent = {large, large + d * 0.5f};
        p.radius = 0.0f;
        p.feather = scalars::max(d, 1.0f);
        set_gradient_colors(p, lg->colors, ShaderType::FillGradient, ShaderType::FillImageGradient);
    } else if (const auto* bg = std::get_if<F::BoxGradient>(&flavor.value)) {
        const Transform2D t = geometry::multiply(
            transform, Transform2D::translation(bg->x + bg->width * 0.5f, bg->y + bg->height * 0.5f));
        p.paintMat = to_columns(t.inverse());
        p.extent = {bg->width * 0.5f, bg->height * 0.5f};
        p.radius = bg->radius;
        p.feather = bg->feather;
        set_gradient_colors(p, bg->colors, ShaderType::FillGradient, ShaderType::FillImageGradient);
    } else if (const auto* rg = std::get_if<F::RadialGradient>(&flavor.value)) {
        const Transform2D t = geometry::multiply(transform, Transform2D::translation(rg->center.x, rg->center.y));
        p.paintMat = to_columns(t.inverse());
        // The mean radius sets both the box half-size and its corner radius. For example, inner
        // radius 10 and outer radius 30 give rm = 20 and feather = 20.
        const float rm = (rg->in_radius + rg->out_radius) * 0.5f;
        p.extent = {rm, rm};
        p.radius = rm;
        p.feather = scalars::max(rg->out_radius - rg->in_radius, 1.0f);
        set_gradient_colors(p, rg->colors, ShaderType::FillGradient, ShaderType::FillImageGradient);
    } else if (const auto* cg = std::get_if<F::ConicGradient>(&flavor.value)) {
        const Transform2D t = geometry::multiply(transform, Transform2D::translation(cg->center.x, cg->center.y));
        p.paintMat = to_columns(t.inverse());
        // The conic case sets only the matrix centred on `center`; extent, radius and feather keep
        // their defaults.
        set_gradient_colors(p, cg->colors, ShaderType::FillGradientConic, ShaderType::FillImageGradientConic);
    }
    return p;
}

// Fixed offsets: scissor matrix at 0–11, paint matrix at 12–23, the two colours at 24–31, then the
// scalars at 32–50. The integer type fields are stored as floats.
UniformArray UniformArray::from(const Params& p) {
    UniformArray u;
    float* v = u.values.data();
    std::memcpy(v + 0, p.scissorMat.data(), sizeof(float) * 12);
    std::memcpy(v + 12, p.paintMat.data(), sizeof(float) * 12);
    std::memcpy(v + 24, p.innerCol.data(), sizeof(float) * 4);
    std::memcpy(v + 28, p.outerCol.data(), sizeof(float) * 4);
    v[32] = p.scissorExt[0];
    v[33] = p.scissorExt[1];
    v[34] = p.scissorScale[0];
    v[35] = p.scissorScale[1];
    v[36] = p.extent[0];
    v[37] = p.extent[1];
    v[38] = p.radius;
    v[39] = p.feather;
    v[40] = p.strokeMult;
    v[41] = p.strokeThr;
    v[42] = p.texType;
    v[43] = static_cast<float>(p.shaderType);
    v[44] = static_cast<float>(p.glyphTextureType);
    v[45] = p.imageBlurFilterDirection[0];
    v[46] = p.imageBlurFilterDirection[1];
    v[47] = p.imageBlurFilterSigma;
    v[48] = p.imageBlurFilterCoeff[0];
    v[49] = p.imageBlurFilterCoeff[1];
    v[50] = p.imageBlurFilterCoeff[2];
    return u;
}

}  // namespace vellum::renderer::params

namespace vellum {

// With no extent the scissor covers the whole canvas. Only a transform whose 2×2 part is exactly
// the identity gives a rectangle, centred on (e, f) with the extent as half-size. For example, e =
// 50, f = 40, w = 10 and h = 5 give {40, 35, 20, 10}.
std::optional<geometry::Rect> Scissor::as_rect(float canvas_width, float canvas_height) const {
    if (!extent) return geometry::Rect{0.0f, 0.0f, canvas_width, canvas_height};
    const geometry::Transform2D& t = transform;
    if (t.a == 1.0f && t.b == 0.0f && t.c == 0.0f && t.d == 1.0f) {
        return geometry::Rect{t.e - extent->w, t.f - extent->h, 2.0f * extent->w, 2.0f * extent->h};
    }
    // Any rotation, scale or skew means the region cannot be expressed as an axis-aligned
    // rectangle.
    return std::nullopt;
}

}  // namespace vellum
