#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "vellum/color.hpp"
#include "vellum/image.hpp"
#include "vellum/renderer/params.hpp"
#include "vellum/renderer/vertex.hpp"
#include "vellum/state.hpp"

namespace vellum::renderer {

enum class FillRule : std::uint8_t { EvenOdd = 0, NonZero = 1 };

// Where drawing goes: the screen, or an image of the image store.
struct RenderTarget {
    std::optional<image::ImageId> image;  // none: the screen

    static RenderTarget screen() { return {}; }
    static RenderTarget of_image(image::ImageId id) { return {id}; }
    bool is_screen() const { return !image.has_value(); }

    friend bool operator==(const RenderTarget&, const RenderTarget&) = default;
};

// The texture bound to unit 1 for glyph drawing.
struct GlyphTexture {
    GlyphTextureType type = GlyphTextureType::None;
    image::ImageId id;  // meaningful unless type is None

    static GlyphTexture none() { return {}; }
    static GlyphTexture alpha_mask(image::ImageId id) { return {GlyphTextureType::AlphaMask, id}; }
    static GlyphTexture color_texture(image::ImageId id) { return {GlyphTextureType::ColorTexture, id}; }
    std::optional<image::ImageId> image() const {
        return type == GlyphTextureType::None ? std::nullopt : std::optional<image::ImageId>(id);
    }

    friend bool operator==(const GlyphTexture&, const GlyphTexture&) = default;
};

// First vertex and count in the frame's vertex list.
struct VertexRange {
    std::size_t first = 0;
    std::size_t count = 0;
    friend bool operator==(const VertexRange&, const VertexRange&) = default;
};

// One path contour of a fill or stroke.
struct Drawable {
    std::optional<VertexRange> fill_verts;    // triangle list
    std::optional<VertexRange> stroke_verts;  // triangle strip
};

struct ImageFilter {
    // The one filter: a Gaussian blur of `sigma` pixels.
    float gaussian_blur_sigma = 0.0f;
};

struct CommandType {
    struct SetRenderTarget {
        RenderTarget target;
    };
    struct ClearRect {
        color::Color color;
    };
    struct ConvexFill {
        params::Params params;
    };
    struct ConcaveFill {
        params::Params stencil_params;
        params::Params fill_params;
    };
    struct Stroke {
        params::Params params;
    };
    struct StencilStroke {
        params::Params params1;
        params::Params params2;
    };
    struct Triangles {
        params::Params params;
    };
    struct RenderFilteredImage {
        image::ImageId target;
        ImageFilter filter;
    };

    std::variant<SetRenderTarget, ClearRect, ConvexFill, ConcaveFill, Stroke, StencilStroke, Triangles,
                 RenderFilteredImage>
        value;

    // The kind's tag, 0 to 7.
    std::size_t tag() const { return value.index(); }
};

// One recorded draw. Its drawables are a range of the frame's drawable list
// (all commands of a frame share one vertex list and one drawable list).
struct Command {
    std::optional<VertexRange> triangles_verts;
    std::size_t drawables_first = 0;
    std::size_t drawables_count = 0;
    std::optional<image::ImageId> image;
    GlyphTexture glyph_texture;
    CommandType cmd_type;
    CompositeOperationState composite_operation;
    FillRule fill_rule = FillRule::NonZero;

    explicit Command(CommandType type) : cmd_type(std::move(type)) {}
};

// What the renderer executes at flush: the whole frame.
struct Frame {
    std::span<const Vertex> verts;
    std::span<const Drawable> drawables;
    std::span<const Command> commands;

    std::span<const Drawable> drawables_of(const Command& c) const {
        return drawables.subspan(c.drawables_first, c.drawables_count);
    }
};

}  // namespace vellum::renderer
