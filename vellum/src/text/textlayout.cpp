/*
 * Lays out one line of text. shape splits the text into bidi visual runs, then into words at line
 * breaks and white space edges, shapes each word through a per-word cache, and fits the words into
 * an optional maximum width. The unpositioned result is cached per ShapingId, and layout places it
 * at (x, y) for the alignment and baseline on every call. ICU state lives in one thread-local Icu
 * shared by visual_runs and break_segments. Byte indices are offsets into the repaired UTF-8 text.
 */
#include "vellum/text/textlayout.hpp"

#include <unicode/ubidi.h>
#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "scalars/stop.hpp"
#include "scalars/text.hpp"
#include "vellum/hash.hpp"
#include "vellum/text.hpp"

namespace vellum::text::textlayout {

namespace {

using error::ErrorKind;

// Float epsilon: an ascent or descent smaller than this counts as unset.
constexpr float EPSILON = 1.1920929e-7f;

// The ICU objects of this thread, opened once and reused: a bidi paragraph,
// its line, and a line-break iterator.
struct Icu {
    UBiDi* paragraph = nullptr;
    UBiDi* line = nullptr;
    UBreakIterator* breaks = nullptr;

    // If any of the three handles fails to open, the program stops.
    Icu() {
        paragraph = ubidi_open();
        line = ubidi_open();
        UErrorCode err = U_ZERO_ERROR;
        breaks = ubrk_open(UBRK_LINE, "", nullptr, 0, &err);
        if (U_FAILURE(err) || paragraph == nullptr || line == nullptr) {
            scalars::stop(std::string("the Unicode library could not start: ") + u_errorName(err));
        }
    }
    ~Icu() {
        ubrk_close(breaks);
        ubidi_close(line);
        ubidi_close(paragraph);
    }
    // Not copyable, since it owns the ICU handles and must close each one once.
    Icu(const Icu&) = delete;
    Icu& operator=(const Icu&) = delete;
};

// One per thread, opened on first use and closed when the thread ends.
Icu& icu() {
    thread_local Icu instance;
    return instance;
}

// A byte range [start, end) of the text, with its direction.
struct VisualRun {
    std::size_t start = 0;
    std::size_t end = 0;
    bool right_to_left = false;
};

// The visual runs of the text's first paragraph (its separator included),
// left to right, with the paragraph level fixed at left-to-right.
std::vector<VisualRun> visual_runs(std::string_view text) {
    std::vector<VisualRun> runs;
    if (text.empty()) return runs;
    std::u16string u16;
    std::vector<std::size_t> byte_at;  // UTF-16 unit → byte offset of its character
    u16.reserve(text.size());
    byte_at.reserve(text.size() + 1);
    for (std::size_t i = 0; i < text.size();) {
        const auto d = scalars::text::decode(text, i);
        char32_t c = d.value;
        // Characters above the BMP become a surrogate pair, both units mapped to the character's
        // first byte: for a, é and an emoji, byte_at is 0, 1, 3, 3 and then 7.
        if (c >= 0x10000) {
            c -= 0x10000;
            u16.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            u16.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
            byte_at.push_back(i);
            byte_at.push_back(i);
        } else {
            u16.push_back(static_cast<char16_t>(c));
            byte_at.push_back(i);
        }
        i += d.length;
    }
    // The sentinel maps the end of the text, so a run's end index always has an entry.
    byte_at.push_back(text.size());
    if (u16.size() > static_cast<std::size_t>(INT32_MAX)) return runs;

    Icu& u = icu();
    UErrorCode err = U_ZERO_ERROR;
    // UBIDI_LTR fixes the paragraph level at left-to-right instead of detecting it from the text.
    ubidi_setPara(u.paragraph, reinterpret_cast<const UChar*>(u16.data()), static_cast<int32_t>(u16.size()),
                  UBIDI_LTR, nullptr, &err);
    if (U_FAILURE(err) || ubidi_countParagraphs(u.paragraph) < 1) return runs;
    int32_t p_start = 0;
    int32_t p_limit = 0;
    UBiDiLevel p_level = 0;
    // Only paragraph 0 is used; text after its separator gets no runs.
    ubidi_getParagraphByIndex(u.paragraph, 0, &p_start, &p_limit, &p_level, &err);
    ubidi_setLine(u.paragraph, p_start, p_limit, u.line, &err);
    const int32_t count = ubidi_countRuns(u.line, &err);
    if (U_FAILURE(err)) return runs;
    for (int32_t i = 0; i < count; ++i) {
        int32_t start = 0;
        int32_t length = 0;
        // Runs come in visual order; a run is right-to-left when its level is odd.
        ubidi_getVisualRun(u.line, i, &start, &length);
        if (length <= 0) continue;
        const UBiDiLevel level = ubidi_getLevelAt(u.line, start);
        // Run offsets are relative to the line, so p_start is added back before mapping to bytes.
        const auto from = static_cast<std::size_t>(p_start + start);
        const auto to = static_cast<std::size_t>(p_start + start + length);
        runs.push_back(VisualRun{byte_at[from], byte_at[to], (level & 1) != 0});
    }
    return runs;
}

// The byte range is a word of the text: a range ending inside a character
// can only come from a broken invariant.
void check_char_boundary(std::string_view text, std::size_t at) {
    if (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) {
        scalars::stop("byte index " + std::to_string(at) + " is not a char boundary");
    }
}

// Split points of a run: its line-break opportunities and every edge between
// white space and other characters, sorted, without duplicates.
std::vector<std::size_t> word_edges(std::string_view run) {
    // Example: "ab  cd" has a line break at 4 and the text end at 6, and white space edges at 2
    // and 4, giving 2, 4, 6 and the words "ab", the two spaces, and "cd". Offset 0 is never an
    // edge.
    std::vector<std::size_t> edges = break_segments(run);
    bool previous_white = false;
    for (std::size_t i = 0; i < run.size();) {
        const auto d = scalars::text::decode(run, i);
        const bool white = scalars::text::is_white_space(d.value);
        if (i > 0 && white != previous_white) edges.push_back(i);
        previous_white = white;
        i += d.length;
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    return edges;
}

// Also true for an empty list.
bool all_white_space(const std::vector<ShapedGlyph>& glyphs) {
    return std::all_of(glyphs.begin(), glyphs.end(),
                       [](const ShapedGlyph& g) { return scalars::text::is_white_space(g.c); });
}

// The cached shaping of one word, shaping and storing it first when missing;
// a copy, or none when the word contributes nothing.
std::optional<ShapedWord> cached_word(TextContextImpl& ctx, const paint::TextSettings& settings,
                                      std::string_view word, bool right_to_left, std::optional<float> max_width) {
    const ShapingId id = ShapingId::make(settings, word, max_width);
    auto& cache = ctx.shaped_words_cache();
    // An entry is stored only when peek finds nothing, so a failed shaping is cached too and
    // reused as none.
    if (cache.peek(id) == nullptr) cache.put(id, shape_word(ctx, settings, word, right_to_left));
    const auto* entry = cache.get(id);
    if (entry == nullptr || !entry->has_value()) return std::nullopt;
    // Returned as a copy, since shape_line shifts the glyphs' byte indices.
    return **entry;
}

// Steps over the runs and words of a text not yet cached: the unpositioned
// glyphs, the stop position and the line width.
TextMetrics shape_line(TextContextImpl& ctx, const paint::TextSettings& settings, std::string_view text,
                       std::optional<float> max_width) {
    TextMetrics out;
    out.glyphs.reserve(text.size());
    float line_width = 0.0f;
    bool line_empty = true;
    bool ended = false;
    std::vector<ShapedWord> placed;

    // Runs are visited in visual order. cursor is the byte offset of the next word in text; it
    // stays in step because every word, placed or skipped, advances it by its length.
    for (const VisualRun& run : visual_runs(text)) {
        if (run.end <= run.start) continue;
        const std::string_view run_text = text.substr(run.start, run.end - run.start);
        const std::vector<std::size_t> edges = word_edges(run_text);
        std::size_t cursor = run.start;
        placed.clear();

        // Shaped byte indices are relative to the word; adding cursor makes them offsets into the
        // whole text.
        auto place = [&](ShapedWord word, std::size_t length) {
            for (ShapedGlyph& g : word.glyphs) g.byte_index += cursor;
            placed.push_back(std::move(word));
            cursor += length;
            line_empty = false;
        };

        std::size_t from = 0;
        for (std::size_t edge : edges) {
            if (edge <= from) continue;
            const std::size_t word_start = from;
            const std::string_view word_text = run_text.substr(word_start, edge - word_start);
            from = edge;
            check_char_boundary(run_text, word_start);
            check_char_boundary(run_text, edge);

            std::optional<ShapedWord> word = cached_word(ctx, settings, word_text, run.right_to_left, max_width);
            // Words whose shaping failed are skipped but still advance the cursor.
            if (!word) {
                cursor += word_text.size();
                continue;
            }
            if (!max_width) {
                line_width += word->width;
                place(std::move(*word), word_text.size());
                continue;
            }
            const float limit = *max_width;
            // Strictly less: a word that would reach the limit exactly ends the line.
            if (line_width + word->width < limit) {
                line_width += word->width;
                place(std::move(*word), word_text.size());
                continue;
            }
            // The word does not fit, so it is the last one considered. It is cut if the line is
            // still empty, kept if it is white space, and otherwise left for the next line, with
            // cursor at its start.
            ended = true;
            if (line_empty) {
                // The first word is too wide: keep what fits, at least one cluster.
                std::size_t cut = 0;
                bool found = false;
                float sum = 0.0f;
                for (const ShapedGlyph& g : word->glyphs) {
                    sum += g.advance_x + settings.letter_spacing;
                    if (sum >= limit - line_width && g.byte_index != 0) {
                        cut = g.byte_index;
                        found = true;
                        break;
                    }
                }
                // If the limit is never reached, everything before the last glyph's cluster is
                // kept.
                if (!found && !word->glyphs.empty()) cut = word->glyphs.back().byte_index;
                if (cut == 0 || cut > word_text.size()) break;
                check_char_boundary(word_text, cut);
                std::optional<ShapedWord> head =
                    cached_word(ctx, settings, word_text.substr(0, cut), run.right_to_left, max_width);
                if (!head) break;
                // A head made only of white space adds no width.
                if (!all_white_space(head->glyphs)) line_width += head->width;
                place(std::move(*head), cut);
            } else if (all_white_space(word->glyphs)) {
                // White space that does not fit is still placed, without adding width.
                place(std::move(*word), word_text.size());
            }
            break;
        }

        // The words of a right-to-left run are reversed so the run reads in visual order; the
        // glyphs within each word stay as shaped.
        if (run.right_to_left && placed.size() > 1) std::reverse(placed.begin(), placed.end());
        for (const ShapedWord& w : placed) out.glyphs.insert(out.glyphs.end(), w.glyphs.begin(), w.glyphs.end());
        // final_byte_index is updated after each run, so when the line ends early it marks where
        // the next line starts.
        out.final_byte_index = cursor;
        if (ended) break;
    }
    out.width = line_width;
    return out;
}

}  // namespace

// Size is kept in tenths, saturated. The text is hashed with a 0xFF separator, a byte valid UTF-8
// never contains, before the max width cut to an integer, so widths 100.2 and 100.7 share a key.
ShapingId ShapingId::make(const paint::TextSettings& settings, std::string_view text, std::optional<float> max_width) {
    ShapingId id;
    id.size = scalars::saturate<std::uint32_t>(settings.font_size * 10.0f);
    hash::Fnv1a64 h;
    h.write_str(text);
    h.write_u8(0xFF);
    if (max_width) h.write_u32(static_cast<std::uint32_t>(scalars::saturate<std::int32_t>(*max_width)));
    id.text_hash = h.finish();
    id.font_ids = settings.font_ids;
    id.variation_hash = settings.font_variations.hash();
    return id;
}

// Each font slot hashes a presence flag and, when present, its index and version, so an empty slot
// hashes differently from any font.
std::size_t ShapingIdHash::operator()(const ShapingId& id) const {
    hash::Fnv1a64 h;
    h.write_u32(id.size);
    h.write_u64(id.text_hash);
    h.write_u64(id.font_ids.size());
    for (const auto& f : id.font_ids) {
        h.write_u64(f ? 1 : 0);
        if (f) {
            h.write_u32(f->index);
            h.write_u32(f->version);
        }
    }
    h.write_u64(id.variation_hash);
    return static_cast<std::size_t>(h.finish());
}

// Line-break opportunities from ICU as byte offsets, leaving out 0 and always ending with the text
// length: "ab cd" gives 3 and 5. Text longer than INT32_MAX is one segment.
std::vector<std::size_t> break_segments(std::string_view text) {
    std::vector<std::size_t> out;
    if (text.empty()) return out;
    if (text.size() > static_cast<std::size_t>(INT32_MAX)) {
        out.push_back(text.size());
        return out;
    }
    UErrorCode err = U_ZERO_ERROR;
    UText ut = UTEXT_INITIALIZER;
    // The UTF-8 is read in place, so ICU reports break positions as byte offsets.
    utext_openUTF8(&ut, text.data(), static_cast<int64_t>(text.size()), &err);
    UBreakIterator* breaks = icu().breaks;
    ubrk_setUText(breaks, &ut, &err);
    if (U_SUCCESS(err)) {
        for (int32_t at = ubrk_first(breaks); at != UBRK_DONE; at = ubrk_next(breaks)) {
            if (at > 0) out.push_back(static_cast<std::size_t>(at));
        }
    }
    utext_close(&ut);
    // Makes sure the final edge is there, even when ICU reported an error.
    if (out.empty() || out.back() != text.size()) out.push_back(text.size());
    return out;
}

std::expected<ShapedWord, ErrorKind> shape_word(TextContextImpl& context, const paint::TextSettings& settings,
                                                std::string_view word, bool right_to_left) {
    std::vector<font::ShaperGlyph> shaped;
    const std::u32string chars = scalars::text::chars(word);
    return context.find_font(settings.font_ids, [&](FontId id, const font::Font& f) {
        const font::Face face = f.face_ref_with_variations(settings.font_variations);
        const auto coords = face.normalized_coords();
        f.shape(face, word, right_to_left, shaped);
        // Font units to pixels: size 16 at 2048 units per em gives 0.0078125, so an advance of
        // 1024 becomes 8.
        const float scale = settings.font_size / static_cast<float>(f.units_per_em());
        ShapedWord out;
        bool missing = false;
        // The i-th glyph is paired with the i-th character; glyphs or characters past the end of
        // the shorter list are left out.
        const std::size_t n = std::min(shaped.size(), chars.size());
        out.glyphs.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            const font::ShaperGlyph& s = shaped[i];
            // Ids above 16 bits become 0, which counts as a missing glyph.
            const std::uint16_t glyph_id = s.glyph_id > 0xFFFFu ? 0 : static_cast<std::uint16_t>(s.glyph_id);
            if (glyph_id == 0) missing = true;
            ShapedGlyph g;
            g.byte_index = s.cluster;
            g.font_id = id;
            // The ink size comes from the glyph cache at this instance, and stays 0 when the glyph
            // cannot be loaded.
            if (const font::Glyph* glyph = f.glyph(face, glyph_id, coords)) {
                g.width = glyph->metrics.width * scale;
                g.height = glyph->metrics.height * scale;
            }
            g.advance_x = static_cast<float>(s.x_advance) * scale;
            g.advance_y = static_cast<float>(s.y_advance) * scale;
            g.offset_x = static_cast<float>(s.x_offset) * scale;
            g.offset_y = static_cast<float>(s.y_offset) * scale;
            g.c = chars[i];
            g.glyph_id = glyph_id;
            // The word width includes letter spacing after each glyph, the same step layout uses
            // to advance.
            out.width += g.advance_x + settings.letter_spacing;
            out.glyphs.push_back(g);
        }
        return std::pair<bool, ShapedWord>{missing, std::move(out)};
    });
}

// Positions cached glyphs without reshaping them, so changing alignment or baseline costs no
// shaping.
std::expected<TextMetrics, ErrorKind> layout(float x, float y, TextContextImpl& context,
                                             const paint::TextSettings& settings, const TextMetrics& cached) {
    float ax = x;
    switch (settings.text_align) {
        case paint::Align::Left: break;
        // Center starts the line half its width left of x; Right and any other alignment end the
        // line at x.
        case paint::Align::Center: ax = x - 0.5f * cached.width; break;
        default: ax = x - cached.width; break;
    }

    float a = 0.0f;
    float d = 0.0f;
    // The ascent is the largest, and the descent the most negative, of the fonts the glyphs use,
    // at their default metrics.
    for (const ShapedGlyph& g : cached.glyphs) {
        const font::Font* f = context.font(g.font_id);
        if (f == nullptr) return std::unexpected(ErrorKind::of(ErrorKind::Kind::NoFontFound));
        const float scale = settings.font_size / static_cast<float>(f->units_per_em());
        a = scalars::max(a, f->metrics().ascender * scale);
        d = scalars::min(d, f->metrics().descender * scale);
    }
    // The first usable font's metrics stand in when no glyph gave a nonzero ascent or descent, as
    // with empty text; an error here fails the layout even when the metrics go unused.
    const auto line = context.find_font(settings.font_ids, [&](FontId, const font::Font& f) {
        return std::pair<bool, font::FontMetrics>{false, f.metrics_with_variations(settings.font_size, {})};
    });
    if (!line) return std::unexpected(line.error());
    if (std::fabs(a) < EPSILON) a = line->ascender;
    if (std::fabs(d) < EPSILON) d = line->descender;

    double b = 0.0;
    // b is the baseline's offset below y: Top puts the baseline one ascent below y, Bottom one
    // descent above it, and Middle halfway between.
    switch (settings.text_baseline) {
        case paint::Baseline::Top: b = a; break;
        case paint::Baseline::Middle: b = (static_cast<double>(a) + static_cast<double>(d)) * 0.5; break;
        case paint::Baseline::Alphabetic: b = 0.0; break;
        case paint::Baseline::Bottom: b = d; break;
    }

    TextMetrics out;
    out.glyphs = cached.glyphs;
    out.final_byte_index = cached.final_byte_index;
    float px = ax;
    float py = y;
    // The box is the union of the line's extent (ascent to descent) around
    // each glyph's baseline, starting from the point (x, y) itself.
    float top = y;
    float bottom = y;
    for (ShapedGlyph& g : out.glyphs) {
        // Baselines are rounded to whole pixels. Example: y 100, ascent 12.8, descent -3.2, Top:
        // the baseline is round(112.8) = 113, the box spans 100 to 116.2, and the height is 16.2.
        const float baseline = static_cast<float>(std::round(b + static_cast<double>(py)));
        g.x = px + g.offset_x;
        g.y = baseline + g.offset_y;
        top = scalars::min(top, baseline - a);
        bottom = scalars::max(bottom, baseline - d);
        // The pen moves by the advance plus letter spacing, the same sum that built the width.
        px += g.advance_x + settings.letter_spacing;
        py += g.advance_y;
    }
    out.x = ax;
    out.y = top;
    out.width = cached.width;
    out.height = bottom - top;
    return out;
}

std::expected<TextMetrics, ErrorKind> shape(float x, float y, TextContextImpl& context,
                                            const paint::TextSettings& settings, std::string_view text,
                                            std::optional<float> max_width) {
    // Invalid UTF-8 never reaches the bidi, break or shaping stages.
    std::string repaired;
    if (!scalars::text::is_valid_utf8(text)) {
        repaired = scalars::text::to_valid_utf8(text);
        // repaired owns the fixed bytes, and text views them until the function returns.
        text = repaired;
    }
    const ShapingId id = ShapingId::make(settings, text, max_width);
    auto& cache = context.shaping_run_cache();
    // A cache hit skips shaping; only layout runs.
    if (const TextMetrics* hit = cache.get(id)) return layout(x, y, context, settings, *hit);
    cache.put(id, shape_line(context, settings, text, max_width));
    const TextMetrics* stored = cache.get(id);
    // Covers the case where the cache does not keep the entry just put.
    if (stored == nullptr) return std::unexpected(ErrorKind::of(ErrorKind::Kind::UnknownError));
    return layout(x, y, context, settings, *stored);
}

}  // namespace vellum::text::textlayout
