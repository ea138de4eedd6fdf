#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "vellum/gl_canvas.hpp"
#include "zorv_core/fight/fighter.hpp"
#include "zorv_core/roster.hpp"
#include "zorv_vector/render/figure.hpp"

// One fighter of a vector match with everything around its figure: the
// ground shadow, the motion and warp ribbons, the aura, the attack effects
// (swing arcs, the hammer, the fist flame, the spin ball), the cape, the
// figure with its tints, the tongue, the charge sparkle and the block
// shield; and the standing portraits of the menus and the HUD.
namespace zorv_vector::render::fighter_view {

using figure::Color;
using Fighter = zorv_core::fight::fighter::Fighter;
using zorv_core::roster::CharacterKind;

// Draws the fighter in world coordinates (the canvas transform maps them to
// the screen). Runs the pose rig, so it advances the fighter's secondary
// motion: call it once per fighter per frame. Leaves the canvas state stack
// as it found it and the flat tint cleared.
void draw_fighter(vellum::GlCanvas& canvas, const Fighter& fighter, float time);

// The kind's figure standing at the current origin (feet at y = 37 figure
// units below it), breathing and blinking; facing 1 as drawn, −1 mirrored.
void draw_portrait(vellum::GlCanvas& canvas, CharacterKind kind, float facing, float time);

// Advances the secondary motion of fighters that are stepped but not drawn.
void observe(std::span<const Fighter> fighters, float time);

// Empties the secondary-motion table, so that nothing carries over into the
// next scene.
void forget_motion();

// ---- What a frame shows, decided before drawing ----

// The streaks behind a fast fighter.
struct Ribbon {
    Color colour;
    float strength = 0.0f;
};

// For the pose code, the speed, the share of top speed and whether the
// fighter is in the air; none when no ribbon is drawn.
std::optional<Ribbon> motion_ribbon(std::uint8_t pose, float speed, float rush, bool airborne, const Color& accent);

// The aura shows above this level.
inline constexpr float AURA_THRESHOLD = 0.03f;

// The aura's colour: super form, else star, else the charging accent, else
// the warm glow of a full rush gauge.
Color aura_colour(const Fighter& fighter, const Color& accent);

// The figure's flat tint: the hit flash, else the bounce tint, else the fire
// form's; none for a plain figure.
std::optional<figure::paint::Tint> figure_tint(const Fighter& fighter);

}  // namespace zorv_vector::render::fighter_view
