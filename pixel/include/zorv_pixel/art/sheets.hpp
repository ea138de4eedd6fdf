#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "zorv_core/level/level.hpp"
#include "zorv_core/roster.hpp"
#include "zorv_pixel/renderer.hpp"

// Sheets of the code-drawn art, for inspecting tiles, backdrops and fighter
// figures without playing: per world a tile sheet and a scene, per fighter
// kind a board of every pose and pages of every drawn frame. Everything is
// painted on the processor in this thread's look and caches.
namespace zorv_pixel::art::sheets {

using renderer::Canvas;
using zorv_core::roster::CharacterKind;

struct Sheet {
  std::string name;
  Canvas canvas;
};

// The 72 sheets in order: "tiles-<world>" and "scene-<world>" for each
// world, "poses-<kind>" for each kind, then "fighter-<kind>-<page>" for
// each kind's pages. `each` gets them one at a time, so that a caller that
// writes them never holds them all.
void for_each_sheet(const std::function<void(Sheet)>& each);
std::vector<Sheet> sheets();

// 584 x 976: every tile kind in six joined shapes, and the terrain sample
// at the foot.
Canvas tile_sheet(std::size_t world);
// 576 x 288: a small map of the world's tiles joined as a level joins them,
// over its backdrop.
Canvas terrain_sample(std::size_t world);
// 640 x 352: the world's arena at play size with two idle fighters on its
// spawn points.
Canvas scene(std::size_t world, std::pair<CharacterKind, CharacterKind> kinds);
// The top-left tile of the scene's 20 x 11 tile window: centred between the
// first two spawn points and kept inside the level, or at its left and top
// edge when the level is smaller than the window.
std::pair<float, float> scene_camera(const zorv_core::level::Level& level);
// Every pose of the catalog, eight to a row, at a zoom that fits the kind.
Canvas pose_board(CharacterKind kind);
// Every code-drawn frame of the kind (and the emerald look of four poses)
// at a whole-number scale, eighteen to a page.
std::vector<Canvas> fighter_pages(CharacterKind kind);

// The kind's name as sheet names use it: "dusko", "turbo-mecha-kestri".
std::string sheet_name(CharacterKind kind);

}  // namespace zorv_pixel::art::sheets
