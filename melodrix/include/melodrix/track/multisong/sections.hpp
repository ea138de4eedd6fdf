#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "melodrix/song/note/layer.hpp"
#include "melodrix/song/sound.hpp"
#include "melodrix/song/tuning.hpp"
#include "melodrix/track/multisong/motif.hpp"
#include "melodrix/track/multisong/reverb.hpp"
#include "melodrix/track/multisong/snapshot.hpp"
#include "melodrix/track/multisong/song.hpp"
#include "melodrix/track/multisong/subtitle.hpp"
#include "melodrix/track/multisong/wave.hpp"
#include "quillsheet/document.hpp"
#include "quillsheet/section_list.hpp"
#include "quillsheet/split.hpp"

// The nine section lists of a track document, and the document type built on
// them.
namespace melodrix::track::multisong {

struct TrackSections {
  // In this fixed order, which every operation over all lists follows.
  quillsheet::SectionList<Song> songs;
  quillsheet::SectionList<song::note::Layer> layers;
  quillsheet::SectionList<song::sound::Sound> sounds;
  quillsheet::SectionList<song::Tuning> tunings;
  quillsheet::SectionList<wave::Wave> waves;
  quillsheet::SectionList<subtitle::SubtitleTrack> subtitles;
  quillsheet::SectionList<motif::Motif> motifs;
  quillsheet::SectionList<snapshot::Snapshot> snapshots;
  quillsheet::SectionList<ReverbPreset> reverb;

  // Calls f(block name, list) for the nine lists in order.
  template <class F>
  void for_each_list(F&& f) {
    visit_lists(*this, f);
  }
  template <class F>
  void for_each_list(F&& f) const {
    visit_lists(*this, f);
  }

  // A block named exactly like one of the lists ("Songs", "Layers", ...) is
  // parsed into it: its entries after the list's, its own lines after the
  // list's preamble. Any other block is not claimed (false). A parse error
  // leaves the list as it was.
  std::expected<bool, quillsheet::ParseError> try_parse_into(std::string_view name,
                                                             const std::vector<std::string>& lines,
                                                             const std::vector<quillsheet::Instance>& instances);

  // Stamps the origin of every entry that has none.
  void set_origin(const std::filesystem::path& path);

  // Renames, in every list, each entry whose name some entry of the same
  // kind in `importer` has, to "alias::name"; references to those names in
  // any list follow. `importer` is not changed.
  void qualify_collisions(const TrackSections& importer, std::string_view alias);

  // Merges each list of `other` into the list of the same kind; the first
  // definition of a name wins.
  void merge_first_wins(TrackSections&& other);

  // The standard documents ("std:..."), asked before any loader.
  static std::optional<std::string> builtin_source(const std::filesystem::path& path);

  bool operator==(const TrackSections&) const = default;

 private:
  template <class Self, class F>
  static void visit_lists(Self& self, F& f) {
    f(std::string_view("Songs"), self.songs);
    f(std::string_view("Layers"), self.layers);
    f(std::string_view("Sounds"), self.sounds);
    f(std::string_view("Tunings"), self.tunings);
    f(std::string_view("Waves"), self.waves);
    f(std::string_view("Subtitles"), self.subtitles);
    f(std::string_view("Motifs"), self.motifs);
    f(std::string_view("Snapshots"), self.snapshots);
    f(std::string_view("Reverb"), self.reverb);
  }
};

// A parsed track document.
using TrackDocument = quillsheet::Document<TrackSections>;

}  // namespace melodrix::track::multisong
