/*
 * Builds a polygon path from the first count points, and stops the program with a message when
 * count is below 2 or larger than the span.
 */
#include "zorv_vector/render/power_form.hpp"

#include <string>

#include "scalars/stop.hpp"

namespace zorv_vector::render::power_form {

vellum::path::Path polygon(std::span<const figure::paint::Point> points, std::size_t count) {
    if (count < 2 || count > points.size()) {
        scalars::stop("a power-form polygon needs 2 to " + std::to_string(points.size()) + " points, not " +
                      std::to_string(count));
    }
    return figure::paint::polygon(points.first(count));
}

}  // namespace zorv_vector::render::power_form
