#pragma once

#include <array>
#include <expected>
#include <string_view>

#include "vellum/error.hpp"
#include "vellum/text.hpp"

namespace vellum_dev {

// The three interface fonts as compiled into the developer targets.
std::string_view titan_one();
std::string_view varela_round();
std::string_view comic_neue_bold();

// The three in face order: Titan One, Varela Round, Comic Neue Bold.
inline std::array<std::string_view, 3> interface_fonts() { return {titan_one(), varela_round(), comic_neue_bold()}; }

// Adds the three fonts to a text context in face order.
inline std::expected<std::array<vellum::text::FontId, 3>, vellum::error::ErrorKind> add_interface_fonts(
    const vellum::text::TextContext& context) {
    std::array<vellum::text::FontId, 3> ids{};
    const auto fonts = interface_fonts();
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        auto id = context.add_font_mem(fonts[i]);
        if (!id) return std::unexpected(id.error());
        ids[i] = *id;
    }
    return ids;
}

}  // namespace vellum_dev
