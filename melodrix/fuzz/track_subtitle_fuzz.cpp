// Subtitle bodies of any bytes read or fail with a body line number; the
// lines of a track that reads are in beat order.
#include "fuzz_lines.hpp"
#include "melodrix/track/format/values.hpp"
#include "melodrix/track/multisong/subtitle.hpp"

using melodrix::track::multisong::subtitle::SubtitleTrack;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto track = SubtitleTrack::parse(fuzz_lines::lines_of(data, size));
  if (!track) {
    fuzz_lines::check_error(track.error());
    return 0;
  }
  for (std::size_t i = 1; i < track->lines.size(); ++i) {
    namespace format = melodrix::track::format;
    if (format::total_order_key(track->lines[i - 1].beat) > format::total_order_key(track->lines[i].beat)) std::abort();
  }
  return 0;
}
