#pragma once

#include <compare>
#include <cstdint>

namespace vellum::text {

// The key of a font in a text context: slot index and version (never 0). A
// key that no longer matches its slot is treated as absent everywhere.
struct FontId {
    std::uint32_t index = 0;
    std::uint32_t version = 0;

    friend bool operator==(const FontId&, const FontId&) = default;
    friend auto operator<=>(const FontId&, const FontId&) = default;
};

// Fill or stroke the glyph outlines.
enum class RenderMode : std::uint8_t { Fill = 0, Stroke = 1 };

}  // namespace vellum::text
