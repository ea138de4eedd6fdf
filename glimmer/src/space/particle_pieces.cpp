/*
 * Builds the particle effects (a burst, loose sparks, motes and moving specks) as lists of cube
 * pieces on the context's plane. Each function asks the particles or motion code for a seeded
 * per-index state at a time. It then turns that state into a position, size and shade and hands it
 * to cube. A spark's size comes from spark_size over its age, and its alpha and whiten come from
 * the particles module. A speck carries its own offset, size and alpha.
 */
#include "glimmer/motion.hpp"
#include "glimmer/particles.hpp"
#include "glimmer/space.hpp"
#include "scalars/math.hpp"

namespace glimmer::space {
namespace {

// A spark's half edge over its age: grows to full size by 0.15 of its life,
// then shrinks to nothing at its end. Nothing outside 0 < age < 1.
float spark_size(float a) {
    // NaN ages also fail this test, because every comparison with NaN is false, so they draw
    // nothing.
    if (!(a > 0.0f && a < 1.0f)) return 0.0f;
    float f;
    if (a < 0.15f) {
        // The three pieces join. This one rises from 0.33 just after birth to 1.0 at 0.15. The
        // middle one falls to 0.58 at 0.6, and the last falls from 0.58 to 0 at age 1. For
        // example, age 0.3 gives f = 0.86 and a half edge of about 0.0516.
        f = a * 0.67f / 0.15f + 0.33f;
    } else if (a < 0.6f) {
        f = (a - 0.15f) * -0.42f / 0.45f + 1.0f;
    } else {
        f = (1.0f - a) * 0.58f / 0.4f;
    }
    return 0.06f * f;
}

void spark_cube(std::vector<Piece>& out, const Context& context, float x, float y, float age) {
    // Each spark state is read as x, y and age. cube drops pieces of zero size, so a spark outside
    // its life adds nothing.
    cube(out, context, {x, y}, spark_size(age),
         {particles::spark_alpha(age), particles::spark_whiten(age), PieceKind::Spark});
}

void speck_cube(std::vector<Piece>& out, const Context& context, const motion::Speck& speck) {
    cube(out, context, speck.offset, speck.size,
         {scalars::clamp(speck.alpha, 0.0f, 1.0f), 0.3f, PieceKind::Drift});
}

}  // namespace

void burst(std::vector<Piece>& out, const Context& context, std::uint32_t count, float t) {
    if (!particles::burst_alive(t)) return;
    const float flash = particles::burst_flash(t);
    // The halo is pushed before any spark, so it comes first in out. A flash of zero adds no halo.
    if (flash > 0.0f) glow(out, context, 0.6f, flash);
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto s = particles::burst_spark(context.seed, i, t);
        spark_cube(out, context, s[0], s[1], s[2]);
    }
}

void sparks(std::vector<Piece>& out, const Context& context, std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto s = particles::spark(context.seed, i, context.time);
        spark_cube(out, context, s[0], s[1], s[2]);
    }
}

void motes(std::vector<Piece>& out, const Context& context, std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i) {
        const particles::MoteState m = particles::mote(context.seed, i, context.time);
        // Bright motes get a higher alpha and some whitening. Plain motes stay unwhitened at 0.45
        // alpha.
        const Shade shade = m.bright ? Shade{0.8f, 0.4f, PieceKind::BrightMote} : Shade{0.45f, 0.0f, PieceKind::Mote};
        cube(out, context, m.offset, m.size, shade);
    }
}

void orbit(std::vector<Piece>& out, const Context& context, std::uint32_t count, float speed) {
    for (std::uint32_t i = 0; i < count; ++i) {
        // Each speck gets its index and the total count, and the same seed and time as every other
        // speck.
        speck_cube(out, context, motion::orbit(context.seed, i, count, context.time, speed));
    }
}

void scatter(std::vector<Piece>& out, const Context& context, std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i) speck_cube(out, context, motion::scatter(context.seed, i, context.time));
}

void spiral(std::vector<Piece>& out, const Context& context, std::uint32_t count, float period, float turns,
            bool inward) {
    for (std::uint32_t i = 0; i < count; ++i) {
        speck_cube(out, context, motion::spiral(context.seed, i, count, context.time, period, turns, inward));
    }
}

}  // namespace glimmer::space
