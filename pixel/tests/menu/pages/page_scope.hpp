#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "art_scope.hpp"
#include "match_scope.hpp"
#include "menu/probe.hpp"
#include "zorv_core/app.hpp"
#include "zorv_pixel/font.hpp"
#include "zorv_pixel/menu.hpp"
#include "zorv_pixel/shell.hpp"
#include "zorv_pixel_dev/png.hpp"

// Painting the menu pages of named App states for the page tests, with
// code-drawn fighters so that every picture is the same on every machine.
namespace zorv_pixel_test::pages {

using zorv_pixel::color::Rgba;
using zorv_pixel::renderer::Canvas;

inline constexpr Rgba WHITE{255, 255, 255, 255};
inline constexpr Rgba BLACK{0, 0, 0, 255};

// A silent App in one phase, painted as the shell paints a menu frame.
class Page {
 public:
  explicit Page(zorv_core::flow::Phase phase) { app.phase = phase; }

  // The menu frame at the running time `time`; written as
  // pictures/pixel/menu/pages/<name>.png when a name is given.
  Canvas paint(float time, const std::string& name = {}) const {
    Canvas canvas(320, 176);
    canvas.fill(zorv_pixel::shell::MENU_COLOUR);
    zorv_pixel::menu::draw(canvas, app, view, time);
    if (!name.empty()) {
      EXPECT_FALSE(zorv_pixel_dev::save_canvas("menu/pages/" + name, canvas).empty());
    }
    return canvas;
  }

  zorv_core::app::App app = zorv_core::app::App::silent();

 private:
  std::unique_ptr<CodeArt> art_ = std::make_unique<CodeArt>();
  zorv_pixel::view::View view = tiny_view();
};

// Whether every pixel that the bare glyphs of the text cover, drawn at `at`
// and scale s, has the colour: the text is there, in that colour, at that
// place.
inline ::testing::AssertionResult shows(const Canvas& canvas, zorv_pixel::font::Point at, std::string_view text,
                                        Rgba colour, std::int32_t scale = 1) {
  Canvas marks(canvas.width(), canvas.height());
  zorv_pixel::font::blit(marks, at, text, scale, WHITE);
  std::size_t inked = 0;
  for (std::int32_t y = 0; y < static_cast<std::int32_t>(canvas.height()); ++y) {
    for (std::int32_t x = 0; x < static_cast<std::int32_t>(canvas.width()); ++x) {
      if (marks.at(x, y).a == 0) continue;
      ++inked;
      if (canvas.at(x, y) != colour) {
        return ::testing::AssertionFailure() << "\"" << text << "\" at " << at.x << "," << at.y << ": pixel " << x
                                             << "," << y << " is not the text's colour";
      }
    }
  }
  if (inked == 0) return ::testing::AssertionFailure() << "\"" << text << "\" has no pixel on the frame";
  return ::testing::AssertionSuccess();
}

// The colour a pixel of `under` takes when the colour is blended over it.
inline Rgba blended(Rgba under, Rgba colour) {
  Canvas one(1, 1);
  one.put(0, 0, under);
  one.blend(0, 0, colour);
  return one.at(0, 0);
}

}  // namespace zorv_pixel_test::pages
