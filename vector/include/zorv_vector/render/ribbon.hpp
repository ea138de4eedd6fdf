#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "glimmer/ribbon.hpp"
#include "zorv_core/fight/fighter.hpp"
#include "zorv_core/fight/projectile.hpp"
#include "zorv_vector/render.hpp"
#include "zorv_vector/render/rig/trail.hpp"

// Every flowing streak of the vector style is a ribbon: a centre line of
// samples, each with a half width, whose outline is filled as one polygon.
// Here are the ribbons of the match: a fighter's motion trail, the warp
// streak with its flashes and sparks, the beam projectile and the clash of
// two locked beams. Everything draws at once in the canvas's current
// transform and keeps nothing between calls.
namespace zorv_vector::render::ribbon {

using Sample = glimmer::ribbon::Sample;
// A width profile: the share of the full width at f in 0..1 along a strand.
using Profile = float (*)(float f);

// Samples of one strand.
inline constexpr std::size_t STRAND_SAMPLES = 48;
using StrandSamples = std::array<Sample, STRAND_SAMPLES>;

// 0.6 + 0.4 sin(π min(1.3 f, 1)): 0.6 at the start, full at f = 1/2.6, and
// 0.6 again from f = 1/1.3 to the end.
float even(float f);
// Grows from 0, full from 0.7 to 0.84, then closes in a quarter circle at 1:
// the round nose of a beam's head.
float nose(float f);

// A wavy strand between two points.
struct Strand {
    Point from;
    Point to;
    float width = 0.0f;      // full width where the profile is 1
    float amplitude = 0.0f;  // pixels of sideways wave
    float phase = 0.0f;      // radians

    // The strand's centre line waving `turns` times along `normal`, pinned to
    // the straight line at both ends, with the profile's half widths.
    StrandSamples samples(Profile profile, float turns, Point normal) const;
};

// The colour with red, green and blue each moved the share p towards white.
Color lighten(const Color& color, float p);

// Fills the outline of the samples in one colour; no samples record an
// empty path.
void fill_ribbon(vellum::GlCanvas& canvas, std::span<const Sample> samples, const Color& color);

// The trail's points shifted by `offset` along `normal`, thin at the oldest
// point and `width` wide at the current one.
std::vector<Sample> trail_samples(std::span<const Point> points, float width, float offset, Point normal);

// The motion streaks along a fighter's trail: a wide soft ribbon, two thin
// lighter ones beside it and a white core. The colour's alpha is not used;
// `strength` (0..1) scales every alpha and `scale` every width. Nothing when
// the trail's ends are less than 12 pixels apart.
void draw_trail(vellum::GlCanvas& canvas, const rig::motion::Trail& trail, const Color& color, float strength,
                float scale);

// The warp streak of the trail's warp: a bowed ribbon from the jump's start
// to its end that grows, fades and sheds sparks as the warp ages, with a
// flash where it left and where it arrived. Nothing without a warp.
void draw_warp(vellum::GlCanvas& canvas, const rig::motion::Trail& trail, const Color& color, float scale);
// The same for the warp alone.
void draw_warp(vellum::GlCanvas& canvas, const std::optional<rig::motion::Warp>& warp, const Color& color, float scale);

// One flash: a halo and a four-pointed star of `size`, both as bright as
// `strength` (0..1).
void warp_flash(vellum::GlCanvas& canvas, Point centre, float size, const Color& color, float strength);

// A beam in flight: a braided bundle of strands from behind the projectile
// to its rounded head, fading out over its last 0.15 s.
void draw_beam(vellum::GlCanvas& canvas, const zorv_core::fight::projectile::Projectile& beam);

// Two locked beams: each side's bundle from its fighter's muzzle to the
// clash point (a side whose fighter is not in the list is left out), and the
// flare with its tendrils at the point.
void draw_clash(vellum::GlCanvas& canvas, const zorv_core::fight::projectile::Clash& clash,
                std::span<const zorv_core::fight::fighter::Fighter> fighters);

// Tendril i (0..6) of a clash's flare of size l at `point`, `time` seconds
// into the clash.
void tendril(vellum::GlCanvas& canvas, Point point, float l, float time, std::size_t i);

}  // namespace zorv_vector::render::ribbon
