#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "vellum/gl_canvas.hpp"
#include "zorv_core/app.hpp"
#include "zorv_core/roster.hpp"
#include "zorv_vector/ui/text.hpp"
#include "zorv_vector/ui/widgets.hpp"

// Helpers that several screens share: easing ramps, the look of a menu row,
// the ON/OFF switch, the hint bar with the App's glyph choice, a standing
// fighter with its shadow, and the names, lives and voices of the fighters
// as the screens show them.
namespace zorv_vector::ui::pages {

using zorv_core::app::App;
using zorv_core::roster::CharacterKind;
using widgets::Point;

// Smoothstep of x clamped to 0..1.
float ease(float x);

// How far t has gone from a to b, clamped to 0..1.
float window(float t, float a, float b);

// A menu row's button look: the row's press squash, text size 28, gold,
// selected when the menu's cursor is on it.
widgets::ButtonLook look(const App& app, std::size_t row);

// An ON/OFF switch whose right edge is `right` and middle is y.
void pill(vellum::GlCanvas& canvas, const text::Fonts& fonts, float right, float y, bool on);

// Nonzero while gamepad glyphs are to be shown: the last input came from a
// gamepad.
std::uint8_t glyph_flag(const App& app);

// The hint bar with the App's choice of glyphs or key names.
void hints(vellum::GlCanvas& canvas, const App& app, const text::Fonts& fonts, std::span<const widgets::Hint> list);

// A fighter standing with its feet at `foot`, scaled, facing 1 (as drawn)
// or -1 (mirrored), over an oval ground shadow.
void standing(vellum::GlCanvas& canvas, CharacterKind kind, Point foot, float scale, float facing, float time);

// An icon polygon with a black copy moved by (3, 3) behind it.
void mode_icon(vellum::GlCanvas& canvas, std::span<const Point> points, const widgets::Color& color);

// ---- Fighters as the screens show them ----

// The name of a talk speaker: a fighter kind's name, "Announcer" for any
// other byte.
std::string_view speaker_name(std::uint8_t speaker);

// The life a kind starts a match with; the life bars show hp against it.
float full_life(CharacterKind kind);

// The dialogue tone of a speaker: by fighter kind 0, 3, 2, 4, 3, 1, 0, 1;
// the announcer's 1 for any other byte.
std::uint8_t speaker_tone(std::uint8_t speaker);

// ---- Numbers ----

// Whole minutes, a colon and the whole seconds within the minute in two
// digits: 65.5 s gives "1:05". Negative times count as 0.
std::string clock_text(float seconds);

}  // namespace zorv_vector::ui::pages
