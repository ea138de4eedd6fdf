#pragma once

namespace vellum::renderer {

// The vertex of the whole canvas: position in target pixels (top-left origin)
// and a coordinate pair (texture coordinates, or the stroke coordinates that
// the shaders turn into edge coverage). 16 bytes, uploaded as is.
struct Vertex {
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;
    float v = 0.0f;

    static constexpr Vertex make(float x, float y, float u, float v) { return {x, y, u, v}; }

    friend bool operator==(const Vertex&, const Vertex&) = default;
};

static_assert(sizeof(Vertex) == 16);

}  // namespace vellum::renderer
