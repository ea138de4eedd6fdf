/*
 * Builds and queries a SongProgram: a parsed track document, the name of its entry song and an
 * optional base path. from_sources parses the entry text from in-memory sources. It resolves
 * imports first against std documents, then against the other sources by file name, and passes the
 * result to from_document. from_document runs the directive and preamble checks and picks the
 * first song as the entry. The other queries walk the document's sections to report song lengths,
 * subtrack cycles, and jumps whose markers or target songs do not exist.
 */
#include "melodrix/track/graph.hpp"

#include <algorithm>
#include <map>

#include "melodrix/track/format/error.hpp"
#include "melodrix/track/format/source.hpp"
#include "melodrix/track/multisong/checks.hpp"
#include "melodrix/track/player/bank.hpp"
#include "melodrix/track/player/flatten.hpp"

namespace melodrix::track::graph {

namespace {

quillsheet::ParseError line_zero(std::string message) {
  return quillsheet::ParseError::section(format::err(0, std::move(message)));
}

const song::note::Layer* find_layer(const multisong::TrackSections& sections, std::string_view name) {
  for (const auto& entry : sections.layers.entries) {
    if (entry.name == name) return &entry.value;
  }
  return nullptr;
}

bool has_song(const multisong::TrackSections& sections, std::string_view name) {
  return std::any_of(sections.songs.entries.begin(), sections.songs.entries.end(),
                     [&](const auto& entry) { return entry.name == name; });
}

// A depth-first walk in which chain holds the layer names on the current path. When a subtrack
// names a layer already on that path, the name is recorded and the walk does not recurse, which
// also keeps the recursion finite. For example, with A→B→A, chain is [A, B] when B's subtrack A is
// seen, so A is added to found. Names that match no layer end their branch.
void visit_subtracks(const multisong::TrackSections& sections, const std::string& name,
                     std::vector<std::string>& chain, std::vector<std::string>& found) {
  const song::note::Layer* layer = find_layer(sections, name);
  if (layer == nullptr) return;
  for (const song::note::SubtrackInstance& instance : layer->subtracks) {
    if (std::find(chain.begin(), chain.end(), instance.layer) != chain.end()) {
      found.push_back(instance.layer);
    } else {
      chain.push_back(instance.layer);
      visit_subtracks(sections, instance.layer, chain, found);
      chain.pop_back();
    }
  }
}

}  // namespace

std::expected<SongProgram, quillsheet::ParseError> SongProgram::from_sources(
    std::string_view entry_name, const std::vector<std::pair<std::string, std::string>>& sources) {
  std::map<std::string, std::string> by_name;
  // When a name is given twice, the later text overwrites the earlier one.
  for (const auto& [name, text] : sources) by_name[name] = text;
  const auto entry = by_name.find(std::string(entry_name));
  if (entry == by_name.end()) {
    return std::unexpected(line_zero("entry '" + std::string(entry_name) + "' is not among the given sources"));
  }
  auto document = multisong::TrackDocument::parse_with(entry->second, false);
  if (!document) return std::unexpected(std::move(document.error()));
  // The map holds one text per name, so the loader's first match is the
  // last source given under that name.
  std::vector<std::pair<std::string, std::string>> unique(by_name.begin(), by_name.end());
  quillsheet::imports::Loader files = format::source::file_name_loader(std::move(unique));
  // Std names are tried before any in-memory source. The file loader is copied into the lambda, so
  // the lambda owns its sources.
  quillsheet::imports::Loader loader = [files](const std::filesystem::path& path) -> std::optional<std::string> {
    if (auto standard = format::source::std_import(path)) return standard;
    return files(path);
  };
  // An import failure is returned unchanged.
  if (auto resolved = document->resolve_imports_with_strictness(std::nullopt, loader, false); !resolved) {
    return std::unexpected(std::move(resolved.error()));
  }
  return from_document(std::move(*document), std::nullopt);
}

// The checks run in order, and the first failure is returned. A document with no songs is an
// error, and the entry is the first song in document order.
std::expected<SongProgram, quillsheet::ParseError> SongProgram::from_document(
    multisong::TrackDocument document, std::optional<std::filesystem::path> base) {
  if (auto checked = multisong::check_meta_directives(document); !checked) {
    return std::unexpected(std::move(checked.error()));
  }
  if (auto checked = multisong::check_section_preambles(document); !checked) {
    return std::unexpected(std::move(checked.error()));
  }
  if (document.sections.songs.entries.empty()) return std::unexpected(line_zero("the entry document defines no songs"));
  std::string first = document.sections.songs.entries.front().name;
  return SongProgram{std::move(document), std::move(first), std::move(base)};
}

// Returns nullptr when no song carries the entry name.
const quillsheet::Named<multisong::Song>* SongProgram::entry_song() const {
  for (const auto& song : document.sections.songs.entries) {
    if (song.name == entry) return &song;
  }
  return nullptr;
}

// Only the first song with the name is measured. Layer names with no matching layer are skipped,
// not reported. nullopt means that no song has this name.
std::optional<float> SongProgram::song_length(std::string_view name) const {
  for (const auto& song : document.sections.songs.entries) {
    if (song.name != name) continue;
    std::vector<const song::note::Layer*> layers;
    for (const std::string& layer_name : song.value.layers) {
      if (const song::note::Layer* layer = find_layer(document.sections, layer_name)) layers.push_back(layer);
    }
    return player::song_length(player::DocumentBank(document), song.value, layers);
  }
  return std::nullopt;
}

// Every layer serves as a root, so a cycle is met once from each layer that leads into it. Sorting
// and removing duplicates leaves each cyclic name once, in alphabetical order.
std::vector<std::string> SongProgram::cyclic_subtracks() const {
  std::vector<std::string> found;
  for (const auto& layer : document.sections.layers.entries) {
    std::vector<std::string> chain{layer.name};
    visit_subtracks(document.sections, layer.name, chain, found);
  }
  std::stable_sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

// Only marker positions are checked, and a marker must belong to the same song as its jump. Each
// entry reads "<song>::<position text>".
std::vector<std::string> SongProgram::unresolved_jump_markers() const {
  std::vector<std::string> unresolved;
  for (const auto& song : document.sections.songs.entries) {
    for (const multisong::JumpAt& jump : song.value.jump_ats) {
      const auto* marker = std::get_if<multisong::SongPosition::Marker>(&jump.at.kind);
      if (marker == nullptr) continue;
      const auto& markers = song.value.markers;
      const bool known = std::any_of(markers.begin(), markers.end(),
                                     [&](const multisong::Marker& m) { return m.name == marker->name; });
      if (!known) unresolved.push_back(song.name + "::" + jump.at.to_string());
    }
  }
  return unresolved;
}

// Checks both plain jumps and positioned jumps. Duplicates are kept, so a missing target is listed
// once for each jump that names it.
std::vector<std::string> SongProgram::unresolved_jump_targets() const {
  std::vector<std::string> unresolved;
  for (const auto& song : document.sections.songs.entries) {
    for (const multisong::Jump& jump : song.value.jumps) {
      if (!has_song(document.sections, jump.target)) unresolved.push_back(jump.target);
    }
    for (const multisong::JumpAt& jump : song.value.jump_ats) {
      if (!has_song(document.sections, jump.jump.target)) unresolved.push_back(jump.jump.target);
    }
  }
  return unresolved;
}

}  // namespace melodrix::track::graph
