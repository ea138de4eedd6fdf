#pragma once

#include <concepts>
#include <cstddef>
#include <expected>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "quillsheet/error.hpp"
#include "quillsheet/imports.hpp"
#include "quillsheet/meta.hpp"
#include "quillsheet/split.hpp"

// A parsed header document over a set of section lists, and the resolution
// of its imports: every imported document is parsed with the same rules and
// merged into the importer so that the first definition of a name wins.
namespace quillsheet {

// The section lists of one kind of document (for track documents,
// melodrix::track::multisong::TrackSections).
template <class S>
concept Sections =
    std::default_initializable<S> && std::movable<S> &&
    requires(S& sections, S&& other, const S& importer, std::string_view name, const std::vector<std::string>& lines,
             const std::vector<Instance>& instances, const std::filesystem::path& path, std::string_view alias) {
      // Claims a block by its name (true) or leaves it (false); parse errors
      // come back with document lines.
      { sections.try_parse_into(name, lines, instances) } -> std::same_as<std::expected<bool, ParseError>>;
      // Stamps the origin of entries that have none.
      sections.set_origin(path);
      // Renames the entries whose names the importer also has to
      // "alias::name", with every reference to them.
      sections.qualify_collisions(importer, alias);
      // Takes the other set's entries whose names are new here.
      sections.merge_first_wins(std::move(other));
      // The text of a document built into the program, asked before the
      // caller's loader.
      { S::builtin_source(path) } -> std::same_as<std::optional<std::string>>;
    };

template <Sections S>
struct Document {
  // Every line before the first block, as written.
  std::vector<std::string> preamble;
  meta::Meta meta;
  S sections;
  // Blocks no section claimed, and every "Imports" block, in document order.
  std::vector<UnknownSection> unclaimed;

  // Splits the text and routes its blocks: "Meta" to the meta reader (a later
  // one replaces an earlier), "Imports" to the import check and then to the
  // unclaimed blocks, any other to the sections, unclaimed when no list takes
  // it. Strict parsing first refuses a preamble line that is neither blank
  // nor a directive. The first error ends the parse.
  static std::expected<Document, ParseError> parse_with(std::string_view text, bool strict) {
    auto split = split_document(text);
    if (!split) return std::unexpected(std::move(split.error()));
    if (strict) {
      if (auto checked = reject_stray_meta(split->preamble); !checked) return std::unexpected(checked.error());
    }
    Document document;
    document.preamble = std::move(split->preamble);
    for (Block& block : split->blocks) {
      if (block.name == "Meta") {
        auto meta = meta::Meta::from_block(block.lines, block.instances);
        if (!meta) return std::unexpected(std::move(meta.error()));
        document.meta = std::move(*meta);
      } else if (block.name == "Imports") {
        auto checked = imports::check_imports_section(block.lines, block.line, block.subheader_line, block.instances);
        if (!checked) return std::unexpected(std::move(checked.error()));
        document.unclaimed.push_back(UnknownSection::from_block(std::move(block)));
      } else {
        auto claimed = document.sections.try_parse_into(block.name, block.lines, block.instances);
        if (!claimed) return std::unexpected(std::move(claimed.error()));
        if (!*claimed) document.unclaimed.push_back(UnknownSection::from_block(std::move(block)));
      }
    }
    return document;
  }

  // The imports the document declares, in declaration order.
  std::vector<imports::Import> imports() const { return imports::imports_of(preamble, unclaimed); }

  // Loads every import, depth first, into the sections. `importer_dir` is the
  // folder relative imports resolve against (none keeps them as written);
  // built-in documents come first, then the loader. A document reached again
  // by the same cache key is loaded once. Stops at the first error; what was
  // merged before it stays.
  std::expected<void, ParseError> resolve_imports_with_strictness(
      const std::optional<std::filesystem::path>& importer_dir, const imports::Loader& loader, bool strict);
};

}  // namespace quillsheet

namespace quillsheet::imports {

// Loads one import into `target` and then, depth first, the imports of the
// loaded document against its own folder. `depth` is 1 for the importing
// document's own imports; a load deeper than MAX_IMPORT_DEPTH fails. A parse
// failure of the loaded text comes back as an Import error with the resolved
// path; errors of nested imports come back unchanged.
template <Sections S>
std::expected<void, ParseError> load_import(S& target, const std::optional<std::filesystem::path>& importer_dir,
                                            const Import& import, const Loader& loader,
                                            std::set<std::filesystem::path>& visited, bool strict,
                                            std::size_t depth = 1) {
  const std::filesystem::path resolved = resolve_import_path(importer_dir, import.path);
  if (!visited.insert(cache_key(resolved)).second) return {};
  std::optional<std::string> text = S::builtin_source(resolved);
  if (!text && loader) text = loader(resolved);
  if (!text) return {};
  if (depth > MAX_IMPORT_DEPTH) {
    return std::unexpected(
        ParseError::import(display_path(resolved), ParseError::section(ImportsError(ImportsError::Kind::TooDeep, "", ""))));
  }
  auto imported = Document<S>::parse_with(*text, strict);
  if (!imported) return std::unexpected(ParseError::import(display_path(resolved), std::move(imported.error())));
  imported->sections.set_origin(resolved);
  const std::vector<Import> nested = imported->imports();
  if (import.alias) imported->sections.qualify_collisions(target, *import.alias);
  target.merge_first_wins(std::move(imported->sections));
  const std::filesystem::path parent = resolved.parent_path();
  const std::optional<std::filesystem::path> nested_dir =
      parent.empty() ? std::nullopt : std::optional<std::filesystem::path>(parent);
  for (const Import& next : nested) {
    auto loaded = load_import(target, nested_dir, next, loader, visited, strict, depth + 1);
    if (!loaded) return loaded;
  }
  return {};
}

}  // namespace quillsheet::imports

namespace quillsheet {

template <Sections S>
std::expected<void, ParseError> Document<S>::resolve_imports_with_strictness(
    const std::optional<std::filesystem::path>& importer_dir, const imports::Loader& loader, bool strict) {
  if (strict) {
    if (auto checked = reject_stray_meta(preamble); !checked) return std::unexpected(checked.error());
  }
  std::set<std::filesystem::path> visited;
  for (const imports::Import& import : imports()) {
    auto loaded = imports::load_import(sections, importer_dir, import, loader, visited, strict);
    if (!loaded) return loaded;
  }
  return {};
}

}  // namespace quillsheet
