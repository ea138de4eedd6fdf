// Reading a Meta block never crashes, and a Meta that reads writes back to a
// block that reads to the same Meta.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "quillsheet/meta.hpp"
#include "quillsheet/split.hpp"
#include "scalars/text.hpp"

namespace {

// A description line that ends in '\r' loses that '\r' when it is written:
// the line feed written after it turns it into a line end. The round trip is
// compared without them.
quillsheet::meta::Meta normalised(quillsheet::meta::Meta meta) {
  if (!meta.description) return meta;
  std::string text;
  for (const char c : *meta.description) {
    if (c == '\n') {
      while (text.ends_with('\r')) text.pop_back();
    }
    text += c;
  }
  while (text.ends_with('\r')) text.pop_back();
  meta.description = text;
  return meta;
}

void check(const std::vector<std::string>& lines, const std::vector<quillsheet::Instance>& instances) {
  const auto meta = quillsheet::meta::Meta::from_block(lines, instances);
  if (!meta) {
    if (meta.error().message().empty()) std::abort();
    return;
  }
  std::string out;
  meta->serialize(out);
  const auto document = quillsheet::split_document(out);
  if (!document) std::abort();
  if (meta->empty()) {
    if (!out.empty()) std::abort();
    return;
  }
  if (document->blocks.size() != 1) std::abort();
  const quillsheet::Block& block = document->blocks[0];
  const auto again = quillsheet::meta::Meta::from_block(block.lines, block.instances);
  if (!again || !(normalised(*again) == normalised(*meta))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The whole input as a block's own lines.
  std::vector<std::string> lines;
  for (const std::string_view line : scalars::text::split_lines(text)) {
    if (!line.starts_with('#')) lines.emplace_back(line);
  }
  check(lines, {});
  // And every block of the input as a Meta block.
  const auto document = quillsheet::split_document(text);
  if (!document) return 0;
  for (const quillsheet::Block& block : document->blocks) check(block.lines, block.instances);
  return 0;
}
