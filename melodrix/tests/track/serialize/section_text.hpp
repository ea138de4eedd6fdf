#pragma once

// Reading a section body from text and writing it back, for the writer tests.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "scalars/text.hpp"

namespace section_text {

inline std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  for (const std::string_view line : scalars::text::split_lines(text)) lines.emplace_back(line);
  return lines;
}

// The body parsed as T; a failure fails the test and gives a default T.
template <class T>
T read(std::string_view text) {
  const std::vector<std::string> lines = lines_of(text);
  auto value = T::parse(lines);
  EXPECT_TRUE(value) << text << "\n" << (value ? "" : value.error().message());
  return value ? std::move(*value) : T{};
}

template <class T>
std::string written(const T& value) {
  std::string out;
  value.serialize(out);
  return out;
}

}  // namespace section_text
