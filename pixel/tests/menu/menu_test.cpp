#include "zorv_pixel/menu.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "art_scope.hpp"
#include "match_scope.hpp"
#include "menu/probe.hpp"
#include "zorv_pixel/shell.hpp"

namespace {

using zorv_core::flow::Phase;
using zorv_pixel::menu::curtain;
using zorv_pixel_test::menu::filled;

constexpr zorv_pixel::color::Rgba CURTAIN{14, 10, 30, 255};
constexpr zorv_pixel::color::Rgba MARK{1, 2, 3, 4};

zorv_pixel::view::View empty_view() {
  using zorv_pixel::renderer::SpriteRenderer;
  return {SpriteRenderer(zorv_pixel::sprite::SpriteSheet{}), SpriteRenderer(zorv_pixel::sprite::SpriteSheet{}), {}};
}

bool same(const zorv_pixel::renderer::Canvas& a, const zorv_pixel::renderer::Canvas& b) {
  return a.width() == b.width() && a.height() == b.height() &&
         std::equal(a.bytes().begin(), a.bytes().end(), b.bytes().begin());
}

TEST(MenuCurtain, PanelsCloseInWithSawtoothEdges) {
  struct Case {
    float cover;
    std::vector<std::int32_t> left_end;     // last curtain column of the left run, rows 0-3
    std::vector<std::int32_t> right_start;  // first of the right run
  };
  const Case cases[] = {
      {1.5f / 160.0f, {1, 2, 3, 4}, {318, 317, 316, 315}},
      {0.5f, {80, 81, 82, 83}, {239, 238, 237, 236}},
      {100.7f / 160.0f, {100, 101, 102, 103}, {219, 218, 217, 216}},
  };
  for (const Case& c : cases) {
    auto canvas = filled(320, 176, MARK);
    curtain(canvas, c.cover);
    for (std::int32_t y = 0; y < 176; ++y) {
      const auto k = static_cast<std::size_t>(y % 4);
      for (std::int32_t x = 0; x < 320; ++x) {
        const bool covered = x <= c.left_end[k] || x >= c.right_start[k];
        ASSERT_EQ(canvas.at(x, y), covered ? CURTAIN : MARK) << "cover " << c.cover << " at " << x << "," << y;
      }
    }
  }
  // Nothing before the panels are a pixel wide; no gap left from 159 on.
  for (const float cover : {0.0f, 0.9f / 160.0f, -1.0f, NAN}) {
    auto canvas = filled(320, 176, MARK);
    curtain(canvas, cover);
    EXPECT_EQ(zorv_pixel_test::menu::count_of(canvas, MARK), 320u * 176u) << cover;
  }
  for (const float cover : {159.5f / 160.0f, 1.0f}) {
    auto canvas = filled(320, 176, MARK);
    curtain(canvas, cover);
    EXPECT_EQ(zorv_pixel_test::menu::count_of(canvas, CURTAIN), 320u * 176u) << cover;
  }
}

TEST(MenuCurtain, SmallCanvasIsPaintedOnlyWhereItExists) {
  auto canvas = filled(200, 100, MARK);
  curtain(canvas, 0.5f);
  // The right panel stays at columns 240-319 of the frame's layout: off
  // this canvas, teeth and all.
  for (std::int32_t y = 0; y < 100; ++y) {
    for (std::int32_t x = 0; x < 200; ++x) {
      ASSERT_EQ(canvas.at(x, y), x <= 80 + y % 4 ? CURTAIN : MARK) << x << "," << y;
    }
  }
}

TEST(MenuDraw, FightPhasesKeepTheInterfaceLayerAndGetOnlyTheCurtain) {
  auto app = zorv_core::app::App::silent();
  const auto view = empty_view();
  for (const Phase phase : {Phase::Intro, Phase::Fighting, Phase::Rush, Phase::Knockout}) {
    app.phase = phase;
    zorv_pixel::renderer::Canvas layer(320, 176);
    layer.put(10, 10, {255, 0, 0, 255});
    layer.put(300, 170, {0, 255, 0, 128});
    const auto drawn_on = layer;

    app.transition.reset();
    auto plain = layer;
    zorv_pixel::menu::draw(plain, app, view, 1.5f);
    EXPECT_TRUE(same(plain, drawn_on)) << static_cast<int>(phase);

    // A fade a quarter through covers half the frame.
    app.transition = zorv_core::flow::Transition{0.125f, Phase::Title, false};
    auto faded = layer;
    zorv_pixel::menu::draw(faded, app, view, 1.5f);
    auto expected = layer;
    curtain(expected, 0.5f);
    EXPECT_TRUE(same(faded, expected)) << static_cast<int>(phase);
  }
}

// The shell hands each phase the frame it should: a fight's phases the
// interface layer, which gets only the curtain; the overlays of a match the
// reduced match picture; every other phase the menu colour to paint its
// page over.
TEST(MenuDraw, TheShellsFramesGetThePageAndTheCurtain) {
  const zorv_pixel_test::CodeArt art;
  const auto view = zorv_pixel_test::tiny_view();
  auto shell = zorv_pixel_test::title_shell();
  shell.game = zorv_pixel_test::two_fighters();
  const auto fade = zorv_core::flow::Transition{0.125f, Phase::Title, false};
  for (int p = 0; p <= static_cast<int>(Phase::Credits); ++p) {
    const auto phase = static_cast<Phase>(p);
    shell.app.phase = phase;
    shell.app.transition.reset();
    const auto plain = shell.draw(view);
    const bool match = phase >= Phase::Talk && phase <= Phase::Continue;
    if (!match) {
      // Outside a match the page is painted over the plain menu colour.
      auto expected_plain = filled(320, 176, zorv_pixel::shell::MENU_COLOUR);
      zorv_pixel::menu::draw(expected_plain, shell.app, view, shell.time);
      EXPECT_TRUE(same(plain, expected_plain)) << p;
    }
    shell.app.transition = fade;
    const auto covered = shell.draw(view);
    auto expected = plain;
    curtain(expected, 0.5f);
    EXPECT_TRUE(same(covered, expected)) << p;
    // A fight's interface layer is handed over without a page in it: still
    // transparent but for the interface, and curtained when a fade runs.
    if (phase >= Phase::Intro && phase <= Phase::Knockout && phase != Phase::Paused) {
      const auto ui = [&] {
        auto frame = shell.gpu_frame(view, 320, 176);
        return std::get<zorv_pixel::shell::GpuFrame::World>(frame.value).frame->ui;
      };
      const auto layer_covered = ui();
      shell.app.transition.reset();
      const auto layer = ui();
      EXPECT_GT(zorv_pixel_test::menu::count_of(layer, {0, 0, 0, 0}), 320u * 176u / 2) << p;
      auto layer_expected = layer;
      curtain(layer_expected, 0.5f);
      EXPECT_TRUE(same(layer_covered, layer_expected)) << p;
    }
  }
}

TEST(MenuDraw, OverlayRowsOfPauseThenContinue) {
  const auto rows = zorv_pixel::menu::overlay_rows();
  const std::array<std::string_view, 5> expected{"Resume", "Restart Match", "Quit to Title", "Continue",
                                                 "Quit to Title"};
  EXPECT_EQ(rows, expected);
}

}  // namespace
