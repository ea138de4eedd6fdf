/*
 * Checks the world table: four worlds of four areas each in kind order, index wrapping in AreaRef,
 * and the error report and fallback box for a layout that does not compile.
 */
#include "zorv_core/world.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace zorv_core::world;

TEST(WorldTable, AreasFollowWorldsAndKindsInOrder) {
  const std::string_view keys[] = {"forest", "sky", "dunes", "ember"};
  for (std::size_t w = 0; w < 4; ++w) {
    EXPECT_EQ(WORLDS[w].key, keys[w]);
    EXPECT_EQ(WORLDS[w].theme, zorv_core::world::theme::WORLD_THEMES[w]);
    for (std::size_t a = 0; a < 4; ++a) {
      const AreaDef& def = WORLDS[w].areas[a];
      // An area's kind follows its position within the world.
      EXPECT_EQ(def.kind, static_cast<AreaKind>(a)) << def.name;
      EXPECT_EQ(def.layout, zorv_core::compose::area_layout(w, a)) << def.name;
      EXPECT_TRUE(def.map()) << def.name;
    }
  }
  EXPECT_EQ(label(AreaKind::Run), "Run track");
  EXPECT_EQ(SHARED_CHUNKS, zorv_core::compose::library_text());
}

TEST(WorldTable, AreaRefIndicesWrapAroundFour) {
  // Both indices wrap modulo 4, so {5, 6} names world 1, area 2.
  const AreaRef ref{5, 6};
  EXPECT_EQ(&area(ref), &WORLDS[1].areas[2]);
  EXPECT_EQ(area(ref).name, "Summit");
  EXPECT_EQ(ref.debug(), "AreaRef { world: 5, area: 6 }");
}

TEST(WorldTable, BrokenLayoutIsReportedOnceAndFallsBackToTheBox) {
  const AreaDef broken{"Broken", "assets/worlds/test/broken.txt", "world 80 72 66 22\nfill 1 2 3 #",
                       AreaKind::Arena};
  ASSERT_FALSE(broken.map());
  testing::internal::CaptureStderr();
  const std::string text = broken.map_or_fallback();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "Error: cannot build assets/worlds/test/broken.txt: line 2: cannot read `fill 1 2 3 #`\n");
  // The fallback is a 10 by 4 box holding spawns 1 and 2; four rows of 10 plus three newlines make
  // its 43 characters.
  EXPECT_EQ(text, "##########\n#........#\n#.1....2.#\n##########");
  EXPECT_EQ(FALLBACK_MAP.size(), 43u);
}

}  // namespace
