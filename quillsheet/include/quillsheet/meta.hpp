#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "quillsheet/error.hpp"
#include "quillsheet/split.hpp"

// The "# Meta" block: a document's title, author, description and tags.
namespace quillsheet::meta {

class MetaError final : public ErrorObject {
 public:
  enum class Kind : std::uint8_t {
    EmptyValue,         // key of a directive line: "meta '@{}' needs a value"
    EmptyBareValue,     // "title" or "author": "meta '{}' needs a value"
    UnknownDirective,   // key: "unknown meta directive '@{}'"
    NotADirective,      // the trimmed line: "expected a '@directive value' line, got '{}'"
    UnknownSubsection,  // instance name: "unknown meta subsection '## {}'"
  };
  Kind kind;
  std::string text;

  MetaError(Kind k, std::string t) : kind(k), text(std::move(t)) {}
  std::string message() const override;
};

struct Meta {
  std::optional<std::string> title;
  std::optional<std::string> author;
  std::optional<std::string> description;  // lines joined by '\n'
  std::vector<std::string> tags;

  bool empty() const { return !title && !author && !description && tags.empty(); }

  // Reads a Meta block's own lines ("@title x", or the bare "title x" and
  // "author x") and its "Description" and "Tags" instances. Errors come as
  // ParseError::Section around a MetaError, without a line number.
  static std::expected<Meta, ParseError> from_block(const std::vector<std::string>& lines,
                                                    const std::vector<Instance>& instances);

  // Appends the block in canonical form; an empty Meta writes nothing.
  void serialize(std::string& out) const;

  bool operator==(const Meta&) const = default;
};

}  // namespace quillsheet::meta
