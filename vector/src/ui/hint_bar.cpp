/*
 * Lays out and draws the centred row of control hints near the bottom of the screen, around x 640.
 * hint_bar measures every hint through hint_width and passes the widths to lay_out_hints for left
 * edges. It then draws a rounded backing pill and draws each entry as a gamepad glyph or a
 * keyboard keycap, depending on glyphs. The widths from hint_width must agree with what
 * glyph_entry and keycap_entry draw, or neighbouring labels overlap.
 */
#include <vector>

#include "draw.hpp"
#include "zorv_vector/ui/widgets.hpp"

namespace zorv_vector::ui::widgets {

namespace {

inline constexpr float GAP = 34.0f;           // between two entries
inline constexpr float GLYPH_ROOM = 38.0f;    // a round glyph and its gap
inline constexpr float START_ROOM = 70.0f;    // the START pill and its gap
inline constexpr float CAP_PADDING = 18.0f;   // a keycap around its name
inline constexpr float CAP_GAP = 8.0f;        // between a keycap and its label
inline constexpr float ROW_Y = 679.0f;        // the middle of the texts

const Color GLYPH_RIM = Color::rgb(20, 20, 24);

TextStyle label_style() { return draw::style(WHITE, 19.0f, 1, draw::LEFT); }
TextStyle cap_style() { return draw::style(DARK_INK, 17.0f, 1, draw::CENTRE); }

// The letter and colour of a round face-button glyph.
struct Glyph {
    std::string_view letter;
    Color color;
};

// Any key other than Confirm or Back gets the Y face; glyph_entry only calls this for Confirm,
// Back and Special.
Glyph face_button(HintKey key) {
    switch (key) {
        case HintKey::Confirm: return {"A", GREEN};
        case HintKey::Back: return {"B", RED};
        default: return {"Y", Color::rgb(232, 176, 32)};
    }
}

// The keycap is k = name width + CAP_PADDING wide, with a 2-unit dark border around a light face.
// The name is centred in it and the label starts CAP_GAP after it. With a name 40 wide, k is 58
// and the label starts at x+66, matching hint_width's keycap sum.
void keycap_entry(vellum::GlCanvas& canvas, const Fonts& fonts, float x, const Hint& hint) {
    const std::string_view name = key_name(hint.key);
    const float k = text::text_width(canvas, fonts, cap_style(), name) + CAP_PADDING;
    render::fill_round(canvas, {x, 665.0f}, {k, 30.0f}, 7.0f, DARK_INK);
    render::fill_round(canvas, {x + 2.0f, 667.0f}, {k - 4.0f, 24.0f}, 5.0f, Color::rgb(236, 236, 242));
    text::draw_text(canvas, fonts, cap_style(), {x + 0.5f * k, ROW_Y}, name);
    text::outlined(canvas, fonts, label_style(), {x + k + CAP_GAP, ROW_Y}, hint.label);
}

// v is the glyph centre, 15 right of x. Pause returns early because its label goes START_ROOM
// along rather than GLYPH_ROOM.
void glyph_entry(vellum::GlCanvas& canvas, const Fonts& fonts, float x, const Hint& hint) {
    const float v = x + 15.0f;
    switch (hint.key) {
        case HintKey::Confirm:
        case HintKey::Back:
        case HintKey::Special: {
            const Glyph glyph = face_button(hint.key);
            render::fill_circle(canvas, {v, 680.0f}, 15.0f, GLYPH_RIM);
            render::fill_circle(canvas, {v, 680.0f}, 12.5f, glyph.color);
            draw::say(canvas, fonts, glyph.letter, {v, ROW_Y}, WHITE, 17.0f, 0, draw::CENTRE);
            break;
        }
        case HintKey::Pause:
            render::fill_round(canvas, {x, 668.0f}, {62.0f, 24.0f}, 12.0f, GLYPH_RIM);
            render::fill_round(canvas, {x + 2.0f, 670.0f}, {58.0f, 20.0f}, 10.0f, Color::rgb(110, 110, 120));
            draw::say(canvas, fonts, "START", {x + 31.0f, ROW_Y}, WHITE, 12.0f, 0, draw::CENTRE);
            text::outlined(canvas, fonts, label_style(), {x + START_ROOM, ROW_Y}, hint.label);
            return;
        case HintKey::Navigate:
        case HintKey::Sideways:
        case HintKey::Up: {
            // The d-pad: a cross of five squares.
            render::fill_circle(canvas, {v, 680.0f}, 15.0f, GLYPH_RIM);
            const Color pad = Color::rgb(220, 220, 228);
            const Point squares[] = {{v - 3.5f, 670.5f}, {v + 2.5f, 676.5f}, {v - 3.5f, 682.5f},
                                     {v - 9.5f, 676.5f}, {v - 3.5f, 676.5f}};
            for (const Point& at : squares) render::fill_rect(canvas, at, {7.0f, 7.0f}, pad);
            break;
        }
    }
    text::outlined(canvas, fonts, label_style(), {x + GLYPH_ROOM, ROW_Y}, hint.label);
}

}  // namespace

// Back and Pause share the same key name. A value outside the enum gives an empty name.
std::string_view key_name(HintKey key) {
    switch (key) {
        case HintKey::Confirm: return "Enter";
        case HintKey::Back: return "Esc";
        case HintKey::Navigate: return "Arrows";
        case HintKey::Sideways: return "Left/Right";
        case HintKey::Up: return "Up";
        case HintKey::Pause: return "Esc";
        case HintKey::Special: return "K";
    }
    return "";
}

// A label 100 wide takes 138 as a glyph entry, 170 for Pause, and 40+18+8+100 = 166 as a keycap
// with a 40-wide name.
float hint_width(HintKey key, float label_width, float name_width, bool glyphs) {
    if (glyphs) return label_width + (key == HintKey::Pause ? START_ROOM : GLYPH_ROOM);
    return (name_width + CAP_PADDING) + CAP_GAP + label_width;
}

// total is the sum of the widths plus one GAP between each pair, and the row starts half of it
// left of 640. Widths 100 and 200 give a total of 334 and left edges 473 and 607. An empty span
// gives total 0 and no left edges.
HintRow lay_out_hints(std::span<const float> widths) {
    HintRow row;
    for (const float w : widths) row.total += w;
    if (!widths.empty()) row.total += GAP * static_cast<float>(widths.size() - 1);
    row.left.reserve(widths.size());
    float x = 640.0f - 0.5f * row.total;
    for (const float w : widths) {
        row.left.push_back(x);
        x += w + GAP;
    }
    return row;
}

// Key names are measured only for keycaps. The backing pill is 24 wider than the row on each side,
// and its radius of 21 is half its 42 height, so its ends are fully round.
void hint_bar(vellum::GlCanvas& canvas, const Fonts& fonts, std::uint8_t glyphs, std::span<const Hint> hints) {
    const bool pad = glyphs != 0;
    const std::size_t n = hints.size();
    std::vector<float> widths(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float label = text::text_width(canvas, fonts, label_style(), hints[i].label);
        const float name = pad ? 0.0f : text::text_width(canvas, fonts, cap_style(), key_name(hints[i].key));
        widths[i] = hint_width(hints[i].key, label, name, pad);
    }
    const HintRow row = lay_out_hints(widths);

    const float w = row.total + 48.0f;
    render::fill_round(canvas, {640.0f - 0.5f * w, 659.0f}, {w, 42.0f}, 21.0f, shade(140));
    for (std::size_t i = 0; i < n; ++i) {
        if (pad) {
            glyph_entry(canvas, fonts, row.left[i], hints[i]);
        } else {
            keycap_entry(canvas, fonts, row.left[i], hints[i]);
        }
    }
}

}  // namespace zorv_vector::ui::widgets
