// The pages' layout boxes: their lists, that they lie inside the frame, and
// that each framed element's box is exactly the area the page paints for it.
#include <gtest/gtest.h>

#include "menu/pages/page_scope.hpp"
#include "zorv_pixel/menu/pages.hpp"
#include "zorv_pixel/menu/widgets.hpp"

namespace {

using zorv_core::flow::Mode;
using zorv_core::flow::Phase;
using zorv_pixel::menu::pages::Box;
using zorv_pixel::menu::pages::Rect;
using zorv_pixel_test::pages::blended;
using zorv_pixel_test::pages::Canvas;
using zorv_pixel_test::pages::Page;
using zorv_pixel_test::pages::Rgba;
using zorv_pixel_test::pages::WHITE;

namespace pages = zorv_pixel::menu::pages;

constexpr Rgba FRAME{30, 30, 30, 255};

std::vector<std::string_view> names(const std::vector<Box>& boxes) {
  std::vector<std::string_view> out;
  for (const Box& b : boxes) out.push_back(b.name);
  return out;
}

std::vector<Box> named(const std::vector<Box>& boxes, std::string_view name) {
  std::vector<Box> out;
  for (const Box& b : boxes) {
    if (b.name == name) out.push_back(b);
  }
  return out;
}

bool inside_frame(Rect r) { return r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= 320 && r.y + r.h <= 176; }

// The box's top row is `inner` all along and the row above it `outer`.
::testing::AssertionResult top_edge(const Canvas& c, Rect r, Rgba inner, Rgba outer) {
  for (std::int32_t x = r.x; x < r.x + r.w; ++x) {
    if (c.at(x, r.y) != inner) return ::testing::AssertionFailure() << "row " << r.y << " at " << x;
    if (c.at(x, r.y - 1) != outer) return ::testing::AssertionFailure() << "row " << r.y - 1 << " at " << x;
  }
  return ::testing::AssertionSuccess();
}

// The box's four corner pixels are `inner`, the pixels beside them left and
// right `outer`, and those above the top corners too: the painted area
// starts and ends exactly at the box.
::testing::AssertionResult corners(const Canvas& c, Rect r, Rgba inner, Rgba outer) {
  const std::int32_t left = r.x, right = r.x + r.w - 1, top = r.y, bottom = r.y + r.h - 1;
  for (const std::int32_t y : {top, bottom}) {
    if (c.at(left, y) != inner || c.at(right, y) != inner) return ::testing::AssertionFailure() << "corner on row " << y;
    if (c.at(left - 1, y) != outer || c.at(right + 1, y) != outer) {
      return ::testing::AssertionFailure() << "beside the corners on row " << y;
    }
  }
  if (c.at(left, top - 1) != outer || c.at(right, top - 1) != outer) return ::testing::AssertionFailure() << "above";
  return ::testing::AssertionSuccess();
}

TEST(PageBoxes, ListsInDrawingOrder) {
  const std::vector<std::string_view> lobby{"heading", "tile", "tile", "tile", "tile", "tile",      "tile",
                                            "tile",    "tile", "seat", "seat", "seat", "seat",      "help text",
                                            "hint bar"};
  EXPECT_EQ(names(pages::lobby_boxes()), lobby);
  EXPECT_EQ(pages::lobby_boxes().front().rect, (Rect{60, 3, 201, 30}));
  EXPECT_EQ(pages::lobby_boxes()[8].rect, (Rect{146, 80, 43, 42}));

  const auto select = pages::character_select_boxes();
  ASSERT_EQ(select.size(), 15u);
  EXPECT_EQ(select[0], (Box{"heading", {45, 4, 230, 20}}));
  EXPECT_EQ(select[8], (Box{"tile", {146, 82, 43, 44}}));
  const std::vector<Box> tail{{"preview", {198, 34, 114, 92}},      {"mode dropdown", {8, 127, 102, 13}},
                              {"difficulty dropdown", {116, 127, 122, 13}}, {"ok", {248, 126, 34, 15}},
                              {"tip", {8, 141, 304, 13}},           {"hint bar", {0, 154, 320, 14}}};
  EXPECT_EQ(std::vector<Box>(select.begin() + 9, select.end()), tail);

  const auto free = pages::world_select_boxes(false, 0);
  ASSERT_EQ(free.size(), 12u);
  EXPECT_EQ(free[0], (Box{"heading", {51, 3, 219, 30}}));
  EXPECT_EQ(free[1].rect, (Rect{2, 35, 82, 68}));
  for (std::int32_t k = 1; k < 4; ++k) EXPECT_EQ(free[1 + k].rect, (Rect{78 * k + 7, 40, 72, 58})) << k;
  EXPECT_EQ(free[5], (Box{"area chip", {8, 104, 150, 10}}));
  EXPECT_EQ(free[9], (Box{"landscape row", {8, 126, 304, 10}}));
  EXPECT_EQ(free[10], (Box{"caption", {8, 137, 304, 13}}));

  const auto arcade = pages::world_select_boxes(true, 3);
  EXPECT_EQ(names(arcade), (std::vector<std::string_view>{"heading", "card", "card", "card", "card", "caption", "hint bar"}));
  EXPECT_EQ(arcade[4].rect, (Rect{236, 35, 82, 68}));
  EXPECT_EQ(arcade[5].rect, (Rect{8, 104, 304, 26}));
  // A world past the cards selects none of them.
  for (const Box& card : named(pages::world_select_boxes(true, 4), "card")) EXPECT_EQ(card.rect.w, 72);

  EXPECT_EQ(pages::settings_heading_bounds(), (Rect{87, 3, 147, 30}));
}

TEST(PageBoxes, EveryBoxLiesInsideTheFrame) {
  std::vector<Box> all = pages::lobby_boxes();
  for (const auto& more : {pages::character_select_boxes(), pages::world_select_boxes(false, 1),
                           pages::world_select_boxes(true, 2), pages::world_select_boxes(false, 9)}) {
    all.insert(all.end(), more.begin(), more.end());
  }
  all.push_back({"settings heading", pages::settings_heading_bounds()});
  for (const Box& b : all) {
    EXPECT_TRUE(inside_frame(b.rect)) << b.name << " " << b.rect.x << "," << b.rect.y << " " << b.rect.w << "x" << b.rect.h;
  }
}

TEST(PageBoxes, FramedElementsFillTheirBoxesExactly) {
  // The lobby's tiles and seat rows: white inner areas in a dark frame.
  Page lobby(Phase::Lobby);
  const Canvas l = lobby.paint(1.0f);
  for (const Box& b : pages::lobby_boxes()) {
    if (b.name == "tile" || b.name == "seat") {
      EXPECT_TRUE(corners(l, b.rect, WHITE, FRAME)) << b.name << " " << b.rect.x;
    }
  }

  // The character select at rest with no tile under the cursor: tiles and
  // preview likewise, the dropdowns' bodies under their dark chamfers, the
  // OK box's white under its dark chamfer.
  Page select(Phase::CharacterSelect);
  select.app.cursor = 8;
  select.app.phase_time = 2.0f;
  const Canvas s = select.paint(1.0f);
  const auto boxes = pages::character_select_boxes();
  for (const Box& b : boxes) {
    if (b.name == "tile" || b.name == "preview") {
      EXPECT_TRUE(corners(s, b.rect, WHITE, FRAME)) << b.name << " " << b.rect.x;
    }
  }
  for (const Box& b : boxes) {
    if (b.name.ends_with("dropdown")) {
      EXPECT_TRUE(top_edge(s, {b.rect.x, b.rect.y, b.rect.w, 1}, {244, 244, 248, 255}, {40, 40, 40, 255})) << b.name;
    }
  }
  const Rect ok = named(boxes, "ok").front().rect;
  EXPECT_TRUE(top_edge(s, {ok.x, ok.y, ok.w, 1}, WHITE, FRAME));

  // The world cards: an unselected card's white chamfer under the dark
  // blend; the selected card's halo out to its corners.
  Page worlds(Phase::WorldSelect);
  worlds.app.menu_row = 1;
  const Canvas w = worlds.paint(0.0f);
  const Rgba edge = blended(WHITE, {0, 0, 0, 80});
  for (const Box& b : named(pages::world_select_boxes(false, 1), "card")) {
    const auto [x, y, bw, bh] = b.rect;
    if (bw == 72) {
      for (std::int32_t i = x + 1; i < x + bw - 1; ++i) {
        EXPECT_EQ(w.at(i, y), edge) << i;
        EXPECT_NE(w.at(i, y - 1), edge) << i;
      }
      EXPECT_EQ(w.at(x, y + 1), edge) << x;
      EXPECT_EQ(w.at(x + bw - 1, y + bh - 2), edge) << x;
      EXPECT_NE(w.at(x - 1, y + 1), edge) << x;
    } else {
      const Rgba halo{176, 221, 255, 255};
      EXPECT_EQ(w.at(x, y), halo);
      EXPECT_EQ(w.at(x + bw - 1, y + bh - 1), halo);
      EXPECT_NE(w.at(x - 1, y), halo);
      EXPECT_NE(w.at(x + bw, y + bh - 1), halo);
      EXPECT_NE(w.at(x + bw - 1, y + bh), halo);
    }
  }
}

TEST(PageBoxes, HeadingsAreTheHeadingsExtents) {
  // The settings heading paints exactly its box (and nothing around it) on
  // an empty frame.
  Canvas blank(320, 176);
  zorv_pixel::menu::widgets::heading(blank, "SETTINGS");
  const auto painted = zorv_pixel_test::menu::changed_box(Canvas(320, 176), blank);
  ASSERT_TRUE(painted.has_value());
  EXPECT_EQ(*painted, pages::settings_heading_bounds());
}

}  // namespace
