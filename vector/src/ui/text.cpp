/*
 * Loads the three embedded fonts onto the canvas and draws text in the game's two looks. Fonts
 * holds the canvas ids in a fixed order, and a style's face number picks one. settings_of turns a
 * style into canvas settings centred on the middle baseline. Plain text gets a translucent drop
 * shadow only in face 0. Outlined text is drawn in black with a stroke, plus an offset black copy
 * for face 0, and then filled in its own paint. Fonts must be loaded before any of the drawing
 * calls get ids.
 */
#include "zorv_vector/ui/text.hpp"

#include "embedded/zorv_vector_font_comic_neue_bold.hpp"
#include "embedded/zorv_vector_font_titan_one.hpp"
#include "embedded/zorv_vector_font_varela_round.hpp"
#include "scalars/math.hpp"
#include "vellum/stroke.hpp"

namespace zorv_vector::ui::text {

namespace {

using vellum::color::Color;
using vellum::paint::Paint;

// A fill ignores its stroke settings; these are the usual record.
vellum::StrokeSettings fill_stroke() { return vellum::StrokeSettings::width(1.0f); }

// Round joins keep the thick outline from spiking at sharp glyph corners.
vellum::StrokeSettings outline_stroke(float width) {
    vellum::StrokeSettings s = vellum::StrokeSettings::width(width);
    s.line_join = vellum::LineJoin::Round;
    return s;
}

const Color BLACK = Color::rgbaf(0.0f, 0.0f, 0.0f, 1.0f);

}  // namespace

// The order fixes the face numbers: 0 is the first font, 1 the second and 2 the third.
std::array<std::string_view, 3> embedded_fonts() {
    return {embedded::zorv_vector_font_titan_one(), embedded::zorv_vector_font_varela_round(),
            embedded::zorv_vector_font_comic_neue_bold()};
}

std::expected<Fonts, vellum::error::ErrorKind> Fonts::load(vellum::GlCanvas& canvas) {
    return load_from(canvas, embedded_fonts());
}

// Stops at the first font the canvas rejects and returns that error instead of a Fonts.
std::expected<Fonts, vellum::error::ErrorKind> Fonts::load_from(vellum::GlCanvas& canvas,
                                                                 std::array<std::string_view, 3> files) {
    Fonts fonts;
    for (std::size_t i = 0; i < files.size(); ++i) {
        auto id = canvas.add_font_mem(files[i]);
        if (!id) return std::unexpected(id.error());
        fonts.ids[i] = *id;
    }
    return fonts;
}

// Faces 0 and 1 map directly; 2 and any larger number use the third font.
vellum::text::FontId Fonts::face(std::uint8_t face) const {
    if (face == 0) return ids[0];
    if (face == 1) return ids[1];
    return ids[2];
}

vellum::paint::TextSettings settings_of(const Fonts& fonts, const TextStyle& style) {
    vellum::paint::TextSettings settings = vellum::paint::TextSettings::make({fonts.face(style.face)}, style.size);
    settings.text_baseline = vellum::paint::Baseline::Middle;
    // The alignment value is cast straight across, so TextStyle's numbering must match the canvas
    // Align values.
    settings.text_align = static_cast<vellum::paint::Align>(style.alignment);
    return settings;
}

OutlineWidths outline_widths(const TextStyle& style) {
    // Face 0 gets an outline 16% of the size (at least 3) and a shadow offset of 7% (at least 2);
    // size 30 gives 4.8 and 2.1. Other faces get 10% (at least 2) and no offset, so size 24 gives
    // 2.4.
    if (style.face == 0) return {scalars::max(0.16f * style.size, 3.0f), scalars::max(0.07f * style.size, 2.0f)};
    return {scalars::max(0.1f * style.size, 2.0f), 0.0f};
}

float text_width(vellum::GlCanvas& canvas, const Fonts& fonts, const TextStyle& style, std::string_view text) {
    auto metrics = canvas.measure_text(0.0f, 0.0f, text, settings_of(fonts, style));
    // A failed measurement counts as width 0.
    return metrics ? metrics->width : 0.0f;
}

void draw_text(vellum::GlCanvas& canvas, const Fonts& fonts, const TextStyle& style, vellum::paint::Point2 position,
               std::string_view text) {
    const auto settings = settings_of(fonts, style);
    // Only face 0 gets a translucent shadow, 3 down and right, drawn before the fill.
    if (style.face == 0) {
        const Paint shadow = Paint::color(Color::rgba(0, 0, 0, 150));
        (void)canvas.draw_text(position.x + 3.0f, position.y + 3.0f, text, shadow, settings, fill_stroke(),
                               vellum::text::RenderMode::Fill);
    }
    (void)canvas.draw_text(position.x, position.y, text, Paint::color(style.color), settings, fill_stroke(),
                           vellum::text::RenderMode::Fill);
}

void outlined(vellum::GlCanvas& canvas, const Fonts& fonts, const TextStyle& style, vellum::paint::Point2 position,
              std::string_view text) {
    outlined_paint(canvas, fonts, style, position, text, Paint::color(style.color), outline_widths(style));
}

void outlined_paint(vellum::GlCanvas& canvas, const Fonts& fonts, const TextStyle& style,
                    vellum::paint::Point2 position, std::string_view text, const vellum::paint::Paint& fill,
                    OutlineWidths widths) {
    const auto settings = settings_of(fonts, style);
    const Paint black = Paint::color(BLACK);
    const auto outline = outline_stroke(widths.outline);
    const float d = widths.offset;
    // With an offset, a black stroke and fill at the offset form a solid shadow. Next the outline
    // is stroked in place, and the fill goes last so it covers the stroke's inner half.
    if (d > 0.0f) {
        (void)canvas.draw_text(position.x + d, position.y + d, text, black, settings, outline,
                               vellum::text::RenderMode::Stroke);
        (void)canvas.draw_text(position.x + d, position.y + d, text, black, settings, fill_stroke(),
                               vellum::text::RenderMode::Fill);
    }
    (void)canvas.draw_text(position.x, position.y, text, black, settings, outline, vellum::text::RenderMode::Stroke);
    (void)canvas.draw_text(position.x, position.y, text, fill, settings, fill_stroke(),
                           vellum::text::RenderMode::Fill);
}

}  // namespace zorv_vector::ui::text
