// zorv-parties [SECONDS]
//
// Plays watched parties of computers back to back through the real menus of
// a headless vector Game for SECONDS of wall time (60 by default): "Versus",
// the lobby, the world select, the rounds up to the verdict, and by turns
// back to the lobby, quit to title and rematch, with every fighter count,
// fighter and area coming round. Every ten seconds and at the end it prints
// the parties played, the rounds per party, the steps per second and the
// resident memory. Ends with 1 when a party did not reach its verdict or
// ended before one side had the win target, so that a regression shows.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "scalars/number_text.hpp"
#include "support/party_walk.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view USAGE =
    "usage: zorv-parties [SECONDS]\n"
    "Plays watched parties of computers back to back for SECONDS (60 by default) and prints\n"
    "parties, rounds per party, steps per second and resident memory.\n";

constexpr std::chrono::seconds REPORT_EVERY{10};

// The resident set of this process, in bytes.
double resident_bytes() {
  std::ifstream statm("/proc/self/statm");
  std::uint64_t size = 0;
  std::uint64_t resident = 0;
  statm >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

struct Tally {
  std::uint64_t parties = 0;
  std::uint64_t rounds = 0;
  std::uint64_t fewest = 0;  // rounds of the shortest party
  std::uint64_t most = 0;
  std::uint64_t failed = 0;  // parties without a verdict, or short of the target

  void add(const party_walk::Party& party) {
    const std::uint64_t r = party.rounds;
    fewest = parties == 0 ? r : std::min(fewest, r);
    most = std::max(most, r);
    ++parties;
    rounds += r;
    const bool complete = party.reached_verdict && r >= party.at_start.target &&
                          std::max(party.at_verdict.wins[0], party.at_verdict.wins[1]) >= party.at_start.target;
    if (!complete) ++failed;
  }
};

void report(const Tally& tally, std::uint64_t steps, double seconds) {
  const double per_party = tally.parties == 0 ? 0.0 : static_cast<double>(tally.rounds) / static_cast<double>(tally.parties);
  std::printf("%.0f s: %llu parties, %.2f rounds per party (%llu to %llu), %.0f steps per second, %.1f MB resident\n",
              seconds, static_cast<unsigned long long>(tally.parties), per_party,
              static_cast<unsigned long long>(tally.fewest), static_cast<unsigned long long>(tally.most),
              seconds > 0.0 ? static_cast<double>(steps) / seconds : 0.0, resident_bytes() / (1024.0 * 1024.0));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  double limit = 60.0;
  if (argc > 2) {
    std::fputs(USAGE.data(), stderr);
    return 1;
  }
  if (argc == 2) {
    const std::string_view arg = argv[1];
    if (arg == "-h" || arg == "--help") {
      std::fputs(USAGE.data(), stdout);
      return 0;
    }
    const auto seconds = scalars::number_text::parse_f64(arg);
    if (!seconds || !(*seconds > 0.0)) {
      std::fprintf(stderr, "error: not a number of seconds: '%s'\n", argv[1]);
      std::fputs(USAGE.data(), stderr);
      return 1;
    }
    limit = *seconds;
  }

  party_walk::Walker walker;
  Tally tally;
  const auto start = Clock::now();
  auto next_report = start + REPORT_EVERY;
  const auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  party_walk::run(
      walker, [&](std::size_t) { return elapsed() < limit; },
      [&](std::size_t n, const party_walk::Party& party) {
        tally.add(party);
        if (!party.reached_verdict) std::fprintf(stderr, "party %zu did not reach its verdict\n", n);
        if (Clock::now() >= next_report) {
          report(tally, walker.ticks, elapsed());
          next_report += REPORT_EVERY;
        }
      });
  report(tally, walker.ticks, elapsed());
  if (tally.failed > 0) {
    std::fprintf(stderr, "%llu of %llu parties ended without their rounds\n",
                 static_cast<unsigned long long>(tally.failed), static_cast<unsigned long long>(tally.parties));
    return 1;
  }
  return 0;
}
