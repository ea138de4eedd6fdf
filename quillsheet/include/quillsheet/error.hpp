#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

// The error of every header-document parser, and the interface through which
// it carries the errors of the parsers built on it.
namespace quillsheet {

// An error that can be shown as text and asked for its cause. Section parsers
// box their own errors in a ParseError through this interface; boxed errors
// are immutable and may move between threads.
class ErrorObject {
 public:
  virtual ~ErrorObject() = default;
  // The display text.
  virtual std::string message() const = 0;
  // The underlying error, if any.
  virtual const ErrorObject* source() const { return nullptr; }

 protected:
  ErrorObject() = default;
  ErrorObject(const ErrorObject&) = default;
  ErrorObject(ErrorObject&&) = default;
  ErrorObject& operator=(const ErrorObject&) = default;
  ErrorObject& operator=(ErrorObject&&) = default;
};

using BoxedError = std::shared_ptr<const ErrorObject>;

class ParseError final : public ErrorObject {
 public:
  // A level-2 or deeper header with no header one level up.
  struct SubheaderWithoutHeader {};
  // A preamble line that is neither blank nor a directive (trimmed).
  struct StrayLine {
    std::string line;
  };
  // A section parser's error without a position; shows as the inner text.
  struct Section {
    BoxedError source;
  };
  // A section parser's error at a line: "line {}: {}".
  struct SectionAt {
    std::size_t line = 0;
    BoxedError source;
  };
  // A failure inside an imported document: "in import {}: {}".
  struct Import {
    std::string path;
    std::shared_ptr<const ParseError> source;
  };
  using Kind = std::variant<SubheaderWithoutHeader, StrayLine, Section, SectionAt, Import>;

  Kind kind;

  explicit ParseError(Kind k) : kind(std::move(k)) {}

  static ParseError subheader_without_header() { return ParseError(SubheaderWithoutHeader{}); }
  static ParseError stray_line(std::string line) { return ParseError(StrayLine{std::move(line)}); }
  static ParseError import(std::string path, ParseError inner) {
    return ParseError(Import{std::move(path), std::make_shared<const ParseError>(std::move(inner))});
  }
  template <std::derived_from<ErrorObject> E>
  static ParseError section(E error) {
    return ParseError(Section{std::make_shared<const E>(std::move(error))});
  }
  template <std::derived_from<ErrorObject> E>
  static ParseError section_at(std::size_t line, E error) {
    return ParseError(SectionAt{line, std::make_shared<const E>(std::move(error))});
  }
  // SectionAt at the line when one is given, Section otherwise.
  template <std::derived_from<ErrorObject> E>
  static ParseError from_section_maybe_at(std::optional<std::size_t> line, E error) {
    if (line) return section_at(*line, std::move(error));
    return section(std::move(error));
  }

  std::string message() const override;
  // Nothing for SubheaderWithoutHeader and StrayLine; for Section whatever
  // the inner error answers (the wrapper is transparent); the inner error for
  // SectionAt; the nested error for Import.
  const ErrorObject* source() const override;

  // A SectionAt line counted from 1 inside an entry becomes the document line
  // offset + line - 1 (offset being the entry's first line); every other
  // variant comes back unchanged.
  ParseError shifted(std::size_t offset) const;

  // The boxed error of Section or SectionAt as an E, or nothing.
  template <class E>
  const E* inner() const {
    if (const auto* s = std::get_if<Section>(&kind)) return dynamic_cast<const E*>(s->source.get());
    if (const auto* s = std::get_if<SectionAt>(&kind)) return dynamic_cast<const E*>(s->source.get());
    return nullptr;
  }
};

}  // namespace quillsheet
