#pragma once

// The match world of one vector frame, drawn in the layer order of the frame
// composition, for the pictures and the benchmark: scenery, the world under
// the camera (ground, tiles, hazards, stage elements, pickups, projectiles,
// clashes, effects and fighters), then weather and the overlays. The fighter
// figures are drawn by stand-ins: a body of the fighter's extents with a
// motion trail behind it. Include as "support/world_frame.hpp".

#include <array>
#include <cmath>
#include <cstdint>

#include "support/game_fixture.hpp"
#include "zorv_vector/effects.hpp"
#include "zorv_vector/fx.hpp"
#include "zorv_vector/render.hpp"
#include "zorv_vector/render/ribbon.hpp"
#include "zorv_vector/render/rig/trail.hpp"
#include "zorv_vector/render/sprite.hpp"
#include "zorv_vector/render/stage.hpp"
#include "zorv_vector/render/super_cut.hpp"
#include "zorv_vector/ui/forest.hpp"
#include "scalars/consts.hpp"

namespace world_frame {

using vellum::GlCanvas;
using zorv_vector::render::Color;
using zorv_vector::render::Point;
using zorv_vector::render::ViewRect;

inline const std::array<Color, 4> STAND_IN_COLORS{Color::rgb(230, 80, 70), Color::rgb(70, 150, 240),
                                                  Color::rgb(250, 200, 60), Color::rgb(120, 210, 110)};

// A fighter's recent path as the figures would keep it: twelve points back
// along its velocity, then where it is now.
inline zorv_vector::render::rig::motion::Trail trail_of(const zorv_core::fight::fighter::Fighter& f) {
    zorv_vector::render::rig::motion::Trail trail;
    for (int k = 12; k >= 0; --k) {
        const float back = static_cast<float>(k) / 90.0f;
        trail.points.push_back({f.mover.pos.x - f.mover.vel.x * back, f.mover.pos.y - f.mover.vel.y * back});
    }
    return trail;
}

// A stand-in figure: a rounded body of the fighter's extents, a head and an
// eye on its facing side, with the motion trail while it moves fast.
inline void stand_in(GlCanvas& c, const zorv_core::fight::fighter::Fighter& f, const Color& color, float time) {
    namespace render = zorv_vector::render;
    const float x = f.mover.pos.x;
    const float y = f.mover.pos.y;
    const float w = f.mover.half_w;
    const float h = f.mover.half_h;
    const float speed = std::hypot(f.mover.vel.x, f.mover.vel.y);
    if (speed > 300.0f) render::ribbon::draw_trail(c, trail_of(f), color, 0.8f, f.size / 48.0f);
    render::fill_ellipse(c, {x, y + h + 2.0f}, {26.0f, 6.0f}, Color::rgba(0, 0, 0, 90));
    render::fill_round(c, {x - w, y - 0.3f * h}, {2.0f * w, 1.3f * h}, 0.8f * w, color);
    render::fill_circle(c, {x, y - 0.55f * h}, 0.95f * w, color);
    const float side = f.facing_right ? 1.0f : -1.0f;
    const float blink = std::fmod(time, 3.7f) < 0.12f ? 0.3f : 1.0f;
    render::fill_ellipse(c, {x + side * 0.4f * w, y - 0.6f * h}, {3.0f, 5.0f * blink}, Color::rgb(20, 16, 30));
}

// The match world of the game as a 1280 × 720 frame shows it.
inline void draw_world(GlCanvas& c, const game_fixture::Game& g, bool soft_scenery) {
    namespace render = zorv_vector::render;
    namespace fx = zorv_vector::fx;
    const float t = g.clock;
    c.reset_transform();
    c.clear_rect(0, 0, static_cast<float>(c.width()), static_cast<float>(c.height()), Color::rgb(12, 10, 20));

    const auto theme = g.theme();
    const float cam_x = g.camera.x;
    const float cam_y = g.camera.y;
    const float zoom = g.zoom;
    const float depth = std::fmax(0.0f, g.level.size.y - cam_y - 360.0f / zoom);
    zorv_vector::ui::forest::draw_scenery(
        c, theme.landscape, {cam_x * 0.6f, 1100.0f * (1.0f - std::exp(-0.6f * depth / 1100.0f)), t, soft_scenery});

    c.save();
    c.translate(640.0f + g.shake_offset.x, 360.0f + g.shake_offset.y);
    c.scale(zoom, zoom);
    c.translate(-cam_x, -cam_y);
    const auto colors = render::ThemeColors::of(theme);
    const Color ground = Color::rgbaf(colors.c0.r * 0.4f, colors.c0.g * 0.4f, colors.c0.b * 0.4f, 1.0f);
    render::fill_rect(c, {-2000.0f, g.level.size.y}, {g.level.size.x + 4000.0f, 2000.0f}, ground);
    const ViewRect view{cam_x - (640.0f / zoom + 48.0f), cam_y - (360.0f / zoom + 48.0f), cam_x + 640.0f / zoom + 48.0f,
                        cam_y + 360.0f / zoom + 48.0f};
    render::draw_tiles(c, g.level, colors, view);
    render::draw_hazard_cells(c, g.level, (theme.castle_look & 1) != 0, view, t);
    render::stage::draw_stage_elements(c, g, view);
    for (const auto& p : g.pickups.items) render::sprite::draw_pickup(c, p);
    for (const auto& p : g.projectiles) render::sprite::draw_projectile(c, p);
    for (const auto& clash : g.clashes) render::ribbon::draw_clash(c, clash, g.fighters);
    if (g.super_cut) render::super_cut::draw_dim(c, *g.super_cut, {cam_x, cam_y}, zoom);
    for (const auto& e : g.effects) {
        if (e.kind == zorv_vector::effects::KIND_SCORCH) render::sprite::draw_effect(c, e);
    }
    for (std::size_t i = 0; i < g.fighters.size(); ++i) {
        stand_in(c, g.fighters[i], STAND_IN_COLORS[i % STAND_IN_COLORS.size()], t);
    }
    render::stage::draw_boss_telegraph(c, g);
    if (!g.super_cut) {
        for (const auto& e : g.effects) {
            if (e.kind != zorv_vector::effects::KIND_SCORCH) render::sprite::draw_effect(c, e);
        }
    }
    c.restore();

    fx::draw_weather(c, g.app.save.settings.weather, theme.landscape, t);
    if (g.super_cut) render::super_cut::draw_overlay(c, *g.super_cut, {cam_x, cam_y}, zoom);
    if (g.app.phase == game_fixture::Phase::Rush) fx::draw_rush_overlay(c, g.rush, g.app.countdown, t);
    fx::Fx::draw_foreground(fx::ScreenFeedback::of(g.app), c);
}

// A small generator of the scene's own, so the busy frame is the same every
// run.
struct Dice {
    std::uint32_t state = 2463534242u;
    float unit() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state >> 8) * (1.0f / 16777216.0f);
    }
    float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
};

// A busy four-fighter match in the rain: the fighters a few seconds into the
// fight, two beams in flight, one clash, and the effect list full (every
// kind, at every age) around the fighters.
inline game_fixture::Game busy_game() {
    using game_fixture::CharacterKind;
    using zorv_vector::effects::Effect;
    game_fixture::Game g = game_fixture::Game::silent();
    g.app.save.settings.weather = zorv_core::options::Weather::Rain;
    const std::array<CharacterKind, 4> four{CharacterKind::Dusko, CharacterKind::Kestri, CharacterKind::Tamble,
                                            CharacterKind::Gravok};
    game_fixture::party_of_computers(g, four, 0, 0);
    for (int k = 0; k < 240; ++k) g.tick(game_fixture::STEP);
    g.app.shake = 0.0f;
    g.app.flash = 0.0f;

    const auto& f = g.fighters;
    const zorv_core::fight::event::Rgba gold{255, 200, 70, 255};
    const zorv_core::fight::event::Rgba cyan{90, 200, 255, 255};
    const zorv_core::fight::event::Rgba pink{255, 110, 190, 255};
    g.projectiles.clear();
    g.projectiles.push_back(zorv_vector::effects::beam_at(0, f[0].muzzle() + zorv_vector::game::Vec{30.0f, -20.0f},
                                                          {1.0f, 0.0f}, 30.0f, gold, 0.4f));
    auto second = zorv_vector::effects::beam_at(2, f[2].muzzle(), {-0.8f, -0.6f}, 30.0f, cyan, 1.0f);
    second.life = 0.6f;
    g.projectiles.push_back(second);
    // Two opposing beams locked between fighters 1 and 3.
    const auto a = zorv_vector::effects::beam_at(1, f[1].muzzle(), {1.0f, 0.0f}, 40.0f, pink, 0.8f);
    const auto b = zorv_vector::effects::beam_at(3, f[3].muzzle(), {-1.0f, 0.0f}, 30.0f, cyan, 0.5f);
    auto clash = zorv_core::fight::projectile::Clash::lock(a, b);
    clash.point = (f[1].muzzle() + f[3].muzzle()) * 0.5f;
    clash.clock = 0.37f;
    g.clashes = {clash};

    // The camera frames all four, as the watch camera's overview does.
    zorv_vector::game::Vec low = f[0].mover.pos;
    zorv_vector::game::Vec high = f[0].mover.pos;
    for (const auto& fighter : f) {
        low = {std::fmin(low.x, fighter.mover.pos.x), std::fmin(low.y, fighter.mover.pos.y)};
        high = {std::fmax(high.x, fighter.mover.pos.x), std::fmax(high.y, fighter.mover.pos.y)};
    }
    g.camera = (low + high) * 0.5f;
    g.zoom = std::fmin(std::fmin(1180.0f / (high.x - low.x + 240.0f), 560.0f / (high.y - low.y + 240.0f)), 1.2f);

    // Kinds in the shares a fight makes them: sparks and dust most, ground
    // scorches and wings least.
    constexpr std::array<std::uint8_t, 32> KIND_MIX{0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2,
                                                    2, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 6, 7, 7, 8, 9};
    constexpr std::array<float, 10> SIZES{30.0f, 6.0f, 36.0f, 50.0f, 10.0f, 44.0f, 56.0f, 8.0f, 48.0f, 26.0f};
    Dice dice;
    g.effects.clear();
    for (std::size_t i = 0; i < zorv_vector::effects::MAX_EFFECTS; ++i) {
        const std::uint8_t kind = KIND_MIX[static_cast<std::size_t>(dice.unit() * 32.0f) % KIND_MIX.size()];
        const auto& near = f[i % f.size()];
        Effect e;
        e.kind = kind;
        e.life = zorv_vector::effects::KIND_LIFE[kind];
        e.age = dice.range(0.0f, 0.95f) * e.life;
        e.parameter = SIZES[kind] * dice.range(0.6f, 1.4f);
        e.colour = {dice.range(0.7f, 1.0f), dice.range(0.4f, 1.0f), dice.range(0.3f, 0.9f), 1.0f};
        e.angle = dice.range(0.0f, scalars::consts::f32::TAU);
        e.position = {near.mover.pos.x + dice.range(-140.0f, 140.0f), near.mover.pos.y + dice.range(-110.0f, 60.0f)};
        if (kind == zorv_vector::effects::KIND_SCORCH) {
            // On the ground at a fighter's feet, lying flat.
            e.position = {near.mover.pos.x + dice.range(-60.0f, 60.0f), near.feet().y};
            e.angle = 0.0f;
            e.colour = {1.0f, 138.0f / 255.0f, 80.0f / 255.0f, 1.0f};
        } else if (kind == zorv_vector::effects::KIND_WINGS) {
            e.position = near.mover.pos;
            e.angle = near.facing_right ? -1.0f : 1.0f;
            e.colour = {232.0f / 255.0f, 224.0f / 255.0f, 240.0f / 255.0f, 1.0f};
        }
        g.effects.push_back(e);
    }
    return g;
}

}  // namespace world_frame
