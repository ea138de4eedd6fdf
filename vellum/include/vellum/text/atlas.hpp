#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace vellum::text::atlas {

// One skyline segment: columns x to x + width, whose rows 0 to y are taken.
struct Node {
    std::size_t x = 0;
    std::size_t y = 0;
    std::size_t width = 0;
    friend bool operator==(const Node&, const Node&) = default;
};

// A skyline rectangle packer for one texture: each rectangle goes where its
// top edge ends lowest, the narrower segment winning ties.
class Atlas {
public:
    Atlas(std::size_t width, std::size_t height) { reset(width, height); }

    // The top-left corner for a width × height rectangle, or none when it
    // fits nowhere.
    std::optional<std::pair<std::size_t, std::size_t>> add_rect(std::size_t width, std::size_t height);
    // Back to one empty segment of the new size.
    void reset(std::size_t width, std::size_t height);
    // Grows the packer; a wider atlas gets a new empty segment on the right.
    void expand(std::size_t width, std::size_t height);

    std::size_t width() const { return width_; }
    std::size_t height() const { return height_; }
    const std::vector<Node>& nodes() const { return nodes_; }

private:
    // The top edge of a rectangle resting on the skyline from node i on.
    std::optional<std::size_t> fit(std::size_t i, std::size_t width, std::size_t height) const;

    std::size_t width_ = 0;
    std::size_t height_ = 0;
    std::vector<Node> nodes_;
};

}  // namespace vellum::text::atlas
