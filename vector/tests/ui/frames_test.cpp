// Whole match frames with everything drawn over the world: the HUD, the
// radar with its minimap, the banner and the phase's screen, written as
// pictures for a person to look at. The world behind is the area's scenery
// and tiles with the fighters standing on it.

#include <gtest/gtest.h>

#include <string>

#include "ui/screen_fixture.hpp"
#include "zorv_core/fight/boss.hpp"
#include "zorv_vector/render.hpp"
#include "zorv_vector/ui/forest.hpp"
#include "zorv_vector/ui/hud.hpp"
#include "zorv_vector/ui/pages.hpp"
#include "zorv_vector/ui/radar.hpp"
#include "zorv_vector/ui/screen.hpp"

namespace {

using namespace zorv_vector::ui;
using screen_fixture::CharacterKind;
using screen_fixture::Game;
using screen_fixture::Phase;
using zorv_core::fight::fighter::Power;
using zorv_core::fight::fighter::PowerForm;
using zorv_vector::testing::rgb;

void world(vellum::GlCanvas& canvas, const Game& g) {
    const auto theme = g.theme();
    forest::draw_scenery(canvas, theme.landscape, forest::SceneryView{g.camera.x * 0.3f, 0.0f, g.clock, false});
    canvas.save();
    canvas.translate(640.0f, 360.0f);
    canvas.scale(g.zoom, g.zoom);
    canvas.translate(-g.camera.x, -g.camera.y);
    const float hw = 640.0f / g.zoom;
    const float hh = 360.0f / g.zoom;
    zorv_vector::render::draw_tiles(canvas, g.level, zorv_vector::render::ThemeColors::of(theme),
                                    {g.camera.x - hw, g.camera.y - hh, g.camera.x + hw, g.camera.y + hh});
    for (std::size_t i = 0; i < g.fighters.size(); ++i) {
        const auto& f = g.fighters[i];
        if (i < g.eliminated.size() && g.eliminated[i]) continue;
        pages::standing(canvas, f.kind, {f.feet().x, f.feet().y}, f.body_size(), f.facing_right ? 1.0f : -1.0f,
                        g.clock + static_cast<float>(i));
    }
    canvas.restore();
}

// One frame in the frame drawer's order, written as a picture.
vellum::image::Rgba8Image frame(screen_fixture::Screen& screen, const Game& g, const std::string& name) {
    auto& c = screen.canvas;
    world(c, g);
    radar::draw_radar(c, g, screen.fonts);
    hud::draw_hud(c, g, screen.fonts);
    draw_match_banner(c, g, screen.fonts);
    draw_screen(c, g, screen.fonts);
    draw_wipe(c, g.app);
    return zorv_vector::testing::shoot(c, name);
}

// A duel in full swing: fighter 1 beyond the right edge, a combo running,
// full energy, a star, four emeralds and a power form.
Game busy_duel(Phase phase) {
    Game g = screen_fixture::duel(phase, CharacterKind::Dusko, CharacterKind::Kestri);
    g.clock = 3.3f;
    g.app.show_map = true;
    auto& a = g.fighters[0];
    auto& b = g.fighters[1];
    a.energy = 100.0f;
    a.star = 4.0f;
    a.emeralds = 4;
    a.heat = 0.7f;
    a.power = Power{PowerForm::Fire, 40.0f};
    a.hit_stun = 0.3f;
    a.mover.vel = {500.0f, 0.0f};
    b.hp = 50.0f;
    b.energy = 35.0f;
    b.mover.pos = {g.camera.x + 900.0f, g.camera.y - 120.0f};
    g.app.combo = {4, 0, 0, 0};
    return g;
}

Game party_game(Phase phase) {
    Game g = screen_fixture::party(phase, screen_fixture::FOUR);
    g.clock = 5.0f;
    g.app.show_map = true;
    g.fighters[1].hp = 60.0f;
    g.fighters[1].power = Power{PowerForm::Cape, 50.0f};
    g.fighters[2].energy = 100.0f;
    g.fighters[3].mover.pos = {g.camera.x - 900.0f, g.camera.y + 200.0f};
    g.eliminated[2] = true;
    g.fighters[2].hp = -20.0f;
    g.app.spectate.wins = {1, 1};
    return g;
}

TEST(Frames, DuelIntroWithBannerAndMinimap) {
    NEED_SCREEN(screen);
    Game g = busy_duel(Phase::Intro);
    g.app.countdown = 0.55f;  // 0.85 s in: FIGHT! popping in
    const auto shot = frame(screen, g, "frame-duel-intro");
    // The minimap's panel is in the lower right corner.
    const auto panel = zorv_vector::testing::pixel(shot, 1264, 700);
    EXPECT_LT(panel[0], 80) << zorv_vector::testing::show(panel);
}

TEST(Frames, DuelFighting) {
    NEED_SCREEN(screen);
    Game g = busy_duel(Phase::Fighting);
    frame(screen, g, "frame-duel-fighting");
}

TEST(Frames, DuelPausedAndResults) {
    NEED_SCREEN(screen);
    Game g = busy_duel(Phase::Paused);
    g.app.menu_row = 1;
    frame(screen, g, "frame-duel-paused");

    g.app.phase = Phase::Results;
    g.app.menu_row = 0;
    g.app.winner = 0;
    g.app.match_clock = 65.5f;
    g.app.damage = {212.4f, 40.0f, 0.0f, 0.0f};
    g.app.best_combo = {6, 2, 0, 0};
    g.fighters[1].hp = -12.0f;
    frame(screen, g, "frame-duel-results");
}

TEST(Frames, ArcadeContinueAndKnockout) {
    NEED_SCREEN(screen);
    Game g = busy_duel(Phase::Knockout);
    g.app.countdown = 3.2f - 0.3f;
    frame(screen, g, "frame-duel-knockout");

    g.app.phase = Phase::Continue;
    g.app.mode = zorv_core::flow::Mode::Arcade;
    g.app.arcade_kind = CharacterKind::Dusko;
    g.app.continues = 2;
    g.app.phase_time = 3.4f;
    frame(screen, g, "frame-arcade-continue");
}

TEST(Frames, BossFightWithItsLine) {
    NEED_SCREEN(screen);
    Game g = screen_fixture::duel(Phase::Fighting, CharacterKind::Pelton, CharacterKind::TurboMechaKestri);
    g.boss.emplace();
    g.boss->overdrive = true;
    g.boss->stagger = 1.5f;
    g.boss->talk = zorv_core::fight::boss::boss_line(zorv_core::fight::boss::OVERDRIVE_LINE);
    g.boss->talk->time = 0.8f;
    g.fighters[1].hp = 140.0f;
    g.clock = 1.0f;
    frame(screen, g, "frame-boss");
}

TEST(Frames, FourFighterPartyWithMinimapAndWatchBar) {
    NEED_SCREEN(screen);
    Game g = party_game(Phase::Intro);
    g.app.countdown = 1.2f;  // READY
    const auto shot = frame(screen, g, "frame-party-intro");
    // Four cards at the top; the third one's fighter is out but its rim stays
    // black.
    EXPECT_PIXEL(shot, 672, 35, rgb(0, 0, 0), 2);
}

TEST(Frames, PartyResultsAndVerdict) {
    NEED_SCREEN(screen);
    Game g = party_game(Phase::Results);
    g.app.winner = 3;
    g.app.match_clock = 125.0f;
    g.app.damage = {10.0f, 20.0f, 30.0f, 402.9f};
    g.app.best_combo = {1, 2, 3, 7};
    frame(screen, g, "frame-party-results");

    g.app.phase = Phase::Verdict;
    g.app.winner = 1;
    g.app.menu_row = 2;
    g.app.spectate.wins = {1, 3};
    g.app.spectate.time = 185.0f;
    g.app.spectate.best_combo = {4, 9};
    frame(screen, g, "frame-party-verdict");
}

}  // namespace
