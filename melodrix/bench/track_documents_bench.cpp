// Parsing the standard instrument documents: each palette alone (split,
// parse), and "std:instruments" with its five imports resolved and merged.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "melodrix/track/format/source.hpp"
#include "melodrix/track/multisong/sections.hpp"

namespace {

namespace multisong = melodrix::track::multisong;
namespace source = melodrix::track::format::source;

// Times one lenient parse (strict flag false) of a standard document. The text is copied out once
// before the loop, so only parsing is timed, and a failed parse aborts instead of timing an error
// path.
void parse_one(benchmark::State& state, std::string_view name) {
  const std::string text(*source::std_source(name));
  for (auto _ : state) {
    auto document = multisong::TrackDocument::parse_with(text, false);
    if (!document) std::abort();
    benchmark::DoNotOptimize(document);
  }
  // Throughput is the document's length times the iterations, so palettes of different sizes can
  // be compared by bytes per second.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void parse_and_resolve(benchmark::State& state, std::string_view name) {
  const std::string text(*source::std_source(name));
  // The loader returns no text for any path, so resolving imports here reads nothing from disk.
  const quillsheet::imports::Loader none = [](const std::filesystem::path&) { return std::optional<std::string>(); };
  for (auto _ : state) {
    auto document = multisong::TrackDocument::parse_with(text, false);
    if (!document || !document->resolve_imports_with_strictness(std::nullopt, none, false)) std::abort();
    // The merged document must hold exactly 41 sounds, or the run aborts. This keeps an import
    // resolution that silently dropped entries from being timed as fast.
    if (document->sections.sounds.entries.size() != 41) std::abort();
    benchmark::DoNotOptimize(document);
  }
}

// Every standard document once, the way a program build meets them.
void all_standard_documents(benchmark::State& state) {
  const quillsheet::imports::Loader none = [](const std::filesystem::path&) { return std::optional<std::string>(); };
  for (auto _ : state) {
    // Every name in STD_NAMES is parsed again from its source on every iteration; no parsed
    // document is shared between names or iterations.
    for (const std::string_view name : source::STD_NAMES) {
      auto document = multisong::TrackDocument::parse_with(*source::std_source(name), false);
      if (!document || !document->resolve_imports_with_strictness(std::nullopt, none, false)) std::abort();
      benchmark::DoNotOptimize(document);
    }
  }
}

}  // namespace

BENCHMARK_CAPTURE(parse_one, orchestral, "std:orchestral");
BENCHMARK_CAPTURE(parse_one, chiptune, "std:chiptune");
BENCHMARK_CAPTURE(parse_one, drums, "std:drums");
BENCHMARK_CAPTURE(parse_one, electronic, "std:electronic");
BENCHMARK_CAPTURE(parse_one, japanese, "std:japanese");
// Only this aggregate document has its imports resolved; the palettes above are timed as bare
// parses.
BENCHMARK_CAPTURE(parse_and_resolve, instruments, "std:instruments");
BENCHMARK(all_standard_documents);

BENCHMARK_MAIN();
