#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string_view>
#include <vector>

#include "vellum/error.hpp"
#include "vellum/paint.hpp"
#include "vellum/recycling.hpp"
#include "vellum/text/font_id.hpp"

namespace vellum::text {
class TextContextImpl;
}

namespace vellum::text::textlayout {

// The key of both layout caches. Letter spacing, baseline and alignment are
// not part of it; sizes count in whole tenths.
struct ShapingId {
    std::uint32_t size = 0;       // font size × 10, truncated and saturated
    std::uint64_t text_hash = 0;  // FNV-1a 64 of the text, 0xFF, [max width as i32]
    std::array<std::optional<FontId>, paint::TextSettings::MAX_FONTS> font_ids{};
    std::uint64_t variation_hash = 0;

    static ShapingId make(const paint::TextSettings& settings, std::string_view text, std::optional<float> max_width);

    friend bool operator==(const ShapingId&, const ShapingId&) = default;
};

struct ShapingIdHash {
    std::size_t operator()(const ShapingId& id) const;
};

// One glyph of a laid-out string.
struct ShapedGlyph {
    std::size_t byte_index = 0;  // the glyph's cluster in the laid-out string
    FontId font_id;
    float x = 0.0f;  // origin on the baseline after layout
    float y = 0.0f;
    float width = 0.0f;  // box size; 0 when the font has no glyph for it
    float height = 0.0f;
    float advance_x = 0.0f;
    float advance_y = 0.0f;
    float offset_x = 0.0f;
    float offset_y = 0.0f;
    char32_t c = 0;  // the character paired with the glyph
    std::uint16_t glyph_id = 0;  // 0: the font's missing glyph

    friend bool operator==(const ShapedGlyph&, const ShapedGlyph&) = default;
};

struct ShapedWord {
    std::vector<ShapedGlyph> glyphs;  // byte indices relative to the word
    float width = 0.0f;               // sum of advance_x + letter_spacing
};

// One line of positioned glyphs and its box.
struct TextMetrics {
    // Visual order, left to right; the storage is recycled, as every string
    // drawn makes one of these lists.
    recycling::Vector<ShapedGlyph> glyphs;
    // Where laying out stopped: where a following line would start when a
    // maximum width cut the text, else the end of the last run laid out.
    std::size_t final_byte_index = 0;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// Lays `text` out as one line at (x, y). Text that is not valid UTF-8 is laid
// out with each invalid sequence replaced by U+FFFD (byte indices then refer
// to the repaired text). With a maximum width the line ends at the last word
// that fits.
std::expected<TextMetrics, error::ErrorKind> shape(float x, float y, TextContextImpl& context,
                                                   const paint::TextSettings& settings, std::string_view text,
                                                   std::optional<float> max_width);

// The line-break opportunities of `text` (byte offsets, ascending), the end
// of the text always among them; 0 is not.
std::vector<std::size_t> break_segments(std::string_view text);

// Shapes one word through the context's font fallback.
std::expected<ShapedWord, error::ErrorKind> shape_word(TextContextImpl& context, const paint::TextSettings& settings,
                                                       std::string_view word, bool right_to_left);

// Positions a cached layout at (x, y) with the settings' alignment and
// baseline.
std::expected<TextMetrics, error::ErrorKind> layout(float x, float y, TextContextImpl& context,
                                                    const paint::TextSettings& settings, const TextMetrics& cached);

}  // namespace vellum::text::textlayout
