#include "zorv_vector/render/figure/shapes.hpp"

namespace zorv_vector::render::figure::shapes {

std::array<Point, 3> cone(Point base, Point tip, float half_width) {
    const Point across = times(normal(paint::unit(minus(tip, base))), half_width);
    return {plus(base, across), tip, minus(base, across)};
}

std::array<Point, 5> horn(Point base, Point tip, float width, float bend) {
    const Point d = minus(tip, base);
    const Point n = normal(paint::unit(d));
    const Point k = plus(plus(base, times(d, 0.55f)), times(n, bend));
    return {plus(base, times(n, width)), plus(k, times(n, 0.6f * width)), tip, minus(k, times(n, 0.5f * width)),
            minus(base, times(n, width))};
}

paint::Path curved(const std::array<Point, 5>& p) {
    paint::Path path;
    path.move_to(p[0].x, p[0].y);
    path.quad_to(p[1].x, p[1].y, p[2].x, p[2].y);
    path.quad_to(p[3].x, p[3].y, p[4].x, p[4].y);
    path.close();
    return path;
}

}  // namespace zorv_vector::render::figure::shapes
