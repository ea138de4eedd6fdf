/*
 * Checks that trailer spans lay shots end to end from frame zero. Each shot's span starts where
 * the previous one ended, and its length is that shot's frame count.
 */
#include "zorv_core/trailer.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using zorv_core::trailer::FrameSpan;
using zorv_core::trailer::Shot;
using zorv_core::trailer::spans;

struct Toy {};

// Only the frame counts vary; every shot gets the same name and a null third member.
std::vector<FrameSpan> spans_of(std::initializer_list<std::size_t> counts) {
  std::vector<Shot<Toy>> shots;
  for (const std::size_t n : counts) shots.push_back(Shot<Toy>{"toy", n, nullptr});
  return spans<Toy>(shots);
}

TEST(TrailerSpans, ShotsFollowEachOtherFromFrameZero) {
  struct Case {
    std::initializer_list<std::size_t> counts;
    std::vector<FrameSpan> want;
  };
  // A zero-length shot still gets a span, starting where the next shot starts: {180, 0, 40} gives
  // starts 0, 180, 180.
  const Case cases[] = {
      {{}, {}},
      {{180}, {{0, 180}}},
      {{180, 0, 40}, {{0, 180}, {180, 0}, {180, 40}}},
      {{0, 5}, {{0, 0}, {0, 5}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(spans_of(c.counts), c.want) << c.counts.size() << " shots";
  }
}

}  // namespace
