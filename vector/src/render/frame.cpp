/*
 * Renders one frame. draw_with_font_files clears and letterboxes the canvas, loads the fonts once,
 * builds a FramePlan (an ordered list of Layer steps chosen from the game phase) and runs each
 * step through FrameDrawer. In match phases the world layers sit between EnterWorld, which saves
 * the canvas and applies the camera, and LeaveWorld, which restores it. FrameDrawer keeps a
 * WorldFrame that WorldScenery sets and later world steps read, so WorldScenery must run before
 * them. Every plan ends with Flash and Wipe, and the steps that need fonts are planned only when
 * fonts loaded.
 */
#include "zorv_vector/render/frame.hpp"

#include <cmath>
#include <iostream>

#include "scalars/math.hpp"
#include "scalars/stop.hpp"
#include "zorv_core/flow.hpp"
#include "zorv_core/options.hpp"
#include "zorv_vector/fx.hpp"
#include "zorv_vector/game.hpp"
#include "zorv_vector/render.hpp"
#include "zorv_vector/render/fighter_view.hpp"
#include "zorv_vector/render/ribbon.hpp"
#include "zorv_vector/render/sprite.hpp"
#include "zorv_vector/render/stage.hpp"
#include "zorv_vector/render/super_cut.hpp"
#include "zorv_vector/ui/forest.hpp"
#include "zorv_vector/ui/hud.hpp"
#include "zorv_vector/ui/radar.hpp"
#include "zorv_vector/ui/screen.hpp"
#include "zorv_vector/ui/text.hpp"

namespace zorv_vector::render {
namespace {

using zorv_core::flow::Phase;
using zorv_core::world::theme::WorldTheme;

// Fills the whole canvas before the letterbox transform, so it is also the colour of the side
// bars.
const Color CLEAR{12.0f / 255.0f, 10.0f / 255.0f, 20.0f / 255.0f, 1.0f};
const Color PRACTICE_GROUND{28.0f / 255.0f, 20.0f / 255.0f, 16.0f / 255.0f, 1.0f};
// The practice arena's five fixed colours, in a theme's order; never graded.
constexpr WorldTheme PRACTICE_THEME{
    0, 0, 0, 0, {70, 50, 40}, {92, 66, 50}, {96, 168, 72}, {200, 170, 110}, {255, 216, 96}};
// Extra border added to the culling rectangle beyond the visible half-size.
constexpr float VIEW_MARGIN = 48.0f;

// Converts 0–255 channels to 0–1. For example, alpha 128 becomes about 0.502.
Color rgb_a(int r, int g, int b, int a) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

// The phases that draw the match world; frame_plan sends every other phase to the practice or menu
// branch.
bool is_match_phase(Phase phase) {
    switch (phase) {
        case Phase::Talk:
        case Phase::Intro:
        case Phase::Fighting:
        case Phase::Rush:
        case Phase::Paused:
        case Phase::Knockout:
        case Phase::Results:
        case Phase::Verdict:
        case Phase::Continue:
            return true;
        default:
            return false;
    }
}

// SuperCutDim comes before the fighters so it darkens the world behind them. During a cut,
// EffectsInFront is left out and SuperCutOverlay follows LeaveWorld, so the overlay is in screen
// space. Radar, Hud and Banner dereference the fonts, so they are added only with fonts.
void add_world_layers(FramePlan& plan, const game::Game& game, bool fonts) {
    const bool cut = game.super_cut.has_value();
    plan.add({Layer::WorldScenery, Layer::TimeOfDayTint, Layer::EnterWorld, Layer::GroundBlock, Layer::Tiles});
    if (game.level.hazards != zorv_core::options::Hazards::Off) plan.add({Layer::HazardCells});
    plan.add({Layer::StageElements, Layer::Pickups, Layer::Projectiles, Layer::Clashes});
    if (cut) plan.add({Layer::SuperCutDim});
    plan.add({Layer::EffectsBehind, Layer::Fighters, Layer::BossTelegraph});
    if (!cut) plan.add({Layer::EffectsInFront});
    plan.add({Layer::LeaveWorld, Layer::Weather});
    if (cut) plan.add({Layer::SuperCutOverlay});
    if (game.app.phase == Phase::Rush) plan.add({Layer::RushOverlay});
    if (fonts) plan.add({Layer::Radar, Layer::Hud, Layer::Banner});
}

// ---- Canvas preparation and fonts ----

void prepare(vellum::GlCanvas& canvas) {
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    // The transform is reset first so that the letterbox translate and scale apply from identity
    // instead of stacking on whatever transform the canvas holds.
    canvas.reset_transform();
    canvas.clear_rect(0, 0, static_cast<std::uint32_t>(canvas.width()), static_cast<std::uint32_t>(canvas.height()),
                      CLEAR);
    const Letterbox box = letterbox(w, h);
    canvas.translate(box.offset_x, box.offset_y);
    canvas.scale(box.scale, box.scale);
}

// The game's fonts, loaded on the first frame that asks; none after a
// failure, which is reported once.
const ui::text::Fonts* fonts_for_frame(game::Game& game, vellum::GlCanvas& canvas,
                                       std::array<std::string_view, 3> files) {
    // After one failure this returns at once, so loading is not retried and the error is printed
    // only once.
    if (game.fonts_failed) return nullptr;
    if (game.fonts) return &*game.fonts;
    auto loaded = ui::text::Fonts::load_from(canvas, files);
    if (!loaded) {
        std::cerr << "Cannot load the UI fonts: " << loaded.error().message() << '\n';
        game.fonts_failed = true;
        return nullptr;
    }
    // Kept in game so that later frames reuse it through the check above.
    game.fonts = *loaded;
    return &*game.fonts;
}

// ---- The world ----

struct WorldFrame {
    // The world's graded theme and its culling rectangle, shared by the world layers of one frame.
    WorldTheme theme;
    ViewRect view;
};

// The x parallax is 0.6 of the camera's x. d is how far the bottom of the view (camera y plus
// 360/zoom) is above the level floor, and it is eased toward 1100. For example, d = 1100 gives
// 1100·(1 − e^−0.6) ≈ 496, and d = 0 gives 0.
ui::forest::SceneryView match_view(const game::Game& game) {
    const float level_height = game.level.size.y;
    const float d = scalars::max(0.0f, level_height - game.camera.y - 360.0f / game.zoom);
    return {game.camera.x * 0.6f, 1100.0f * (1.0f - std::exp(-0.6f * d / 1100.0f)), game.clock, false};
}

ViewRect match_view_rect(const game::Game& game) {
    // Half the view plus a margin. For example, zoom 2 gives hx = 320 + 48 = 368 and hy = 180 + 48
    // = 228.
    const float hx = 640.0f / game.zoom + VIEW_MARGIN;
    const float hy = 360.0f / game.zoom + VIEW_MARGIN;
    return {game.camera.x - hx, game.camera.y - hy, game.camera.x + hx, game.camera.y + hy};
}

void time_of_day_tint(vellum::GlCanvas& canvas, zorv_core::options::TimeOfDay time) {
    using zorv_core::options::TimeOfDay;
    Color tint;
    // Auto adds no tint. The others fill the SCREEN_W × SCREEN_H area before EnterWorld, in
    // letterboxed screen space and not under the camera.
    switch (time) {
        case TimeOfDay::Auto:
            return;
        case TimeOfDay::Day:
            tint = rgb_a(255, 244, 208, 56);
            break;
        case TimeOfDay::Dusk:
            tint = rgb_a(208, 88, 88, 87);
            break;
        case TimeOfDay::Night:
            tint = rgb_a(16, 24, 80, 128);
            break;
    }
    fill_rect(canvas, {0.0f, 0.0f}, {SCREEN_W, SCREEN_H}, tint);
}

void ground_block(vellum::GlCanvas& canvas, const zorv_core::level::Level& level, const Color& color) {
    // The block spans from 2000 left of the level to 2000 right of it, and 2000 deep below the
    // level's bottom edge.
    fill_rect(canvas, {-2000.0f, level.size.y}, {level.size.x + 4000.0f, 2000.0f}, color);
}

Color dimmed(const zorv_core::world::theme::Rgb& rgb, float factor) {
    // Scales each channel by factor, with alpha always 1; for example, factor 0.4 turns 200 into
    // about 0.314.
    return {static_cast<float>(rgb.r) / 255.0f * factor, static_cast<float>(rgb.g) / 255.0f * factor,
            static_cast<float>(rgb.b) / 255.0f * factor, 1.0f};
}

void enter_world(vellum::GlCanvas& canvas, const game::Game& game) {
    // The save is undone by the restore in LeaveWorld. Screen centre plus shake, then zoom, then
    // minus the camera puts the camera point at the centre of the screen.
    canvas.save();
    canvas.translate(640.0f + game.shake_offset.x, 360.0f + game.shake_offset.y);
    canvas.scale(game.zoom, game.zoom);
    canvas.translate(-game.camera.x, -game.camera.y);
}

// Uses the practice state's own camera and view. The scenery goes in first, in screen space, with
// landscape 0.
void draw_practice(vellum::GlCanvas& canvas, const game::Game& game) {
    const auto& practice = *game.app.practice;
    const auto& level = practice.level;
    const float t = game.clock;
    ui::forest::draw_scenery(canvas, 0,
                             {0.5f * practice.camera.x, scalars::max(0.0f, (level.size.y - practice.camera.y) * 0.1f),
                              t, false});
    canvas.save();
    canvas.translate(640.0f, 360.0f);
    // The scale makes the practice view's width fill SCREEN_W; for example, a view half as wide as
    // SCREEN_W gives s = 2.
    const float s = SCREEN_W / practice.view.x;
    canvas.scale(s, s);
    canvas.translate(-practice.camera.x, -practice.camera.y);
    ground_block(canvas, level, PRACTICE_GROUND);
    const float m = level.tile_size;
    // The culling rectangle is the practice view plus one tile on each side.
    const ViewRect view{practice.camera.x - (practice.view.x / 2.0f + m), practice.camera.y - (practice.view.y / 2.0f + m),
                        practice.camera.x + practice.view.x / 2.0f + m, practice.camera.y + practice.view.y / 2.0f + m};
    draw_tiles(canvas, level, ThemeColors::of(PRACTICE_THEME), view);
    fighter_view::draw_fighter(canvas, practice.player, t);
    if (practice.dummy) fighter_view::draw_fighter(canvas, *practice.dummy, t);
    for (const auto& projectile : practice.projectiles) sprite::draw_projectile(canvas, projectile);
    for (const auto& effect : game.effects) sprite::draw_effect(canvas, effect);
    canvas.restore();
}

// Runs one plan step at a time. The layers that dereference game_.super_cut or fonts_ rely on
// frame_plan adding them only when these are present.
class FrameDrawer {
public:
    FrameDrawer(game::Game& game, vellum::GlCanvas& canvas, const ui::text::Fonts* fonts)
        : game_(game), canvas_(canvas), fonts_(fonts) {}

    void draw(Layer layer) {
        switch (layer) {
            case Layer::MenuScenery:
                ui::draw_menu_backdrop(canvas_, game_);
                break;
            case Layer::MenuBackdrop:
                fx::Fx::draw_backdrop(canvas_, game_.app.phase, game_.clock);
                break;
            case Layer::PracticeArena:
                draw_practice(canvas_, game_);
                break;
            case Layer::WorldScenery:
                // The only step that writes world_. Later world steps read its theme and view, and
                // without it they would get the default WorldFrame.
                world_ = WorldFrame{game_.app.graded_theme_for(game_.world), match_view_rect(game_)};
                ui::forest::draw_scenery(canvas_, world_.theme.landscape, match_view(game_));
                break;
            case Layer::TimeOfDayTint:
                time_of_day_tint(canvas_, game_.app.save.settings.time_of_day);
                break;
            case Layer::EnterWorld:
                enter_world(canvas_, game_);
                break;
            case Layer::GroundBlock:
                ground_block(canvas_, game_.level, dimmed(world_.theme.body, 0.4f));
                break;
            case Layer::Tiles:
                draw_tiles(canvas_, game_.level, ThemeColors::of(world_.theme), world_.view);
                break;
            case Layer::HazardCells:
                // Bit 0 of castle_look picks the castle style of hazard cells.
                draw_hazard_cells(canvas_, game_.level, (world_.theme.castle_look & 1) != 0, world_.view, game_.clock);
                break;
            case Layer::StageElements:
                stage::draw_stage_elements(canvas_, game_, world_.view);
                break;
            case Layer::Pickups:
                for (const auto& pickup : game_.pickups.items) sprite::draw_pickup(canvas_, pickup);
                break;
            case Layer::Projectiles:
                for (const auto& projectile : game_.projectiles) sprite::draw_projectile(canvas_, projectile);
                break;
            case Layer::Clashes:
                for (const auto& clash : game_.clashes) ribbon::draw_clash(canvas_, clash, game_.fighters);
                break;
            case Layer::SuperCutDim:
                super_cut::draw_dim(canvas_, *game_.super_cut, camera(), game_.zoom);
                break;
            case Layer::EffectsBehind:
                draw_effects(true);
                break;
            case Layer::Fighters:
                // Eliminated fighters are skipped here, except during Knockout.
                for (std::size_t i = 0; i < game_.fighters.size(); ++i) {
                    if (fighter_drawn(game_, i)) fighter_view::draw_fighter(canvas_, game_.fighters[i], game_.clock);
                }
                break;
            case Layer::BossTelegraph:
                stage::draw_boss_telegraph(canvas_, game_);
                break;
            case Layer::EffectsInFront:
                draw_effects(false);
                break;
            case Layer::LeaveWorld:
                // Undoes the camera transform saved by EnterWorld, so the steps after it draw in
                // screen space.
                canvas_.restore();
                break;
            case Layer::Weather:
                fx::draw_weather(canvas_, game_.app.save.settings.weather, world_.theme.landscape, game_.clock);
                break;
            case Layer::SuperCutOverlay:
                super_cut::draw_overlay(canvas_, *game_.super_cut, camera(), game_.zoom);
                break;
            case Layer::RushOverlay:
                fx::draw_rush_overlay(canvas_, game_.rush, game_.app.countdown, game_.clock);
                break;
            case Layer::Radar:
                ui::radar::draw_radar(canvas_, game_, *fonts_);
                break;
            case Layer::Hud:
                ui::hud::draw_hud(canvas_, game_, *fonts_);
                break;
            case Layer::Banner:
                ui::draw_match_banner(canvas_, game_, *fonts_);
                break;
            case Layer::Screen:
                ui::draw_screen(canvas_, game_, *fonts_);
                break;
            case Layer::Flash:
                fx::Fx::draw_foreground(fx::ScreenFeedback::of(game_.app), canvas_);
                break;
            case Layer::Wipe:
                ui::draw_wipe(canvas_, game_.app);
                break;
        }
    }

private:
    Point camera() const { return {game_.camera.x, game_.camera.y}; }
    // Effects of the kind that lies behind the fighters, or all the others.
    void draw_effects(bool behind) {
        for (const auto& effect : game_.effects) {
            // Scorch effects are drawn only with behind true, and all the others only with behind
            // false. During a super cut, EffectsInFront is not planned, so only scorches appear.
            if ((effect.kind == effects::KIND_SCORCH) == behind) sprite::draw_effect(canvas_, effect);
        }
    }

    game::Game& game_;
    vellum::GlCanvas& canvas_;
    const ui::text::Fonts* fonts_;
    // Default-built, and replaced each frame in which WorldScenery runs.
    WorldFrame world_{};
};

}  // namespace

Letterbox letterbox(float w, float h) {
    // Picks the smaller fit scale and centres the result. For example, a window 2·SCREEN_W wide
    // and 1.5·SCREEN_H tall gives s = 1.5, offset_x = 0.25·SCREEN_W and offset_y = 0.
    const float s = scalars::min(w / SCREEN_W, h / SCREEN_H);
    return {s, (w - SCREEN_W * s) / 2.0f, (h - SCREEN_H * s) / 2.0f};
}

void FramePlan::add(std::initializer_list<Layer> steps) {
    for (const Layer step : steps) {
        // Stops the program instead of writing past layers, so count never exceeds layers.size().
        if (count == layers.size()) scalars::stop("frame plan: more steps than a frame has");
        layers[count++] = step;
    }
}

bool FramePlan::contains(Layer layer) const {
    // A linear scan over the planned steps in order.
    for (const Layer step : *this) {
        if (step == layer) return true;
    }
    return false;
}

FramePlan frame_plan(const game::Game& game, bool fonts) {
    FramePlan plan;
    const Phase phase = game.app.phase;
    if (is_match_phase(phase)) {
        add_world_layers(plan, game, fonts);
    } else if (phase == Phase::Tutorial && game.app.practice) {
        plan.add({Layer::PracticeArena});
    } else {
        // Boot and Gag get only the backdrop, without menu scenery.
        if (phase != Phase::Boot && phase != Phase::Gag) plan.add({Layer::MenuScenery});
        plan.add({Layer::MenuBackdrop});
    }
    // Screen dereferences the fonts, so it is planned only when they loaded. Flash and Wipe follow
    // and end every plan.
    if (fonts) plan.add({Layer::Screen});
    plan.add({Layer::Flash, Layer::Wipe});
    return plan;
}

bool fighter_drawn(const game::Game& game, std::size_t i) {
    // Indices past game::MAX_FIGHTERS are not checked against eliminated and are always drawn.
    if (i >= game::MAX_FIGHTERS) return true;
    return game.app.phase == Phase::Knockout || !game.eliminated[i];
}

void draw(game::Game& game, vellum::GlCanvas& canvas) {
    draw_with_font_files(game, canvas, ui::text::embedded_fonts());
}

void draw_with_font_files(game::Game& game, vellum::GlCanvas& canvas, std::array<std::string_view, 3> font_files) {
    prepare(canvas);
    const ui::text::Fonts* fonts = fonts_for_frame(game, canvas, font_files);
    FrameDrawer drawer(game, canvas, fonts);
    // The plan is built after the font attempt, so a failed load drops the font layers from this
    // same frame.
    for (const Layer layer : frame_plan(game, fonts != nullptr)) drawer.draw(layer);
}

}  // namespace zorv_vector::render
