/*
 * Rasterises simple shapes into anchored RGBA sprites and draws sprites onto a canvas. A Shape is
 * a capsule, an ellipse or a polygon in anchor-relative float coordinates. Shape::contains tests
 * pixel centres, and Sprite::paint_grown uses that test to fill a shape, optionally inflated.
 * Sprite also offers bounds, cropping, mirroring about the anchor, outlining and rim lighting;
 * each keeps pixels row by row with coordinates measured from the anchor. Canvas output comes
 * three ways: blit scales a sprite with optional mirroring, blit_rect stretches it to a rectangle,
 * and blit_turned rotates it about a pivot, falling back to blit for near-zero angles and walking
 * rows through turned_rows otherwise.
 */
#include "zorv_pixel/art/raster.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "scalars/convert.hpp"
#include "scalars/math.hpp"

namespace zorv_pixel::art::raster {

namespace {

// Truncating, saturating conversion to a wide integer (NaN gives 0).
std::int64_t to_i64(float v) { return scalars::saturate<std::int32_t>(v); }
// std::round sends halves away from zero (2.5 gives 3, -2.5 gives -3), and the result is then held
// to the 32-bit range like to_i64.
std::int64_t round_i(float v) { return to_i64(std::round(v)); }

// Projects p onto the segment, clamping the parameter to [0, 1] so the nearest point stays on the
// segment: a = (0, 0), b = (4, 0), p = (6, 3) gives t = 1.5, clamped to 1, so the distance is
// sqrt(4 + 9), about 3.61. A zero-length segment measures from a.
float distance_to_segment(FPoint p, FPoint a, FPoint b) {
  const float dx = b.x - a.x;
  const float dy = b.y - a.y;
  const float length = dx * dx + dy * dy;
  float t = 0.0f;
  if (length > 0.0f) {
    t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / length;
    t = std::clamp(t, 0.0f, 1.0f);
  }
  const float qx = a.x + t * dx;
  const float qy = a.y + t * dy;
  const float ex = p.x - qx;
  const float ey = p.y - qy;
  return std::sqrt(ex * ex + ey * ey);
}

struct Box {
  float min_x, min_y, max_x, max_y;
};

// Returns the shape's bounding box inflated by grow. An ellipse uses its larger radius in both
// directions, so any rotation fits. An empty polygon gives no box, so paint_grown draws nothing
// for it.
std::optional<Box> grown_box(const Shape& shape, float grow) {
  if (const auto* c = std::get_if<Capsule>(&shape.figure)) {
    const float r = c->radius + grow;
    return Box{std::min(c->a.x, c->b.x) - r, std::min(c->a.y, c->b.y) - r, std::max(c->a.x, c->b.x) + r,
               std::max(c->a.y, c->b.y) + r};
  }
  if (const auto* e = std::get_if<Ellipse>(&shape.figure)) {
    const float r = std::max(e->radii.x, e->radii.y) + grow;
    return Box{e->centre.x - r, e->centre.y - r, e->centre.x + r, e->centre.y + r};
  }
  const auto& points = std::get<Polygon>(shape.figure).points;
  if (points.empty()) return std::nullopt;
  Box box{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const FPoint& p : points) {
    box.min_x = std::min(box.min_x, p.x);
    box.min_y = std::min(box.min_y, p.y);
    box.max_x = std::max(box.max_x, p.x);
    box.max_y = std::max(box.max_y, p.y);
  }
  return Box{box.min_x - grow, box.min_y - grow, box.max_x + grow, box.max_y + grow};
}

}  // namespace

// A grow enlarges the shape by that distance. A negative grow shrinks capsules and ellipses, but a
// polygon then only takes its plain inside test.
bool Shape::contains(FPoint p, float grow) const {
  if (const auto* c = std::get_if<Capsule>(&figure)) {
    return distance_to_segment(p, c->a, c->b) <= c->radius + grow;
  }
  if (const auto* e = std::get_if<Ellipse>(&figure)) {
    const float rx = e->radii.x + grow;
    const float ry = e->radii.y + grow;
    // Grown radii that are zero or negative make the ellipse empty and keep the divisions below
    // away from zero.
    if (rx <= 0.0f || ry <= 0.0f) return false;
    const float dx = p.x - e->centre.x;
    const float dy = p.y - e->centre.y;
    const float c = std::cos(e->angle);
    const float s = std::sin(e->angle);
    // (u, v) is the offset rotated by -angle into the ellipse's own axes, where the plain
    // axis-aligned test applies.
    const float u = c * dx + s * dy;
    const float v = c * dy - s * dx;
    return (u / rx) * (u / rx) + (v / ry) * (v / ry) <= 1.0f;
  }
  const auto& points = std::get<Polygon>(figure).points;
  const std::size_t n = points.size();
  if (n == 0) return false;
  bool inside = false;
  // Even-odd rule: each edge that crosses the point's row to its right flips inside. j trails i,
  // so the pair (n-1, 0) closes the polygon.
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const FPoint& pi = points[i];
    const FPoint& pj = points[j];
    if ((pi.y > p.y) != (pj.y > p.y)) {
      // The edge's two y values lie on opposite sides of p.y here, so the division never has a
      // zero denominator.
      const float x = (p.y - pi.y) * (pj.x - pi.x) / (pj.y - pi.y) + pi.x;
      if (x > p.x) inside = !inside;
    }
  }
  if (inside) return true;
  if (grow > 0.0f) {
    // With a positive grow, points outside but within grow of any edge also count; k % n takes the
    // closing edge from the last point back to the first.
    for (std::size_t k = 1; k <= n; ++k) {
      if (distance_to_segment(p, points[k - 1], points[k % n]) <= grow) return true;
    }
  }
  return false;
}

// Pixels are stored row-major, width * height of them, value-initialised.
Sprite::Sprite(std::size_t width, std::size_t height, IPoint anchor)
    : pixels_(width * height), width_(width), height_(height), anchor_(anchor) {}

void Sprite::paint_grown(const Shape& shape, float grow, Rgba colour) {
  const auto box = grown_box(shape, grow);
  if (!box || width_ == 0 || height_ == 0) return;
  const std::int64_t ax = anchor_.x;
  const std::int64_t ay = anchor_.y;
  // The box is moved into pixel indices by the anchor, widened by one pixel on each side, and
  // clamped to the sprite: anchor x 10 and min_x -2.3 give 10 + floor(-2.3) - 1 = 6.
  const std::int64_t x0 = std::max<std::int64_t>(ax + to_i64(std::floor(box->min_x)) - 1, 0);
  const std::int64_t x1 = std::min<std::int64_t>(static_cast<std::int64_t>(width_) - 1, ax + to_i64(std::ceil(box->max_x)) + 1);
  const std::int64_t y0 = std::max<std::int64_t>(ay + to_i64(std::floor(box->min_y)) - 1, 0);
  const std::int64_t y1 = std::min<std::int64_t>(static_cast<std::int64_t>(height_) - 1, ay + to_i64(std::ceil(box->max_y)) + 1);
  for (std::int64_t y = y0; y <= y1; ++y) {
    for (std::int64_t x = x0; x <= x1; ++x) {
      // Each pixel is tested at its centre in anchor-relative coordinates, half a unit in from its
      // corner.
      const FPoint centre{static_cast<float>(x - ax) + 0.5f, static_cast<float>(y - ay) + 0.5f};
      if (shape.contains(centre, grow)) pixels_[static_cast<std::size_t>(y) * width_ + static_cast<std::size_t>(x)] = colour;
    }
  }
}

void Sprite::paint_outlined(const Shape& shape, Rgba fill, Rgba outline) {
  // The outline is painted grown by one unit first and the fill painted over it, leaving a ring
  // about one unit wide.
  paint_grown(shape, 1.0f, outline);
  paint(shape, fill);
}

// Unlike the shape painters, x and y here are raw pixel indices, not anchor-relative; the 64-bit
// sums keep x + w from overflowing before clipping.
void Sprite::fill_rect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, Rgba colour) {
  if (w <= 0 || h <= 0) return;
  const std::int64_t x0 = std::max<std::int64_t>(x, 0);
  const std::int64_t y0 = std::max<std::int64_t>(y, 0);
  const std::int64_t x1 = std::min<std::int64_t>(static_cast<std::int64_t>(x) + w, static_cast<std::int64_t>(width_));
  const std::int64_t y1 = std::min<std::int64_t>(static_cast<std::int64_t>(y) + h, static_cast<std::int64_t>(height_));
  for (std::int64_t row = y0; row < y1; ++row) {
    for (std::int64_t col = x0; col < x1; ++col) {
      pixels_[static_cast<std::size_t>(row) * width_ + static_cast<std::size_t>(col)] = colour;
    }
  }
}

std::size_t Sprite::opaque_count() const {
  return static_cast<std::size_t>(std::count_if(pixels_.begin(), pixels_.end(), [](Rgba p) { return p.a > 0; }));
}

// Returns the half-open box of opaque pixels relative to the anchor, or nothing when the sprite
// has no opaque pixel.
std::optional<Bounds> Sprite::bounds() const {
  std::optional<Bounds> out;
  for (std::size_t y = 0; y < height_; ++y) {
    for (std::size_t x = 0; x < width_; ++x) {
      if (pixels_[y * width_ + x].a == 0) continue;
      const auto rx = static_cast<std::int32_t>(static_cast<std::int64_t>(x) - anchor_.x);
      const auto ry = static_cast<std::int32_t>(static_cast<std::int64_t>(y) - anchor_.y);
      if (!out) {
        out = Bounds{rx, ry, rx + 1, ry + 1};
      } else {
        out->left = std::min(out->left, rx);
        out->top = std::min(out->top, ry);
        out->right = std::max(out->right, rx + 1);
        out->bottom = std::max(out->bottom, ry + 1);
      }
    }
  }
  return out;
}

Sprite Sprite::cropped() const {
  const auto b = bounds();
  if (!b) return Sprite(0, 0, IPoint{0, 0});
  const auto w = static_cast<std::size_t>(b->right - b->left);
  const auto h = static_cast<std::size_t>(b->bottom - b->top);
  // The new anchor is (-left, -top), so every kept pixel keeps its anchor-relative position:
  // bounds left -3 puts the new anchor at column 3.
  Sprite out(w, h, IPoint{-b->left, -b->top});
  const std::int64_t sx0 = static_cast<std::int64_t>(b->left) + anchor_.x;
  const std::int64_t sy0 = static_cast<std::int64_t>(b->top) + anchor_.y;
  for (std::size_t y = 0; y < h; ++y) {
    for (std::size_t x = 0; x < w; ++x) {
      out.pixels_[y * w + x] =
          pixels_[static_cast<std::size_t>(sy0 + static_cast<std::int64_t>(y)) * width_ + static_cast<std::size_t>(sx0 + static_cast<std::int64_t>(x))];
    }
  }
  return out;
}

Sprite Sprite::mirrored() const {
  // The anchor x becomes width - ax, so a cell at [d, d + 1) from the anchor lands at [-d - 1,
  // -d): width 10 and ax 3 give a new ax of 7, and column 0 moves to 9.
  Sprite out(width_, height_,
             IPoint{static_cast<std::int32_t>(static_cast<std::int64_t>(width_) - anchor_.x), anchor_.y});
  for (std::size_t y = 0; y < height_; ++y) {
    for (std::size_t x = 0; x < width_; ++x) out.pixels_[y * width_ + (width_ - 1 - x)] = pixels_[y * width_ + x];
  }
  return out;
}

void Sprite::close_outline(Rgba colour) {
  std::vector<std::size_t> edge;
  // Edge pixels are gathered first and recoloured afterwards, so a pixel just turned into outline
  // does not change its neighbours' tests.
  const auto transparent = [&](std::size_t x, std::size_t y) { return pixels_[y * width_ + x].a == 0; };
  for (std::size_t y = 0; y < height_; ++y) {
    for (std::size_t x = 0; x < width_; ++x) {
      if (transparent(x, y)) continue;
      // The border test short-circuits before any neighbour read, so x - 1 and y - 1 are never
      // taken at column or row 0.
      const bool border = x == 0 || y == 0 || x + 1 == width_ || y + 1 == height_;
      if (border || transparent(x - 1, y) || transparent(x + 1, y) || transparent(x, y - 1) || transparent(x, y + 1)) {
        edge.push_back(y * width_ + x);
      }
    }
  }
  for (std::size_t i : edge) pixels_[i] = colour;
}

// An opaque pixel whose colour matches a ramp step's from colour is lit to that step's to colour
// when it sits on row 0 or below a transparent or outline-coloured pixel. The first matching step
// wins, and all changes are applied after the scan so the tests read original colours.
void Sprite::rim_light(std::span<const RampStep> ramp, Rgba outline) {
  if (ramp.empty()) return;
  std::vector<std::pair<std::size_t, Rgba>> lit;
  for (std::size_t y = 0; y < height_; ++y) {
    for (std::size_t x = 0; x < width_; ++x) {
      const Rgba p = pixels_[y * width_ + x];
      const auto step = std::find_if(ramp.begin(), ramp.end(), [&](const RampStep& s) { return s.from == p; });
      if (step == ramp.end()) continue;
      bool lights = y == 0;
      if (!lights) {
        const Rgba up = pixels_[(y - 1) * width_ + x];
        lights = up.a == 0 || up == outline;
      }
      if (lights) lit.emplace_back(y * width_ + x, step->to);
    }
  }
  for (const auto& [i, c] : lit) pixels_[i] = c;
}

namespace {

// Writes one pixel (all four bytes at once) at a byte offset of the canvas.
inline void store(std::uint8_t* at, Rgba colour) { std::memcpy(at, &colour, sizeof colour); }

// Fills [x0, x1) of one canvas row, already clipped.
void fill_span(std::uint8_t* row, std::int64_t x0, std::int64_t x1, Rgba colour) {
  // Canvas pixels are four bytes each, so column x starts at byte x * 4 of the row.
  for (std::uint8_t* p = row + x0 * 4; p < row + x1 * 4; p += 4) store(p, colour);
}

// Fills [x0, x1) x [y0, y1) of the canvas, clipped.
void fill_clipped(Canvas& canvas, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, Rgba colour) {
  x0 = std::max<std::int64_t>(x0, 0);
  y0 = std::max<std::int64_t>(y0, 0);
  x1 = std::min<std::int64_t>(x1, static_cast<std::int64_t>(canvas.width()));
  y1 = std::min<std::int64_t>(y1, static_cast<std::int64_t>(canvas.height()));
  if (x0 >= x1 || y0 >= y1) return;
  auto bytes = canvas.bytes_mut();
  const std::size_t stride = canvas.width() * 4;
  for (std::int64_t y = y0; y < y1; ++y) fill_span(bytes.data() + static_cast<std::size_t>(y) * stride, x0, x1, colour);
}

}  // namespace

// Each sprite pixel becomes a canvas rectangle whose edges are the rounded, scaled offsets from
// the anchor, so neighbours share edges with no gaps or overlaps. At scale 1.5, offsets 0, 1 and 2
// give edges 0, 2 and 3, so rows are 2 and 1 pixels tall. Below scale 1 some rows and columns
// collapse to nothing and are skipped.
void blit(Canvas& canvas, const Sprite& sprite, FPoint position, float scale, bool flip) {
  const std::int64_t rx = round_i(position.x);
  const std::int64_t ry = round_i(position.y);
  const std::int64_t ax = sprite.anchor().x;
  const std::int64_t ay = sprite.anchor().y;
  const auto span = [scale](std::int64_t v) { return round_i(static_cast<float>(v) * scale); };
  const auto h = static_cast<std::int64_t>(canvas.height());
  const auto w = static_cast<std::int64_t>(canvas.width());
  for (std::size_t i = 0; i < sprite.height(); ++i) {
    const auto si = static_cast<std::int64_t>(i);
    const std::int64_t y0 = ry + span(si - ay);
    const std::int64_t y1 = ry + span(si - ay + 1);
    // Rows that collapse to nothing or fall wholly off the canvas are skipped before any pixel is
    // read.
    if (y0 >= y1 || y1 <= 0 || y0 >= h) continue;
    for (std::size_t j = 0; j < sprite.width(); ++j) {
      const Rgba p = sprite.pixels()[i * sprite.width() + j];
      if (p.a == 0) continue;
      const auto sj = static_cast<std::int64_t>(j);
      std::int64_t x0, x1;
      if (flip) {
        // A flipped column j covers [-(j - ax) - 1, -(j - ax)) from the anchor, mirroring the
        // sprite about the anchor's vertical line.
        x0 = rx + span(ax - sj - 1);
        x1 = rx + span(ax - sj);
      } else {
        x0 = rx + span(sj - ax);
        x1 = rx + span(sj - ax + 1);
      }
      if (x0 >= x1 || x1 <= 0 || x0 >= w) continue;
      fill_clipped(canvas, x0, y0, x1, y1, p);
    }
  }
}

void blit_rect(Canvas& canvas, const Sprite& sprite, std::array<std::int32_t, 4> rect) {
  const auto sw = static_cast<std::int64_t>(sprite.width());
  const auto sh = static_cast<std::int64_t>(sprite.height());
  if (sw == 0 || sh == 0) return;
  // rect holds left, top, right and bottom; a right or bottom that is not past left or top draws
  // nothing.
  const std::int64_t left = rect[0], top = rect[1];
  const std::int64_t rw = std::max<std::int64_t>(static_cast<std::int64_t>(rect[2]) - left, 0);
  const std::int64_t rh = std::max<std::int64_t>(static_cast<std::int64_t>(rect[3]) - top, 0);
  if (rw == 0 || rh == 0) return;
  const auto cw = static_cast<std::int64_t>(canvas.width());
  const auto ch = static_cast<std::int64_t>(canvas.height());
  auto bytes = canvas.bytes_mut();
  const std::size_t stride = canvas.width() * 4;
  // The canvas columns [left + k rw / sw, left + (k + 1) rw / sw) of each
  // sprite column, clipped to the canvas (empty cells are dropped).
  const std::int64_t clip_left = std::max<std::int64_t>(left, 0);
  const std::int64_t clip_right = std::min<std::int64_t>(left + rw, cw);
  for (std::int64_t i = 0; i < sh; ++i) {
    // Sprite row i covers canvas rows [top + i * rh / sh, top + (i + 1) * rh / sh), truncated;
    // three rows stretched over 10 give heights of 3, 3 and 4.
    const std::int64_t y0 = std::max<std::int64_t>(top + i * rh / sh, 0);
    const std::int64_t y1 = std::min<std::int64_t>(top + (i + 1) * rh / sh, ch);
    if (y0 >= y1 || clip_left >= clip_right) continue;
    const Rgba* row = sprite.pixels().data() + i * sw;
    // The first canvas row of the cell is written pixel by pixel; the others
    // copy it when the sprite row is opaque throughout (every pixel written).
    std::uint8_t* first = bytes.data() + static_cast<std::size_t>(y0) * stride;
    bool opaque = true;
    for (std::int64_t k = 0; k < sw; ++k) {
      const Rgba p = row[k];
      if (p.a == 0) {
        opaque = false;
        continue;
      }
      const std::int64_t x0 = std::max<std::int64_t>(left + k * rw / sw, 0);
      const std::int64_t x1 = std::min<std::int64_t>(left + (k + 1) * rw / sw, cw);
      if (x0 < x1) fill_span(first, x0, x1, p);
    }
    for (std::int64_t y = y0 + 1; y < y1; ++y) {
      std::uint8_t* target = bytes.data() + static_cast<std::size_t>(y) * stride;
      if (opaque) {
        // The cells of columns 0 to sw - 1 run from left to left + rw with no gaps, so when no
        // pixel was skipped the first row covers all of [clip_left, clip_right) and can be copied
        // whole.
        std::memcpy(target + clip_left * 4, first + clip_left * 4, static_cast<std::size_t>(clip_right - clip_left) * 4);
        continue;
      }
      for (std::int64_t k = 0; k < sw; ++k) {
        const Rgba p = row[k];
        if (p.a == 0) continue;
        const std::int64_t x0 = std::max<std::int64_t>(left + k * rw / sw, 0);
        const std::int64_t x1 = std::min<std::int64_t>(left + (k + 1) * rw / sw, cw);
        if (x0 < x1) fill_span(target, x0, x1, p);
      }
    }
  }
}

namespace {

// The turn of one blit: the constants of its per-pixel source formula, all
// in single precision as the formula takes them.
struct Turn {
  float rx, ry;  // the rounded unturned anchor position
  float cx, cy;  // the turning centre
  float kx, ky;  // cx - rx, cy - ry
  float c, s;    // cosine and sine of the angle
  float scale;
  std::int64_t ax, ay;  // the sprite's anchor
  std::int64_t width, height;
  bool flip;

  // The sprite pixel (column, row) whose area the target pixel's centre
  // falls in, straight from the formula; it may lie outside the sprite.
  std::pair<std::int64_t, std::int64_t> source(std::int64_t X, std::int64_t Y) const {
    // Inverts the turn: the target pixel's centre is rotated back by the angle about the turning
    // centre, shifted by (kx, ky) to be anchor-relative, and divided by the scale, giving sprite
    // units.
    const float dx = static_cast<float>(X) + 0.5f - cx;
    const float dy = static_cast<float>(Y) + 0.5f - cy;
    const float u = (kx + dx * c + dy * s) / scale;
    const float v = (ky - dx * s + dy * c) / scale;
    return cell(to_i64(std::floor(u)), to_i64(std::floor(v)));
  }
  std::pair<std::int64_t, std::int64_t> cell(std::int64_t fu, std::int64_t fv) const {
    // A flipped column fu maps to ax - fu - 1, the same mirror blit uses.
    return {flip ? ax - fu - 1 : fu + ax, fv + ay};
  }
  bool inside(std::pair<std::int64_t, std::int64_t> at) const {
    return at.first >= 0 && at.second >= 0 && at.first < width && at.second < height;
  }
};

// The target columns [from, to) of a row in which a quantity that starts at
// `start` and grows by `step` per column stays within [lo, hi].
void keep_between(double start, double step, double lo, double hi, std::int64_t& from, std::int64_t& to) {
  if (step == 0.0) {
    if (!(start >= lo && start <= hi)) to = from;
    return;
  }
  double a = (lo - start) / step;
  double b = (hi - start) / step;
  if (a > b) std::swap(a, b);
  const double first = std::ceil(a);
  const double last = std::floor(b) + 1.0;
  if (first > static_cast<double>(from)) from = first >= static_cast<double>(to) ? to : static_cast<std::int64_t>(first);
  if (last < static_cast<double>(to)) to = last <= static_cast<double>(from) ? from : static_cast<std::int64_t>(last);
}

// Draws the target box [x0, x1) x [y0, y1) (inside the canvas) by walking
// each row with the source point stepped in double precision instead of
// computed per pixel. The float formula and the stepped value differ by far
// less than `margin`; wherever the stepped value lies within `margin` of a
// whole number (so the two could floor apart) the pixel takes the formula.
template <bool Flip>
void turned_rows(Canvas& canvas, const Sprite& sprite, const Turn& t, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                 std::int64_t y1) {
  const double c = t.c, s = t.s, scale = t.scale;
  // These are the per-column changes of the formula's u and v: moving one column right adds c /
  // scale to u and -s / scale to v.
  const double du = c / scale;
  const double dv = -s / scale;
  // A bound on the sizes the float formula adds up, from which its rounding
  // error follows: a few units in the last place of each term.
  const double reach_x = std::max(std::fabs(static_cast<double>(x0) + 0.5 - t.cx), std::fabs(static_cast<double>(x1) + 0.5 - t.cx));
  const double reach_y = std::max(std::fabs(static_cast<double>(y0) + 0.5 - t.cy), std::fabs(static_cast<double>(y1) + 0.5 - t.cy));
  const double terms = std::fabs(static_cast<double>(t.kx)) + std::fabs(static_cast<double>(t.ky)) + reach_x + reach_y;
  // For example, terms of 1000 at scale 2 give a margin of 501 * 2^-18, about 0.0019.
  const double margin = std::ldexp(terms / scale + 1.0, -18);
  // A fraction farther than this from one half is within `margin` of a
  // whole number.
  const double clear = 0.5 - margin;
  // Source points farther than one pixel from the sprite cannot hit it.
  const double u_lo = static_cast<double>(Flip ? t.ax - t.width : -t.ax) - 1.0;
  const double u_hi = static_cast<double>(Flip ? t.ax : t.width - t.ax) + 1.0;
  const double v_lo = static_cast<double>(-t.ay) - 1.0;
  const double v_hi = static_cast<double>(t.height - t.ay) + 1.0;

  auto bytes = canvas.bytes_mut();
  const std::size_t stride = canvas.width() * 4;
  const Rgba* pixels = sprite.pixels().data();
  // The stepped values are kept shifted by SHIFT, which makes every one a
  // positive number (they lie within a pixel of the sprite) so that
  // truncation floors it; the rounding the shift adds is far below `margin`.
  constexpr double SHIFT = 1048576.0;
  constexpr auto WHOLE_SHIFT = static_cast<std::int64_t>(SHIFT);
  // The truncated values carry the shift, so it is taken back out here: flipped, ax - (fu - SHIFT)
  // - 1 becomes column_base - fu.
  const std::int64_t column_base = Flip ? t.ax - 1 + WHOLE_SHIFT : t.ax - WHOLE_SHIFT;
  const std::int64_t row_base = t.ay - WHOLE_SHIFT;
  for (std::int64_t Y = y0; Y < y1; ++Y) {
    const double dy = static_cast<double>(Y) + 0.5 - t.cy;
    // u and v are computed from column 0 and multiplied out per column rather than summed step by
    // step, so rounding does not build up along the row.
    const double dx0 = 0.5 - t.cx;  // dx at column 0
    const double u0 = (t.kx + dx0 * c + dy * s) / scale;
    const double v0 = (t.ky - dx0 * s + dy * c) / scale;
    std::int64_t from = x0;
    std::int64_t to = x1;
    // Columns whose source point lies beyond a pixel of the sprite on either axis are dropped
    // before the inner loop.
    keep_between(u0, du, u_lo, u_hi, from, to);
    keep_between(v0, dv, v_lo, v_hi, from, to);
    std::uint8_t* row = bytes.data() + static_cast<std::size_t>(Y) * stride;
    const double su = u0 + SHIFT;
    const double sv = v0 + SHIFT;
    for (std::int64_t X = from; X < to; ++X) {
      const double u = su + static_cast<double>(X) * du;
      const double v = sv + static_cast<double>(X) * dv;
      const auto fu = static_cast<std::int64_t>(u);
      const auto fv = static_cast<std::int64_t>(v);
      const double u_fraction = u - static_cast<double>(fu);
      const double v_fraction = v - static_cast<double>(fv);
      std::pair<std::int64_t, std::int64_t> at{Flip ? column_base - fu : fu + column_base, fv + row_base};
      // With a margin of 0.002, clear is 0.498, so a fraction of 0.9995 (0.4995 from one half)
      // sends that pixel to the float formula and the pixel agrees with what source gives.
      if (std::fabs(u_fraction - 0.5) > clear || std::fabs(v_fraction - 0.5) > clear) [[unlikely]] {
        at = t.source(X, Y);
      }
      // Whether and what to write, without branches: a pixel off the sprite
      // reads as transparent, and a transparent one leaves the canvas alone.
      const bool inside = static_cast<std::uint64_t>(at.first) < static_cast<std::uint64_t>(t.width) &&
                          static_cast<std::uint64_t>(at.second) < static_cast<std::uint64_t>(t.height);
      // Off-sprite points read pixel 0 instead, which needs a non-empty sprite; blit_turned
      // returns before this on an empty one.
      const std::size_t index = inside ? static_cast<std::size_t>(at.second * t.width + at.first) : 0;
      const Rgba px = pixels[index];
      const bool drawn = inside && px.a != 0;
      std::uint32_t from_sprite = 0;
      std::uint32_t on_canvas = 0;
      std::memcpy(&from_sprite, &px, sizeof px);
      std::memcpy(&on_canvas, row + X * 4, sizeof on_canvas);
      // A mask of all ones keeps the canvas pixel; all zeros takes the sprite pixel.
      const std::uint32_t keep = drawn ? 0u : ~0u;
      const std::uint32_t out = (from_sprite & ~keep) | (on_canvas & keep);
      std::memcpy(row + X * 4, &out, sizeof out);
    }
  }
}

}  // namespace

void blit_turned(Canvas& canvas, const Sprite& sprite, FPoint position, float scale, bool flip, float angle,
                 FPoint pivot) {
  // The pivot is in sprite units from the anchor and mirrors with the sprite; o places the anchor
  // so that the pivot lands on position.
  const FPoint p{flip ? -pivot.x : pivot.x, pivot.y};
  const FPoint o{position.x - p.x * scale, position.y - p.y * scale};
  // A scale of zero or below, or an angle under 0.001 radians, draws unrotated through blit at o.
  if (scale <= 0.0f || std::fabs(angle) < 0.001f) {
    blit(canvas, sprite, o, scale, flip);
    return;
  }
  Turn t{};
  // The anchor position is rounded the way blit rounds it, and the turning centre is set from that
  // rounded point.
  t.rx = static_cast<float>(round_i(o.x));
  t.ry = static_cast<float>(round_i(o.y));
  t.cx = t.rx + p.x * scale;
  t.cy = t.ry + p.y * scale;
  t.kx = t.cx - t.rx;
  t.ky = t.cy - t.ry;
  t.c = std::cos(angle);
  t.s = std::sin(angle);
  t.scale = scale;
  t.ax = sprite.anchor().x;
  t.ay = sprite.anchor().y;
  t.width = static_cast<std::int64_t>(sprite.width());
  t.height = static_cast<std::int64_t>(sprite.height());
  t.flip = flip;

  const float ax = static_cast<float>(sprite.anchor().x);
  const float ay = static_cast<float>(sprite.anchor().y);
  const float sw = static_cast<float>(sprite.width()) * scale;
  const float sh = static_cast<float>(sprite.height()) * scale;
  const float left = flip ? t.rx + ax * scale - sw : t.rx - ax * scale;
  const float top = t.ry - ay * scale;
  float min_x = std::numeric_limits<float>::infinity(), max_x = -min_x, min_y = min_x, max_y = -min_x;
  // The four corners of the scaled sprite are turned by the angle about the centre; their extremes
  // bound every canvas pixel the sprite can reach.
  for (const FPoint corner : {FPoint{left, top}, FPoint{left + sw, top}, FPoint{left, top + sh}, FPoint{left + sw, top + sh}}) {
    const float dx = corner.x - t.cx;
    const float dy = corner.y - t.cy;
    const float x = t.cx + (dx * t.c - dy * t.s);
    const float y = t.cy + (dx * t.s + dy * t.c);
    min_x = std::min(min_x, x);
    max_x = std::max(max_x, x);
    min_y = std::min(min_y, y);
    max_y = std::max(max_y, y);
  }
  const std::int64_t x0 = std::max<std::int64_t>(to_i64(std::floor(min_x)), 0);
  const std::int64_t x1 = std::min<std::int64_t>(to_i64(std::ceil(max_x)), static_cast<std::int64_t>(canvas.width()));
  const std::int64_t y0 = std::max<std::int64_t>(to_i64(std::floor(min_y)), 0);
  const std::int64_t y1 = std::min<std::int64_t>(to_i64(std::ceil(max_y)), static_cast<std::int64_t>(canvas.height()));
  if (x0 >= x1 || y0 >= y1) return;

  // If any formula constant is not finite, the stepped row walk is skipped and every pixel goes
  // through the formula below.
  const bool finite = std::isfinite(t.cx) && std::isfinite(t.cy) && std::isfinite(t.kx) && std::isfinite(t.ky) &&
                      std::isfinite(t.c) && std::isfinite(t.s) && std::isfinite(scale);
  if (sprite.pixels().empty()) return;
  if (finite) {
    if (flip) {
      turned_rows<true>(canvas, sprite, t, x0, y0, x1, y1);
    } else {
      turned_rows<false>(canvas, sprite, t, x0, y0, x1, y1);
    }
    return;
  }
  // Values beyond the float range: the formula pixel by pixel.
  for (std::int64_t Y = y0; Y < y1; ++Y) {
    for (std::int64_t X = x0; X < x1; ++X) {
      const auto at = t.source(X, Y);
      if (!t.inside(at)) continue;
      const Rgba px = sprite.pixels()[static_cast<std::size_t>(at.second * t.width + at.first)];
      if (px.a == 0) continue;
      canvas.put(static_cast<std::int32_t>(X), static_cast<std::int32_t>(Y), px);
    }
  }
}

Rgba mix(Rgba a, Rgba b, float t) {
  // t is held to [0, 1], so 1.5 mixes as 1; a NaN t goes to mix_channel unchanged.
  t = std::isnan(t) ? t : std::clamp(t, 0.0f, 1.0f);
  return Rgba{color::mix_channel(a.r, b.r, t), color::mix_channel(a.g, b.g, t), color::mix_channel(a.b, b.b, t),
              color::mix_channel(a.a, b.a, t)};
}

}  // namespace zorv_pixel::art::raster
