// A warm fighting step allocates nothing: counted through the allocation
// counter this test program links, on the step of a busy four-fighter match.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "scalars/testing/alloc_count.hpp"
#include "support/game_fixture.hpp"

namespace {

using namespace game_fixture;

TEST(WarmTick, AllocatesNothing) {
  Game g = Game::silent();
  std::size_t largest = 0;
  for (std::size_t i = 0; i < g.levels.size(); ++i) {
    const auto& l = g.levels[i];
    const auto& best = g.levels[largest];
    if (l.size.x * l.size.y > best.size.x * best.size.y) largest = i;
  }
  g.app.save.settings.pickups = zorv_core::options::PickupRate::Many;
  const std::array<CharacterKind, 4> four{CharacterKind::Dusko, CharacterKind::Kestri, CharacterKind::Tamble,
                                          CharacterKind::Gravok};
  party_of_computers(g, four, largest / 4, largest % 4);
  // The window host takes the sounds and music commands every frame; so
  // does the test, outside the counted step.
  auto step = [&g] {
    (void)g.app.audio.take_emissions();
    (void)g.app.audio.take_commands();
    const scalars::testing::alloc_count::Scope allocations;
    g.tick(STEP);
    return allocations.count();
  };
  for (int i = 0; i < 300; ++i) step();
  std::uint64_t allocations = 0;
  int ticks = 0;
  for (; ticks < 600 && g.app.phase == Phase::Fighting; ++ticks) allocations += step();
  EXPECT_EQ(ticks, 600) << "the match left the fighting phase";
  EXPECT_EQ(allocations, 0u);
}

}  // namespace
