/*
 * Classifies lines as content or headers and keeps the path of open headers. parse_header measures
 * the level, refuses a skipped level and counts the entries to drop without touching the path.
 * PathChanges::apply then edits the path, and Parser::line chains the two, so a refused header
 * leaves the path unchanged.
 */
#include "quillscan/parser.hpp"

#include "scalars/text.hpp"

namespace quillscan {

std::string SkippedLevel::message() const {
  return "header of level " + std::to_string(level) + " skips a level (" + std::to_string(depth) +
         " headers open)";
}

std::size_t PathChanges::apply() {
  std::vector<std::string>& path = parser_->path_;
  // Clamped so the resize cannot wrap below zero if the path shrank after the drop was computed.
  const std::size_t removed = drop_ < path.size() ? drop_ : path.size();
  path.resize(path.size() - removed);
  path.push_back(std::move(name_));
  return path.size() - 1;
}

std::optional<std::size_t> header_level(std::string_view line) {
  if (line.empty() || line.front() != '#') return std::nullopt;
  const std::size_t level = line.find_first_not_of('#');
  return level == std::string_view::npos ? line.size() : level;
}

std::expected<std::optional<PathChanges>, SkippedLevel> parse_header(Parser& parser,
                                                                     std::string_view line) {
  const std::optional<std::size_t> level = header_level(line);
  if (!level) return std::optional<PathChanges>{};
  const std::size_t depth = parser.path().size();
  if (*level - 1 > depth) return std::unexpected(SkippedLevel{*level, depth});
  std::string name(scalars::text::trim(line.substr(*level)));
  // A level-2 header with three headers open gives drop 2, which keeps only the first entry.
  return std::optional<PathChanges>{PathChanges(parser, std::move(name), depth - *level + 1)};
}

std::expected<LineKind, SkippedLevel> Parser::line(std::string_view line) {
  auto changes = parse_header(*this, line);
  if (!changes) return std::unexpected(changes.error());
  if (!*changes) return LineKind{TextLine{line}};
  return LineKind{HeaderIndex{(*changes)->apply()}};
}

}  // namespace quillscan
