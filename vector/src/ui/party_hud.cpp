/*
 * Draws the match HUD as a row of fighter cards along the top, one per fighter. draw computes a
 * single Cards layout from the fighter count, then fighter_card draws each card translated to
 * layout.x(i) and scaled by CARD_SCALE. Each card holds a face badge, life, energy, optional power
 * and speed bars, and a label, and it is dimmed when the fighter is out. Card-local widths come
 * from the Cards methods, so the bars grow and shrink with the card. Every bar goes through bar,
 * which sizes its fill with hud::filled_length and skips the fill when hud::draws_fill says so.
 */
#include "zorv_vector/ui/party_hud.hpp"

#include <string>

#include "draw.hpp"
#include "scalars/math.hpp"
#include "scalars/text.hpp"
#include "zorv_vector/ui/hud.hpp"
#include "zorv_core/roster.hpp"
#include "zorv_vector/ui/pages.hpp"

namespace zorv_vector::ui::party_hud {

namespace {

inline constexpr float CARD_HEIGHT = 92.0f;
inline constexpr float MAX_CARD = 250.0f;  // on screen
inline constexpr float GAP = 10.0f;
// LEFT + ROW_WIDTH + LEFT = 1280, so the row keeps equal margins on both sides.
inline constexpr float ROW_WIDTH = 1256.0f;
inline constexpr float LEFT = 12.0f;
inline constexpr float TOP = 10.0f;

// Works in card-local units around (38,40): a black rim, a seat-coloured ring, a lighter inner
// disc, then the fighter's face animated by the game clock.
void face_badge(vellum::GlCanvas& canvas, const game::Game& game, std::size_t i, const Color& seat) {
    const Point c{38.0f, 40.0f};
    render::fill_circle(canvas, c, 30.0f, widgets::BLACK);
    render::fill_circle(canvas, c, 27.0f, seat);
    render::fill_circle(canvas, c, 22.0f, widgets::lighten(seat, 0.3f));
    widgets::face_icon(canvas, static_cast<std::uint8_t>(game.fighters[i].kind), c, 22.0f, game.clock);
}

// A share of 1.5 fills the bar, so a share of 1.0 lands at h / 1.5, where the white tick is drawn.
// Any overshoot wider than 0.5 units is painted orange starting from that tick.
void speed_bar(vellum::GlCanvas& canvas, float h, float share) {
    bar(canvas, {80.0f, 51.0f}, {h, 5.0f}, share / 1.5f, Color::rgb(96, 216, 232));
    const float mark = 80.0f + h / 1.5f;
    const float over = hud::overshoot(share, h);
    if (over > 0.5f) render::fill_rect(canvas, {mark, 51.0f}, {over, 5.0f}, Color::rgb(255, 128, 32));
    render::fill_rect(canvas, {mark - 1.0f, 50.0f}, {2.0f, 7.0f}, widgets::WHITE);
}

void fighter_card(vellum::GlCanvas& canvas, const text::Fonts& fonts, const game::Game& game, const Cards& layout,
                  std::size_t i) {
    const auto& fighter = game.fighters[i];
    // These are card-local lengths: f is the card face width, g the life bar and h the shorter
    // energy and speed bars.
    const float f = layout.inner_width();
    const float g = layout.bar_length();
    const float h = layout.short_bar();
    const bool out = is_out(game, i);
    const Color seat = widgets::seat_color(i);

    // Everything below is drawn in card-local units, and Saved undoes the translate and scale once
    // the card is finished.
    draw::Saved saved(canvas);
    canvas.translate(layout.x(i), TOP);
    canvas.scale(CARD_SCALE, CARD_SCALE);

    // Only the card's face is dimmed for a fighter that is out.
    render::fill_round(canvas, {-3.0f, -3.0f}, {f + 6.0f, 98.0f}, 14.0f, widgets::BLACK);
    Color face = widgets::darken(seat, 0.5f);
    // Only the face alpha drops for an out fighter; the black rim behind it stays opaque.
    face.a = out ? 110.0f / 255.0f : 215.0f / 255.0f;
    render::fill_round(canvas, {0.0f, 0.0f}, {f, CARD_HEIGHT}, 12.0f, face);

    face_badge(canvas, game, i, seat);
    // The life fraction is hp divided by the kind's full life from its roster row.
    bar(canvas, {80.0f, 12.0f}, {g, 16.0f}, fighter.hp / pages::full_life(fighter.kind), hud::life_color(fighter));
    // Energy is out of 100, and the bar switches to the lighter blue once it is full.
    const float e = fighter.energy / 100.0f;
    bar(canvas, {80.0f, 36.0f}, {h, 8.0f}, e, e >= 1.0f ? Color::rgb(138, 198, 255) : Color::rgb(60, 140, 255));
    // The power bar starts 8 units after the energy bar and is 0.3g − 8 wide. It therefore ends at
    // 80 + 0.7g + 8 + 0.3g − 8 = 80 + g, flush with the life bar.
    if (fighter.power) {
        bar(canvas, {h + 88.0f, 36.0f}, {0.3f * g - 8.0f, 8.0f}, fighter.power_share(),
            hud::power_color(fighter.power->form));
    }
    speed_bar(canvas, h, fighter.speed_share());

    // For example, the fighter at index 2 is labelled "P3 " followed by its upper-case kind name.
    std::string label = "P";
    label += std::to_string(i + 1);
    label += ' ';
    label += scalars::text::to_ascii_upper(zorv_core::roster::name(fighter.kind));
    draw::say(canvas, fonts, label, {80.0f, 66.0f}, widgets::WHITE, 16.0f, 0, draw::LEFT);
    if (out) draw::say(canvas, fonts, "OUT", {f - 10.0f, 66.0f}, Color::rgb(255, 120, 110), 20.0f, 0, draw::RIGHT);
}

}  // namespace

// Each card starts at its slot and is centred within it when the card is narrower than the slot.
// With two fighters, the slot is 623 and the width 250, so x(1) = 12 + 633 + 186.5 = 831.5.
float Cards::x(std::size_t i) const {
    return LEFT + static_cast<float>(i) * (slot + GAP) + 0.5f * (slot - width);
}

// Widths are divided by CARD_SCALE because the card is drawn under that scale.
float Cards::inner_width() const { return width / CARD_SCALE; }
float Cards::bar_length() const { return inner_width() - 92.0f; }
float Cards::short_bar() const { return 0.7f * bar_length(); }

// The slots split ROW_WIDTH minus the gaps between cards, and card width is capped at MAX_CARD.
// For example, four fighters give slots of (1256 − 30) / 4 = 306.5 and a width of 250. draw never
// calls this with zero fighters.
Cards cards(std::size_t n) {
    const float count = static_cast<float>(n);
    const float slot = (ROW_WIDTH - GAP * (count - 1.0f)) / count;
    return {slot, scalars::min(slot, MAX_CARD)};
}

// The eliminated flags can be shorter than the fighter list, so an index past their end counts
// only through hp ≤ 0.
bool is_out(const game::Game& game, std::size_t i) {
    const bool knocked_out = i < game.eliminated.size() && game.eliminated[i];
    return knocked_out || game.fighters[i].hp <= 0.0f;
}

// Draws a 2-unit black border and a dark red track, then the fill of length k with a translucent
// white highlight over its top 35%. When draws_fill rejects k, only the empty track is shown.
void bar(vellum::GlCanvas& canvas, Point position, Point size, float fill, const Color& color) {
    render::fill_rect(canvas, {position.x - 2.0f, position.y - 2.0f}, {size.x + 4.0f, size.y + 4.0f}, widgets::BLACK);
    render::fill_rect(canvas, position, size, Color::rgb(60, 22, 28));
    const float k = hud::filled_length(fill, size.x);
    if (!hud::draws_fill(k)) return;
    render::fill_rect(canvas, position, {k, size.y}, color);
    render::fill_rect(canvas, position, {k, 0.35f * size.y}, Color::rgba(255, 255, 255, 80));
}

void draw(vellum::GlCanvas& canvas, const text::Fonts& fonts, const game::Game& game) {
    if (game.fighters.empty()) return;
    const Cards layout = cards(game.fighters.size());
    for (std::size_t i = 0; i < game.fighters.size(); ++i) fighter_card(canvas, fonts, game, layout, i);
}

}  // namespace zorv_vector::ui::party_hud
