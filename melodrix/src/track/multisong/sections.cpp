/*
 * Groups the named section lists of a track document and runs each operation over all of them. The
 * operations are: parsing a named block into the matching list, stamping an origin path, renaming
 * imported names that collide with the importer's, and merging another set in with first-wins.
 * for_each_list hands each list to a visitor together with its block name, so block dispatch and
 * the per-list passes share one traversal. Collision renames are gathered from every list into one
 * map before any list applies them.
 */
#include "melodrix/track/multisong/sections.hpp"

#include <type_traits>
#include <utility>

#include "melodrix/track/format/source.hpp"

namespace melodrix::track::multisong {

std::expected<bool, quillsheet::ParseError> TrackSections::try_parse_into(
    std::string_view name, const std::vector<std::string>& lines, const std::vector<quillsheet::Instance>& instances) {
  // Stays false when no list's block name matches, which tells the caller the block is not one of
  // these sections.
  std::expected<bool, quillsheet::ParseError> result = false;
  for_each_list([&](std::string_view block_name, auto& list) {
    if (block_name != name) return;
    using List = std::remove_reference_t<decltype(list)>;
    // If parsing fails, the error is stored and the list is left untouched, because nothing is
    // inserted before the return.
    auto parsed = List::from_blocks(instances);
    if (!parsed) {
      result = std::unexpected(std::move(parsed.error()));
      return;
    }
    // Entries and preamble lines are appended rather than replaced. Several blocks with the same
    // name therefore accumulate into one list, in the order they are parsed.
    list.entries.insert(list.entries.end(), std::make_move_iterator(parsed->entries.begin()),
                        std::make_move_iterator(parsed->entries.end()));
    list.preamble.insert(list.preamble.end(), lines.begin(), lines.end());
    result = true;
  });
  return result;
}

void TrackSections::set_origin(const std::filesystem::path& path) {
  for_each_list([&](std::string_view, auto& list) { list.set_origin(path); });
}

void TrackSections::qualify_collisions(const TrackSections& importer, std::string_view alias) {
  quillsheet::Renames renames;
  songs.collisions(importer.songs, alias, renames);
  layers.collisions(importer.layers, alias, renames);
  sounds.collisions(importer.sounds, alias, renames);
  tunings.collisions(importer.tunings, alias, renames);
  waves.collisions(importer.waves, alias, renames);
  subtitles.collisions(importer.subtitles, alias, renames);
  motifs.collisions(importer.motifs, alias, renames);
  snapshots.collisions(importer.snapshots, alias, renames);
  reverb.collisions(importer.reverb, alias, renames);
  // Renames are applied only after every list has added its collisions, so a name renamed in one
  // list is also rewritten where other lists refer to it.
  for_each_list([&](std::string_view, auto& list) { list.apply_renames(renames); });
}

// Each list merges on its own. The lists of other are moved from, so they should not be relied on
// afterwards.
void TrackSections::merge_first_wins(TrackSections&& other) {
  songs.merge_first_wins(std::move(other.songs));
  layers.merge_first_wins(std::move(other.layers));
  sounds.merge_first_wins(std::move(other.sounds));
  tunings.merge_first_wins(std::move(other.tunings));
  waves.merge_first_wins(std::move(other.waves));
  subtitles.merge_first_wins(std::move(other.subtitles));
  motifs.merge_first_wins(std::move(other.motifs));
  snapshots.merge_first_wins(std::move(other.snapshots));
  reverb.merge_first_wins(std::move(other.reverb));
}

std::optional<std::string> TrackSections::builtin_source(const std::filesystem::path& path) {
  return format::source::std_import(path);
}

}  // namespace melodrix::track::multisong
