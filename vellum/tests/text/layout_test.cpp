// Text layout: words, bidirectional runs, font fallback per word, alignment
// and baselines, the cutting rules of a maximum width, and the two caches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/font_bytes.hpp"
#include "vellum/text.hpp"
#include "vellum_dev/fonts.hpp"

namespace {

using vellum::error::ErrorKind;
using vellum::paint::Align;
using vellum::paint::Baseline;
using vellum::paint::TextSettings;
using vellum::text::FontId;
using vellum::text::TextContextImpl;
using vellum::text::textlayout::ShapedGlyph;
using vellum::text::textlayout::shape;
using vellum::text::textlayout::TextMetrics;
using namespace vellum_test;

// Each test gets a fresh context with both fonts loaded from memory. The members are initialised
// in declaration order, so ctx exists before the two font ids are added to it. Each add is
// dereferenced directly, so a font that fails to load is not checked here.
struct Fixture {
    TextContextImpl ctx;
    FontId titan = *ctx.add_font_mem(bytes_of(vellum_dev::titan_one()));
    FontId varela = *ctx.add_font_mem(bytes_of(vellum_dev::varela_round()));

    // Shapes at (10, 20) unless told otherwise. A failed shape fails the test and names the text,
    // then returns empty metrics so that the checks after it still run.
    TextMetrics lay(std::string_view text, TextSettings s, std::optional<float> max_width = std::nullopt, float x = 10,
                    float y = 20) {
        auto m = shape(x, y, ctx, s, text, max_width);
        EXPECT_TRUE(m) << text;
        return m ? std::move(*m) : TextMetrics{};
    }
};

// Byte offsets in the order the glyphs were placed; the tests use them to see word order and
// reversal.
std::vector<std::size_t> byte_indices(const TextMetrics& m) {
    std::vector<std::size_t> out;
    for (const auto& g : m.glyphs) out.push_back(g.byte_index);
    return out;
}

TEST(Layout, HelloWorldIsThreeWordsPlacedByEachAlignment) {
    Fixture f;
    auto s = TextSettings::make({f.titan}, 20.0f);
    s.letter_spacing = 1.5f;
    const TextMetrics left = f.lay("Hello world", s);
    // The white-space edges split "Hello", " " and "world".
    EXPECT_EQ(f.ctx.shaped_words_cache().len(), 3u);
    // The segments end at 6 ("Hello " with its space) and 11 ("world").
    EXPECT_EQ(vellum::text::textlayout::break_segments("Hello world"), (std::vector<std::size_t>{6, 11}));
    ASSERT_EQ(left.glyphs.size(), 11u);
    EXPECT_EQ(left.final_byte_index, 11u);
    EXPECT_EQ(byte_indices(left), (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    float width = 0.0f;
    // Letter spacing is added after every glyph, the last included, so the line width is the sum
    // of (advance + 1.5) over all 11 glyphs.
    for (const auto& g : left.glyphs) width += g.advance_x + 1.5f;
    EXPECT_FLOAT_EQ(left.width, width);

    // The out-of-range value 9 is expected to be placed like Right, since it falls into the last
    // branch of start below.
    for (Align align : {Align::Left, Align::Center, Align::Right, static_cast<Align>(9)}) {
        s.text_align = align;
        const TextMetrics m = f.lay("Hello world", s);
        // With the pen at x = 10: Left starts there, Center starts half the width earlier, and
        // Right ends the line at 10.
        const float start = align == Align::Left ? 10.0f : align == Align::Center ? 10.0f - 0.5f * width : 10.0f - width;
        EXPECT_EQ(m.x, start) << static_cast<int>(align);
        float pen = start;
        for (const auto& g : m.glyphs) {
            EXPECT_EQ(g.x, pen + g.offset_x);
            // Under the default baseline the glyph line sits on y itself.
            EXPECT_EQ(g.y, 20.0f + g.offset_y);
            pen += g.advance_x + 1.5f;
        }
    }
    // Only strings went into the run cache, one per text.
    EXPECT_EQ(f.ctx.shaping_run_cache().len(), 1u);
}

TEST(Layout, EmptyTextHasNoGlyphsButItsPosition) {
    Fixture f;
    for (Align align : {Align::Left, Align::Center, Align::Right}) {
        auto s = TextSettings::make({f.titan}, 20.0f);
        s.text_align = align;
        s.text_baseline = Baseline::Middle;
        // Even with Center, Right and Middle, the empty text keeps (x, y) unchanged and has zero
        // size.
        const TextMetrics m = f.lay("", s);
        EXPECT_TRUE(m.glyphs.empty());
        EXPECT_EQ(m.final_byte_index, 0u);
        EXPECT_EQ(m.x, 10.0f);
        EXPECT_EQ(m.y, 20.0f);
        EXPECT_EQ(m.width, 0.0f);
        EXPECT_EQ(m.height, 0.0f);
    }
    // A context with no fonts fails with NoFontFound even for the empty text, so the font lookup
    // comes before any empty-text shortcut.
    TextContextImpl empty;
    for (std::string_view text : {"", "abc"}) {
        auto m = shape(0, 0, empty, TextSettings{}, text, std::nullopt);
        ASSERT_FALSE(m);
        EXPECT_EQ(m.error().kind, ErrorKind::Kind::NoFontFound);
    }
}

TEST(Layout, OnlyTheFirstParagraphIsLaidOut) {
    Fixture f;
    // The newline is placed as a glyph and ends the layout. Offset 2 is where "b" begins, and "b"
    // is not shaped.
    const TextMetrics m = f.lay("a\nb", TextSettings::make({f.titan}, 20.0f));
    ASSERT_EQ(m.glyphs.size(), 2u);
    EXPECT_EQ(m.glyphs[0].c, U'a');
    EXPECT_EQ(m.glyphs[1].c, U'\n');
    EXPECT_EQ(m.final_byte_index, 2u);
}

TEST(Layout, RightToLeftRunReversesItsWords) {
    Fixture f;
    // Two Hebrew words of three letters (two bytes each) around one space.
    const std::string text = "\u05d0\u05d1\u05d2 \u05d3\u05d4\u05d5";
    const TextMetrics m = f.lay(text, TextSettings::make({f.varela}, 20.0f));
    // The second word comes first, left to right its letters last to first,
    // then the space, then the first word.
    EXPECT_EQ(byte_indices(m), (std::vector<std::size_t>{11, 9, 7, 6, 4, 2, 0}));
    // Placement goes left to right even though the logical order is reversed.
    for (std::size_t i = 1; i < m.glyphs.size(); ++i) EXPECT_GT(m.glyphs[i].x, m.glyphs[i - 1].x);
    // Glyph id 0 is the font's missing glyph, so a non-zero id shows that each letter was found.
    for (const auto& g : m.glyphs) EXPECT_NE(g.glyph_id, 0);
    EXPECT_EQ(m.final_byte_index, text.size());
}

TEST(Layout, EachWordFallsBackOnItsOwn) {
    Fixture f;
    // Titan One has no Hebrew; Varela Round has.
    const std::string text = "Hi \u05e9\u05dc\u05d5\u05dd ok";
    const TextMetrics m = f.lay(text, TextSettings::make({f.titan, f.varela}, 20.0f));
    ASSERT_FALSE(m.glyphs.empty());
    for (const auto& g : m.glyphs) {
        // The range covers the Hebrew letters only. Spaces and Latin letters fall outside it, so
        // they must stay on the first font.
        const bool hebrew = g.c >= 0x5d0 && g.c <= 0x5ea;
        EXPECT_EQ(g.font_id, hebrew ? f.varela : f.titan) << static_cast<std::uint32_t>(g.c);
        EXPECT_NE(g.glyph_id, 0);
    }
}

TEST(Layout, BaselinesPlaceTheLineAroundY) {
    TextContextImpl ctx;
    // Ascender 1400 and descender -400 units at size 10 (1000 units per em):
    // a = 14 and d = -4.
    const FontId id = *ctx.add_font_mem(with_vertical_metrics(vellum_dev::titan_one(), 1400, -400));
    // glyph_y is where each baseline setting puts the glyph line for y = 20.
    struct Case {
        Baseline baseline;
        float glyph_y;
    };
    const Case cases[] = {
        {Baseline::Top, 34.0f}, {Baseline::Middle, 25.0f}, {Baseline::Alphabetic, 20.0f}, {Baseline::Bottom, 16.0f}};
    for (const auto& c : cases) {
        auto s = TextSettings::make({id}, 10.0f);
        s.text_baseline = c.baseline;
        auto m = shape(0, 20, ctx, s, "Ab", std::nullopt);
        ASSERT_TRUE(m);
        for (const auto& g : m->glyphs) EXPECT_EQ(g.y, c.glyph_y + g.offset_y) << static_cast<int>(c.baseline);
        // The box holds the line from ascent to descent around the baseline,
        // and the point (x, y) itself.
        EXPECT_EQ(m->y, std::min(20.0f, c.glyph_y - 14.0f)) << static_cast<int>(c.baseline);
        EXPECT_EQ(m->y + m->height, std::max(20.0f, c.glyph_y + 4.0f)) << static_cast<int>(c.baseline);
    }
}

TEST(Layout, SizesInOneTenthShareTheCachedLayout) {
    Fixture f;
    const float w16 = f.lay("Sizes share", TextSettings::make({f.titan}, 16.0f)).width;
    const std::size_t words = f.ctx.shaped_words_cache().len();
    // 16.05 finds the 16 entries: the width matches and neither cache grows.
    const float again = f.lay("Sizes share", TextSettings::make({f.titan}, 16.05f)).width;
    EXPECT_EQ(again, w16);
    EXPECT_EQ(f.ctx.shaping_run_cache().len(), 1u);
    EXPECT_EQ(f.ctx.shaped_words_cache().len(), words);
    Fixture fresh;
    // A new context at 16.05 gives another width. This shows that the equality above came from the
    // cache, not from the sizes being equal.
    EXPECT_NE(fresh.lay("Sizes share", TextSettings::make({fresh.titan}, 16.05f)).width, w16);
    // 16.1 lies in another tenth and shapes anew.
    EXPECT_NE(f.lay("Sizes share", TextSettings::make({f.titan}, 16.1f)).width, w16);
}

TEST(Layout, MaximumWidthCutsAtWordsAndKeepsOneCluster) {
    Fixture f;
    const auto s = TextSettings::make({f.titan}, 20.0f);
    auto width_of = [&](std::string_view t) { return f.lay(t, s).width; };
    const float hello = width_of("Hello");
    const float space = width_of(" ");
    const float world = width_of("world");
    const TextMetrics letters = f.lay("Hello", s);
    // he and hel are the advances of the first two and first three letters. hel − 0.5 therefore
    // fits "He" but not "Hel".
    const float he = letters.glyphs[0].advance_x + letters.glyphs[1].advance_x;
    const float hel = he + letters.glyphs[2].advance_x;
    struct Case {
        const char* rule;
        std::string_view text;
        float max_width;
        std::size_t glyphs;
        std::size_t final_byte_index;
        float width;
    };
    const Case cases[] = {
        {"all fit", "Hello world", hello + space + world + 1.0f, 11, 11, hello + space + world},
        {"a word that would reach the limit exactly does not fit", "Hello world", hello + space + world, 6, 6,
         hello + space},
        {"an overflowing word ends the line before it", "Hello world again", hello + space + 1.0f, 6, 6,
         hello + space},
        {"overflowing white space is placed without its width", "Hello world again", hello + space + world + 1.0f,
         12, 12, hello + space + world},
        {"a first word too wide is cut after what fits", "Hello world", hel - 0.5f, 2, 2, he},
        {"the first cluster always stays", "Hello world", 1.0f, 1, 1, letters.glyphs[0].advance_x},
        {"a first word of one cluster places nothing", "W world", 1.0f, 0, 0, 0.0f},
    };
    for (const auto& c : cases) {
        const TextMetrics m = f.lay(c.text, s, c.max_width);
        EXPECT_EQ(m.glyphs.size(), c.glyphs) << c.rule;
        EXPECT_EQ(m.final_byte_index, c.final_byte_index) << c.rule;
        EXPECT_FLOAT_EQ(m.width, c.width) << c.rule;
    }
}

TEST(Layout, InvalidUtf8IsRepairedBeforeShaping) {
    Fixture f;
    // "\xff" is invalid, and "\xc3" is a lead byte cut off at the end; each becomes one U+FFFD.
    const TextMetrics m = f.lay("a\xff" "b\xc3", TextSettings::make({f.varela}, 20.0f));
    ASSERT_EQ(m.glyphs.size(), 4u);
    EXPECT_EQ(m.glyphs[1].c, U'\uFFFD');
    EXPECT_EQ(m.glyphs[3].c, U'\uFFFD');
    // Byte offsets count in the repaired text: a, U+FFFD (3 bytes), b, U+FFFD.
    EXPECT_EQ(byte_indices(m), (std::vector<std::size_t>{0, 1, 4, 5}));
    // 1 + 3 + 1 + 3 = 8 bytes of repaired text.
    EXPECT_EQ(m.final_byte_index, 8u);
}

TEST(Layout, CachesEvictTheLeastRecentlyUsed) {
    Fixture f;
    // Room for two texts in the run cache.
    f.ctx.resize_shaping_run_cache(2);
    f.ctx.resize_shaped_words_cache(0);  // at least one entry stays
    const auto s = TextSettings::make({f.titan}, 20.0f);
    const float one = f.lay("one", s).width;
    f.lay("two", s);
    // Using "one" again makes it the most recent, so "three" has to evict "two".
    f.lay("one", s);
    f.lay("three", s);  // drops "two", the least recently used
    EXPECT_EQ(f.ctx.shaping_run_cache().len(), 2u);
    // With the word cache clamped to one entry, only the last word stays.
    EXPECT_EQ(f.ctx.shaped_words_cache().len(), 1u);
    EXPECT_NE(f.ctx.shaping_run_cache().peek(vellum::text::textlayout::ShapingId::make(s, "one", std::nullopt)),
              nullptr);
    EXPECT_EQ(f.ctx.shaping_run_cache().peek(vellum::text::textlayout::ShapingId::make(s, "two", std::nullopt)),
              nullptr);
    // Taken from the cached run, "one" keeps its first width.
    EXPECT_EQ(f.lay("one", s).width, one);
}

}  // namespace
