#include "zorv_pixel/surface.hpp"


namespace zorv_pixel::surface {

namespace {

// round(v), halves away from zero, for the blend's results: never
// negative, at most a rounding error above 255.
std::uint8_t to_byte(float v) {
  if (!(v < 255.0f)) return 255;
  const auto whole = static_cast<std::int32_t>(v);
  return static_cast<std::uint8_t>(whole + (v - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}

}  // namespace

Layer::Layer(std::size_t width, std::size_t height) : bytes_(width * height * 4, 0), width_(width), height_(height) {}

Rgba Layer::at(std::int32_t x, std::int32_t y) const {
  if (!inside(x, y)) return Rgba{};
  const std::size_t i = (static_cast<std::size_t>(y) * width_ + static_cast<std::size_t>(x)) * 4;
  return Rgba{bytes_[i], bytes_[i + 1], bytes_[i + 2], bytes_[i + 3]};
}

void Layer::put(std::int32_t x, std::int32_t y, Rgba colour) {
  if (colour.a > 0) touched_ = true;
  if (!inside(x, y)) return;
  std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + static_cast<std::size_t>(x)) * 4];
  p[0] = colour.r;
  p[1] = colour.g;
  p[2] = colour.b;
  p[3] = colour.a;
}

void Layer::blend(std::int32_t x, std::int32_t y, Rgba colour) {
  if (!inside(x, y)) return;
  if (colour.a > 0) touched_ = true;
  std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + static_cast<std::size_t>(x)) * 4];
  // The common cases, with the results the formula below gives them: an
  // opaque colour, or any colour over a transparent pixel, replaces it; a
  // transparent colour leaves a visible pixel as it is.
  if (colour.a == 255 || (p[3] == 0 && colour.a > 0)) {
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
    p[3] = colour.a;
    return;
  }
  if (colour.a == 0 && p[3] > 0) return;
  const float sa = static_cast<float>(colour.a) / 255.0f;
  const float da = static_cast<float>(p[3]) / 255.0f;
  const float out = sa + (1.0f - sa) * da;
  if (out <= 0.0f) {
    p[0] = p[1] = p[2] = p[3] = 0;
    return;
  }
  const auto channel = [&](std::uint8_t s, std::uint8_t d) {
    return to_byte((sa * static_cast<float>(s) + (1.0f - sa) * da * static_cast<float>(d)) / out);
  };
  p[0] = channel(colour.r, p[0]);
  p[1] = channel(colour.g, p[1]);
  p[2] = channel(colour.b, p[2]);
  p[3] = to_byte(out * 255.0f);
}

}  // namespace zorv_pixel::surface
