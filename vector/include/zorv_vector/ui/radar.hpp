#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "vellum/gl_canvas.hpp"
#include "zorv_vector/game.hpp"
#include "zorv_vector/ui/text.hpp"
#include "zorv_vector/ui/widgets.hpp"

// Keeping track of fighters the camera does not show: an arrow at the
// screen's edge for each one off the screen, labelled with its distance to
// its nearest foe in metres (48 world pixels), and, while the player has it
// on, a minimap of the whole level with an inset around the camera.
namespace zorv_vector::ui::radar {

using widgets::Point;

// In Intro and Fighting, unless a super cut runs: the edge arrows, then the
// minimap while the map is switched on.
void draw_radar(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts);

// One arrow per fighter off the screen.
void indicators(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts);

// The level's outlines, the camera's view and the fighters, in the lower
// right corner, with the inset.
void minimap(vellum::GlCanvas& canvas, const game::Game& game);

// "12 m": fighter i's distance to its own nearest foe in whole metres.
std::string distance_text(const game::Game& game, std::size_t i);

// ---- Geometry ----

// Where the arrow for a fighter at screen offset `e` from the centre sits:
// on the rectangle 46 units inside the screen's edges, on the line towards
// the fighter; none while the fighter is on the screen.
std::optional<Point> edge_anchor(Point e);

// The arrow's tip, then its two back corners, about its anchor, pointing
// along the angle.
std::array<Point, 3> arrow(Point anchor, float angle);

// The minimap of a level W x H: its scale (the width fills 380 units), its
// height and its top left corner.
struct MapFrame {
    float scale = 0.0f;
    float height = 0.0f;
    float left = 882.0f;
    float top = 0.0f;
};

MapFrame map_frame(float width, float height);

// The world point the inset centres on: the camera, held far enough from
// the level's edges that the inset shows nothing beyond them (the middle of
// a level too small for that).
Point inset_focus(Point camera, float width, float height);

inline constexpr float INSET_SCALE = 0.07f;

}  // namespace zorv_vector::ui::radar
