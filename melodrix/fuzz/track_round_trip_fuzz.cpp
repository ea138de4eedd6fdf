// Written entries read back. The first line names the entry kind ("sound",
// "song", "tuning", "subtitles", "reverb", "wave", "snapshot", "layer",
// "motif"), the rest is its body. A body that reads is written, read again
// and compared with what writing promises; the re-read entry, written again,
// reads back to the same model and, unless a note of it moves in pitch over
// several steps, writes the same text.
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "../tests/track/serialize/round_trip.hpp"
#include "fuzz_lines.hpp"

namespace {

// A pitch movement is written as points at fractions of the note and read
// back as steps in beats, so its last digits may wander from one writing to
// the next, however often it is written.
template <class T>
bool moves_in_steps(const T& entry) {
  if constexpr (requires { entry.notes; }) {
    for (const auto& note : entry.notes) {
      if (!note.trajectory.empty()) return true;
    }
  }
  return false;
}

template <class T>
void check(const std::vector<std::string>& body) {
  const auto first = T::parse(body);
  if (!first) return;
  std::string text;
  first->serialize(text);
  const std::vector<std::string> written = fuzz_lines::lines_of(reinterpret_cast<const std::uint8_t*>(text.data()),
                                                                text.size());
  const auto second = T::parse(written);
  if (!second) std::abort();
  if (!round_trip::same(round_trip::expected_after_writing(*first), *second)) std::abort();
  std::string again;
  second->serialize(again);
  const auto third = T::parse(fuzz_lines::lines_of(reinterpret_cast<const std::uint8_t*>(again.data()), again.size()));
  if (!third || !round_trip::same(round_trip::expected_after_writing(*second), *third)) std::abort();
  std::string last;
  third->serialize(last);
  if (last != again && !moves_in_steps(*second)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Long inputs add nothing the short ones do not reach.
  if (size > 4096) return 0;
  std::vector<std::string> lines = fuzz_lines::lines_of(data, size);
  if (lines.empty()) return 0;
  const std::string kind = lines.front();
  lines.erase(lines.begin());
  namespace ms = melodrix::track::multisong;
  if (kind == "sound") check<melodrix::song::sound::Sound>(lines);
  if (kind == "song") check<ms::Song>(lines);
  if (kind == "tuning") check<melodrix::song::Tuning>(lines);
  if (kind == "subtitles") check<ms::subtitle::SubtitleTrack>(lines);
  if (kind == "reverb") check<ms::ReverbPreset>(lines);
  if (kind == "wave") check<ms::wave::Wave>(lines);
  if (kind == "snapshot") check<ms::snapshot::Snapshot>(lines);
  if (kind == "layer") check<melodrix::song::note::Layer>(lines);
  if (kind == "motif") check<ms::motif::Motif>(lines);
  return 0;
}
