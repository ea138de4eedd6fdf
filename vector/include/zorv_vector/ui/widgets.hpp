#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vellum/gl_canvas.hpp"
#include "vellum/path.hpp"
#include "zorv_vector/render.hpp"
#include "zorv_vector/ui/text.hpp"

// The drawn controls every vector screen is assembled from: the
// stair-cornered pixel panel and the buttons on it, the round OK button,
// shaded cards, the full-screen dim, the screen heading, the volume slider,
// the drop-down field, word wrapping, the fighter face icon, the hint bar
// and the dialogue box. Each is a free function that draws at once and keeps
// nothing; where a widget's geometry matters on its own it is also offered
// as a pure function.
//
// Everything is in units of the 1280 x 720 virtual screen, y downwards.
namespace zorv_vector::ui::widgets {

using render::Color;
using render::Point;
using text::Fonts;
using text::TextStyle;

// ---- Colours ----

inline constexpr Color WHITE = Color::rgb(255, 255, 255);
inline constexpr Color BLACK = Color::rgb(0, 0, 0);
inline constexpr Color GOLD = Color::rgb(240, 176, 32);
inline constexpr Color BLUE = Color::rgb(40, 80, 200);
inline constexpr Color RED = Color::rgb(216, 48, 40);
inline constexpr Color HIGHLIGHT_GOLD = Color::rgb(255, 216, 96);
inline constexpr Color DARK_INK = Color::rgb(30, 30, 36);
inline constexpr Color GREEN = Color::rgb(48, 176, 64);

// The colours of seats 0 to 3; a fighter marked by colour takes the one of
// its list index modulo 4.
inline constexpr std::array<Color, 4> SEAT_COLORS{
    Color::rgb(40, 80, 200), Color::rgb(216, 48, 40), Color::rgb(48, 160, 64), Color::rgb(216, 168, 32)};

Color seat_color(std::size_t index);

// Black with alpha a/255.
Color shade(std::uint8_t alpha);

// Each of red, green and blue moved the share a of the way to white; alpha
// kept.
Color lighten(const Color& color, float a);

// Red, green and blue times k; alpha kept.
Color darken(const Color& color, float k);

// ---- Geometry ----

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    float right() const { return x + w; }
    float bottom() const { return y + h; }
    Point centre() const { return {x + 0.5f * w, y + 0.5f * h}; }

    friend bool operator==(const Rect&, const Rect&) = default;
};

// The rectangle's outline with its four corners stepped in twice by 6
// units: 20 points clockwise from the top edge's left end.
std::array<Point, 20> pixel_outline(const Rect& rect);

// A closed path through the points; empty for no points.
vellum::path::Path polygon(std::span<const Point> points);

// ---- Panels and buttons ----

// The look of a pixel button: the press squash of its row (0 at rest,
// briefly up to 1), its text size, its colour kind (0 gold, 1 blue, any
// other red) and whether it is selected.
struct ButtonLook {
    float squash = 0.0f;
    float text_size = 28.0f;
    std::uint8_t color_kind = 0;
    bool selected = false;
};

Color button_color(std::uint8_t color_kind);

// A bevelled stair-cornered panel with a drop shadow and, when selected, a
// lighter face and a white ring.
void pixel_panel(vellum::GlCanvas& canvas, const Rect& rect, const Color& color, bool selected);

// Where a pixel button is drawn: grown by 8 % when selected, squashed wide
// and low by its press (squash clamped to 0..1), about the same centre.
Rect pixel_button_rect(const Rect& rect, const ButtonLook& look);

// A label's text size shrunk so that a label `width` wide fits into
// `room`; unchanged when it fits or when it cannot be measured.
float fitted_size(float size, float width, float room);

void pixel_button(vellum::GlCanvas& canvas, const Fonts& fonts, const Rect& rect, std::string_view label,
                  const ButtonLook& look);

// Where the OK button is drawn: grown by 10 % when selected, squashed by
// the press (not clamped).
Rect ok_button_rect(const Rect& rect, bool selected, float squash);

void ok_button(vellum::GlCanvas& canvas, const Fonts& fonts, const Rect& rect, bool selected, float squash);

// A white-rimmed card whose face is softly shaded from the centre.
void card(vellum::GlCanvas& canvas, const Rect& rect, const Color& color);

// Darkens the whole screen with black of alpha a/255.
void dim(vellum::GlCanvas& canvas, std::uint8_t alpha);

// A screen's title at the top centre.
void heading(vellum::GlCanvas& canvas, const Fonts& fonts, std::string_view title);

// A line of text centred on a rounded backing of black at alpha a/255:
// the backing `size` about the text's middle, widened to the text's width
// plus the radius on either side when the text is wider, so that a long
// line never spills past it. Returns the backing's width.
float backed_line(vellum::GlCanvas& canvas, const Fonts& fonts, const TextStyle& style, Point centre,
                  std::string_view text, Point size, float radius, std::uint8_t alpha);

// ---- Slider and drop-down ----

// What a slider shows for a fraction: the filled length, whether the gold
// fill is drawn (only once it is longer than the slider is high) and the
// knob's centre.
struct SliderFill {
    float length = 0.0f;
    bool gold = false;
    Point knob;
};

SliderFill slider_fill(const Rect& rect, float fraction);

void slider(vellum::GlCanvas& canvas, const Rect& rect, float fraction);

void dropdown(vellum::GlCanvas& canvas, const Fonts& fonts, const Rect& rect, std::string_view label,
              bool selected);

// ---- Text ----

// The width of a piece of text in some style.
using Measure = std::function<float(std::string_view)>;

// The words of the text (split at Unicode white space) gathered into lines
// no wider than `max` by `width`; a word wider than `max` stands alone. No
// words give no lines.
std::vector<std::string> wrap_by(std::string_view text, float max, const Measure& width);

// The same, measured in a text style on the canvas.
std::vector<std::string> wrap(vellum::GlCanvas& canvas, const Fonts& fonts, const TextStyle& style,
                              std::string_view text, float max);

// The face kind that draws the star face instead of a fighter.
inline constexpr std::uint8_t STAR_FACE = 255;

// A fighter's head and shoulders for face kinds 0 to 7; the announcer's
// star face for every other kind.
void face_icon(vellum::GlCanvas& canvas, std::uint8_t kind, Point centre, float size, float time);

// ---- Hint bar ----

enum class HintKey : std::uint8_t { Confirm, Back, Navigate, Sideways, Up, Pause, Special };

// One entry of a hint bar: which key, and what it does.
struct Hint {
    HintKey key = HintKey::Confirm;
    std::string_view label;
};

// The key's name on the keyboard: "Enter", "Esc", "Arrows", ...
std::string_view key_name(HintKey key);

// The room one entry takes: with glyphs its label plus the glyph (wider for
// the START pill), else the keycap around its name, a gap and the label.
float hint_width(HintKey key, float label_width, float name_width, bool glyphs);

// The x of each entry's left edge and the total width T of the entries
// with their gaps, centred on x 640.
struct HintRow {
    float total = 0.0f;
    std::vector<float> left;
};

HintRow lay_out_hints(std::span<const float> widths);

// The bar of key hints centred at the bottom of the screen; gamepad glyphs
// when the flag is nonzero, else keyboard key names.
void hint_bar(vellum::GlCanvas& canvas, const Fonts& fonts, std::uint8_t glyphs, std::span<const Hint> hints);

// ---- Dialogue box ----

// Who says what in a dialogue box, and how much of it shows.
struct Dialogue {
    std::string_view speaker;
    std::string_view text;
    std::size_t revealed = 0;  // characters typed out so far
    float time = 0.0f;         // seconds, for the bobbing marker and the face
    std::uint8_t face = STAR_FACE;
    std::uint8_t tone = 1;  // 0..4
    bool at_bottom = true;
};

// The box and name colours of tones 0 to 4.
struct Tone {
    Color box;
    Color name;
};

Tone tone(std::uint8_t tone);

// The typed-out parts of the first two wrapped lines after `revealed`
// characters: the first line's first N characters, the second line's first
// N minus the first line and the space between them. Later lines never
// show.
struct ShownLines {
    std::string_view first;
    std::string_view second;
};

ShownLines shown_lines(std::span<const std::string> lines, std::size_t revealed);

// The continue marker shows once every character of the text is typed out.
bool text_complete(std::string_view text, std::size_t revealed);

// The text as the dialogue box wraps it; only the first two lines show.
std::vector<std::string> dialogue_lines(vellum::GlCanvas& canvas, const Fonts& fonts, std::string_view text);

void dialogue_box(vellum::GlCanvas& canvas, const Fonts& fonts, const Dialogue& dialogue);

}  // namespace zorv_vector::ui::widgets
