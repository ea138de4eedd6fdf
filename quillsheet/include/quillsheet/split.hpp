#pragma once

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quillsheet/error.hpp"

// Splitting a header document into its preamble, blocks and instances, and
// writing blocks and instances back.
//
// A text is cut into lines at '\n' (one '\r' before it goes with it; a final
// '\n' starts no further line; a lone '\r' stays in its line). Lines are
// numbered from 1. A level-1 header opens a Block, a level-2 header an
// Instance of the block, deeper headers nest inside the instance one level
// above. Content lines are kept exactly as written; only whole blank lines at
// the edges of blocks and instances are dropped, and the `line` of each block
// and instance is then the number of its first remaining line, so that the
// line at position i (from 1) of `lines` is document line `line + i - 1`.
namespace quillsheet {

// One header of level 2 or deeper.
struct Instance {
  std::string name;
  std::size_t line = 0;            // document line of lines[0]
  std::vector<std::string> lines;  // the header's own content lines
  std::vector<Instance> children;  // headers of the next level inside it

  bool operator==(const Instance&) const = default;
};

// One level-1 header.
struct Block {
  // Document line of the block's first level-2 header; none without one.
  std::optional<std::size_t> subheader_line;
  std::string name;
  std::vector<std::string> lines;  // up to the first level-2 header
  std::vector<Instance> instances;
  std::size_t line = 0;  // document line of lines[0]

  bool operator==(const Block&) const = default;
};

struct SplitDocument {
  // Every line before the first level-1 header, exactly as written.
  std::vector<std::string> preamble;
  std::vector<Block> blocks;
};

// Fails with SubheaderWithoutHeader (and no partial result) for a header of
// level 2 or deeper before the first block, or one that skips a level.
std::expected<SplitDocument, ParseError> split_document(std::string_view text);

// Drops blank lines at both edges of the instance's lines (moving `line`
// past the leading ones) and does the same for its children, depth first.
void trim_blank_edges(Instance& instance);

// Accepts blank lines and lines that, trimmed, begin with '@'; the first
// other line fails with StrayLine carrying its trimmed text.
std::expected<void, ParseError> reject_stray_meta(const std::vector<std::string>& preamble);

// Appends one '\n' unless the text is empty or already ends in "\n\n", so
// that each header written after it has a blank line before it.
void separate(std::string& out);

// Writes an instance and its children: depth 0 is "## ", depth 1 "### ".
void serialize_instance(std::string& out, const Instance& instance, std::size_t depth);

// A block that no section parser claimed, kept to be written back as it was.
struct UnknownSection {
  std::string name;
  std::vector<std::string> lines;
  std::vector<Instance> instances;

  static UnknownSection from_block(Block block);

  // "# name", a blank line and the lines when there are any, then each
  // instance.
  void serialize(std::string& out) const;

  bool operator==(const UnknownSection&) const = default;
};

}  // namespace quillsheet
