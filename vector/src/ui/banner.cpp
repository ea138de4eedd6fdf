/*
 * Builds the match-intro banner: a title line and a READY then FIGHT! word that shrinks from 1.6x
 * to 1x scale as it appears. match_banner draws only in the Intro phase. It derives the banner
 * clock from how much countdown remains.
 */
#include <string>

#include "draw.hpp"
#include "overlay_parts.hpp"
#include "scalars/math.hpp"
#include "scalars/text.hpp"
#include "zorv_core/arcade.hpp"
#include "zorv_core/world.hpp"
#include "zorv_vector/ui/overlays.hpp"

namespace zorv_vector::ui::overlays {

using widgets::Color;
using zorv_core::flow::Mode;
using zorv_core::flow::Phase;

namespace {

// The banner's own clock runs over the last 1.4 s of the Intro count-down.
inline constexpr float BANNER_LENGTH = 1.4f;
// READY covers the first 0.6 s of the banner clock and FIGHT! the rest; each word shrinks over
// POP_LENGTH seconds.
inline constexpr float READY_LENGTH = 0.6f;
inline constexpr float POP_LENGTH = 0.18f;

}  // namespace

std::string banner_title(const game::Game& game) {
    const auto& app = game.app;
    if (parts::in_arcade_run(app)) {
        const std::string count = ladder_text(app);  // stops on a stage beyond the ladder
        const auto& stage = zorv_core::arcade::LADDER[app.arcade_stage];
        return "MATCH " + count + ": " + scalars::text::to_ascii_upper(stage.name);
    }
    if (app.mode == Mode::Training) return "TRAINING";
    if (app.spectating()) {
        // The round is the sum of both win counts plus one, e.g. wins 1 and 2 give ROUND 4.
        const unsigned round = unsigned{app.spectate.wins[0]} + unsigned{app.spectate.wins[1]} + 1;
        return "ROUND " + std::to_string(round) + " - FIRST TO " + std::to_string(unsigned{app.spectate.target});
    }
    const auto& area = zorv_core::world::area({game.world, game.area});
    return scalars::text::to_ascii_upper(area.name);
}

BannerWord banner_word(float x) {
    const bool ready = x < READY_LENGTH;
    const float u = ready ? x : x - READY_LENGTH;
    // e.g. x = 0.69: FIGHT! with u = 0.09, u/0.18 = 0.5, scale = 1 + 0.6·0.5 = 1.3; from u = 0.18
    // on the scale stays 1.
    const float scale = 1.0f + 0.6f * (1.0f - scalars::clamp(u / POP_LENGTH, 0.0f, 1.0f));
    if (ready) return {"READY", widgets::HIGHLIGHT_GOLD, scale};
    return {"FIGHT!", Color::rgb(255, 80, 60), scale};
}

void match_banner(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts) {
    const auto& app = game.app;
    if (app.phase != Phase::Intro) return;
    // A countdown of 1.4 gives x = 0; any larger countdown makes x negative and nothing is drawn.
    const float x = BANNER_LENGTH - app.countdown;
    if (x < 0.0f) return;

    const auto accent = app.graded_theme_for(game.world).accent;
    draw::say(canvas, fonts, banner_title(game), {640.0f, 216.0f}, Color::rgb(accent.r, accent.g, accent.b), 32.0f,
              0, draw::CENTRE);

    const BannerWord word = banner_word(x);
    draw::Saved saved(canvas);
    canvas.translate(640.0f, 324.0f);
    canvas.scale(word.scale, word.scale);
    draw::say(canvas, fonts, word.word, {0.0f, 0.0f}, word.color, 96.0f, 0, draw::CENTRE);
}

}  // namespace zorv_vector::ui::overlays
