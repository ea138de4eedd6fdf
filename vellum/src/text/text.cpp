/*
 * Holds the text context's font registry and measuring entry points, and the keys used to cache
 * rendered glyphs. TextContext wraps a TextContextImpl behind a busy flag: each public method
 * reaches the impl through borrow_mut, and a second borrow while one is active stops the program.
 * Rendered glyph keys round size and line width down to tenths and carry a hash of the variation
 * coordinates.
 */
#include "vellum/text.hpp"

#include <cmath>

#include "scalars/convert.hpp"
#include "scalars/stop.hpp"
#include "vellum/hash.hpp"

namespace vellum::text {

namespace {

// trunc(v × 10), negative and NaN giving 0, saturating at the u32 maximum.
std::uint32_t tenths(float v) { return scalars::saturate<std::uint32_t>(v * 10.0f); }

}  // namespace

std::expected<FontId, error::ErrorKind> TextContextImpl::add_font_mem_with_index(std::span<const std::uint8_t> bytes,
                                                                                 std::uint32_t face_index) {
    // The word cache is cleared before parsing, so it is emptied even when the font is then
    // rejected.
    shaped_words_cache_.clear();
    auto font = font::Font::new_with_data(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), face_index);
    // Any parse failure is reported as FontParseError.
    if (!font) return std::unexpected(error::ErrorKind::of(error::ErrorKind::Kind::FontParseError));
    return fonts_.insert(std::move(*font));
}

std::expected<font::FontMetrics, error::ErrorKind> TextContextImpl::measure_font(
    float size, FontList list, const paint::FontVariations& variations) const {
    // Only the first font of the list is measured; an empty list or an empty first slot gives
    // NoFontFound.
    const font::Font* f = list.empty() || !list.front() ? nullptr : fonts_.get(*list.front());
    if (f == nullptr) return std::unexpected(error::ErrorKind::of(error::ErrorKind::Kind::NoFontFound));
    return f->metrics_with_variations(size, variations);
}

TextContext::Access TextContext::borrow_mut() const {
    // The flag is set here, so a nested call through any TextContext method stops instead of
    // getting a second mutable access.
    if (cell_->busy) scalars::stop("the text context is already in use (already mutably borrowed)");
    cell_->busy = true;
    return Access(cell_.get());
}

std::expected<FontId, error::ErrorKind> TextContext::add_font_mem(std::span<const std::uint8_t> bytes) const {
    auto ctx = borrow_mut();
    return ctx->add_font_mem(bytes);
}

std::expected<font::FontMetrics, error::ErrorKind> TextContext::measure_font(
    const paint::TextSettings& settings) const {
    auto ctx = borrow_mut();
    return ctx->measure_font(settings.font_size, settings.font_ids, settings.font_variations);
}

std::expected<std::vector<font::VariationAxisInfo>, error::ErrorKind> TextContext::font_variation_axes(
    FontId id) const {
    auto ctx = borrow_mut();
    const font::Font* f = ctx->font(id);
    if (f == nullptr) return std::unexpected(error::ErrorKind::of(error::ErrorKind::Kind::NoFontFound));
    return f->variation_axes();
}

void TextContext::resize_shaping_run_cache(std::size_t capacity) const {
    borrow_mut()->resize_shaping_run_cache(capacity);
}

void TextContext::resize_shaped_words_cache(std::size_t capacity) const {
    borrow_mut()->resize_shaped_words_cache(capacity);
}

std::vector<std::int16_t> normalize_variations(const TextContextImpl& context, FontList list,
                                               const paint::FontVariations& variations) {
    // With no variations, the result is empty coordinates, the same key as the default instance; a
    // missing font also gives empty coordinates.
    if (variations.empty() || list.empty() || !list.front()) return {};
    const font::Font* f = context.font(*list.front());
    if (f == nullptr) return {};
    return f->normalize_variations(variations);
}

RenderedGlyphId RenderedGlyphId::make(std::uint16_t glyph_index, FontId font_id, float size, float line_width,
                                      RenderMode render_mode, std::uint8_t subpixel_location,
                                      std::span<const std::int16_t> coords) {
    // Size and line width are kept as tenths: a size of 12.34 becomes 123.
    return RenderedGlyphId{glyph_index,       font_id,           tenths(size), tenths(line_width), render_mode,
                           subpixel_location, font::coordinate_hash(coords)};
}

std::size_t RenderedGlyphIdHash::operator()(const RenderedGlyphId& id) const {
    hash::Fnv1a64 h;
    h.write_u16(id.glyph_index);
    h.write_u32(id.font_id.index);
    h.write_u32(id.font_id.version);
    h.write_u32(id.size);
    h.write_u32(id.line_width);
    h.write_u8(static_cast<std::uint8_t>(id.render_mode));
    h.write_u8(id.subpixel_location);
    h.write_u64(id.variation_hash);
    return static_cast<std::size_t>(h.finish());
}

// The fraction of x in rounded tenths: 3.27 gives 3 and 3.96 gives 10, so for positive x the
// result runs from 0 to 10.
std::uint8_t subpixel_location(float x) {
    const float tx = std::trunc(x);
    const float tenth = std::trunc((x - tx) / 0.1f + 0.5f) * 0.1f * 10.0f;
    return scalars::saturate<std::uint8_t>(tenth);
}

}  // namespace vellum::text
