#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "zorv_core/level/level.hpp"
#include "zorv_pixel/art/raster.hpp"
#include "zorv_pixel/art/tiles.hpp"
#include "zorv_pixel/renderer.hpp"

// The level tile layer: every visible cell of a match's level that holds a
// tile or a stage element gets its tile image stretched into the cell's
// rectangle, then each lift's rail and platform are drawn over the tiles.
// One walk serves both paths: painting into a canvas, and handing each image
// with its key and rectangle to a sink (the textured-quad plan).
namespace zorv_pixel::art {

using tiles::Autotile;
using tiles::Cell;
using tiles::TileImageKey;
using tiles::TileKind;

// The neighbour record of a cell from a test of whether the neighbour at
// offset (dx, dy) is joined: above, then (only while joined) two and three
// above, then below, left and right.
template <typename Joined>
Autotile autotile_of(Joined&& joined) {
  Autotile a;
  a.above = joined(0, -1);
  if (a.above) {
    a.depth = 1;
    if (joined(0, -2)) {
      a.depth = 2;
      if (joined(0, -3)) a.depth = 3;
    }
  }
  a.below = joined(0, 1);
  a.left = joined(-1, 0);
  a.right = joined(1, 0);
  return a;
}

// The kind of a grid cell: its tile, else the stage element listed there
// (spikes, ceiling spikes, kill zone, spring, in that order); none outside
// the grid or for an empty cell.
std::optional<TileKind> tile_at(const zorv_core::level::Level& level, Cell cell);

// What the layer hands out per drawn cell: the shared image, its cache key
// and the rectangle (left, top, right, bottom) in canvas pixels.
using LevelSink = std::function<void(const raster::SharedSprite&, const TileImageKey&, std::array<std::int32_t, 4>)>;

// The size of the view the layer is drawn for, in canvas pixels.
struct ViewSize {
  std::size_t width = 0;
  std::size_t height = 0;
};

// Paints the layer: `offset` is the canvas position of cell (0, 0)'s
// top-left corner, `scale` the width of a cell in canvas pixels, `time`
// the running time in seconds.
void level(renderer::Canvas& canvas, std::uint32_t world, const zorv_core::level::Level& level, raster::FPoint offset,
           float scale, float time);
// The same walk for a view of the given size, handing every image to the
// sink in drawing order.
void level_images(std::uint32_t world, const zorv_core::level::Level& level, raster::FPoint offset, float scale,
                  float time, ViewSize view, const LevelSink& sink);

}  // namespace zorv_pixel::art
