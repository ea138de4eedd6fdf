#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "vellum/gl_canvas.hpp"

// One whole frame of the vector style: the letterboxed 1280 x 720 screen, the
// interface fonts loaded on the first frame, what the phase shows behind the
// interface (nothing, the menu scenery, the practice arena or the match
// world in its fixed layer order), the screen-space overlays, the match
// interface, the phase's screen, the flash and the transition wipe.
namespace zorv_vector::game {
struct Game;
}

namespace zorv_vector::render {

// The virtual screen the frame is drawn in.
inline constexpr float SCREEN_W = 1280.0f;
inline constexpr float SCREEN_H = 720.0f;

// How the 1280 x 720 screen sits in a target of w x h pixels: uniformly
// scaled by `scale` and centred, with bars where the aspect differs.
struct Letterbox {
    float scale = 1.0f;
    float offset_x = 0.0f;
    float offset_y = 0.0f;
};
Letterbox letterbox(float w, float h);

// The steps of a frame, in drawing order. A frame's plan lists the steps it
// takes; `draw` carries them out.
enum class Layer : std::uint8_t {
    MenuScenery,      // the landscape behind a menu, softened
    MenuBackdrop,     // the drifting dots
    PracticeArena,    // the tutorial's practice: scenery, tiles, fighters, shots, effects
    WorldScenery,     // the match's landscape under the camera's parallax
    TimeOfDayTint,
    EnterWorld,       // the camera transform: level pixels from here
    GroundBlock,      // everything below the level
    Tiles,
    HazardCells,
    StageElements,
    Pickups,
    Projectiles,
    Clashes,
    SuperCutDim,
    EffectsBehind,    // effects of kind 6
    Fighters,
    BossTelegraph,
    EffectsInFront,   // every other effect, not during a super cut
    LeaveWorld,       // back to the virtual screen
    Weather,
    SuperCutOverlay,
    RushOverlay,
    Radar,
    Hud,
    Banner,
    Screen,           // the phase's own screen or overlay
    Flash,
    Wipe,
};

// The steps of one frame in order, held without allocating.
struct FramePlan {
    std::array<Layer, 40> layers{};
    std::size_t count = 0;

    void add(std::initializer_list<Layer> steps);
    const Layer* begin() const { return layers.data(); }
    const Layer* end() const { return layers.data() + count; }
    bool contains(Layer layer) const;
};

// The steps of the game's next frame, in order; steps that need the
// interface fonts are left out when `fonts` is false.
FramePlan frame_plan(const game::Game& game, bool fonts);

// Whether fighter i is drawn this frame: the first four hide once
// eliminated, except in Knockout; the fifth on always show.
bool fighter_drawn(const game::Game& game, std::size_t i);

// Draws the frame onto the canvas. Writes only the game's fonts and its
// fonts-failed flag; leaves the canvas's state stack as found.
void draw(game::Game& game, vellum::GlCanvas& canvas);
// The same with the caller's font files (in face order) in place of the
// embedded ones, loaded on the first frame that needs them.
void draw_with_font_files(game::Game& game, vellum::GlCanvas& canvas, std::array<std::string_view, 3> font_files);

}  // namespace zorv_vector::render
