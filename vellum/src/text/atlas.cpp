/*
 * Packs rectangles into a fixed area with a skyline. nodes_ is a left-to-right list of segments,
 * each with an x, the height y already filled there, and a width. reset starts one empty segment
 * across the full width. add_rect tries every segment, takes the lowest placement, then raises the
 * covered span and merges level neighbours. expand adds an empty segment on the right.
 */
#include "vellum/text/atlas.hpp"

#include <cstdint>

namespace vellum::text::atlas {

void Atlas::reset(std::size_t width, std::size_t height) {
    width_ = width;
    height_ = height;
    nodes_.clear();
    nodes_.push_back(Node{0, 0, width});
}

void Atlas::expand(std::size_t width, std::size_t height) {
    // Only widening adds a segment; a taller area just raises the limit that fit checks against.
    if (width > width_) nodes_.push_back(Node{width_, 0, width - width_});
    width_ = width;
    height_ = height;
}

// Walks segments from i until their widths cover the request, lifting y to the tallest segment
// crossed; gives none when it runs past the list, the right edge or the top.
std::optional<std::size_t> Atlas::fit(std::size_t i, std::size_t width, std::size_t height) const {
    const Node& start = nodes_[i];
    if (start.x + width > width_) return std::nullopt;
    std::size_t y = start.y;
    // The remaining width is signed: the walk stops once it reaches zero or less.
    std::int64_t remaining = static_cast<std::int64_t>(width);
    for (std::size_t j = i;; ++j) {
        if (j >= nodes_.size()) return std::nullopt;
        if (nodes_[j].y > y) y = nodes_[j].y;
        if (y + height > height_) return std::nullopt;
        remaining -= static_cast<std::int64_t>(nodes_[j].width);
        if (remaining <= 0) return y;
    }
}

std::optional<std::pair<std::size_t, std::size_t>> Atlas::add_rect(std::size_t width, std::size_t height) {
    // Sizes beyond the atlas can never fit; refusing them early also keeps
    // the sums below from wrapping.
    if (width > width_ || height > height_) return std::nullopt;
    std::size_t best_top = height_;
    std::size_t best_width = width_;
    std::optional<std::size_t> best;
    std::size_t best_x = 0;
    std::size_t best_y = 0;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const auto y = fit(i, width, height);
        if (!y) continue;
        const std::size_t top = *y + height;
        // The lowest resulting top wins; ties go to the narrower starting segment.
        if (top < best_top || (top == best_top && nodes_[i].width < best_width)) {
            best_top = top;
            best_width = nodes_[i].width;
            best = i;
            best_x = nodes_[i].x;
            best_y = *y;
        }
    }
    if (!best) return std::nullopt;

    // Worked case: in a fresh 100×100 atlas, add_rect(30, 10) fits at segment 0 with top 10; the
    // segments become {0,10,30} and {30,0,70}, and (0, 0) is returned.
    const std::size_t at = *best;
    nodes_.insert(nodes_.begin() + static_cast<std::ptrdiff_t>(at), Node{best_x, best_y + height, width});
    const std::size_t right = best_x + width;
    // Segments now under the new one are removed or trimmed from the left, until one starts at or
    // past its right edge.
    for (std::size_t i = at + 1; i < nodes_.size();) {
        Node& n = nodes_[i];
        if (n.x >= right) break;
        const std::size_t shrink = right - n.x;
        if (n.width <= shrink) {
            nodes_.erase(nodes_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        n.x += shrink;
        n.width -= shrink;
        break;
    }
    // Neighbours at the same height merge, so the list stays as short as the skyline allows.
    for (std::size_t i = 0; i + 1 < nodes_.size();) {
        if (nodes_[i].y == nodes_[i + 1].y) {
            nodes_[i].width += nodes_[i + 1].width;
            nodes_.erase(nodes_.begin() + static_cast<std::ptrdiff_t>(i + 1));
        } else {
            ++i;
        }
    }
    return std::pair{best_x, best_y};
}

}  // namespace vellum::text::atlas
