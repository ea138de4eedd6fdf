#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "quillsheet/error.hpp"
#include "quillsheet/split.hpp"

// Import declarations of a header document: reading them (the lenient
// "@import" preamble lines and the strict lines of an "Imports" block),
// resolving an import's path against the importing document, and the key
// under which a loaded document is remembered. Nothing here reads a file
// except `cache_key`, which asks the file system for the canonical path.
namespace quillsheet::imports {

struct Import {
  std::string path;  // as written: one word
  std::optional<std::string> alias;
  bool refresh = false;

  bool operator==(const Import&) const = default;
};

// An import that a set of texts lacks; `path` is the resolved path.
struct PendingImport {
  std::filesystem::path path;
  std::optional<std::string> alias;
  bool refresh = false;

  bool operator==(const PendingImport&) const = default;
};

class ImportsError final : public ErrorObject {
 public:
  enum class Kind : std::uint8_t {
    UnknownToken,  // "unknown token '{token}' in import line '{line}'"
    MissingAlias,  // "'as' needs an alias after it in import line '{line}'"
    Repeated,      // "'{token}' given twice in import line '{line}'"
    Block,         // token = first instance's name
    TooDeep,       // "imports nest deeper than {MAX_IMPORT_DEPTH} levels"
  };
  Kind kind;
  std::string token;
  std::string line;  // the offending line, trimmed

  ImportsError(Kind k, std::string t, std::string l)
      : kind(k), token(std::move(t)), line(std::move(l)) {}
  std::string message() const override;
};

// How deep imports may nest: the importing document's own imports are level
// 1. A document that imports itself through a folder ("sub/x.track") makes a
// new path at every level and would otherwise recurse without end.
inline constexpr std::size_t MAX_IMPORT_DEPTH = 32;

// Answers the text of a resolved import path, or nothing when it has none
// (the import is then skipped).
using Loader = std::function<std::optional<std::string>(const std::filesystem::path&)>;

// The text of a path as messages show it, invalid UTF-8 replaced.
std::string display_path(const std::filesystem::path& path);

// The lenient preamble form: lines that begin exactly with "@import " give
// a path, then "as <alias>" and "refresh" in any order; other words are
// ignored and malformed lines give nothing.
std::vector<Import> parse_imports(const std::vector<std::string>& preamble);

// One line of an "Imports" block: "path [as Alias] [refresh]". Nothing for a
// blank line.
std::expected<std::optional<Import>, ImportsError> parse_section_line(std::string_view line);

// All lines of an "Imports" block, whose first line is document line
// `first`; the first bad line fails as SectionAt with its document line.
std::expected<std::vector<Import>, ParseError> parse_imports_section(
    const std::vector<std::string>& lines, std::size_t first);

// Validates a whole "Imports" block: a level-2 header inside it fails at the
// line of that header; otherwise every line must read.
std::expected<void, ParseError> check_imports_section(const std::vector<std::string>& lines,
                                                      std::size_t first,
                                                      std::optional<std::size_t> subheader_line,
                                                      const std::vector<Instance>& instances);

// Every import of a parsed document: the preamble's, then the valid lines
// of each unclaimed block named "Imports", in document order.
std::vector<Import> imports_of(const std::vector<std::string>& preamble,
                               const std::vector<UnknownSection>& unclaimed);

// A ':' before the first '/', or anywhere when there is no '/': standard
// names ("std:drums"), addresses and drive-letter paths.
bool has_scheme(std::string_view text);
// The text contains "://".
bool is_url(std::string_view text);

// The import's path as seen from the importing document's folder. Paths with
// a scheme, absolute paths and imports without a folder stay as written; an
// address folder is joined with '/'; anything else is joined by the file
// system's rules.
std::filesystem::path resolve_import_path(const std::optional<std::filesystem::path>& importer_dir,
                                          std::string_view path);

// The identity of a document for "loaded before?": an address as it is,
// else the canonical absolute path when the file system resolves it, else
// the path as it is.
std::filesystem::path cache_key(const std::filesystem::path& path);

// Extends `missing` with the imports (and, recursively, their imports found
// in `texts`) that `texts` does not hold, depth first and once each.
void collect_missing(const std::vector<Import>& imports,
                     const std::optional<std::filesystem::path>& importer_dir,
                     const std::map<std::filesystem::path, std::string>& texts,
                     std::set<std::filesystem::path>& visited, std::vector<PendingImport>& missing);

}  // namespace quillsheet::imports
