#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "quillsheet/error.hpp"
#include "quillsheet/split.hpp"
#include "scalars/text.hpp"

// Shared by the entry-reader fuzz targets: the input as body lines, and the
// checks every failure must pass.
namespace fuzz_lines {

inline std::vector<std::string> lines_of(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> lines;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const std::string_view line : scalars::text::split_lines(text)) lines.emplace_back(line);
  return lines;
}

// The entry read as a "## name" instance whose body starts on line 5.
inline quillsheet::Instance instance_of(std::vector<std::string> lines) {
  return quillsheet::Instance{"entry", 5, std::move(lines), {}};
}

// Every failure names a line.
inline void check_error(const quillsheet::ParseError& error) {
  if (!error.message().starts_with("line ")) std::abort();
}

}  // namespace fuzz_lines
