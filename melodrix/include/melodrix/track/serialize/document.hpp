#pragma once

#include <string>

#include "melodrix/track/multisong/sections.hpp"

// Whole track documents as text.
namespace melodrix::track::serialize {

// The nine section lists in their fixed order (Songs, Layers, Sounds,
// Tunings, Waves, Subtitles, Motifs, Snapshots, Reverb); an empty list
// writes nothing.
void write_sections(std::string& out, const multisong::TrackSections& sections);

// The document: its preamble lines as written (blank lines at its end give
// way to the one blank line before the first header), the meta block, the
// sections, then the blocks no section claimed, the "Imports" blocks among
// them, in their order.
std::string write_document(const multisong::TrackDocument& document);

}  // namespace melodrix::track::serialize
