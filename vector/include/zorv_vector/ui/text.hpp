#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <string_view>

#include "vellum/color.hpp"
#include "vellum/error.hpp"
#include "vellum/gl_canvas.hpp"
#include "vellum/paint.hpp"
#include "vellum/text/font_id.hpp"

// The vector style's words on screen: the three embedded interface fonts and
// plain, outlined and measured text over the canvas's text drawing.
namespace zorv_vector::ui::text {

// The keys of the three interface fonts in the canvas's text context, in
// face order: Titan One, Varela Round, Comic Neue Bold.
struct Fonts {
    std::array<vellum::text::FontId, 3> ids{};

    // Adds the three embedded fonts in face order. The first font that fails
    // stops the loading with its error; fonts added before it stay.
    static std::expected<Fonts, vellum::error::ErrorKind> load(vellum::GlCanvas& canvas);
    // The same with the caller's font files, in face order.
    static std::expected<Fonts, vellum::error::ErrorKind> load_from(vellum::GlCanvas& canvas,
                                                                     std::array<std::string_view, 3> files);

    // Face 0 Titan One, 1 Varela Round, any other value Comic Neue Bold.
    vellum::text::FontId face(std::uint8_t face) const;

    friend bool operator==(const Fonts&, const Fonts&) = default;
};

// The embedded font files in face order.
std::array<std::string_view, 3> embedded_fonts();

struct TextStyle {
    vellum::color::Color color;
    float size = 16.0f;
    std::uint8_t face = 0;       // 0 Titan One, 1 Varela Round, else Comic Neue Bold
    std::uint8_t alignment = 0;  // 0 left edge on x, 1 centred, else right edge
};

// The outline width and the offset of the black copy behind it.
struct OutlineWidths {
    float outline = 0.0f;
    float offset = 0.0f;
};

// The canvas settings of a style: its one font, its size, the vertical
// middle of the line on y and its alignment on x.
vellum::paint::TextSettings settings_of(const Fonts& fonts, const TextStyle& style);

// The outline widths `outlined` uses for a style.
OutlineWidths outline_widths(const TextStyle& style);

// The width of the text at the current transform, in user units; 0 when it
// cannot be measured.
float text_width(vellum::GlCanvas& canvas, const Fonts& fonts, const TextStyle& style, std::string_view text);

// Plain text; Titan One gets a translucent dark copy 3 units right and down.
void draw_text(vellum::GlCanvas& canvas, const Fonts& fonts, const TextStyle& style, vellum::paint::Point2 position,
               std::string_view text);

// Text with a black outline, filled in the style's colour.
void outlined(vellum::GlCanvas& canvas, const Fonts& fonts, const TextStyle& style, vellum::paint::Point2 position,
              std::string_view text);

// Text with a black outline of the given width, filled with any paint; with
// an offset above 0 a black copy, outline included, is drawn first.
void outlined_paint(vellum::GlCanvas& canvas, const Fonts& fonts, const TextStyle& style,
                    vellum::paint::Point2 position, std::string_view text, const vellum::paint::Paint& fill,
                    OutlineWidths widths);

}  // namespace zorv_vector::ui::text
