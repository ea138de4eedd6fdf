// Song bodies of any bytes read or fail with a body line number; markers of
// a song that reads are in order.
#include "fuzz_lines.hpp"
#include "melodrix/track/format/values.hpp"
#include "melodrix/track/multisong/song.hpp"

using melodrix::track::multisong::Song;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto lines = fuzz_lines::lines_of(data, size);
  auto song = Song::parse(lines);
  if (!song) {
    fuzz_lines::check_error(song.error());
    return 0;
  }
  for (std::size_t i = 1; i < song->markers.size(); ++i) {
    namespace format = melodrix::track::format;
    if (format::total_order_key(song->markers[i - 1].beat) > format::total_order_key(song->markers[i].beat)) std::abort();
  }
  for (const auto& jump_at : song->jump_ats) (void)jump_at.at.beat_in(song->markers), (void)jump_at.at.to_string();
  song->rename_references({{"a", "x::a"}, {"b", "x::b"}});
  return 0;
}
