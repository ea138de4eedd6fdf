/*
 * Builds a repeatable list of test shapes. A fixed-seed generator fills each shape's position,
 * size, stroke width, two colours and points, while the kind, cap and join cycle with the index.
 */
#include "vellum_dev/shapes.hpp"

namespace vellum_dev {

std::vector<Shape> make_shapes(int count) {
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // The unsigned arithmetic wraps modulo 2^32, and the top 24 bits divided by 2^24 give a
        // float in [0, 1).
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    std::vector<Shape> shapes;
    for (int i = 0; i < count; ++i) {
        Shape s{};
        s.kind = static_cast<Shape::Kind>(i % 8);
        s.x = next() * (SHAPES_WIDTH - 100.0f);
        s.y = next() * (SHAPES_HEIGHT - 100.0f);
        s.w = 10.0f + next() * 70.0f;
        s.h = 10.0f + next() * 70.0f;
        s.width = 1.0f + next() * 7.0f;
        s.color = vellum::color::Color{next(), next(), next(), 0.8f};
        s.color2 = vellum::color::Color{next(), next(), next(), 0.8f};
        for (auto& p : s.pts) p = next() * 80.0f;
        s.cap = static_cast<vellum::LineCap>(i % 3);
        // Over indices 0 to 8 this pairs every cap with every join once, for example i = 4 gives
        // cap 1 and join 1.
        s.join = static_cast<vellum::LineJoin>((i / 3) % 3);
        shapes.push_back(s);
    }
    return shapes;
}

}  // namespace vellum_dev
