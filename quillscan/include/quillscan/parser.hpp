#pragma once

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Header lines of the header-document format.
//
// A line is a header when its very first byte is '#'. Its level is the number
// of '#' at its start ("# Sounds" is level 1, "## lead" level 2) and its name
// is the rest of the line trimmed of Unicode white space. No space is needed
// after the hashes, a line of hashes only has an empty name, and a line that
// begins with white space is never a header.
namespace quillscan {

class Parser;

// A header that would open a level more than one below the innermost open
// header (or a level-2 header with nothing open).
struct SkippedLevel {
  std::size_t level = 0;  // the header's level
  std::size_t depth = 0;  // how many headers were open
  std::string message() const;
};

// What one header line will do to a parser's path, computed before it is
// applied so that a caller can look at it first.
class PathChanges {
 public:
  PathChanges(Parser& parser, std::string name, std::size_t drop)
      : name_(std::move(name)), parser_(&parser), drop_(drop) {}

  const std::string& name() const { return name_; }
  // How many entries leave the end of the path before the name is appended.
  std::size_t drop() const { return drop_; }

  // Removes the counted entries (fewer if the path is shorter), appends the
  // name and returns its index in the path, which is the header's level - 1.
  std::size_t apply();

 private:
  std::string name_;
  Parser* parser_;
  std::size_t drop_;
};

// A content line, handed back unchanged.
struct TextLine {
  std::string_view text;
};

// A header that was applied; `index` is its level - 1.
struct HeaderIndex {
  std::size_t index = 0;
};

using LineKind = std::variant<TextLine, HeaderIndex>;

// The level of a header line (the number of leading '#'), or nothing for a
// content line.
std::optional<std::size_t> header_level(std::string_view line);

// Keeps the names of the headers open at the current line.
class Parser {
 public:
  // The names of the open headers, outermost first: entry k belongs to the
  // open header of level k + 1.
  const std::vector<std::string>& path() const { return path_; }

  // Reads one line: a content line comes back as it is; a header is applied
  // and its index returned; a header that skips a level fails and leaves the
  // path as it was.
  std::expected<LineKind, SkippedLevel> line(std::string_view line);

 private:
  friend class PathChanges;
  std::vector<std::string> path_;
};

// What a header line would change, without changing the parser: nothing for
// a content line; a failure when the header's level L has L - 1 > the path's
// length d; otherwise the trimmed name and drop = d - L + 1.
std::expected<std::optional<PathChanges>, SkippedLevel> parse_header(Parser& parser,
                                                                     std::string_view line);

}  // namespace quillscan
