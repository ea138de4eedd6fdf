#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "vellum/error.hpp"
#include "vellum/paint.hpp"
#include "vellum/path.hpp"

namespace vellum::text::font {

struct FontFlags {
    std::uint8_t bits = 0;

    static constexpr std::uint8_t REGULAR = 1;
    static constexpr std::uint8_t ITALIC = 2;
    static constexpr std::uint8_t BOLD = 4;
    static constexpr std::uint8_t OBLIQUE = 8;
    static constexpr std::uint8_t VARIABLE = 16;

    constexpr bool contains(std::uint8_t flag) const { return (bits & flag) == flag; }
    friend bool operator==(const FontFlags&, const FontFlags&) = default;
};

// Vertical metrics and style of a face. Inside a Font the three lengths are
// font units; every operation that hands metrics out scales them to a size.
struct FontMetrics {
    float ascender = 0.0f;
    float descender = 0.0f;  // negative below the baseline
    float height = 0.0f;
    FontFlags flags;
    std::uint16_t weight = 400;
    std::uint16_t width = 5;

    friend bool operator==(const FontMetrics&, const FontMetrics&) = default;
};

// A glyph's box in font units: size, and left and top edge from the origin.
struct GlyphMetrics {
    float width = 0.0f;
    float height = 0.0f;
    float bearing_x = 0.0f;
    float bearing_y = 0.0f;

    friend bool operator==(const GlyphMetrics&, const GlyphMetrics&) = default;
};

// A glyph's outline in font units, y up as the font draws it; no path for a
// glyph that exists only as an embedded image.
struct Glyph {
    std::optional<path::Path> path;
    GlyphMetrics metrics;
};

struct VariationAxisInfo {
    std::array<std::uint8_t, 4> tag{};  // in reading order
    float min_value = 0.0f;
    float default_value = 0.0f;
    float max_value = 0.0f;
    std::uint16_t name_id = 0;
    bool hidden = false;

    friend bool operator==(const VariationAxisInfo&, const VariationAxisInfo&) = default;
};

// One glyph as the shaper gives it, in font units (y up).
struct ShaperGlyph {
    std::uint32_t glyph_id = 0;
    std::uint32_t cluster = 0;  // byte offset into the shaped text
    std::int32_t x_advance = 0;
    std::int32_t y_advance = 0;
    std::int32_t x_offset = 0;
    std::int32_t y_offset = 0;
};

class Font;

// A face of a font with one variation instance: what glyph lookups and the
// shaper work on. Valid while its font lives.
class Face {
public:
    const Font& font() const { return *font_; }
    // The instance's normalised coordinates (2.14 fixed point), one per axis;
    // empty for a font without variations.
    std::span<const std::int16_t> normalized_coords() const { return normalized_; }

private:
    friend class Font;
    explicit Face(const Font& font) : font_(&font) {}
    const Font* font_;
    std::vector<float> design_;  // user-unit coordinate per axis
    std::vector<std::int16_t> normalized_;
};

// FNV-1a 64 over the number of coordinates (8 bytes) and each coordinate
// (2 bytes), all little-endian: the variation part of glyph cache keys.
std::uint64_t coordinate_hash(std::span<const std::int16_t> coords);

// One parsed font face: its file bytes, its metrics at the default instance
// and a cache of glyph outlines.
class Font {
public:
    // FontParseError when the bytes are no font the parser accepts, or the
    // face index names no face in them.
    static std::expected<Font, error::ErrorKind> new_with_data(std::vector<std::uint8_t> data,
                                                               std::uint32_t face_index);

    Font(Font&&) noexcept;
    Font& operator=(Font&&) noexcept;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    std::span<const std::uint8_t> data() const { return data_; }
    std::uint32_t face_index() const { return face_index_; }
    // Font units.
    const FontMetrics& metrics() const { return metrics_; }
    std::uint16_t units_per_em() const { return units_per_em_; }

    // The face with each entry applied, in order, as a user-unit coordinate on
    // its axis; an entry naming no axis changes nothing.
    Face face_ref_with_variations(const paint::FontVariations& variations) const;
    // The face at normalised coordinates (2.14), axis by axis in table order;
    // axes beyond the given coordinates keep their defaults.
    Face face_ref_with_normalized_coords(std::span<const std::int16_t> coords) const;
    // The normalised coordinates of face_ref_with_variations(variations).
    std::vector<std::int16_t> normalize_variations(const paint::FontVariations& variations) const;
    // Metrics scaled to `size`; variation-dependent ascender and descender
    // are honoured when there are entries.
    FontMetrics metrics_with_variations(float size, const paint::FontVariations& variations) const;
    // The axes of the font's variations table in table order.
    std::vector<VariationAxisInfo> variation_axes() const;

    // The glyph from the cache, computing and storing it first when missing.
    // Absent (and not stored) when the glyph has neither an outline nor an
    // embedded PNG image. `face` must carry the instance that `coords`
    // describe; the coordinates only key the cache. The pointer stays valid
    // for the font's life.
    const Glyph* glyph(const Face& face, std::uint16_t glyph_id, std::span<const std::int16_t> coords) const;
    // As glyph(), but absent for a glyph without outline.
    const Glyph* glyph_rendering_representation(const Face& face, std::uint16_t glyph_id,
                                                std::span<const std::int16_t> coords) const;
    // The cached glyph if the cache holds it; never computes.
    const Glyph* cached_glyph(std::uint16_t glyph_id, std::span<const std::int16_t> coords) const;

    // Shapes `text` (one word) in one direction with the face's instance and
    // no features; script and language are guessed by the shaper. Replaces
    // the contents of `out`.
    void shape(const Face& face, std::string_view text, bool right_to_left, std::vector<ShaperGlyph>& out) const;

private:
    struct Parsed;
    struct GlyphKey {
        std::uint16_t glyph_id;
        std::uint64_t coords;
        friend bool operator==(const GlyphKey&, const GlyphKey&) = default;
    };
    struct GlyphKeyHash {
        std::size_t operator()(const GlyphKey& k) const;
    };

    Font() = default;
    // Puts the face's instance on the parsed face before it is asked for
    // outlines or metrics.
    void apply_instance(const Face& face) const;
    std::optional<Glyph> load_glyph(std::uint16_t glyph_id) const;
    Face make_face(std::vector<float> design) const;

    std::vector<std::uint8_t> data_;
    std::uint32_t face_index_ = 0;
    FontMetrics metrics_;
    std::uint16_t units_per_em_ = 0;
    std::unique_ptr<Parsed> parsed_;
    mutable std::unordered_map<GlyphKey, Glyph, GlyphKeyHash> glyphs_;
};

}  // namespace vellum::text::font
