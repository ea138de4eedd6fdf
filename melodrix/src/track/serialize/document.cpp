/*
 * Serializes a whole track document in a fixed order: preamble lines, then meta, then each named
 * section list, then the unclaimed blocks. Trailing preamble lines that are blank or hold only
 * whitespace are dropped, and each kept line ends with a newline.
 */
#include "melodrix/track/serialize/document.hpp"

#include "scalars/text.hpp"

namespace melodrix::track::serialize {

void write_sections(std::string& out, const multisong::TrackSections& sections) {
  // Each section list writes itself under the name for_each_list passes with it.
  sections.for_each_list([&](std::string_view name, const auto& list) { list.serialize(out, name); });
}

std::string write_document(const multisong::TrackDocument& document) {
  std::string out;
  std::size_t end = document.preamble.size();
  while (end > 0 && scalars::text::trim(document.preamble[end - 1]).empty()) --end;
  for (std::size_t i = 0; i < end; ++i) {
    out += document.preamble[i];
    out += '\n';
  }
  document.meta.serialize(out);
  write_sections(out, document.sections);
  for (const quillsheet::UnknownSection& block : document.unclaimed) block.serialize(out);
  return out;
}

}  // namespace melodrix::track::serialize
