#pragma once

// Copies of the interface fonts with single table fields changed, so tests
// can show how a font's tables decide its metrics and flags.
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace vellum_test {

inline std::vector<std::uint8_t> bytes_of(std::string_view s) { return {s.begin(), s.end()}; }

inline std::uint32_t read_be32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// The table record (at its directory entry) of a tag.
inline std::optional<std::size_t> table_record(const std::vector<std::uint8_t>& b, std::string_view tag) {
    const std::size_t count = (std::size_t{b[4]} << 8) | b[5];
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t rec = 12 + 16 * i;
        if (std::string_view(reinterpret_cast<const char*>(b.data() + rec), 4) == tag) return rec;
    }
    return std::nullopt;
}

// Offset and length of a table.
inline std::optional<std::pair<std::size_t, std::size_t>> table(const std::vector<std::uint8_t>& b,
                                                                std::string_view tag) {
    auto rec = table_record(b, tag);
    if (!rec) return std::nullopt;
    return std::pair<std::size_t, std::size_t>{read_be32(b, *rec + 8), read_be32(b, *rec + 12)};
}

// Renames a table so the parser no longer finds it under its tag.
inline void hide_table(std::vector<std::uint8_t>& b, std::string_view tag) {
    if (auto rec = table_record(b, tag)) b[*rec] = 'X';
}

inline void set_table_length(std::vector<std::uint8_t>& b, std::string_view tag, std::uint32_t length) {
    if (auto rec = table_record(b, tag)) {
        for (int k = 0; k < 4; ++k) b[*rec + 12 + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(length >> (24 - 8 * k));
    }
}

inline void set_u16(std::vector<std::uint8_t>& b, std::string_view tag, std::size_t field, std::uint16_t v) {
    if (auto t = table(b, tag)) {
        b[t->first + field] = static_cast<std::uint8_t>(v >> 8);
        b[t->first + field + 1] = static_cast<std::uint8_t>(v & 0xff);
    }
}

inline std::uint16_t get_u16(const std::vector<std::uint8_t>& b, std::string_view tag, std::size_t field) {
    auto t = table(b, tag);
    return t ? static_cast<std::uint16_t>((b[t->first + field] << 8) | b[t->first + field + 1]) : 0;
}

// A font whose ascender and descender (font units) are the given ones,
// whichever of the horizontal header and the typographic values it uses.
inline std::vector<std::uint8_t> with_vertical_metrics(std::string_view font, std::int16_t ascender,
                                                       std::int16_t descender) {
    auto b = bytes_of(font);
    set_u16(b, "hhea", 4, static_cast<std::uint16_t>(ascender));
    set_u16(b, "hhea", 6, static_cast<std::uint16_t>(descender));
    set_u16(b, "OS/2", 68, static_cast<std::uint16_t>(ascender));
    set_u16(b, "OS/2", 70, static_cast<std::uint16_t>(descender));
    return b;
}

}  // namespace vellum_test
