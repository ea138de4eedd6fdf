// Builds a level from arbitrary text at the game's tile size (short texts
// also at a tile size of one) and asks it the questions a match asks:
// contacts, free room, hazards, moving bodies and the stage's operations.
// Any input must build a level: no crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "zorv_core/level/level.hpp"
#include "zorv_core/math.hpp"

namespace {

using zorv_core::level::Level;
using zorv_core::level::Vec;

// A level's tile layer and bucket grid are dense over the text's extent, so
// a short text with one far cell asks for a large map by design. The game's
// level texts are at most 640 x 120 cells; the target keeps to texts of up
// to 2^17 cells (rows times the longest row), which holds any of them.
constexpr std::size_t MAX_CELLS = std::size_t{1} << 17;

// The most track cells asked of all lifts of one level together.
constexpr float MAX_LIFT_CELLS = 100000.0f;

// Texts up to this size are also built at a tile size of one unit, where
// positions and sizes are smallest; longer ones reach nothing more there
// than short ones do, at twice the cost.
constexpr std::size_t MAX_UNIT_TILE_SIZE = 128;

bool small_enough(std::string_view text) {
  std::size_t rows = 1, longest = 0, current = 0;
  for (const char c : text) {
    if (c == '\n') {
      ++rows;
      current = 0;
    } else if (++current > longest) {
      longest = current;
    }
  }
  return rows * longest <= MAX_CELLS;
}

void check(bool ok) {
  if (!ok) std::abort();
}

void exercise(std::string_view text, float tile) {
  Level level = Level::parse(text, tile);
  const float t = tile / 48.0f;
  const float w = 12.0f * t, h = 24.0f * t;

  // Every grid entry names a piece.
  check(level.grid.offsets.size() == level.grid.width * level.grid.height + 1);
  for (const std::uint32_t i : level.grid.indices) check(i < level.pieces.size());

  std::vector<Vec> points(level.spawns.begin(), level.spawns.begin() + 2);
  if (!level.pickup_spots.empty()) points.push_back(level.pickup_spots.front());
  for (const Vec p : points) {
    (void)level.touches(p.x, p.y - h, w, h, false);
    (void)level.surfaces(p.x, p.y - h, w, h, 0.0f, 1.0f, 2.0f * t);
    const hullcast::Convex body = zorv_core::math::capsule_along(p.x, p.y - h, w, h, 0.0f, 1.0f);
    (void)level.overlaps_solid(body);
    (void)level.hazard_push(body);
    (void)level.touches_kill_zone(body);
    (void)level.touches_spring(body);
    const Vec feet = level.free_feet(p.x, p.y, w, h);
    check(feet.y == p.y || (feet.y != feet.y && p.y != p.y));
    Vec pos{p.x, p.y - h};
    Vec vel{600.0f * t, -900.0f * t};
    for (int tick = 0; tick < 8; ++tick) {
      vel.y += 2400.0f * t / 60.0f;
      (void)level.move_body(pos, w, h, vel, 1.0f / 60.0f, tick % 3 == 0);
    }
  }

  for (int step = 0; step < 4; ++step) level.advance_stage(0.25f);
  float lift_cells = 0.0f;
  for (const auto& lift : level.stage.lifts) {
    // The track's cell list is as long as its steps times the lift's width.
    const float steps = std::abs((lift.ends[1].x - lift.ends[0].x) / tile) +
                        std::abs((lift.ends[1].y - lift.ends[0].y) / tile) + 1.0f;
    lift_cells += steps * (lift.width / tile);
    if (!(lift_cells <= MAX_LIFT_CELLS)) break;
    (void)lift.cells();
  }
  const std::uint64_t before = level.tiles.occupied();
  const auto broken = level.break_blocks(level.spawns[1].x, level.spawns[1].y, 4.0f * tile);
  check(level.tiles.occupied() + broken.size() == before);
  level.reset_stage();
  check(level.tiles.occupied() == before);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!small_enough(text)) return 0;
  exercise(text, 48.0f);
  if (size <= MAX_UNIT_TILE_SIZE) exercise(text, 1.0f);
  return 0;
}
