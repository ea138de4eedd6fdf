/*
 * Reads import declarations from "@import" lines of a preamble and from the lines of an "Imports"
 * block. It resolves each path against the importer's directory or URL, and follows nested imports
 * through texts already loaded to list the ones still needed. parse_imports is lenient and skips
 * words it does not know. parse_section_line is strict and reports unknown, repeated or incomplete
 * tokens. collect_missing splits each loaded text and checks its Imports blocks, and shares one
 * visited set, keyed by cache_key, across the whole walk.
 */
#include "quillsheet/imports.hpp"

#include <system_error>

#include "scalars/text.hpp"

namespace quillsheet::imports {

// Native paths may hold bytes that are not UTF-8; the conversion gives text fit for messages and
// for the URL test in cache_key.
std::string display_path(const std::filesystem::path& path) {
  return scalars::text::to_valid_utf8(path.native());
}

// For Block, `token` holds the name of the rejected instance. The final return is reached only for
// a value outside the enumeration.
std::string ImportsError::message() const {
  switch (kind) {
    case Kind::UnknownToken: return "unknown token '" + token + "' in import line '" + line + "'";
    case Kind::MissingAlias: return "'as' needs an alias after it in import line '" + line + "'";
    case Kind::Repeated: return "'" + token + "' given twice in import line '" + line + "'";
    case Kind::Block:
      return "'# Imports' takes no '## " + token + "' block, only 'path [as Alias] [refresh]' lines";
    case Kind::TooDeep: return "imports nest deeper than " + std::to_string(MAX_IMPORT_DEPTH) + " levels";
  }
  return {};
}

// A line must begin exactly with "@import " (no leading blank), and substr(8) skips that prefix.
// Words it does not know are ignored, and a later "as" replaces an earlier alias. A trailing "as"
// with nothing after it clears the alias. Example: "@import a.qs as X refresh" gives path "a.qs",
// alias "X" and refresh true.
std::vector<Import> parse_imports(const std::vector<std::string>& preamble) {
  std::vector<Import> imports;
  for (const std::string& line : preamble) {
    if (!line.starts_with("@import ")) continue;
    const auto words = scalars::text::split_white_space(std::string_view(line).substr(8));
    // "@import " followed only by blanks declares nothing and is skipped.
    if (words.empty()) continue;
    Import import{std::string(words[0]), std::nullopt, false};
    for (std::size_t i = 1; i < words.size(); ++i) {
      if (words[i] == "as") {
        if (i + 1 < words.size()) {
          import.alias = std::string(words[++i]);
        } else {
          import.alias.reset();
        }
      } else if (words[i] == "refresh") {
        import.refresh = true;
      }
    }
    imports.push_back(std::move(import));
  }
  return imports;
}

// A blank line gives an empty optional rather than an error. The word after "as" is always taken
// as the alias, so "p as refresh" names the alias "refresh". "p as A as B" fails with Repeated, "p
// as" with MissingAlias, and "p foo" with UnknownToken "foo".
std::expected<std::optional<Import>, ImportsError> parse_section_line(std::string_view raw) {
  const std::string_view line = scalars::text::trim(raw);
  const auto words = scalars::text::split_white_space(line);
  if (words.empty()) return std::optional<Import>{};
  // Errors quote the trimmed line, not the raw one.
  const auto fail = [&](ImportsError::Kind kind, std::string_view token) {
    return std::unexpected(ImportsError(kind, std::string(token), std::string(line)));
  };
  Import import{std::string(words[0]), std::nullopt, false};
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (words[i] == "as") {
      if (import.alias) return fail(ImportsError::Kind::Repeated, "as");
      if (i + 1 >= words.size()) return fail(ImportsError::Kind::MissingAlias, "");
      import.alias = std::string(words[++i]);
    } else if (words[i] == "refresh") {
      if (import.refresh) return fail(ImportsError::Kind::Repeated, "refresh");
      import.refresh = true;
    } else {
      return fail(ImportsError::Kind::UnknownToken, words[i]);
    }
  }
  return std::optional<Import>{std::move(import)};
}

// `first` is the document line of lines[0], so a failure in lines[i] is reported at line first +
// i. The first bad line ends the parse.
std::expected<std::vector<Import>, ParseError> parse_imports_section(
    const std::vector<std::string>& lines, std::size_t first) {
  std::vector<Import> imports;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto parsed = parse_section_line(lines[i]);
    if (!parsed) return std::unexpected(ParseError::section_at(first + i, std::move(parsed.error())));
    if (*parsed) imports.push_back(std::move(**parsed));
  }
  return imports;
}

std::expected<void, ParseError> check_imports_section(const std::vector<std::string>& lines,
                                                      std::size_t first,
                                                      std::optional<std::size_t> subheader_line,
                                                      const std::vector<Instance>& instances) {
  // Any "## name" under Imports is an error. It names the first instance and is placed at the
  // block's first subheader line when one was recorded.
  if (!instances.empty()) {
    return std::unexpected(ParseError::from_section_maybe_at(
        subheader_line, ImportsError(ImportsError::Kind::Block, instances.front().name, "")));
  }
  auto parsed = parse_imports_section(lines, first);
  if (!parsed) return std::unexpected(std::move(parsed.error()));
  return {};
}

// Only unclaimed sections named exactly "Imports" count. Their bad lines are skipped here rather
// than reported.
std::vector<Import> imports_of(const std::vector<std::string>& preamble,
                               const std::vector<UnknownSection>& unclaimed) {
  std::vector<Import> imports = parse_imports(preamble);
  for (const UnknownSection& section : unclaimed) {
    if (section.name != "Imports") continue;
    for (const std::string& line : section.lines) {
      auto parsed = parse_section_line(line);
      if (parsed && *parsed) imports.push_back(std::move(**parsed));
    }
  }
  return imports;
}

// A colon counts as a scheme only when no '/' comes before it: "std:drums" is true, "dir/a:b" is
// false.
bool has_scheme(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return false;
  const std::size_t slash = text.find('/');
  return slash == std::string_view::npos || colon < slash;
}

bool is_url(std::string_view text) { return text.find("://") != std::string_view::npos; }

std::filesystem::path resolve_import_path(const std::optional<std::filesystem::path>& importer_dir,
                                          std::string_view path) {
  const std::filesystem::path written{std::string(path)};
  if (has_scheme(path)) return written;
  if (written.is_absolute() || !importer_dir) return written;
  const std::string& dir = importer_dir->native();
  if (!scalars::text::is_valid_utf8(dir)) return *importer_dir / written;
  if (is_url(dir)) {
    std::string_view base = dir;
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    std::string joined(base);
    joined += '/';
    joined += path;
    return std::filesystem::path(std::move(joined));
  }
  return *importer_dir / written;
}

// Local paths become canonical so that two spellings of one file share a key. URLs, and paths that
// cannot be made canonical (for example missing files), serve as their own key.
std::filesystem::path cache_key(const std::filesystem::path& path) {
  if (is_url(display_path(path))) return path;
  std::error_code error;
  std::filesystem::path canonical = std::filesystem::canonical(path, error);
  if (error) return path;
  return canonical;
}

// Each target is marked visited before it is looked up, so an import cycle or a repeated import is
// followed only once. `texts` is searched by the resolved path, not by its key. A text that fails
// to split or has an invalid Imports block is skipped, and its nested imports are not followed.
// Nested paths resolve against the parent of the importing file's resolved path.
void collect_missing(const std::vector<Import>& imports,
                     const std::optional<std::filesystem::path>& importer_dir,
                     const std::map<std::filesystem::path, std::string>& texts,
                     std::set<std::filesystem::path>& visited, std::vector<PendingImport>& missing) {
  for (const Import& import : imports) {
    const std::filesystem::path resolved = resolve_import_path(importer_dir, import.path);
    if (!visited.insert(cache_key(resolved)).second) continue;
    const auto found = texts.find(resolved);
    if (found == texts.end()) {
      missing.push_back(PendingImport{resolved, import.alias, import.refresh});
      continue;
    }
    auto split = split_document(found->second);
    if (!split) continue;
    std::vector<Import> nested = parse_imports(split->preamble);
    bool valid = true;
    for (const Block& block : split->blocks) {
      if (block.name != "Imports") continue;
      // The check rejects "##" instances; the parse that follows supplies the listed imports.
      if (!check_imports_section(block.lines, block.line, block.subheader_line, block.instances)) {
        valid = false;
        break;
      }
      auto listed = parse_imports_section(block.lines, block.line);
      if (!listed) {
        valid = false;
        break;
      }
      nested.insert(nested.end(), listed->begin(), listed->end());
    }
    if (!valid) continue;
    collect_missing(nested, resolved.parent_path(), texts, visited, missing);
  }
}

}  // namespace quillsheet::imports
