#pragma once

#include <cstdint>
#include <optional>

#include "vellum/geometry.hpp"

namespace vellum {

enum class BlendFactor : std::uint8_t {
    Zero = 0,
    One = 1,
    SrcColor = 2,
    OneMinusSrcColor = 3,
    DstColor = 4,
    OneMinusDstColor = 5,
    SrcAlpha = 6,
    OneMinusSrcAlpha = 7,
    DstAlpha = 8,
    OneMinusDstAlpha = 9,
    SrcAlphaSaturate = 10,
};

// The blending of premultiplied colour; the default is source-over.
struct CompositeOperationState {
    BlendFactor src_rgb = BlendFactor::One;
    BlendFactor src_alpha = BlendFactor::One;
    BlendFactor dst_rgb = BlendFactor::OneMinusSrcAlpha;
    BlendFactor dst_alpha = BlendFactor::OneMinusSrcAlpha;

    friend bool operator==(const CompositeOperationState&, const CompositeOperationState&) = default;
};

// A clip rectangle: half extents around the origin of `transform`. Without an
// extent nothing is clipped.
struct Scissor {
    struct Extent {
        float w = 0.0f;  // half width
        float h = 0.0f;  // half height
        friend bool operator==(const Extent&, const Extent&) = default;
    };

    geometry::Transform2D transform;
    std::optional<Extent> extent;

    // The clip as a target rectangle when it is one: the whole canvas without
    // an extent, none when the scissor is rotated or scaled.
    std::optional<geometry::Rect> as_rect(float canvas_width, float canvas_height) const;

    friend bool operator==(const Scissor&, const Scissor&) = default;
};

// One entry of the canvas's state stack.
struct State {
    geometry::Transform2D transform;
    Scissor scissor;
    CompositeOperationState composite_operation;
    float alpha = 1.0f;

    friend bool operator==(const State&, const State&) = default;
};

}  // namespace vellum
