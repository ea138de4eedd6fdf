// Import lines of any bytes are read or refused without crashing; the strict
// and lenient readers agree on valid blocks, and path resolution accepts any
// text.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quillsheet/imports.hpp"
#include "quillsheet/split.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto document = quillsheet::split_document(text);
  if (!document) return 0;
  namespace imports = quillsheet::imports;
  // The preamble's imports start the count that the combined list must match.
  const auto preamble = imports::parse_imports(document->preamble);
  std::vector<quillsheet::UnknownSection> unclaimed;
  std::size_t strict_count = preamble.size();
  bool all_valid = true;
  for (const quillsheet::Block& block : document->blocks) {
    const auto checked = imports::check_imports_section(block.lines, block.line, block.subheader_line, block.instances);
    const auto listed = imports::parse_imports_section(block.lines, block.line);
    // Without subheaders, the strict check and the plain list reader must agree on success; with
    // subheaders, the check may fail on them alone.
    if (block.instances.empty() && checked.has_value() != listed.has_value()) std::abort();
    if (!checked && checked.error().message().empty()) std::abort();
    // Only blocks named Imports count, and one that fails to read disables the final count
    // comparison.
    if (block.name == "Imports") {
      if (listed) {
        strict_count += listed->size();
      } else {
        all_valid = false;
      }
    }
    for (const std::string& line : block.lines) {
      const auto parsed = imports::parse_section_line(line);
      if (parsed && *parsed) {
        const std::string& path = (*parsed)->path;
        (void)imports::has_scheme(path);
        const auto resolved = imports::resolve_import_path(std::filesystem::path(block.name), path);
        // With no folder, resolution must hand the path back exactly as written.
        const auto bare = imports::resolve_import_path(std::nullopt, path);
        if (bare.native() != path) std::abort();
        (void)resolved;
      }
    }
    // Every block goes to the unclaimed list; imports_of itself picks out those named Imports.
    unclaimed.push_back(quillsheet::UnknownSection::from_block(block));
  }
  const auto all = imports::imports_of(document->preamble, unclaimed);
  // When every Imports block read, imports_of must yield exactly the preamble's imports plus each
  // block's lines.
  if (all_valid && all.size() != strict_count) std::abort();
  return 0;
}
