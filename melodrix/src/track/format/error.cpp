/*
 * Builds ParseError values and turns them into text. message renders each kind, putting "line N: "
 * before line errors, and err, document_err and fail are shorthands that the parsers return when
 * they fail. quote wraps text in single quotes for use inside messages.
 */
#include "melodrix/track/format/error.hpp"

namespace melodrix::track::format {

std::string ParseError::message() const {
  if (const auto* e = std::get_if<Line>(&kind)) return "line " + std::to_string(e->line) + ": " + e->message;
  if (const auto* e = std::get_if<Document>(&kind)) return e->message;
  if (const auto* e = std::get_if<ImportRead>(&kind)) {
    return "import '" + e->path.string() + "': read error: " + e->error.message();
  }
  // Reached only after the three other kinds have been ruled out; std::get throws if kind holds
  // something else.
  const auto& e = std::get<ImportDownload>(kind);
  return "import download '" + e.url + "': " + e.message;
}

ParseError err(std::size_t line, std::string message) {
  return ParseError(ParseError::Line{line, std::move(message)});
}

ParseError document_err(std::string message) { return ParseError(ParseError::Document{std::move(message)}); }

std::unexpected<ParseError> fail(std::size_t line, std::string message) {
  return std::unexpected(err(line, std::move(message)));
}

std::string quote(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '\'';
  quoted += text;
  quoted += '\'';
  return quoted;
}

}  // namespace melodrix::track::format
