/*
 * Stores per-text font variation settings, and the TextSettings accessors built on them.
 * FontVariations is a fixed array of up to MAX_AXES tag and value entries plus a count. set
 * updates an entry in place or appends one, remove moves the last entry into the gap, and hash
 * sorts a copy by tag so that insertion order does not change the key. Slant, italic and weight
 * are the slnt, ital and wght axes, and italic also sets slnt.
 */
#include <algorithm>
#include <bit>
#include <string>

#include "scalars/stop.hpp"
#include "vellum/hash.hpp"
#include "vellum/paint.hpp"

namespace vellum::paint {

namespace {
constexpr std::uint32_t SLNT = axis_tag("slnt");
constexpr std::uint32_t ITAL = axis_tag("ital");
constexpr std::uint32_t WGHT = axis_tag("wght");
}  // namespace

std::optional<float> FontVariations::get(std::uint32_t tag) const {
    for (const Entry& e : iter()) {
        if (e.tag == tag) return e.value;
    }
    return std::nullopt;
}

// Appending past MAX_AXES stops the program; updating a tag already present never does.
void FontVariations::set(std::uint32_t tag, float value) {
    for (std::size_t i = 0; i < count_; ++i) {
        if (entries_[i].tag == tag) {
            entries_[i].value = value;
            return;
        }
    }
    if (count_ >= MAX_AXES) scalars::stop("FontVariations: too many axes (max " + std::to_string(MAX_AXES) + ")");
    entries_[count_] = Entry{tag, value};
    ++count_;
}

// Order is not kept: the last entry fills the gap and its old slot is reset. A tag that is absent
// is ignored.
void FontVariations::remove(std::uint32_t tag) {
    for (std::size_t i = 0; i < count_; ++i) {
        if (entries_[i].tag == tag) {
            entries_[i] = entries_[count_ - 1];
            entries_[count_ - 1] = Entry{};
            --count_;
            return;
        }
    }
}

// Each entry is written as its tag and then its float bits, both least significant byte first, so
// two entries hash 16 bytes; equal sets given in any order hash the same.
std::uint64_t FontVariations::hash() const {
    std::array<Entry, MAX_AXES> sorted = entries_;
    std::stable_sort(sorted.begin(), sorted.begin() + count_,
                     [](const Entry& a, const Entry& b) { return a.tag < b.tag; });
    std::array<std::uint8_t, MAX_AXES * 8> bytes{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < count_; ++i) {
        const std::uint32_t words[2] = {sorted[i].tag, std::bit_cast<std::uint32_t>(sorted[i].value)};
        for (std::uint32_t w : words) {
            for (int k = 0; k < 4; ++k) bytes[n++] = static_cast<std::uint8_t>(w >> (8 * k));
        }
    }
    return hash::siphash13(std::span<const std::uint8_t>(bytes.data(), n));
}

// Only the first MAX_FONTS ids are kept; slots past fonts.size() keep their defaults.
TextSettings TextSettings::make(std::span<const text::FontId> fonts, float size) {
    TextSettings s;
    for (std::size_t i = 0; i < fonts.size() && i < MAX_FONTS; ++i) s.font_ids[i] = fonts[i];
    s.font_size = size;
    return s;
}

std::optional<float> TextSettings::font_slant() const { return font_variations.get(SLNT); }
// An ital value of 0.5 or more reads as italic.
std::optional<bool> TextSettings::font_italic() const {
    auto v = font_variations.get(ITAL);
    if (!v) return std::nullopt;
    return *v >= 0.5f;
}
std::optional<float> TextSettings::font_weight() const { return font_variations.get(WGHT); }
std::optional<float> TextSettings::font_variation(std::uint32_t tag) const { return font_variations.get(tag); }

void TextSettings::set_font_slant(float value) { font_variations.set(SLNT, value); }
// Italic sets ital to 1 and slnt to -12; upright sets both to 0. Either way, a slant set earlier
// is overwritten.
void TextSettings::set_font_italic(bool italic) {
    font_variations.set(ITAL, italic ? 1.0f : 0.0f);
    font_variations.set(SLNT, italic ? -12.0f : 0.0f);
}
void TextSettings::set_font_weight(float value) { font_variations.set(WGHT, value); }
void TextSettings::set_font_variation(std::uint32_t tag, float value) { font_variations.set(tag, value); }

// The with_ methods return a changed copy and leave this object as it is.
TextSettings TextSettings::with_font_slant(float value) const {
    TextSettings s = *this;
    s.set_font_slant(value);
    return s;
}
TextSettings TextSettings::with_font_italic(bool italic) const {
    TextSettings s = *this;
    s.set_font_italic(italic);
    return s;
}
TextSettings TextSettings::with_font_weight(float value) const {
    TextSettings s = *this;
    s.set_font_weight(value);
    return s;
}
TextSettings TextSettings::with_font_variation(std::uint32_t tag, float value) const {
    TextSettings s = *this;
    s.set_font_variation(tag, value);
    return s;
}

void TextSettings::clear_font_slant() { font_variations.remove(SLNT); }
void TextSettings::clear_font_weight() { font_variations.remove(WGHT); }
void TextSettings::clear_font_variation(std::uint32_t tag) { font_variations.remove(tag); }
// Clearing italic also removes slnt, including a slant set through set_font_slant.
void TextSettings::clear_font_italic() {
    font_variations.remove(ITAL);
    font_variations.remove(SLNT);
}

}  // namespace vellum::paint
