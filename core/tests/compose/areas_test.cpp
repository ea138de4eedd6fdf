// The built-in chunk library and the sixteen area layouts.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "compose/reach.hpp"
#include "scalars/text.hpp"
#include "zorv_core/compose.hpp"

namespace {

using zorv_core::compose::area_layout;
using zorv_core::compose::compose;
using zorv_core::compose::library_text;

// One area's expected shape: the name used in failure messages and test names, the row count of
// the compiled text, its single world line verbatim, and its wing zones in layout order. The last
// field is the set of chunk names placed outside any chunk definition.
struct AreaPlan {
  std::string_view name;
  std::size_t rows;
  std::string_view world;
  std::vector<std::string_view> wings;   // each laid "both", in order
  std::set<std::string_view> chunks;     // placed at the top level
};

// Per world: arena, big map, boss area, run track.
const std::array<std::array<AreaPlan, 4>, 4>& plans() {
  // This is indexed as [world][area]. In every entry the row count equals the world line's first
  // number, for example 120 for "world 120 100 320 100". Each run track has a 640-wide core and no
  // wings.
  static const std::array<std::array<AreaPlan, 4>, 4> table{{
      {{
          {"Island Arena", 80, "world 80 72 66 22",
           {"meadow", "rooftops", "pit", "crates", "ramp", "ledgefield", "meadow"},
           {"forest-arena"}},
          {"Forest Island", 120, "world 120 100 320 100", {"cave", "ramp", "crates", "meadow"},
           {"forest-arena", "island", "rungs", "spikes", "stair"}},
          {"Canopy Clearing", 80, "world 80 72 90 32",
           {"meadow", "rooftops", "crates", "pit", "ramp", "ledgefield", "meadow"},
           {}},
          {"Meadow Mile", 48, "world 48 40 640 40", {}, {"perch"}},
      }},
      {{
          {"Tower Arena", 80, "world 80 72 42 34",
           {"ledgefield", "shaft", "bridge", "ramp", "shaft", "ledgefield", "pit"},
           {"tower-arena"}},
          {"Sky Tower", 120, "world 120 112 320 112", {"shaft", "ledgefield", "bridge", "ramp"},
           {"island", "ledges", "rungs", "spikes", "tower-arena"}},
          {"Summit", 80, "world 80 72 84 38",
           {"ledgefield", "shaft", "bridge", "ramp", "shaft", "pit", "ledgefield"},
           {}},
          {"Skyline Run", 56, "world 56 48 640 48", {}, {"span", "perch"}},
      }},
      {{
          {"Ramp Arena", 80, "world 80 72 50 18",
           {"dunes", "ramp", "crates", "pit", "dunes", "ramp", "ledgefield"},
           {"dune-arena"}},
          {"Dune Ramps", 120, "world 120 108 320 108", {"dunes", "ramp", "pit", "crates"},
           {"dune", "dune-arena", "island", "rungs", "spikes", "stair", "pyramid"}},
          {"Pyramid Steps", 80, "world 80 72 80 32",
           {"dunes", "pit", "ramp", "crates", "ledgefield", "dunes", "ramp"},
           {"dune"}},
          {"Sandstone Tunnel", 48, "world 48 40 640 40", {}, {"skylight"}},
      }},
      {{
          {"Ember Gate", 80, "world 80 72 60 24",
           {"lava", "ledgefield", "shaft", "lava", "bridge", "ramp", "lava"},
           {}},
          {"Lava Keep", 120, "world 120 100 320 100", {"lava", "shaft", "bridge", "lava"},
           {"basalt", "island", "rungs", "stair"}},
          {"Magma Throne", 80, "world 80 72 80 32",
           {"lava", "bridge", "lava", "shaft", "lava", "ledgefield", "lava"},
           {}},
          {"Basalt Causeway", 56, "world 56 36 640 36", {}, {"pier", "perch"}},
      }},
  }};
  return table;
}

// This gives a failure label such as "Meadow Mile (0, 3)".
std::string where(std::size_t w, std::size_t a) {
  return std::string(plans()[w][a].name) + " (" + std::to_string(w) + ", " + std::to_string(a) + ")";
}

TEST(Areas, EveryAreaKeepsItsPlannedWorldWingsAndChunks) {
  for (std::size_t w = 0; w < 4; ++w) {
    for (std::size_t a = 0; a < 4; ++a) {
      const AreaPlan& plan = plans()[w][a];
      std::vector<std::string_view> world_lines;
      std::vector<std::string_view> wings;
      std::set<std::string_view> placed;
      bool in_chunk = false;
      // The layout text is scanned as raw commands here; compiling it is left to the parameterized
      // test below.
      for (const auto line : scalars::text::split_lines(area_layout(w, a))) {
        const auto words = scalars::text::split_white_space(line);
        // A chunk's rows are drawing, not commands, so they are skipped up to and including a line
        // that trims to exactly "end". This check comes before the empty-line test so that blank
        // chunk rows are skipped too.
        if (in_chunk) {
          in_chunk = scalars::text::trim(line) != "end";
          continue;
        }
        if (words.empty()) continue;
        if (words[0] == "chunk") in_chunk = true;
        if (words[0] == "world") world_lines.push_back(scalars::text::trim(line));
        if (words[0] == "wing") {
          // An ASSERT here returns from the whole test, so one malformed wing line ends the checks
          // for every later area.
          ASSERT_EQ(words.size(), 3u) << line;
          EXPECT_EQ(words[1], "both") << where(w, a);
          wings.push_back(words[2]);
        }
        if (words[0] == "place") placed.insert(words[1]);
      }
      EXPECT_EQ(world_lines, std::vector<std::string_view>{plan.world}) << where(w, a);
      EXPECT_EQ(wings, plan.wings) << where(w, a);
      // The placed chunks are compared as sets, so placing a chunk twice or in another order still
      // passes.
      EXPECT_EQ(placed, plan.chunks) << where(w, a);
      // The first comment line names the area, so the table cannot mix
      // texts up.
      EXPECT_EQ(area_layout(w, a).find("# " + std::string(plan.name) + ":"), 0u) << where(w, a);
    }
  }
}

// One case per area: world * 4 + area.
class EachArea : public testing::TestWithParam<std::size_t> {};

TEST_P(EachArea, CompilesToAFairPlaceToFight) {
  // Each parameter p is split into w = p / 4 and a = p % 4; for example, 13 gives world 3, area 1,
  // "Lava Keep".
  const std::size_t w = GetParam() / 4;
  const std::size_t a = GetParam() % 4;
  const AreaPlan& plan = plans()[w][a];
  // The layout is compiled after the chunk library so that the names it places and lays as wings
  // resolve.
  auto text = compose(library_text(), area_layout(w, a));
  ASSERT_TRUE(text) << where(w, a) << ": " << text.error().message();
  const auto lines = scalars::text::split_lines(*text);
  ASSERT_EQ(lines.size(), plan.rows) << where(w, a);
  // Every row must be 640 columns wide, the fixed width of a world frame.
  for (const auto line : lines) ASSERT_EQ(line.size(), 640u) << where(w, a);

  const reach::Map map(*text);
  const auto ones = map.find(U'1');
  const auto twos = map.find(U'2');
  // There must be exactly one spawn of each player and at least one pickup spot marked '*'.
  ASSERT_EQ(ones.size(), 1u) << where(w, a);
  ASSERT_EQ(twos.size(), 1u) << where(w, a);
  EXPECT_FALSE(map.find(U'*').empty()) << where(w, a);
  // Each spawn must stand on ground with room for its two-tall body, and there must be a free body
  // cell on at least one side.
  for (const reach::Cell spawn : {ones[0], twos[0]}) {
    // Ground under the feet, and room for the body with air beside it.
    EXPECT_TRUE(map.stands(spawn)) << where(w, a) << " spawn at " << spawn.x << ", " << spawn.y;
    EXPECT_TRUE(map.body({spawn.x - 1, spawn.y}) || map.body({spawn.x + 1, spawn.y})) << where(w, a);
  }

  // The map is explored from spawn 1. ADD_FAILURE reports every lost pickup and every trap with
  // its coordinates, rather than stopping at the first.
  const auto report = map.explore(ones[0]);
  EXPECT_TRUE(map.reached(report, twos[0])) << where(w, a) << ": spawn 2 out of reach";
  for (const reach::Cell c : report.lost_pickups) {
    ADD_FAILURE() << where(w, a) << ": pickup spot " << c.x << ", " << c.y << " out of reach";
  }
  for (const reach::Cell c : report.traps) {
    ADD_FAILURE() << where(w, a) << ": no way back from " << c.x << ", " << c.y;
  }
}

INSTANTIATE_TEST_SUITE_P(Areas, EachArea, testing::Range<std::size_t>(0, 16),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                           std::string name;
                           for (const char c : plans()[info.param / 4][info.param % 4].name) {
                             if (c != ' ') name += c;
                           }
                           return name;
                         });

TEST(Areas, ReachModelFindsTrapsAndLostPickups) {
  // A box with stepping platforms up to a raised floor that has a hole too
  // deep to climb out of, and a pickup on a ledge nobody can reach.
  const auto text = compose("",
                            "size 30 20\n"
                            "fill 0 0 30 1 #\nfill 0 19 30 1 #\nfill 0 0 1 20 #\nfill 29 0 1 20 #\n"
                            "fill 10 8 19 11 #\nfill 15 8 3 11 .\n"
                            "fill 5 14 4 1 =\nfill 5 10 4 1 =\n"
                            "fill 1 2 3 1 #\nfill 2 1 1 1 *\n"
                            "fill 3 18 1 1 1");
  ASSERT_TRUE(text);
  const reach::Map map(*text);
  const auto report = map.explore(map.find(U'1')[0]);
  EXPECT_TRUE(map.reached(report, {20, 7}));
  EXPECT_EQ(report.traps, (std::vector<reach::Cell>{{15, 18}, {16, 18}, {17, 18}}));
  // The pickup at (2, 1) sits under the ceiling row, so no two-tall body fits there; it has no
  // landing and counts as lost.
  EXPECT_EQ(report.lost_pickups, (std::vector<reach::Cell>{{2, 1}}));
}

TEST(Areas, MeadowMileCompilesToItsMap) {
  // The expected map has a ceiling row, side walls and solid ground on rows 40..47. It has 16
  // platforms on row 34 starting at x = 20 + 40i, so the first covers 20..25 and the last covers
  // 620..625. Each has a pickup on row 33 over its third column and spawns stand on row 39.
  std::vector<std::string> rows(48, "#" + std::string(638, '.') + "#");
  rows[0] = std::string(640, '#');
  for (std::size_t r = 40; r < 48; ++r) rows[r] = std::string(640, '#');
  for (std::size_t i = 0; i < 16; ++i) {
    const std::size_t x = 20 + 40 * i;
    rows[33][x + 2] = '*';
    rows[34].replace(x, 6, "======");
  }
  rows[39][313] = '1';
  rows[39][327] = '2';
  std::string expected;
  // Rows are joined with newlines and there is no trailing newline, which matches the compiled
  // text.
  for (const auto& row : rows) expected += (expected.empty() ? "" : "\n") + row;
  EXPECT_EQ(compose(library_text(), area_layout(0, 3)), expected);
}

TEST(Areas, ChunkLibraryHoldsTheSharedShapesAndZones) {
  // The library's line count is pinned, so any edit to the library must update this number.
  EXPECT_EQ(scalars::text::split_lines(library_text()).size(), 291u);
  zorv_core::compose::Composer composer;
  std::size_t number = 0;
  for (const auto line : scalars::text::split_lines(library_text())) {
    // Lines are fed one at a time with 1-based numbers, and each must be accepted.
    ASSERT_TRUE(composer.read(line, ++number)) << number;
  }
  // After the last line no definition is left open and no canvas exists, so the library only
  // defines chunks and zones.
  EXPECT_FALSE(composer.open);
  EXPECT_FALSE(composer.canvas);

  struct Chunk {
    std::string_view name;
    std::size_t width;
    std::size_t rows;
  };
  const Chunk chunks[] = {{"rungs", 8, 8},          {"island", 7, 3},        {"ledges", 13, 1},
                          {"spikes", 8, 1},         {"dune", 12, 4},         {"stair", 12, 8},
                          {"forest-arena", 64, 21}, {"tower-arena", 40, 33}, {"dune-arena", 48, 17}};
  // The number of chunks must equal the table's nine entries, so an extra definition fails even if
  // every listed chunk matches.
  EXPECT_EQ(composer.chunks.size(), std::size(chunks));
  for (const Chunk& c : chunks) {
    const auto rows = composer.chunk(c.name, 0);
    ASSERT_TRUE(rows) << c.name;
    EXPECT_EQ(rows->size(), c.rows) << c.name;
    // Every row of a chunk must have the chunk's full width; short rows would make a chunk ragged.
    for (const auto& row : *rows) EXPECT_EQ(row.size(), c.width) << c.name;
  }

  struct ZoneSize {
    std::string_view name;
    std::int64_t width;
    std::size_t steps;
  };
  const ZoneSize zones[] = {{"meadow", 40, 4},  {"rooftops", 44, 14}, {"pit", 36, 8},
                            {"shaft", 36, 12},  {"cave", 44, 8},      {"crates", 24, 4},
                            {"ramp", 48, 26},   {"bridge", 40, 8},    {"dunes", 40, 4},
                            {"lava", 40, 6},    {"ledgefield", 30, 5}};
  // The zone count, each zone's width and its number of steps are all fixed by this table.
  EXPECT_EQ(composer.zones.size(), std::size(zones));
  for (const ZoneSize& z : zones) {
    const auto it = composer.zones.find(z.name);
    ASSERT_NE(it, composer.zones.end()) << z.name;
    EXPECT_EQ(it->second.width, z.width) << z.name;
    EXPECT_EQ(it->second.steps.size(), z.steps) << z.name;
  }
  // The falling-slope fills end in a single backslash character.
  const auto& rooftops = composer.zones.at("rooftops").steps;
  // std::get throws if step 8 is not a Fill, which fails the test, just as a different fill
  // character would.
  EXPECT_EQ(std::get<zorv_core::compose::ZoneStep::Fill>(rooftops[8].action).c, U'\\');
}

}  // namespace
