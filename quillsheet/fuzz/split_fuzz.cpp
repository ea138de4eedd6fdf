// Splitting any bytes either fails cleanly or gives blocks that write back to
// a text which splits into the same headers and content lines, and whose
// written form is stable. A line that ends in '\r' loses that '\r' when it
// is written: the line feed written after it turns it into a line end. So
// lines are compared without trailing '\r', and the written form is checked
// for stability only on texts without any '\r'.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "quillsheet/imports.hpp"
#include "quillsheet/split.hpp"
#include "scalars/text.hpp"

namespace {

std::string write_back(const quillsheet::SplitDocument& document) {
  std::string out;
  for (const std::string& line : document.preamble) out += line + "\n";
  for (const quillsheet::Block& block : document.blocks) {
    quillsheet::UnknownSection::from_block(block).serialize(out);
  }
  return out;
}

std::string without_trailing_cr(std::string line) {
  while (line.ends_with('\r')) line.pop_back();
  return line;
}

// Header names with their depth, and the non-blank content lines, in
// document order.
void outline(const quillsheet::Instance& instance, std::size_t depth, std::vector<std::string>& out) {
  out.push_back(std::string(depth + 2, '#') + instance.name);
  for (const std::string& line : instance.lines) {
    if (!scalars::text::trim(line).empty()) out.push_back(without_trailing_cr(line));
  }
  for (const auto& child : instance.children) outline(child, depth + 1, out);
}

std::vector<std::string> outline(const quillsheet::SplitDocument& document) {
  std::vector<std::string> out;
  for (const auto& block : document.blocks) {
    out.push_back("#" + block.name);
    for (const std::string& line : block.lines) {
      if (!scalars::text::trim(line).empty()) out.push_back(without_trailing_cr(line));
    }
    for (const auto& instance : block.instances) outline(instance, 0, out);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto document = quillsheet::split_document(text);
  if (!document) {
    if (document.error().message() != "subheader without an enclosing header") std::abort();
    return 0;
  }
  (void)quillsheet::reject_stray_meta(document->preamble);
  (void)quillsheet::imports::parse_imports(document->preamble);

  const std::string written = write_back(*document);
  const auto again = quillsheet::split_document(written);
  if (!again) std::abort();
  if (outline(*again) != outline(*document)) std::abort();
  if (text.find('\r') == std::string_view::npos && write_back(*again) != written) std::abort();
  return 0;
}
