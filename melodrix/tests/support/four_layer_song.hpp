#pragma once

// A song of the standard instruments at 120 bpm over 16 beats (8 seconds): a
// lead with glides, a reverb and a filter, a panned bass line, a looping drum
// pattern through a compressor, and pads with an echo. The synth benchmark
// times it; the tests pin its samples.

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "melodrix/track/multisong/sections.hpp"

namespace sample_test {

inline constexpr std::string_view FOUR_LAYER_SONG = R"(@import std:instruments

# Songs

## bench
@tempo 120
@layer lead
@layer bass
@layer drums
@layer pad

# Layers

## lead
@effect reverb 0.5 0.6 0.3
@effect lowpass 6000
lead 0 0 1
lead 1 4 1
lead 2 7 1 glide 5
lead 3 12 1
strings 0 -12 8
strings 8 -7 8
pluck 4 0 0.5
pluck 4.5 3 0.5
pluck 5 7 0.5
pluck 5.5 12 0.5
marimba 6 0 1
marimba 7 5 1
lead 8 0 2 vol-ramp 0.3
lead 10 -2 2
lead 12 3 2
lead 14 7 2

## bass
@pan -0.3
bass 0 -24 2
bass 2 -17 2
bass 4 -19 2
bass 6 -24 2
bass 8 -24 2
bass 10 -17 2
bass 12 -19 2
bass 14 -22 2

## drums
@loop 16
@effect compressor 0.3 4
kick 0 0 0.5
hihat 0.5 0 0.25
snare 1 0 0.5
hihat 1.5 0 0.25
kick 2 0 0.5
hihat 2.5 0 0.25
snare 3 0 0.5
openhat 3.5 0 0.5
kick 4 0 0.5
hihat 4.5 0 0.25
snare 5 0 0.5
hihat 5.5 0 0.25
kick 6 0 0.5
kick 6.5 0 0.5
snare 7 0 0.5
clap 7.5 0 0.5
kick 8 0 0.5
hihat 8.5 0 0.25
snare 9 0 0.5
hihat 9.5 0 0.25
kick 10 0 0.5
hihat 10.5 0 0.25
snare 11 0 0.5
openhat 11.5 0 0.5
kick 12 0 0.5
hihat 12.5 0 0.25
snare 13 0 0.5
tom 14 0 0.5
tom 14.5 -5 0.5
tom 15 -9 0.5
clap 15.5 0 0.5

## pad
@pan 0.3
@effect echo 0.25 0.4 0.3
pad 0 0 4
pad 4 4 4
pad 8 5 4
pad 12 7 4
)";

// A document parsed with its imports (the standard documents only); a
// failure ends the program with its message, since the texts are meant to
// parse.
inline melodrix::track::multisong::TrackDocument parsed_with_imports(std::string_view text) {
  namespace multisong = melodrix::track::multisong;
  auto document = multisong::TrackDocument::parse_with(text, false);
  if (!document) {
    std::cerr << "does not parse: " << document.error().message() << "\n";
    std::abort();
  }
  const quillsheet::imports::Loader none = [](const std::filesystem::path&) { return std::optional<std::string>(); };
  if (auto resolved = document->resolve_imports_with_strictness(std::nullopt, none, false); !resolved) {
    std::cerr << "does not import: " << resolved.error().message() << "\n";
    std::abort();
  }
  return std::move(*document);
}

inline melodrix::track::multisong::TrackDocument four_layer_song() { return parsed_with_imports(FOUR_LAYER_SONG); }

}  // namespace sample_test
