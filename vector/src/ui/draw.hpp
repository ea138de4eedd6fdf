#pragma once

// Small drawing helpers shared by the screens and the HUD: fills and strokes
// of a path, texts in a style written inline, and a scope that brackets a
// change of transform, clip or alpha with one save and one restore.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "scalars/stop.hpp"
#include "vellum/gl_canvas.hpp"
#include "vellum/paint.hpp"
#include "vellum/path.hpp"
#include "vellum/stroke.hpp"
#include "zorv_vector/render.hpp"
#include "zorv_vector/ui/text.hpp"

namespace zorv_vector::ui::draw {

using render::Color;
using render::Point;

inline constexpr std::uint8_t LEFT = 0;
inline constexpr std::uint8_t CENTRE = 1;
inline constexpr std::uint8_t RIGHT = 2;

// One canvas save now and its restore at the end of the scope.
class Saved {
   public:
    explicit Saved(vellum::GlCanvas& canvas) : canvas_(canvas) { canvas_.save(); }
    ~Saved() { canvas_.restore(); }
    Saved(const Saved&) = delete;
    Saved& operator=(const Saved&) = delete;

   private:
    vellum::GlCanvas& canvas_;
};

inline void fill(vellum::GlCanvas& canvas, const vellum::path::Path& path, const vellum::paint::Paint& paint) {
    canvas.fill_path(path, paint);
}

inline void fill(vellum::GlCanvas& canvas, const vellum::path::Path& path, const Color& color) {
    canvas.fill_path(path, vellum::paint::Paint::color(color));
}

// A stroke at miter limit 10 through the stencil, as every stroke here.
inline void stroke(vellum::GlCanvas& canvas, const vellum::path::Path& path, const Color& color, float width,
                   vellum::LineCap cap = vellum::LineCap::Butt, vellum::LineJoin join = vellum::LineJoin::Miter) {
    vellum::StrokeSettings settings = vellum::StrokeSettings::width(width);
    settings.line_cap_start = cap;
    settings.line_cap_end = cap;
    settings.line_join = join;
    canvas.stroke_path(path, vellum::paint::Paint::color(color), settings);
}

// A vertical linear gradient from `top` at y0 to `bottom` at y1.
inline vellum::paint::Paint vertical(float y0, float y1, const Color& top, const Color& bottom) {
    return vellum::paint::Paint::linear_gradient({0.0f, y0}, {0.0f, y1}, top, bottom);
}

inline text::TextStyle style(const Color& color, float size, std::uint8_t face, std::uint8_t alignment) {
    return text::TextStyle{color, size, face, alignment};
}

// Outlined text in colour, size, face and alignment.
inline void say(vellum::GlCanvas& canvas, const text::Fonts& fonts, std::string_view words, Point at,
                const Color& color, float size, std::uint8_t face, std::uint8_t alignment) {
    text::outlined(canvas, fonts, style(color, size, face, alignment), at, words);
}

// Plain text, without outline.
inline void plain(vellum::GlCanvas& canvas, const text::Fonts& fonts, std::string_view words, Point at,
                  const Color& color, float size, std::uint8_t face, std::uint8_t alignment) {
    text::draw_text(canvas, fonts, style(color, size, face, alignment), at, words);
}

// The entry of a table that the App's state indexes; an index beyond it is
// a broken invariant and stops the program with a message naming the table.
template <typename Table>
const auto& pick(const Table& table, std::size_t index, std::string_view what) {
    if (index >= std::size(table)) {
        scalars::stop(std::string(what) + " index " + std::to_string(index) + " beyond the " +
                      std::to_string(std::size(table)) + " entries");
    }
    return table[index];
}

}  // namespace zorv_vector::ui::draw
