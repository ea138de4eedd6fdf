#pragma once

#include <array>
#include <cstdint>

#include "vellum/geometry.hpp"
#include "vellum/image.hpp"
#include "vellum/paint.hpp"
#include "vellum/state.hpp"

namespace vellum::renderer {

enum class GlyphTextureType : std::uint8_t { None = 0, AlphaMask = 1, ColorTexture = 2 };

}  // namespace vellum::renderer

namespace vellum::renderer::params {

enum class ShaderType : std::uint8_t {
    FillGradient = 0,
    FillImage = 1,
    Stencil = 2,
    FillImageGradient = 3,
    FilterImage = 4,
    FillColor = 5,
    TextureCopyUnclipped = 6,
    FillGradientConic = 8,
    FillImageGradientConic = 9,
};

// The per-draw shader parameters; field names are the fragment shader's.
// Matrices are three columns of (x, y, z, 0).
struct Params {
    std::array<float, 12> scissorMat{};
    std::array<float, 12> paintMat{};
    std::array<float, 4> innerCol{};
    std::array<float, 4> outerCol{};
    std::array<float, 2> scissorExt{};
    std::array<float, 2> scissorScale{};
    std::array<float, 2> extent{};
    std::array<float, 2> imageBlurFilterDirection{};
    float radius = 0.0f;
    float feather = 0.0f;
    float strokeMult = 0.0f;
    float strokeThr = 0.0f;
    float texType = 0.0f;
    float imageBlurFilterSigma = 0.0f;
    std::array<float, 3> imageBlurFilterCoeff{};
    std::uint8_t glyphTextureType = 0;
    std::uint8_t shaderType = 0;

    // `paint_image` is the image store's entry for an image-pattern paint
    // (none when the paint is no image pattern or its id is stale).
    static Params make(const image::ImageInfo* paint_image, const geometry::Transform2D& transform,
                       const paint::PaintFlavor& flavor, GlyphTextureType glyph_texture, const Scissor& scissor,
                       float stroke_width, float fringe_width, float stroke_threshold);

    // The stencil pass of a concave fill: all zero but threshold −1, type 2.
    static Params stencil();

    friend bool operator==(const Params&, const Params&) = default;
};

// The 14 vec4 of the "frag" uniform array.
struct UniformArray {
    std::array<float, 56> values{};
    static UniformArray from(const Params& params);
};

// A matrix as the three (x, y, z, 0) columns of the shader.
std::array<float, 12> to_columns(const geometry::Transform2D& t);

}  // namespace vellum::renderer::params
