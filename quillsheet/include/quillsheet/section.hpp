#pragma once

#include <concepts>
#include <expected>
#include <span>
#include <string>

#include "quillsheet/error.hpp"
#include "quillsheet/split.hpp"

// What an entry kind of a document offers to the document layer. An entry is
// one "## name" instance; its body lines are the instance's own lines
// (children are not read).
namespace quillsheet {

using Lines = std::span<const std::string>;

// An entry kind: `T::parse(lines)` builds a value from the body lines or
// fails; a SectionAt error counts lines from 1 at the first body line.
template <class T>
concept Section = requires(Lines lines) {
  { T::parse(lines) } -> std::same_as<std::expected<T, ParseError>>;
};

// `T::parse` of the instance's lines, with a failure moved to document lines
// by `ParseError::shifted` with the instance's first line.
template <Section T>
std::expected<T, ParseError> parse_nested(const Instance& instance) {
  auto parsed = T::parse(Lines(instance.lines));
  if (!parsed) return std::unexpected(parsed.error().shifted(instance.line));
  return parsed;
}

}  // namespace quillsheet
