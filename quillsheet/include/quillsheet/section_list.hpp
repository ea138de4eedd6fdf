#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "quillsheet/error.hpp"
#include "quillsheet/section.hpp"
#include "quillsheet/split.hpp"

// The entries of one section kind of a document, with what import merging
// needs: stamping where imported entries came from, qualifying the names an
// aliased import shares with its importer, and merging so that the first
// definition of a name wins. Lists are short and scanned; no index is kept.
namespace quillsheet {

// Old entry names to new ones, built when an aliased import is qualified.
using Renames = std::unordered_map<std::string, std::string>;

// One definition.
template <class T>
struct Named {
  std::string name;
  T value;
  // The resolved path of the import the entry came from; none for the entries
  // of the document being parsed.
  std::optional<std::filesystem::path> origin;

  bool operator==(const Named&) const = default;
};

template <Section T>
class SectionList {
 public:
  // Lines that stood in the section's blocks before their first entry, in
  // document order, then those of merged imports. Nothing reads them; the
  // document checks complain about them.
  std::vector<std::string> preamble;
  // In document order, then the entries that merges added. Names may repeat:
  // lookups take the first.
  std::vector<Named<T>> entries;

  // Parses every instance of a block with the kind's parse_nested (failures
  // at document lines); the first failure ends it and nothing is kept.
  static std::expected<SectionList, ParseError> from_blocks(const std::vector<Instance>& instances) {
    SectionList list;
    list.entries.reserve(instances.size());
    for (const Instance& instance : instances) {
      auto value = parse_entry(instance);
      if (!value) return std::unexpected(std::move(value.error()));
      list.entries.push_back(Named<T>{instance.name, std::move(*value), std::nullopt});
    }
    return list;
  }

  // The value of the first entry with exactly this name.
  const T* get(std::string_view name) const {
    for (const Named<T>& entry : entries) {
      if (entry.name == name) return &entry.value;
    }
    return nullptr;
  }

  // Entries without an origin get this one; others keep theirs.
  void set_origin(const std::filesystem::path& path) {
    for (Named<T>& entry : entries) {
      if (!entry.origin) entry.origin = path;
    }
  }

  // Adds "name -> alias::name" for each entry here whose name some entry of
  // `other` also has.
  void collisions(const SectionList& other, std::string_view alias, Renames& renames) const {
    for (const Named<T>& entry : entries) {
      if (other.get(entry.name) == nullptr) continue;
      std::string qualified(alias);
      qualified += "::";
      qualified += entry.name;
      renames.emplace(entry.name, std::move(qualified));
    }
  }

  // Renames entries whose name is a key (one step), and passes the map to
  // every value that holds references to other entries.
  void apply_renames(const Renames& renames) {
    if (renames.empty()) return;
    for (Named<T>& entry : entries) {
      if (const auto found = renames.find(entry.name); found != renames.end()) entry.name = found->second;
      if constexpr (requires(T& value) { value.rename_references(renames); }) {
        entry.value.rename_references(renames);
      }
    }
  }

  // Takes the other list's preamble lines, and each of its entries whose name
  // no entry here has yet (entries appended by this merge included).
  void merge_first_wins(SectionList&& other) {
    preamble.insert(preamble.end(), std::make_move_iterator(other.preamble.begin()),
                    std::make_move_iterator(other.preamble.end()));
    for (Named<T>& entry : other.entries) {
      if (get(entry.name) != nullptr) continue;
      entries.push_back(std::move(entry));
    }
    other.preamble.clear();
    other.entries.clear();
  }

  // "# <block name>", the preamble lines after a blank line, then each entry
  // as "## <name>" and the kind's body text. An empty list writes nothing.
  void serialize(std::string& out, std::string_view block_name) const
    requires requires(const T& value, std::string& text) { value.serialize(text); }
  {
    if (entries.empty() && preamble.empty()) return;
    separate(out);
    out += "# ";
    out += block_name;
    out += '\n';
    if (!preamble.empty()) {
      out += '\n';
      for (const std::string& line : preamble) {
        out += line;
        out += '\n';
      }
    }
    for (const Named<T>& entry : entries) {
      separate(out);
      out += "## ";
      out += entry.name;
      out += '\n';
      entry.value.serialize(out);
    }
  }

  bool operator==(const SectionList&) const = default;

 private:
  static std::expected<T, ParseError> parse_entry(const Instance& instance) {
    if constexpr (requires { T::parse_nested(instance); }) {
      return T::parse_nested(instance);
    } else {
      return parse_nested<T>(instance);
    }
  }
};

}  // namespace quillsheet
