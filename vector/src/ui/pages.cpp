/*
 * Small stateless helpers shared by the menu and match screens. They cover eased animation timing,
 * a toggle pill, hint-bar forwarding, a standing fighter with a floor shadow, a polygon icon with
 * a drop shadow, speaker name and tone lookup, and minute:second clock text. Each function reads
 * only its arguments, plus the App or roster data it is handed.
 */
#include "zorv_vector/ui/pages.hpp"

#include <array>
#include <cstdint>

#include "draw.hpp"
#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "zorv_vector/render/portrait.hpp"

namespace zorv_vector::ui::pages {

using widgets::Color;

namespace {

// Looked up by speaker number in speaker_tone; any speaker at or past its size gets ANNOUNCER_TONE
// instead.
inline constexpr std::array<std::uint8_t, zorv_core::roster::KIND_COUNT> KIND_TONES{0, 3, 2, 4, 3, 1, 0, 1};

inline constexpr std::uint8_t ANNOUNCER_TONE = 1;

}  // namespace

// Smoothstep on the clamped input, 3t² − 2t³. For example, 0.25 gives 2.5 × 0.0625 = 0.15625 and
// 0.5 gives 0.5, while inputs outside [0,1] flatten to 0 or 1.
float ease(float x) {
    const float t = scalars::clamp(x, 0.0f, 1.0f);
    return (3.0f - 2.0f * t) * t * t;
}

// Maps t linearly so that a gives 0 and b gives 1, clamped to that range. For example, window(0.2,
// 0.1, 0.4) = 0.1 / 0.3 ≈ 0.333.
float window(float t, float a, float b) { return scalars::clamp((t - a) / (b - a), 0.0f, 1.0f); }

// The row's squash comes from the menu, and the look is highlighted only while that row is the
// current menu row.
widgets::ButtonLook look(const App& app, std::size_t row) {
    return {app.menu.squash(row), 28.0f, 0, app.menu_row == row};
}

// The pill ends at `right` and is centred vertically on y, with a 3-unit black rim drawn first
// behind it.
void pill(vellum::GlCanvas& canvas, const text::Fonts& fonts, float right, float y, bool on) {
    const float x = right - 120.0f;
    render::fill_round(canvas, {x - 3.0f, y - 23.0f}, {126.0f, 46.0f}, 23.0f, widgets::BLACK);
    render::fill_round(canvas, {x, y - 20.0f}, {120.0f, 40.0f}, 20.0f,
                       on ? widgets::GREEN : Color::rgb(110, 110, 120));
    // The knob sits at the right end when on and the left end when off, and the label is drawn on
    // the side opposite the knob.
    render::fill_circle(canvas, {on ? x + 100.0f : x + 20.0f, y}, 15.0f, widgets::WHITE);
    if (on) {
        draw::say(canvas, fonts, "ON", {x + 42.0f, y - 1.0f}, widgets::WHITE, 18.0f, 0, draw::CENTRE);
    } else {
        draw::say(canvas, fonts, "OFF", {x + 78.0f, y - 1.0f}, widgets::WHITE, 18.0f, 0, draw::CENTRE);
    }
}

// The flag is 1 while the last poll reported a pad as active and 0 otherwise; hint_bar takes it as
// its glyph selector.
std::uint8_t glyph_flag(const App& app) { return app.last_poll.pad_active ? 1 : 0; }

void hints(vellum::GlCanvas& canvas, const App& app, const text::Fonts& fonts, std::span<const widgets::Hint> list) {
    widgets::hint_bar(canvas, fonts, glyph_flag(app), list);
}

// The shadow is drawn before the figure so it lies underneath. The origin is then raised 37 ×
// scale above the foot, because portrait figure space puts the feet 37 units below its origin.
// Saved restores the transform when the function returns.
void standing(vellum::GlCanvas& canvas, CharacterKind kind, Point foot, float scale, float facing, float time) {
    render::fill_ellipse(canvas, {foot.x, foot.y + 2.0f}, {24.0f * scale, 5.0f * scale}, widgets::shade(70));
    draw::Saved saved(canvas);
    canvas.translate(foot.x, foot.y - 37.0f * scale);
    canvas.scale(scale, scale);
    render::portrait(canvas, kind, facing, time);
}

// The black copy is offset by (3,3) in its own scope, so the translate is undone before the
// coloured fill lands on the true points.
void mode_icon(vellum::GlCanvas& canvas, std::span<const Point> points, const Color& color) {
    {
        draw::Saved saved(canvas);
        canvas.translate(3.0f, 3.0f);
        render::fill_poly(canvas, points, widgets::BLACK);
    }
    render::fill_poly(canvas, points, color);
}

// Speakers below KIND_COUNT are roster kinds taken by index; every other value names the
// announcer.
std::string_view speaker_name(std::uint8_t speaker) {
    if (speaker < zorv_core::roster::KIND_COUNT) return zorv_core::roster::name(static_cast<CharacterKind>(speaker));
    return "Announcer";
}

float full_life(CharacterKind kind) { return zorv_core::roster::row(kind).hp; }

std::uint8_t speaker_tone(std::uint8_t speaker) {
    return speaker < KIND_TONES.size() ? KIND_TONES[speaker] : ANNOUNCER_TONE;
}

// Minutes are unpadded and seconds are padded to two digits. For example, 125 seconds gives 2 and
// 5, producing "2:05", and 3605 gives "60:05".
std::string clock_text(float seconds) {
    const auto whole = scalars::saturate<std::uint64_t>(seconds);
    std::string out = std::to_string(whole / 60);
    out += ':';
    const std::uint64_t s = whole % 60;
    if (s < 10) out += '0';
    out += std::to_string(s);
    return out;
}

}  // namespace zorv_vector::ui::pages
