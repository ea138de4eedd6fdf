#pragma once

#include <cstdint>
#include <expected>
#include <string>

#include "vellum/gl_canvas.hpp"

namespace vellum_dev {

inline constexpr std::uint32_t TEXT_SHEET_WIDTH = 1000;
inline constexpr std::uint32_t TEXT_SHEET_HEIGHT = 800;

// Records the text sheet into a canvas of TEXT_SHEET_WIDTH × TEXT_SHEET_HEIGHT
// (adding the three interface fonts to its text context first): each font at
// several sizes through the glyph atlas and as outlines, filled and outlined
// text, the three alignments against a guide, the four baselines with their
// measured boxes, a right-to-left run, a line cut at a maximum width and text
// under a scaled transform.
std::expected<void, std::string> record_text_sheet(vellum::GlCanvas& canvas);

}  // namespace vellum_dev
