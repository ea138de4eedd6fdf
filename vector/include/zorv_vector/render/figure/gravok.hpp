#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "zorv_vector/render/figure.hpp"

// Gravok: a heavy, big-bellied figure with a spiked shell on its back, a
// short spiked tail, clawed hands with studded bracers, clawed feet, and a
// large head with a snout, fangs, two horns, a swaying mane and a hair tuft.
// The same figure serves the boss.
namespace zorv_vector::render::figure::gravok {

using rig::Drape;

// The tail's outline in figure space: root above, the upper side, the tip,
// the lower side, root below. It turns with the torso; the tip sways with
// the last drape point and both sides with the second.
std::array<Point, 5> tail(const paint::Frame& torso, float torso_length, const Drape& drape);

// The shell on the back, in figure space.
struct Shell {
    std::array<Point, 15> outline;  // the rim, then two points closing it in front
    std::array<Point, 13> rim;      // the back half of the shell, top to bottom
    std::array<Point, 12> plate;
    std::array<std::array<Point, 2>, 3> seams;
    std::array<std::array<Point, 3>, 6> spikes;  // base side, tip, base side
    Point centre;
};

Shell shell(const paint::Frame& torso, float torso_length);
void draw_shell(vellum::GlCanvas& canvas, const FigurePalette& palette, const Shell& shell);

// The head's shapes around the head joint; the head does not turn with the
// torso. The jaw hangs lower the stronger the expression.
struct Head {
    std::array<Point, 11> outline;
    std::array<Point, 6> jaw;
    std::array<std::array<Point, 5>, 2> horns;
    std::array<std::array<Point, 5>, 4> mane;
};

Head head_shapes(Point head_joint, std::uint8_t expression, const Drape& drape);

// How far the jaw drops for each expression: calm, fierce, strained, hurt.
inline constexpr std::array<float, 4> JAW_DROP = {0.0f, 3.0f, 5.0f, 6.0f};

// The whole figure: tail and shell behind everything, far limbs, body, head,
// and the near arm last.
void draw(vellum::GlCanvas& canvas, const FigurePalette& palette, const Rig& rig, const Drape& drape,
          const Face& face);

// A studded band across one side's forearm (0 far, 1 near).
void bracer(vellum::GlCanvas& canvas, const FigurePalette& palette, const Rig& rig, std::size_t side);
// A three-clawed hand `size` units across at the end of one side's forearm.
void claw_hand(vellum::GlCanvas& canvas, const FigurePalette& palette, const Rig& rig, std::size_t side, float size);
// Three claws at the toe of one side's boot.
void foot_claws(vellum::GlCanvas& canvas, const FigurePalette& palette, const Rig& rig, std::size_t side);

}  // namespace zorv_vector::render::figure::gravok
