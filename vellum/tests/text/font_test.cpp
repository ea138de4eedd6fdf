// Fonts and the text context: parsing, table-derived metrics and flags, the
// glyph cache, font fallback, and the keys and hashes of the caches.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "text/font_bytes.hpp"
#include "vellum/hash.hpp"
#include "vellum/text.hpp"
#include "vellum_dev/fonts.hpp"

namespace {

using vellum::error::ErrorKind;
using vellum::paint::axis_tag;
using vellum::paint::FontVariations;
using vellum::text::FontId;
using vellum::text::TextContextImpl;
using vellum::text::font::FontFlags;
using vellum::text::font::Font;
using namespace vellum_test;

TEST(Hashes, SipHashMatchesTheReferenceVectors) {
    // The reference vectors of SipHash-2-4 (key 00..0f, message 00..len-1)
    // pin the shared code; SipHash-1-3 only changes the round counts.
    std::array<std::uint8_t, 15> msg{};
    // The message bytes are 0, 1, …, 14.
    for (std::size_t i = 0; i < msg.size(); ++i) msg[i] = static_cast<std::uint8_t>(i);
    const std::uint64_t k0 = 0x0706050403020100ull;
    const std::uint64_t k1 = 0x0f0e0d0c0b0a0908ull;
    // Three lengths are checked: empty, one byte and all fifteen bytes. The template arguments are
    // the compression and finalisation round counts.
    EXPECT_EQ((vellum::hash::siphash<2, 4>(k0, k1, {})), 0x726fdb47dd0e0e31ull);
    EXPECT_EQ((vellum::hash::siphash<2, 4>(k0, k1, std::span(msg).first(1))), 0x74f839c593dc67fdull);
    EXPECT_EQ((vellum::hash::siphash<2, 4>(k0, k1, msg)), 0xa129ca6149be45e5ull);
}

TEST(FontVariationsHash, IgnoresTheOrderOfSetting) {
    FontVariations a;
    a.set(axis_tag("wght"), 700.0f);
    a.set(axis_tag("wdth"), 80.0f);
    FontVariations b;
    b.set(axis_tag("wdth"), 80.0f);
    b.set(axis_tag("wght"), 700.0f);
    // The same axes and values set in the opposite order give the same hash.
    EXPECT_EQ(a.hash(), b.hash());
    // Changing one value by 1 changes the hash.
    b.set(axis_tag("wght"), 701.0f);
    EXPECT_NE(a.hash(), b.hash());
    // An empty set hashes the same as siphash13 over no bytes.
    EXPECT_EQ(FontVariations{}.hash(), vellum::hash::siphash13({}));
    // Removal moves the last entry into the gap.
    FontVariations c = a;
    c.set(axis_tag("slnt"), -12.0f);
    c.remove(axis_tag("wght"));
    ASSERT_EQ(c.len(), 2u);
    EXPECT_EQ(c.iter()[0].tag, axis_tag("slnt"));
    EXPECT_EQ(c.iter()[1].tag, axis_tag("wdth"));
}

TEST(TextSettings, ItalicSetsTwoAxes) {
    auto s = vellum::paint::TextSettings::make({FontId{0, 1}}, 20.0f);
    EXPECT_EQ(s.font_size, 20.0f);
    EXPECT_FALSE(s.font_italic());
    // Setting italic also sets the slant axis to -12.
    s.set_font_italic(true);
    EXPECT_EQ(s.font_italic(), true);
    EXPECT_EQ(s.font_slant(), -12.0f);
    // Clearing italic empties the variations, so setting italic touched only the axes it added.
    s.clear_font_italic();
    EXPECT_TRUE(s.font_variations.empty());
    // with_font_weight returns settings that report the given weight.
    EXPECT_EQ(s.with_font_weight(300.0f).font_weight(), 300.0f);
}

TEST(Font, RefusesBytesThatAreNoFont) {
    TextContextImpl ctx;
    auto good = ctx.add_font_mem(bytes_of(vellum_dev::titan_one()));
    ASSERT_TRUE(good);
    auto settings = vellum::paint::TextSettings::make({*good}, 16.0f);
    // A measure fills the shaped words cache, so the emptying below can be seen.
    ASSERT_TRUE(ctx.measure_text(0, 0, "Hi there", settings));
    EXPECT_GT(ctx.shaped_words_cache().len(), 0u);

    auto truncated = bytes_of(vellum_dev::titan_one());
    truncated.resize(100);
    // Three inputs: no bytes, plain text, and a real font cut to 100 bytes.
    const std::vector<std::vector<std::uint8_t>> bad = {{}, bytes_of("not a font at all"), truncated};
    for (const auto& bytes : bad) {
        auto id = ctx.add_font_mem(bytes);
        ASSERT_FALSE(id);
        EXPECT_EQ(id.error().kind, ErrorKind::Kind::FontParseError);
    }
    // A face index the file lacks fails the same way.
    EXPECT_EQ(ctx.add_font_mem_with_index(bytes_of(vellum_dev::titan_one()), 1).error().kind,
              ErrorKind::Kind::FontParseError);
    // Failed adds register nothing, so only the first font counts.
    EXPECT_EQ(ctx.font_count(), 1u);
    // Every attempt empties the shaped words; whole strings stay cached.
    EXPECT_EQ(ctx.shaped_words_cache().len(), 0u);
    EXPECT_EQ(ctx.shaping_run_cache().len(), 1u);

    // The same bytes twice are two fonts.
    auto again = ctx.add_font_mem(bytes_of(vellum_dev::titan_one()));
    ASSERT_TRUE(again);
    EXPECT_NE(*again, *good);
    EXPECT_NE(ctx.font(*again), nullptr);
    EXPECT_NE(ctx.font(*good), nullptr);
    // An id the context never gave out finds no font.
    EXPECT_EQ(ctx.font(FontId{7, 1}), nullptr);
}

TEST(Font, InterfaceFontsReadTheirTables) {
    struct Case {
        std::string_view name;
        std::string_view bytes;
        std::uint16_t weight;
        std::uint8_t flags;
    };
    const Case cases[] = {
        {"Titan One", vellum_dev::titan_one(), 400, FontFlags::REGULAR},
        {"Varela Round", vellum_dev::varela_round(), 400, FontFlags::REGULAR},
        {"Comic Neue Bold", vellum_dev::comic_neue_bold(), 700, FontFlags::REGULAR | FontFlags::BOLD},
    };
    for (const auto& c : cases) {
        auto font = Font::new_with_data(bytes_of(c.bytes), 0);
        ASSERT_TRUE(font) << c.name;
        // All three fonts use 1000 units per em, which the 0.02 factor below relies on.
        EXPECT_EQ(font->units_per_em(), 1000) << c.name;
        const auto& m = font->metrics();
        EXPECT_EQ(m.weight, c.weight) << c.name;
        EXPECT_EQ(m.width, 5) << c.name;
        EXPECT_EQ(m.flags.bits, c.flags) << c.name;
        EXPECT_GT(m.ascender, 0.0f) << c.name;
        EXPECT_LT(m.descender, 0.0f) << c.name;
        // The descender is negative, so height is the full span from descender to ascender.
        EXPECT_EQ(m.height, m.ascender - m.descender) << c.name;
        EXPECT_TRUE(font->variation_axes().empty()) << c.name;
        // Scaled metrics: size / units per em.
        const auto scaled = font->metrics_with_variations(20.0f, {});
        // 20 / 1000 = 0.02.
        EXPECT_FLOAT_EQ(scaled.ascender, m.ascender * 0.02f) << c.name;
        EXPECT_EQ(scaled.weight, m.weight) << c.name;
    }
}

TEST(Font, MissingOrShortTablesGiveTheDefaults) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::uint16_t weight;
        std::uint16_t width;
        std::uint8_t flags;
    };
    auto no_os2 = bytes_of(vellum_dev::comic_neue_bold());
    // Renaming the tag hides the table, as though the font had none.
    hide_table(no_os2, "OS/2");
    auto short_os2 = bytes_of(vellum_dev::comic_neue_bold());
    // A 4-byte OS/2 table gives weight 0, not 400, while the width keeps its default of 5.
    set_table_length(short_os2, "OS/2", 4);
    auto width_0 = bytes_of(vellum_dev::titan_one());
    // The width-class cases edit field 6. Values 0 and 10 fall back to 5, while 3 is kept.
    set_u16(width_0, "OS/2", 6, 0);
    auto width_10 = bytes_of(vellum_dev::titan_one());
    set_u16(width_10, "OS/2", 6, 10);
    auto width_3 = bytes_of(vellum_dev::titan_one());
    set_u16(width_3, "OS/2", 6, 3);
    auto italic = bytes_of(vellum_dev::titan_one());
    // Only the italic bit is added. The expected flags then hold ITALIC without REGULAR.
    set_u16(italic, "OS/2", 62, static_cast<std::uint16_t>(get_u16(italic, "OS/2", 62) | 1u));
    auto slanted = bytes_of(vellum_dev::titan_one());
    // The italic-angle case instead keeps REGULAR and adds ITALIC.
    set_u16(slanted, "post", 4, 0xfff4);  // italic angle -12
    const Case cases[] = {
        {"no OS/2", std::move(no_os2), 400, 5, FontFlags::REGULAR},
        {"OS/2 of 4 bytes", std::move(short_os2), 0, 5, FontFlags::REGULAR},
        {"width class 0", std::move(width_0), 400, 5, FontFlags::REGULAR},
        {"width class 10", std::move(width_10), 400, 5, FontFlags::REGULAR},
        {"width class 3", std::move(width_3), 400, 3, FontFlags::REGULAR},
        {"italic bit", std::move(italic), 400, 5, FontFlags::ITALIC},
        {"italic angle", std::move(slanted), 400, 5, FontFlags::REGULAR | FontFlags::ITALIC},
    };
    for (const auto& c : cases) {
        auto font = Font::new_with_data(c.bytes, 0);
        ASSERT_TRUE(font) << c.what;
        EXPECT_EQ(font->metrics().weight, c.weight) << c.what;
        EXPECT_EQ(font->metrics().width, c.width) << c.what;
        EXPECT_EQ(font->metrics().flags.bits, c.flags) << c.what;
    }
}

TEST(Font, GlyphCacheKeepsOutlinesAndNothingForEmptyGlyphs) {
    auto font = Font::new_with_data(bytes_of(vellum_dev::varela_round()), 0);
    ASSERT_TRUE(font);
    const auto face = font->face_ref_with_variations({});
    std::vector<vellum::text::font::ShaperGlyph> shaped;
    // "H " shapes into two glyphs, the letter and the space.
    font->shape(face, "H ", false, shaped);
    ASSERT_EQ(shaped.size(), 2u);
    const auto h = static_cast<std::uint16_t>(shaped[0].glyph_id);
    const auto space = static_cast<std::uint16_t>(shaped[1].glyph_id);
    EXPECT_GT(shaped[0].x_advance, 0);

    // An empty coordinate list selects the default instance.
    const auto* glyph = font->glyph(face, h, {});
    ASSERT_NE(glyph, nullptr);
    ASSERT_TRUE(glyph->path);
    EXPECT_FALSE(glyph->path->is_empty());
    // The box: the outline's extremes in font units, top edge as bearing y.
    EXPECT_GT(glyph->metrics.width, 0.0f);
    EXPECT_GT(glyph->metrics.height, 500.0f);
    EXPECT_NEAR(glyph->metrics.bearing_y - glyph->metrics.height, 0.0f, 10.0f);  // H stands on the baseline
    EXPECT_EQ(font->glyph(face, h, {}), glyph);  // the cached one
    EXPECT_EQ(font->cached_glyph(h, {}), glyph);
    // The cache key includes the coordinates, so a one-entry list misses even though its value is
    // 0.
    EXPECT_EQ(font->cached_glyph(h, std::array<std::int16_t, 1>{0}), nullptr);  // another instance

    // A space has no outline: absent, and nothing is stored.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(font->glyph(face, space, {}), nullptr);
        EXPECT_EQ(font->cached_glyph(space, {}), nullptr);
    }
    // An id the font lacks yields no glyph.
    EXPECT_EQ(font->glyph(face, 60000, {}), nullptr);
}

TEST(TextContext, FindFontFallsBackInTheStatedOrder) {
    TextContextImpl ctx;
    const FontId a = *ctx.add_font_mem(bytes_of(vellum_dev::titan_one()));
    const FontId b = *ctx.add_font_mem(bytes_of(vellum_dev::varela_round()));
    using List = std::array<std::optional<FontId>, 8>;
    struct Case {
        const char* what;
        List list;
        std::vector<FontId> missing;
        FontId result;
        std::vector<FontId> tried;
    };
    // Each case gives the list, the fonts the callback reports as missing, the result, and every
    // font the callback saw, in order.
    const Case cases[] = {
        {"empty list: first added first", List{}, {}, a, {a}},
        {"empty list: second when the first misses", List{}, {a}, b, {a, b}},
        {"all miss: the first font's value", List{}, {a, b}, a, {a, b, a}},
        {"list order first", List{b}, {}, b, {b}},
        {"the walk stops at an empty entry", List{a, std::nullopt, b}, {a}, b, {a, a, b}},
        {"stale entries are skipped", List{FontId{9, 9}, b}, {}, b, {b}},
    };
    for (const auto& c : cases) {
        std::vector<FontId> tried;
        auto got = ctx.find_font(c.list, [&](FontId id, const Font&) {
            tried.push_back(id);
            const bool missing = std::find(c.missing.begin(), c.missing.end(), id) != c.missing.end();
            return std::pair<bool, FontId>{missing, id};
        });
        ASSERT_TRUE(got) << c.what;
        EXPECT_EQ(*got, c.result) << c.what;
        EXPECT_EQ(tried, c.tried) << c.what;
    }
    TextContextImpl empty;
    // A context with no fonts fails with NoFontFound before any callback.
    auto none = empty.find_font(List{}, [](FontId, const Font&) { return std::pair<bool, int>{false, 1}; });
    EXPECT_EQ(none.error().kind, ErrorKind::Kind::NoFontFound);
}

TEST(TextContext, MeasureFontUsesOnlyTheFirstEntry) {
    vellum::text::TextContext handle;
    auto ids = vellum_dev::add_interface_fonts(handle);
    ASSERT_TRUE(ids);
    auto settings = vellum::paint::TextSettings::make({(*ids)[1]}, 10.0f);
    auto m = handle.measure_font(settings);
    ASSERT_TRUE(m);
    EXPECT_GT(m->ascender, 5.0f);
    // Only the first entry counts. It is empty, so the measure fails even though the second entry
    // names a font.
    settings.font_ids = {std::nullopt, (*ids)[0]};
    EXPECT_EQ(handle.measure_font(settings).error().kind, ErrorKind::Kind::NoFontFound);
    EXPECT_EQ(handle.font_variation_axes(FontId{5, 5}).error().kind, ErrorKind::Kind::NoFontFound);
    ASSERT_TRUE(handle.font_variation_axes((*ids)[0]));
    // These fonts have no variation axes, so a weight of 700 normalises to nothing.
    EXPECT_TRUE(vellum::text::normalize_variations(*handle.borrow_mut(), settings.font_ids,
                                                   settings.with_font_weight(700.0f).font_variations)
                    .empty());
}

TEST(TextContextDeath, NestedAccessStops) {
    vellum::text::TextContext handle;
    // Holding a mutable borrow while add_font_mem borrows again aborts with a message containing
    // "already".
    EXPECT_DEATH(
        {
            auto held = handle.borrow_mut();
            (void)handle.add_font_mem(vellum_dev::titan_one());
        },
        "already");
}

TEST(RenderedGlyphId, SizesCountInTenths) {
    struct Case {
        float size;
        float line_width;
        std::uint32_t size_key;
        std::uint32_t width_key;
    };
    // Sizes and line widths become tenths: 16 gives 160 and 2.55 gives 25. Negative values and NaN
    // give 0, and 1e30 saturates at UINT32_MAX.
    const Case cases[] = {
        {16.0f, 1.0f, 160, 10}, {16.04f, 1.0f, 160, 10},     {16.05f, 2.55f, 160, 25},
        {16.1f, -1.0f, 161, 0}, {std::nanf(""), 0.0f, 0, 0}, {1e30f, 1e30f, UINT32_MAX, UINT32_MAX},
    };
    for (const auto& c : cases) {
        const auto id = vellum::text::RenderedGlyphId::make(3, FontId{0, 1}, c.size, c.line_width,
                                                            vellum::text::RenderMode::Fill, 0, {});
        EXPECT_EQ(id.size, c.size_key) << c.size;
        EXPECT_EQ(id.line_width, c.width_key) << c.line_width;
        // With no coordinates the variation hash is the coordinate hash of an empty list.
        EXPECT_EQ(id.variation_hash, vellum::text::font::coordinate_hash({}));
    }
    // Sub-pixel tenths of the pen x: 0 to 10, and 0 left of zero.
    const std::pair<float, std::uint8_t> pens[] = {{10.0f, 0}, {10.26f, 3}, {10.96f, 10}, {0.05f, 1}, {-3.7f, 0}};
    for (const auto& [x, tenth] : pens) EXPECT_EQ(vellum::text::subpixel_location(x), tenth) << x;
}

}  // namespace
