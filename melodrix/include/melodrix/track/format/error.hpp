#pragma once

#include <cstddef>
#include <filesystem>
#include <expected>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

#include "quillsheet/error.hpp"

// The error of the track format's own readers. Section parsers box it into
// quillsheet::ParseError (Section or SectionAt), through which users see it.
namespace melodrix::track::format {

class ParseError final : public quillsheet::ErrorObject {
 public:
  // "line {}: {}"; the line is counted from 1 within the entry being read.
  struct Line {
    std::size_t line = 0;
    std::string message;
  };
  // A complaint about a whole document, shown as the message alone.
  struct Document {
    std::string message;
  };
  // "import '{}': read error: {}"
  struct ImportRead {
    std::filesystem::path path;
    std::error_code error;
  };
  // "import download '{}': {}"
  struct ImportDownload {
    std::string url;
    std::string message;
  };
  using Kind = std::variant<Line, Document, ImportRead, ImportDownload>;

  Kind kind;

  explicit ParseError(Kind k) : kind(std::move(k)) {}

  // No variant answers a source: an I/O error shows only in the text.
  std::string message() const override;
};

ParseError err(std::size_t line, std::string message);
ParseError document_err(std::string message);

// `err` as the failure of a reader that returns an expected value.
std::unexpected<ParseError> fail(std::size_t line, std::string message);

// The text between single quotes, as error messages show a token.
std::string quote(std::string_view text);

}  // namespace melodrix::track::format
