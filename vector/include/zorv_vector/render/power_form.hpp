#pragma once

#include <cstddef>
#include <span>

#include "vellum/path.hpp"
#include "zorv_vector/render/figure/paint.hpp"

// Shapes of the power forms drawn around a vector figure.
namespace zorv_vector::render::power_form {

// A closed straight path through the first `count` points (the cape and its
// inner panel); fewer than 2, or more than given, is a broken invariant.
vellum::path::Path polygon(std::span<const figure::paint::Point> points, std::size_t count);

}  // namespace zorv_vector::render::power_form
