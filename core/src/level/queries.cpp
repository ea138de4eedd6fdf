// The level's read-only questions about the solid world: nearby pieces,
// contacts, free room, walls and hazards.
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

#include "zorv_core/level/level.hpp"
#include "zorv_core/math.hpp"
#include "near_contact.hpp"

namespace zorv_core::level {

namespace {

// f32 total order as an integer key: -NaN < -inf < ... < -0 < +0 < ... < +inf < +NaN.
std::int32_t total_order_key(float v) {
  const auto bits = std::bit_cast<std::int32_t>(v);
  return bits ^ static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 31) >> 1);
}

struct Pressed {
  float depth = 0.0f;
  Touch touch;
};

// A stable insertion sort, deepest first; the lists are a handful of
// contacts, and this one allocates nothing.
void sort_deepest_first(std::vector<Pressed>& list) {
  for (std::size_t i = 1; i < list.size(); ++i) {
    const Pressed item = list[i];
    const std::int32_t key = total_order_key(item.depth);
    std::size_t j = i;
    while (j > 0 && total_order_key(list[j - 1].depth) < key) {
      list[j] = list[j - 1];
      --j;
    }
    list[j] = item;
  }
}

}  // namespace

PieceRange Level::near(const hullcast::Convex& shape) const {
  PieceRange range(pieces, stage, false);
  grid.gather_into(grid::bounding_box(shape), range.indices_);
  return range;
}

Contacts Level::touches(float x, float y, float w, float h, bool drop) const {
  const float t = tile_size / 48.0f;
  thread_local hullcast::Convex probe;
  place_capsule(probe, x, y, w, h, 0.0f, 1.0f);
  probe.radius += 3.0f * t;
  const float feet = y + h;
  const grid::Box box = grid::bounding_box(probe);

  Contacts out;
  for (const Piece& piece : near(probe)) {
    const bool platform = piece.platform_top.has_value();
    // A platform counts while the feet are at most 3.5 px below its top.
    if (platform && (drop || *piece.platform_top + 3.5f * t < feet)) continue;
    const std::optional<Vec> p = detail::near_separation(probe, box, piece.shape, tile_size);
    if (!p) continue;
    const Vec n = math::normalize(*p);
    std::optional<Touch>* slot = nullptr;
    if (is_ground(n)) {
      slot = &out.ground;
    } else if (platform) {
      continue;  // a platform is only ever ground
    } else {
      slot = is_ceiling(n) ? &out.ceiling : &out.wall;
    }
    const Touch touch{n, platform};
    if (!*slot || ((*slot)->platform && !platform)) *slot = touch;
  }
  return out;
}

std::vector<Touch> Level::surfaces(float x, float y, float w, float h, float ax, float ay,
                                   float margin) const {
  std::vector<Touch> out;
  surfaces(x, y, w, h, ax, ay, margin, out);
  return out;
}

void Level::surfaces(float x, float y, float w, float h, float ax, float ay, float margin,
                     std::vector<Touch>& out) const {
  out.clear();
  thread_local hullcast::Convex probe;
  thread_local std::vector<Pressed> pressed;
  place_capsule(probe, x, y, w, h, ax, ay);
  probe.radius += margin;
  const grid::Box box = grid::bounding_box(probe);
  pressed.clear();
  for (const Piece& piece : near(probe)) {
    if (!piece.is_solid()) continue;
    const std::optional<Vec> p = detail::near_separation(probe, box, piece.shape, tile_size);
    if (!p) continue;
    pressed.push_back({math::magnitude(*p), Touch{math::normalize(*p), false}});
  }
  sort_deepest_first(pressed);
  for (const Pressed& item : pressed) out.push_back(item.touch);
}

bool Level::overlaps_solid(const hullcast::Convex& shape) const {
  const float deep = 0.5f * (tile_size / 48.0f);
  const grid::Box box = grid::bounding_box(shape);
  for (const Piece& piece : near(shape)) {
    if (!piece.is_solid()) continue;
    const std::optional<Vec> p = detail::near_separation(shape, box, piece.shape, tile_size);
    if (p && math::magnitude(*p) > deep) return true;
  }
  return false;
}

Vec Level::free_feet(float x, float y, float w, float h) const {
  const float t = tile_size / 48.0f;
  const float step = 4.0f * t;
  const float centre_y = y - h - 1.0f * t;
  thread_local hullcast::Convex body;
  const auto free_at = [&](float dx) {
    place_capsule(body, x + dx, centre_y, w, h, 0.0f, 1.0f);
    return !overlaps_solid(body);
  };
  // 0 twice (as +0 and -0), then right before left at each distance.
  for (const float dx : {0.0f, -0.0f}) {
    if (free_at(dx)) return Vec{x + dx, y};
  }
  for (int i = 1; i <= 63; ++i) {
    const float dx = static_cast<float>(i) * step;
    if (free_at(dx)) return Vec{x + dx, y};
    if (free_at(-dx)) return Vec{x + -dx, y};
  }
  return Vec{x, y};
}

WallLeft Level::wall_left_of(float x, float y, float w, float h) const {
  const float step = 2.0f * (tile_size / 48.0f);
  thread_local hullcast::Convex body;
  float probe_x = x;
  for (int i = 0; i < 1024; ++i) {
    probe_x = x - static_cast<float>(i) * step;
    place_capsule(body, probe_x, y, w, h, 0.0f, 1.0f);
    if (overlaps_solid(body)) return WallLeft{true, probe_x - w};
  }
  return WallLeft{false, probe_x - w};
}

std::optional<bool> Level::hazard_push(const hullcast::Convex& shape) const {
  if (hazards != options::Hazards::All) return std::nullopt;
  for (const hullcast::Convex& spikes : spikes_up.shapes) {
    if (separation(shape, spikes, tile_size)) return false;
  }
  for (const hullcast::Convex& spikes : spikes_down.shapes) {
    if (separation(shape, spikes, tile_size)) return true;
  }
  return std::nullopt;
}

bool Level::touches_kill_zone(const hullcast::Convex& shape) const {
  if (hazards == options::Hazards::Off) return false;
  for (const hullcast::Convex& zone : kill_zones.shapes) {
    if (separation(shape, zone, tile_size)) return true;
  }
  return false;
}

}  // namespace zorv_core::level
