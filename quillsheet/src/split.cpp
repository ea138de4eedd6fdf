/*
 * Builds the block and instance tree by giving each line to quillscan::Parser, which classifies it
 * as text or a header. A stack of child indices marks the path to the instance that is open at the
 * moment. Blank edges are trimmed only after every line is read, and the stored line numbers are
 * moved forward to match. The writers put a blank line before each header through `separate`.
 */
#include "quillsheet/split.hpp"

#include <variant>

#include "quillscan/parser.hpp"
#include "scalars/text.hpp"

namespace quillsheet {

namespace {

bool is_blank(std::string_view line) { return scalars::text::trim(line).empty(); }

// Drops blank lines at both ends; returns how many were dropped at the front.
std::size_t trim_edges(std::vector<std::string>& lines) {
  // The back is erased first so that the front count still indexes the same lines. ["", "a", "",
  // ""] becomes ["a"] and returns 1; an all-blank list becomes empty.
  std::size_t front = 0;
  while (front < lines.size() && is_blank(lines[front])) ++front;
  std::size_t back = lines.size();
  while (back > front && is_blank(lines[back - 1])) --back;
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(back), lines.end());
  lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(front));
  return front;
}

// The instance list that a header of the given level joins, following the
// stack of instance indices down from the block.
std::vector<Instance>& receiving_list(Block& block, const std::vector<std::size_t>& stack) {
  // An empty stack gives the block's own instance list.
  std::vector<Instance>* list = &block.instances;
  for (const std::size_t index : stack) list = &(*list)[index].children;
  return *list;
}

// The stack must not be empty; otherwise a null instance is dereferenced. The caller checks this
// first.
Instance& open_instance(Block& block, const std::vector<std::size_t>& stack) {
  std::vector<Instance>* list = &block.instances;
  Instance* instance = nullptr;
  for (const std::size_t index : stack) {
    instance = &(*list)[index];
    list = &instance->children;
  }
  return *instance;
}

}  // namespace

std::expected<SplitDocument, ParseError> split_document(std::string_view text) {
  quillscan::Parser parser;
  SplitDocument result;
  std::vector<std::size_t> stack;
  std::size_t number = 0;
  for (const std::string_view line : scalars::text::split_lines(text)) {
    ++number;
    // Any line the parser refuses ends the whole split, with no partial result.
    auto read = parser.line(line);
    if (!read) return std::unexpected(ParseError::subheader_without_header());
    if (const auto* content = std::get_if<quillscan::TextLine>(&*read)) {
      if (result.blocks.empty()) {
        result.preamble.emplace_back(content->text);
      } else if (stack.empty()) {
        result.blocks.back().lines.emplace_back(content->text);
      } else {
        open_instance(result.blocks.back(), stack).lines.emplace_back(content->text);
      }
      continue;
    }
    // HeaderIndex counts from 0, so index 0 is a level-1 header.
    const std::size_t level = std::get<quillscan::HeaderIndex>(*read).index + 1;
    const std::string& name = parser.path().back();
    if (level == 1) {
      Block block;
      block.name = name;
      // The first content line follows the header, so `line` starts one past it; trimming may move
      // it further.
      block.line = number + 1;
      result.blocks.push_back(std::move(block));
      stack.clear();
      continue;
    }
    if (result.blocks.empty()) return std::unexpected(ParseError::subheader_without_header());
    Block& block = result.blocks.back();
    if (!block.subheader_line) block.subheader_line = number;
    // Keeping level - 2 indices makes the new header a child of the open instance one level above
    // it. With stack [0, 2] (a "###" open), a "##" cuts the stack to [] and joins block.instances.
    // A "###" with stack [0] keeps it and joins the children of instance 0.
    if (stack.size() > level - 2) stack.resize(level - 2);
    std::vector<Instance>& list = receiving_list(block, stack);
    Instance instance;
    instance.name = name;
    instance.line = number + 1;
    list.push_back(std::move(instance));
    stack.push_back(list.size() - 1);
  }
  // Trimming waits until all lines are read, because blank lines before the next header are known
  // to be trailing only then.
  for (Block& block : result.blocks) {
    block.line += trim_edges(block.lines);
    for (Instance& instance : block.instances) trim_blank_edges(instance);
  }
  return result;
}

void trim_blank_edges(Instance& instance) {
  instance.line += trim_edges(instance.lines);
  for (Instance& child : instance.children) trim_blank_edges(child);
}

std::expected<void, ParseError> reject_stray_meta(const std::vector<std::string>& preamble) {
  for (const std::string& line : preamble) {
    const std::string_view trimmed = scalars::text::trim(line);
    if (trimmed.empty() || trimmed.front() == '@') continue;
    return std::unexpected(ParseError::stray_line(std::string(trimmed)));
  }
  return {};
}

// Output ending in a single '\n' gets a second one, which forms a blank line; output already
// ending in "\n\n" is left alone.
void separate(std::string& out) {
  if (out.empty()) return;
  if (out.size() == 1 || !out.ends_with("\n\n")) out.push_back('\n');
}

void serialize_instance(std::string& out, const Instance& instance, std::size_t depth) {
  separate(out);
  // depth + 2 hashes: depth 0 writes "##".
  out.append(depth + 2, '#');
  out += ' ';
  out += instance.name;
  out += '\n';
  for (const std::string& line : instance.lines) {
    out += line;
    out += '\n';
  }
  for (const Instance& child : instance.children) serialize_instance(out, child, depth + 1);
}

// The block's line numbers and subheader_line are not kept.
UnknownSection UnknownSection::from_block(Block block) {
  return UnknownSection{std::move(block.name), std::move(block.lines), std::move(block.instances)};
}

// The header is written even when there are no lines or instances, unlike SectionList and Meta.
void UnknownSection::serialize(std::string& out) const {
  separate(out);
  out += "# ";
  out += name;
  out += '\n';
  if (!lines.empty()) {
    out += '\n';
    for (const std::string& line : lines) {
      out += line;
      out += '\n';
    }
  }
  for (const Instance& instance : instances) serialize_instance(out, instance, 0);
}

}  // namespace quillsheet
