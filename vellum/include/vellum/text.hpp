#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "vellum/color.hpp"
#include "vellum/error.hpp"
#include "vellum/image.hpp"
#include "vellum/lru.hpp"
#include "vellum/paint.hpp"
#include "vellum/renderer/command.hpp"
#include "vellum/slot_map.hpp"
#include "vellum/state.hpp"
#include "vellum/stroke.hpp"
#include "vellum/text/atlas.hpp"
#include "vellum/text/font.hpp"
#include "vellum/text/font_id.hpp"
#include "vellum/text/textlayout.hpp"

namespace vellum {

// One glyph to draw: its pen position on the baseline (user units) and its
// index in its font.
struct PositionedGlyph {
    float x = 0.0f;
    float y = 0.0f;
    std::uint16_t glyph_id = 0;

    friend bool operator==(const PositionedGlyph&, const PositionedGlyph&) = default;
};

}  // namespace vellum

namespace vellum::text {

// Text above this size in user units is drawn as outline paths, text up to
// it through the glyph atlas.
inline constexpr float ATLAS_SIZE_LIMIT = 92.0f;

// The fallback list of the text settings.
using FontList = std::span<const std::optional<FontId>>;

// What a text context holds: every font added, the fallback search, and the
// two least-recently-used layout caches (whole strings and single words).
class TextContextImpl {
public:
    static constexpr std::size_t CACHE_CAPACITY = 1000;

    using ShapingRunCache = lru::LruCache<textlayout::ShapingId, textlayout::TextMetrics, textlayout::ShapingIdHash>;
    using ShapedWordsCache = lru::LruCache<textlayout::ShapingId, std::expected<textlayout::ShapedWord, error::ErrorKind>,
                                           textlayout::ShapingIdHash>;

    TextContextImpl() = default;

    // Adds a font from a copy of `bytes` (face index 0). Every addition, also
    // a failed one, empties the shaped-words cache first.
    std::expected<FontId, error::ErrorKind> add_font_mem(std::span<const std::uint8_t> bytes) {
        return add_font_mem_with_index(bytes, 0);
    }
    std::expected<FontId, error::ErrorKind> add_font_mem_with_index(std::span<const std::uint8_t> bytes,
                                                                    std::uint32_t face_index);

    const font::Font* font(FontId id) const { return fonts_.get(id); }
    font::Font* font_mut(FontId id) { return fonts_.get(id); }
    std::size_t font_count() const { return fonts_.len(); }

    // The fallback search. `callback(id, font)` returns (missing glyphs,
    // value). Tries the list up to its first empty entry, then every font in
    // the order added; the first value without missing glyphs wins, else the
    // first font's value. NoFontFound when the context has no font.
    template <class F>
    auto find_font(FontList list, F&& callback)
        -> std::expected<typename std::invoke_result_t<F&, FontId, const font::Font&>::second_type, error::ErrorKind> {
        using T = typename std::invoke_result_t<F&, FontId, const font::Font&>::second_type;
        for (const auto& entry : list) {
            if (!entry) break;
            const font::Font* f = fonts_.get(*entry);
            if (f == nullptr) continue;
            auto [missing, value] = callback(*entry, *f);
            if (!missing) return std::move(value);
        }
        std::optional<T> found;
        fonts_.find_if([&](FontId id, const font::Font& f) {
            auto [missing, value] = callback(id, f);
            if (missing) return false;
            found.emplace(std::move(value));
            return true;
        });
        if (found) return std::move(*found);
        std::optional<T> first;
        fonts_.find_if([&](FontId id, const font::Font& f) {
            first.emplace(std::move(callback(id, f).second));
            return true;
        });
        if (first) return std::move(*first);
        return std::unexpected(error::ErrorKind::of(error::ErrorKind::Kind::NoFontFound));
    }

    // The metrics of the list's first font scaled to `size`; no fallback.
    std::expected<font::FontMetrics, error::ErrorKind> measure_font(float size, FontList list,
                                                                    const paint::FontVariations& variations) const;

    // Layout at the settings' size, without the canvas's scale quantising.
    std::expected<textlayout::TextMetrics, error::ErrorKind> measure_text(float x, float y, std::string_view text,
                                                                          const paint::TextSettings& settings) {
        return textlayout::shape(x, y, *this, settings, text, std::nullopt);
    }

    void resize_shaping_run_cache(std::size_t capacity) { shaping_run_cache_.resize(capacity < 1 ? 1 : capacity); }
    void resize_shaped_words_cache(std::size_t capacity) { shaped_words_cache_.resize(capacity < 1 ? 1 : capacity); }
    // Empties the shaped-words cache; whole strings stay cached.
    void clear_caches() { shaped_words_cache_.clear(); }

    ShapingRunCache& shaping_run_cache() { return shaping_run_cache_; }
    ShapedWordsCache& shaped_words_cache() { return shaped_words_cache_; }

private:
    slot_map::SlotMap<font::Font, FontId> fonts_;
    ShapingRunCache shaping_run_cache_{CACHE_CAPACITY};
    ShapedWordsCache shaped_words_cache_{CACHE_CAPACITY};
};

// A shared handle on one text context; copies see the same fonts and caches.
// Each operation takes the context exclusively for its own duration; asking
// again while it is held is a broken invariant that stops the program.
class TextContext {
    struct Cell {
        TextContextImpl impl;
        bool busy = false;
    };

public:
    // Exclusive access for as long as it lives.
    class Access {
    public:
        Access(const Access&) = delete;
        Access& operator=(const Access&) = delete;
        ~Access() { cell_->busy = false; }
        TextContextImpl& operator*() const { return cell_->impl; }
        TextContextImpl* operator->() const { return &cell_->impl; }

    private:
        friend class TextContext;
        explicit Access(Cell* cell) : cell_(cell) {}
        Cell* cell_;
    };

    TextContext() : cell_(std::make_shared<Cell>()) {}

    Access borrow_mut() const;

    std::expected<FontId, error::ErrorKind> add_font_mem(std::span<const std::uint8_t> bytes) const;
    std::expected<FontId, error::ErrorKind> add_font_mem(std::string_view bytes) const {
        return add_font_mem(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                          bytes.size()));
    }
    std::expected<font::FontMetrics, error::ErrorKind> measure_font(const paint::TextSettings& settings) const;
    std::expected<std::vector<font::VariationAxisInfo>, error::ErrorKind> font_variation_axes(FontId id) const;
    void resize_shaping_run_cache(std::size_t capacity) const;
    void resize_shaped_words_cache(std::size_t capacity) const;

    friend bool operator==(const TextContext& x, const TextContext& y) { return x.cell_ == y.cell_; }

private:
    std::shared_ptr<Cell> cell_;
};

// The normalised variation coordinates of the list's first font; empty
// without variation entries or without a resolving first font.
std::vector<std::int16_t> normalize_variations(const TextContextImpl& context, FontList list,
                                               const paint::FontVariations& variations);

// The glyph atlas key.
struct RenderedGlyphId {
    std::uint16_t glyph_index = 0;
    FontId font_id;
    std::uint32_t size = 0;        // font size × 10, truncated and saturated
    std::uint32_t line_width = 0;  // line width × 10, likewise
    RenderMode render_mode = RenderMode::Fill;
    std::uint8_t subpixel_location = 0;  // the pen x's fraction in tenths, 0 to 10
    std::uint64_t variation_hash = 0;

    static RenderedGlyphId make(std::uint16_t glyph_index, FontId font_id, float size, float line_width,
                                RenderMode render_mode, std::uint8_t subpixel_location,
                                std::span<const std::int16_t> coords);

    friend bool operator==(const RenderedGlyphId&, const RenderedGlyphId&) = default;
};

struct RenderedGlyphIdHash {
    std::size_t operator()(const RenderedGlyphId& id) const;
};

// The pen x's fraction in tenths (0 to 10); always 0 for negative x.
std::uint8_t subpixel_location(float x);

// Where a rasterised glyph sits in the atlas.
struct RenderedGlyph {
    std::size_t texture_index = 0;
    std::uint32_t width = 0;  // the cell in texels: glyph plus margins
    std::uint32_t height = 0;
    std::int32_t bearing_x = 0;  // pixels, rounded
    std::int32_t bearing_y = 0;
    std::uint32_t atlas_x = 0;  // top-left texel of the cell
    std::uint32_t atlas_y = 0;
    bool color_glyph = false;

    friend bool operator==(const RenderedGlyph&, const RenderedGlyph&) = default;
};

struct FontTexture {
    atlas::Atlas atlas;
    image::ImageId image_id;
};

// A quad in user units with its texture coordinates.
struct Quad {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float s0 = 0.0f;
    float t0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    float s1 = 0.0f;
    float t1 = 0.0f;

    friend bool operator==(const Quad&, const Quad&) = default;
};

// The quads of glyph runs batched per atlas texture: alpha-mask glyphs
// (drawn in the paint) and colour glyphs (drawn in their own colours). Each
// call of GlyphAtlas::render_atlas adds its own batches, in the order their
// textures are first used; the lists keep their storage when cleared, so
// text drawn every frame reuses it.
struct GlyphQuads {
    struct Batch {
        image::ImageId image_id;
        bool color = false;
    };
    std::vector<Batch> batches;
    std::vector<std::pair<std::size_t, Quad>> quads;  // (batch, quad) in placement order

    void clear() {
        batches.clear();
        quads.clear();
    }
};

// Rasterises glyphs once each into 512 × 512 textures, on the GPU through
// the canvas itself (eight sub-pixel fills added together give an 8-sample
// coverage mask in the red channel), and turns positioned glyphs into quads.
class GlyphAtlas {
public:
    static constexpr std::size_t TEXTURE_SIZE = 512;
    static constexpr std::array<std::pair<float, float>, 8> SAMPLES = {{
        {-0.4375f, -0.0625f},
        {-0.0625f, -0.3125f},
        {0.1875f, -0.4375f},
        {0.3125f, -0.1875f},
        {0.4375f, 0.0625f},
        {0.0625f, 0.3125f},
        {-0.1875f, 0.4375f},
        {-0.3125f, 0.1875f},
    }};

    // Places the glyphs of one font run, rasterising those not yet cached,
    // and adds their quads to `out` in batches of their own. Whatever
    // happens, the canvas's render target is the one it had before the call.
    template <class C>
    std::expected<void, error::ErrorKind> render_atlas(C& canvas, FontId font_id, const font::Font& font,
                                                       const font::Face& face, std::span<const PositionedGlyph> glyphs,
                                                       float font_size, float line_width, RenderMode mode,
                                                       std::span<const std::int16_t> coords, GlyphQuads& out);

    // Deletes every texture from the canvas's images and forgets every glyph.
    template <class C>
    void clear(C& canvas) {
        for (const FontTexture& t : glyph_textures_) canvas.delete_image(t.image_id);
        glyph_textures_.clear();
        rendered_glyphs_.clear();
    }

    const std::vector<FontTexture>& glyph_textures() const { return glyph_textures_; }
    const std::unordered_map<RenderedGlyphId, std::optional<RenderedGlyph>, RenderedGlyphIdHash>& rendered_glyphs()
        const {
        return rendered_glyphs_;
    }

private:
    template <class C>
    std::expected<RenderedGlyph, error::ErrorKind> rasterize(C& canvas, const font::Glyph& glyph, float s,
                                                             std::uint32_t w, std::uint32_t h, std::int32_t bx,
                                                             std::int32_t by, std::size_t pad, RenderMode mode,
                                                             float line_width);

    std::vector<FontTexture> glyph_textures_;
    std::unordered_map<RenderedGlyphId, std::optional<RenderedGlyph>, RenderedGlyphIdHash> rendered_glyphs_;
};

template <class C>
std::expected<void, error::ErrorKind> GlyphAtlas::render_atlas(C& canvas, FontId font_id, const font::Font& font,
                                                               const font::Face& face,
                                                               std::span<const PositionedGlyph> glyphs,
                                                               float font_size, float line_width, RenderMode mode,
                                                               std::span<const std::int16_t> coords, GlyphQuads& out) {
    const renderer::RenderTarget previous = canvas.render_target();
    const std::size_t pad =
        mode == RenderMode::Stroke ? scalars::saturate<std::uint32_t>(std::ceil(0.5f * line_width)) : 0;
    const float p = static_cast<float>(pad);
    // This call's batches start here; earlier calls keep theirs.
    const std::size_t first_batch = out.batches.size();

    for (const PositionedGlyph& g : glyphs) {
        const float tx = std::trunc(g.x);
        const RenderedGlyphId id = RenderedGlyphId::make(g.glyph_id, font_id, font_size, line_width, mode,
                                                         subpixel_location(g.x), coords);
        auto found = rendered_glyphs_.find(id);
        if (found == rendered_glyphs_.end()) {
            const float s = font_size / static_cast<float>(font.units_per_em());
            const font::Glyph* glyph = font.glyph(face, g.glyph_id, coords);
            if (glyph == nullptr || !glyph->path) {
                rendered_glyphs_.emplace(id, std::nullopt);
                continue;
            }
            const auto& m = glyph->metrics;
            const auto w = scalars::saturate<std::uint32_t>(std::ceil(m.width * s));
            const auto h = scalars::saturate<std::uint32_t>(std::ceil(m.height * s));
            const auto bx = scalars::saturate<std::int32_t>(std::round(m.bearing_x * s));
            const auto by = scalars::saturate<std::int32_t>(std::round(m.bearing_y * s));
            auto rendered = rasterize(canvas, *glyph, s, w, h, bx, by, pad, mode, line_width);
            if (!rendered) {
                canvas.set_render_target(previous);
                return std::unexpected(std::move(rendered.error()));
            }
            found = rendered_glyphs_.emplace(id, *rendered).first;
        }
        if (!found->second) continue;
        const RenderedGlyph& r = *found->second;
        if (r.texture_index >= glyph_textures_.size()) continue;
        const FontTexture& texture = glyph_textures_[r.texture_index];
        const float tw = static_cast<float>(texture.atlas.width());
        const float th = static_cast<float>(texture.atlas.height());
        Quad q;
        q.x0 = tx + static_cast<float>(r.bearing_x) - p - 1.0f;
        q.y0 = std::round(g.y) - static_cast<float>(r.bearing_y) - p - 1.0f;
        q.x1 = q.x0 + static_cast<float>(r.width);
        q.y1 = q.y0 + static_cast<float>(r.height);
        q.s0 = static_cast<float>(r.atlas_x) / tw;
        q.t0 = static_cast<float>(r.atlas_y) / th;
        q.s1 = static_cast<float>(r.atlas_x + r.width) / tw;
        q.t1 = static_cast<float>(r.atlas_y + r.height) / th;
        std::size_t batch = first_batch;
        while (batch < out.batches.size() &&
               !(out.batches[batch].image_id == texture.image_id && out.batches[batch].color == r.color_glyph)) {
            ++batch;
        }
        if (batch == out.batches.size()) out.batches.push_back({texture.image_id, r.color_glyph});
        out.quads.emplace_back(batch, q);
    }
    canvas.set_render_target(previous);
    return {};
}

template <class C>
std::expected<RenderedGlyph, error::ErrorKind> GlyphAtlas::rasterize(C& canvas, const font::Glyph& glyph, float s,
                                                                     std::uint32_t w, std::uint32_t h,
                                                                     std::int32_t bx, std::int32_t by,
                                                                     std::size_t pad, RenderMode mode,
                                                                     float line_width) {
    const std::size_t cell_w = std::size_t{w} + 2 * pad + 4;
    const std::size_t cell_h = std::size_t{h} + 2 * pad + 4;
    std::optional<std::size_t> index;
    std::size_t ax = 0;
    std::size_t ay = 0;
    for (std::size_t i = 0; i < glyph_textures_.size(); ++i) {
        if (auto at = glyph_textures_[i].atlas.add_rect(cell_w, cell_h)) {
            index = i;
            std::tie(ax, ay) = *at;
            break;
        }
    }
    if (!index) {
        atlas::Atlas packer(TEXTURE_SIZE, TEXTURE_SIZE);
        auto at = packer.add_rect(cell_w, cell_h);
        if (!at) return std::unexpected(error::ErrorKind::of(error::ErrorKind::Kind::FontSizeTooLargeForAtlas));
        std::tie(ax, ay) = *at;
        auto image = canvas.create_image_empty(TEXTURE_SIZE, TEXTURE_SIZE, image::ImageFormat::Rgba8,
                                               image::ImageFlags::NEAREST);
        if (!image) return std::unexpected(std::move(image.error()));
        // A texture that cannot be drawn into would cache blank glyphs for
        // good: refuse it before anything is recorded.
        if (auto ready = canvas.prepare_render_target(*image); !ready) {
            canvas.delete_image(*image);
            return std::unexpected(std::move(ready.error()));
        }
        glyph_textures_.push_back(FontTexture{std::move(packer), *image});
        index = glyph_textures_.size() - 1;
    }
    const image::ImageId image = glyph_textures_[*index].image_id;
    const float size = static_cast<float>(TEXTURE_SIZE);
    const float p = static_cast<float>(pad);
    const float fx = static_cast<float>(ax);
    const float fy = static_cast<float>(ay);

    canvas.save();
    canvas.reset();
    canvas.translate(fx - static_cast<float>(bx) + p + 2.0f, size - fy - static_cast<float>(by) - p - 2.0f);
    canvas.set_render_target(renderer::RenderTarget::of_image(image));
    // The image target's rows run opposite to the texture's: canvas y = 512 − row.
    canvas.clear_rect(fx, size - 4.0f - fy - static_cast<float>(h) - 2.0f * p, static_cast<float>(cell_w),
                      static_cast<float>(cell_h), color::Color::rgbaf(0.0f, 0.0f, 0.0f, 1.0f));
    canvas.set_composite_operation(
        CompositeOperationState{BlendFactor::SrcAlpha, BlendFactor::SrcAlpha, BlendFactor::One, BlendFactor::One});
    const paint::PaintFlavor sample{paint::PaintFlavor::Color{color::Color::rgbaf(0.125f, 0.125f, 0.125f, 1.0f)}};
    StrokeSettings stroke;
    stroke.line_width = line_width / s;
    for (const auto& [dx, dy] : SAMPLES) {
        canvas.save();
        canvas.translate(dx, dy);
        canvas.scale(s, s);
        if (mode == RenderMode::Fill) {
            canvas.fill_path_internal(*glyph.path, sample, false, renderer::FillRule::NonZero);
        } else {
            canvas.stroke_path_internal(*glyph.path, sample, false, stroke);
        }
        canvas.restore();
    }
    canvas.restore();
    return RenderedGlyph{*index,
                         scalars::saturate_int<std::uint32_t>(std::size_t{w} + 2 * pad + 2),
                         scalars::saturate_int<std::uint32_t>(std::size_t{h} + 2 * pad + 2),
                         bx,
                         by,
                         scalars::saturate_int<std::uint32_t>(ax + 1),
                         scalars::saturate_int<std::uint32_t>(ay + 1),
                         false};
}

// Draws positioned glyphs as outline paths: each outline is scaled from font
// units (y up) to `font_size` and filled (non-zero) or stroked at its pen
// position. Glyphs without an outline are skipped.
template <class C>
void render_direct(C& canvas, const font::Font& font, std::span<const PositionedGlyph> glyphs,
                   const paint::PaintFlavor& flavor, bool anti_alias, const StrokeSettings& stroke, float font_size,
                   RenderMode mode, std::span<const std::int16_t> coords) {
    const font::Face face = font.face_ref_with_normalized_coords(coords);
    const float s = font_size / static_cast<float>(font.units_per_em());
    StrokeSettings scaled = stroke;
    scaled.line_width = stroke.line_width / s;
    for (const PositionedGlyph& g : glyphs) {
        const font::Glyph* glyph = font.glyph(face, g.glyph_id, coords);
        if (glyph == nullptr || !glyph->path) continue;
        canvas.save();
        canvas.translate(g.x, g.y);
        canvas.scale(s, -s);
        if (mode == RenderMode::Fill) {
            canvas.fill_path_internal(*glyph->path, flavor, anti_alias, renderer::FillRule::NonZero);
        } else {
            canvas.stroke_path_internal(*glyph->path, flavor, anti_alias, scaled);
        }
        canvas.restore();
    }
}

}  // namespace vellum::text
