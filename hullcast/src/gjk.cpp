#include "hullcast/gjk.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "scalars/stop.hpp"

namespace hullcast {

namespace {

constexpr Vec kZero{0.0f, 0.0f};

// Both loops of the search give up after this many rounds.
constexpr int kIterationLimit = 64;

// EPA stops once the support point gains less than this share of |c|².
constexpr float kEpaGain = 0x1p-10f;
// EPA stops when the new support point is this close (squared) to a vertex.
constexpr float kEpaSameVertex = 0x1p-20f;

// Lists sized for what the plane needs: a triangle plus one vertex per round.
constexpr std::size_t kPolytopeCapacity = 72;

float length_squared(Vec v) { return planar::dot(v, v); }

bool contains(std::span<const Vec> points, Vec p) {
  for (const Vec& q : points) {
    if (q == p) return true;
  }
  return false;
}

// One direction of an orthogonal basis with its squared length (left
// uninitialised in bulk, so plain floats).
struct Axis {
  float x;
  float y;
  float length;
};

// v without its component along the axis; an axis of length 0 (underflow)
// is passed over.
Vec project_out(Vec v, const Axis& axis) {
  if (axis.length == 0.0f) return v;
  const Vec u{axis.x, axis.y};
  return v - u * (planar::dot(v, u) / axis.length);
}

// origin_offset over n points read through at(i), so that subsets and facets
// need no copies.
template <typename At>
Vec offset_of(std::size_t n, At at) {
  if (n == 0) return kZero;
  const Vec p0 = at(0);
  if (n == 1) return p0;
  constexpr std::size_t kInlineAxes = 8;
  Axis inline_axes[kInlineAxes];
  std::vector<Axis> spilled;
  Axis* basis = inline_axes;
  if (n - 1 > kInlineAxes) {
    spilled.resize(n - 1);
    basis = spilled.data();
  }
  std::size_t count = 0;
  for (std::size_t i = 1; i < n; ++i) {
    Vec e = at(i) - p0;
    for (std::size_t k = 0; k < count; ++k) e = project_out(e, basis[k]);
    if (e.x != 0.0f || e.y != 0.0f) basis[count++] = {e.x, e.y, length_squared(e)};
  }
  Vec x = p0;
  for (std::size_t k = 0; k < count; ++k) x = project_out(x, basis[k]);
  return x;
}

// is_projection_inside over n points read through at(i).
template <typename At>
bool inside_of(Vec point, std::size_t n, At at) {
  if (n < 2) return true;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec q = offset_of(n - 1, [&](std::size_t j) { return at(j < i ? j : j + 1); });
    if (planar::dot(point - q, at(i) - q) < 0.0f) return false;
  }
  return true;
}

// Keeps `best` as the first candidate seen, replaced only by a strictly
// nearer one.
void keep_nearest(std::optional<Vec>& best, float& best_length, Vec candidate) {
  const float length = length_squared(candidate);
  if (!best || length < best_length) {
    best = candidate;
    best_length = length;
  }
}

using Offsets = SmallList<Vec, kPolytopeCapacity>;

// The origin projections of every face (kept in `offsets` for the visibility
// test that follows) and the nearest one that lies inside its face.
std::optional<Vec> find_closest_face(std::span<const Vec> vertices, const Faces& faces,
                                     Offsets& offsets) {
  offsets.clear();
  std::optional<Vec> best;
  float best_length = 0.0f;
  for (std::size_t f = 0; f < faces.size(); ++f) {
    const std::span<const Index> face = faces[f];
    const auto at = [&](std::size_t j) { return vertices[face[j]]; };
    const Vec c = offset_of(face.size(), at);
    offsets.push_back(c);
    if (length_squared(c) != 0.0f && inside_of(c, face.size(), at)) {
      keep_nearest(best, best_length, c);
    }
  }
  return best;
}

// Sorts a handful of indices ascending.
void sort_small(std::span<Index> items) {
  for (std::size_t i = 1; i < items.size(); ++i) {
    const Index item = items[i];
    std::size_t j = i;
    while (j > 0 && items[j - 1] > item) {
      items[j] = items[j - 1];
      --j;
    }
    items[j] = item;
  }
}

}  // namespace

Vec support(std::span<const Vec> a, std::span<const Vec> b, Vec dir) {
  Vec best = kZero;
  float best_dot = 0.0f;
  bool found = false;
  for (const Vec& pa : a) {
    for (const Vec& pb : b) {
      const Vec d = pb - pa;
      const float t = planar::dot(d, dir);
      if (!found || t > best_dot) {
        best = d;
        best_dot = t;
        found = true;
      }
    }
  }
  return best;
}

Vec origin_offset(std::span<const Vec> points) {
  return offset_of(points.size(), [&](std::size_t i) { return points[i]; });
}

bool is_projection_inside(Vec point, std::span<const Vec> simplex) {
  return inside_of(point, simplex.size(), [&](std::size_t i) { return simplex[i]; });
}

Subsimplex closest_subsimplex(std::span<const Vec> simplex) {
  const std::size_t n = simplex.size();
  if (n == 0) return {};
  if (n > 63) scalars::stop("closest_subsimplex: more than 63 points");
  // The masks holding the newest point's bit are exactly [2^(n-1), 2^n).
  const std::uint64_t first = std::uint64_t{1} << (n - 1);
  const std::uint64_t end = first << 1;
  std::uint64_t best_mask = 0;
  Vec best_closest = kZero;
  float best_length = 0.0f;
  std::uint8_t subset[64];
  for (std::uint64_t mask = first; mask < end; ++mask) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (mask & (std::uint64_t{1} << i)) subset[count++] = static_cast<std::uint8_t>(i);
    }
    const auto at = [&](std::size_t j) { return simplex[subset[j]]; };
    const Vec c = offset_of(count, at);
    if (!inside_of(c, count, at)) continue;
    const float length = length_squared(c);
    if (best_mask == 0 || length < best_length) {
      best_mask = mask;
      best_closest = c;
      best_length = length;
    }
  }
  Subsimplex best;
  if (best_mask == 0) {
    best.points.push_back(simplex[n - 1]);
    best.closest = simplex[n - 1];
    return best;
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (best_mask & (std::uint64_t{1} << i)) best.points.push_back(simplex[i]);
  }
  best.closest = best_closest;
  return best;
}

Vec epa_closest_initial_face(std::span<const Vec> simplex) {
  std::optional<Vec> best;
  float best_length = 0.0f;
  for (std::size_t i = 0; i < simplex.size(); ++i) {
    if (simplex.size() < 2) continue;  // the facet would be empty
    const Vec c = offset_of(simplex.size() - 1, [&](std::size_t j) {
      return simplex[j < i ? j : j + 1];
    });
    if (length_squared(c) == 0.0f) continue;
    keep_nearest(best, best_length, c);
  }
  return best.value_or(kZero);
}

void Faces::remove_if(std::span<const std::uint8_t> flags) {
  std::size_t kept = 0;
  for (std::size_t f = 0; f < flags.size(); ++f) {
    if (flags[f] != 0) continue;
    if (kept != f) {
      for (std::size_t j = 0; j < width_; ++j) {
        indices_[kept * width_ + j] = indices_[f * width_ + j];
      }
    }
    ++kept;
  }
  indices_.truncate(kept * width_);
}

std::optional<Vec> epa_find_closest_face(std::span<const Vec> vertices, const Faces& faces) {
  Offsets offsets;
  return find_closest_face(vertices, faces, offsets);
}

Vec epa(std::span<const Vec> start, std::span<const Vec> a, std::span<const Vec> b) {
  Simplex simplex;
  simplex.append(start);

  // Grow a point or segment into a triangle around the origin, trying every
  // difference point in the support search's pair order.
  if (simplex.size() < 3) {
    for (std::size_t i = 0; i < a.size() && simplex.size() < 3; ++i) {
      for (std::size_t j = 0; j < b.size() && simplex.size() < 3; ++j) {
        const Vec d = b[j] - a[i];
        if (contains(simplex, d)) continue;
        simplex.push_back(d);
        Subsimplex found = closest_subsimplex(simplex);
        if (found.closest == kZero) {
          simplex = found.points;
        } else {
          simplex.pop_back();
        }
      }
    }
    if (simplex.size() < 3) return epa_closest_initial_face(simplex);
  }

  const std::size_t n = simplex.size();
  SmallList<Vec, kPolytopeCapacity> vertices;
  vertices.append(simplex);
  Faces faces(n - 1);
  SmallList<Index, 4> face;
  for (std::size_t skip = 0; skip < n; ++skip) {
    face.clear();
    for (std::size_t i = 0; i < n; ++i) {
      if (i != skip) face.push_back(static_cast<Index>(i));
    }
    faces.push_back(face);
  }
  Vec c = epa_closest_initial_face(simplex);

  Offsets offsets;
  SmallList<std::uint8_t, kPolytopeCapacity> visible;
  SmallList<Index, 64> edges;
  SmallList<Index, 16> horizon;
  const std::size_t edge_width = faces.width() - 1;  // at least 1: the simplex has 3+ points
  for (int iteration = 1; iteration <= kIterationLimit; ++iteration) {
    const std::optional<Vec> closest = find_closest_face(vertices, faces, offsets);
    if (!closest) return c;
    c = *closest;

    const Vec s = support(a, b, c);
    const float c_length = length_squared(c);
    if (planar::dot(c, s) - c_length <= kEpaGain * c_length) return c;
    for (const Vec& v : vertices) {
      if (length_squared(v - s) <= kEpaSameVertex) return c;
    }

    const Index k = static_cast<Index>(vertices.size());
    vertices.push_back(s);

    visible.clear();
    edges.clear();
    for (std::size_t f = 0; f < faces.size(); ++f) {
      const std::span<const Index> indices = faces[f];
      const Vec offset = offsets[f];
      const bool seen = length_squared(offset) != 0.0f &&
                        planar::dot(offset, s - vertices[indices[0]]) > 0.0f;
      visible.push_back(seen ? 1 : 0);
      if (!seen) continue;
      for (std::size_t m = 0; m < indices.size(); ++m) {
        const std::size_t at = edges.size();
        for (std::size_t j = 0; j < indices.size(); ++j) {
          if (j != m) edges.push_back(indices[j]);
        }
        sort_small(edges.span().subspan(at, edge_width));
      }
    }

    // The horizon: edges that only one visible face has.
    horizon.clear();
    const std::size_t edge_count = edges.size() / edge_width;
    for (std::size_t e = 0; e < edge_count; ++e) {
      const std::span<const Index> edge = edges.span().subspan(e * edge_width, edge_width);
      std::size_t seen = 0;
      for (std::size_t other = 0; other < edge_count; ++other) {
        const std::span<const Index> candidate =
            edges.span().subspan(other * edge_width, edge_width);
        if (std::equal(edge.begin(), edge.end(), candidate.begin())) ++seen;
      }
      if (seen == 1) horizon.append(edge);
    }

    faces.remove_if(visible);
    for (std::size_t at = 0; at < horizon.size(); at += edge_width) {
      face.clear();
      face.append(horizon.span().subspan(at, edge_width));
      face.push_back(k);
      faces.push_back(face);
    }
    if (faces.size() == 0) return c;
  }
  return c;
}

}  // namespace hullcast
