/*
 * Draws a dialogue box with a typewriter reveal. The text is wrapped to WRAP_WIDTH, and the
 * revealed character count is spread over the first two wrapped lines. A bobbing triangle appears
 * once the whole text is revealed. The box sits at y 552 or 18, is tinted from a five-entry tone
 * table, and shows the face icon and speaker name beside the text.
 */
#include <array>
#include <cmath>

#include "draw.hpp"
#include "scalars/text.hpp"
#include "zorv_vector/ui/widgets.hpp"

namespace zorv_vector::ui::widgets {

namespace {

inline constexpr float WRAP_WIDTH = 908.0f;
inline constexpr float BODY_SIZE = 30.0f;
inline constexpr std::uint8_t BODY_FACE = 2;
inline constexpr float TEXT_X = 256.0f;

// The first n characters of the text (all of it when shorter).
std::string_view first_chars(std::string_view text, std::size_t n) {
    std::size_t at = 0;
    // Steps by decoded characters, not bytes: each step advances by the decoded length, so a
    // multi-byte character is never cut in half.
    for (std::size_t k = 0; k < n && at < text.size(); ++k) at += scalars::text::decode(text, at).length;
    return text.substr(0, at);
}

// A 150-high full-width band with a lighter inner panel inset 56 at the sides and 16.8 at top and
// bottom, bevelled by four trapezoids: lighter sides, a darker top and the darkest bottom.
void plates(vellum::GlCanvas& canvas, float y0, const Color& c) {
    render::fill_rect(canvas, {0.0f, y0}, {1280.0f, 150.0f}, c);
    render::fill_rect(canvas, {56.0f, y0 + 16.8f}, {1168.0f, 116.4f}, lighten(c, 0.1f));

    const float top = y0 + 16.8f;
    const float low = y0 + 133.2f;
    const float end = y0 + 150.0f;
    const Point left[] = {{0, y0}, {56, top}, {56, low}, {0, end}};
    const Point right[] = {{1280, y0}, {1224, top}, {1224, low}, {1280, end}};
    const Point upper[] = {{0, y0}, {1280, y0}, {1224, top}, {56, top}};
    const Point lower[] = {{0, end}, {1280, end}, {1224, low}, {56, low}};
    render::fill_poly(canvas, left, lighten(c, 0.3f));
    render::fill_poly(canvas, right, lighten(c, 0.3f));
    render::fill_poly(canvas, upper, darken(c, 0.82f));
    render::fill_poly(canvas, lower, darken(c, 0.7f));
}

void continue_marker(vellum::GlCanvas& canvas, float y0, float time) {
    // The marker bobs 4 pixels either side of y0 + 114, following sin(6·time).
    const float m = y0 + 114.0f + 4.0f * std::sin(6.0f * time);
    const Point corners[] = {{1182.0f, m - 8.0f}, {1206.0f, m - 8.0f}, {1194.0f, m + 8.0f}};
    const auto triangle = polygon(corners);
    draw::stroke(canvas, triangle, BLACK, 4.0f, vellum::LineCap::Butt, vellum::LineJoin::Round);
    draw::fill(canvas, triangle, WHITE);
}

}  // namespace

Tone tone(std::uint8_t tone) {
    static const std::array<Tone, 5> TONES{{
        {Color::rgba(224, 40, 32, 200), Color::rgb(255, 226, 120)},
        {Color::rgba(240, 192, 32, 200), WHITE},
        {Color::rgba(40, 64, 192, 200), Color::rgb(150, 230, 255)},
        {Color::rgba(32, 144, 56, 200), Color::rgb(190, 255, 180)},
        {Color::rgba(44, 18, 36, 200), Color::rgb(255, 120, 110)},
    }};
    // Any tone past the last entry falls back to entry 1.
    return TONES[tone < TONES.size() ? tone : 1];
}

ShownLines shown_lines(std::span<const std::string> lines, std::size_t revealed) {
    ShownLines shown;
    if (lines.empty()) return shown;
    shown.first = first_chars(lines[0], revealed);
    // Only the first two wrapped lines are ever shown; any further line is not drawn.
    if (lines.size() < 2) return shown;
    // The second line starts after the first and the space between them.
    const std::size_t used = scalars::text::char_count(lines[0]) + 1;
    // e.g. a first line of 10 characters gives used = 11; revealed 14 shows 3 characters of the
    // second line, and revealed 11 or fewer shows none.
    shown.second = first_chars(lines[1], revealed > used ? revealed - used : 0);
    return shown;
}

bool text_complete(std::string_view text, std::size_t revealed) {
    // Completion is judged against the unwrapped text's character count, not against the shown
    // lines.
    return revealed >= scalars::text::char_count(text);
}

std::vector<std::string> dialogue_lines(vellum::GlCanvas& canvas, const Fonts& fonts, std::string_view text) {
    return wrap(canvas, fonts, draw::style(WHITE, BODY_SIZE, BODY_FACE, draw::LEFT), text, WRAP_WIDTH);
}

void dialogue_box(vellum::GlCanvas& canvas, const Fonts& fonts, const Dialogue& dialogue) {
    const float y0 = dialogue.at_bottom ? 552.0f : 18.0f;
    const Tone look = tone(dialogue.tone);
    plates(canvas, y0, look.box);
    face_icon(canvas, dialogue.face, {148.0f, y0 + 75.0f}, 58.0f, dialogue.time);
    draw::say(canvas, fonts, dialogue.speaker, {TEXT_X, y0 + 26.0f}, look.name, 20.0f, 0, draw::LEFT);

    const TextStyle body = draw::style(WHITE, BODY_SIZE, BODY_FACE, draw::LEFT);
    // Wrapping uses the same style as the body text, so line breaks are measured with the font
    // that draws them.
    const auto lines = dialogue_lines(canvas, fonts, dialogue.text);
    const ShownLines shown = shown_lines(lines, dialogue.revealed);
    if (!shown.first.empty()) text::outlined(canvas, fonts, body, {TEXT_X, y0 + 66.0f}, shown.first);
    if (!shown.second.empty()) text::outlined(canvas, fonts, body, {TEXT_X, y0 + 106.0f}, shown.second);

    if (text_complete(dialogue.text, dialogue.revealed)) continue_marker(canvas, y0, dialogue.time);
}

}  // namespace zorv_vector::ui::widgets
