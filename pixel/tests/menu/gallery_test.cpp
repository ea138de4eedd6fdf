// Pictures of what the menus paint, for a person to look at: every widget,
// the text styles and hint bars, the portraits, the logo and card art, the
// curtain, and the ten landscapes at full and miniature size. Written under
// the build folder's pictures/pixel/menu.
#include <gtest/gtest.h>

#include <string>

#include "art_scope.hpp"
#include "zorv_pixel/menu.hpp"
#include "zorv_pixel/menu/logo.hpp"
#include "zorv_pixel/menu/paint.hpp"
#include "zorv_pixel/menu/portrait.hpp"
#include "zorv_pixel/menu/scenery.hpp"
#include "zorv_pixel/menu/widgets.hpp"
#include "menu/probe.hpp"
#include "zorv_pixel_dev/png.hpp"

namespace {

using namespace zorv_pixel::menu;
using paint::Canvas;
using paint::Rgba;
using widgets::ButtonStyle;
using widgets::ButtonTone;
using widgets::HintEntry;
using widgets::Prompt;

// Every frame is filled with this colour so painted pieces stand apart from empty space.
constexpr Rgba BACKGROUND{24, 20, 48, 255};

// Scales the canvas up by zoom only when zoom is above 1. The test fails when save_canvas returns
// an empty result.
void save(const std::string& name, const Canvas& canvas, std::int32_t zoom) {
  EXPECT_FALSE(zorv_pixel_dev::save_canvas("menu/" + name, zoom > 1 ? zorv_pixel_test::menu::zoomed(canvas, zoom) : canvas).empty());
}

Canvas frame(std::size_t w = 320, std::size_t h = 176) {
  Canvas c(w, h);
  c.fill(BACKGROUND);
  return c;
}

// Lays out three columns 104 pixels apart, one per tone: at i = 2 the column starts at x 216. Each
// column shows a plain, a selected and a pressed button.
TEST(MenuGallery, Widgets) {
  Canvas c = frame(320, 240);
  const ButtonTone tones[] = {ButtonTone::Gold, ButtonTone::Blue, ButtonTone::Red};
  for (std::int32_t i = 0; i < 3; ++i) {
    const std::int32_t x = 8 + 104 * i;
    ButtonStyle style;
    style.tone = tones[i];
    style.scale = 2;
    widgets::button(c, {x, 8, 90, 20}, "PLAY", style);
    // The style is reused from button to button, so selected is cleared again before the pressed
    // one. Otherwise the third button would be both selected and pressed.
    style.selected = true;
    // Staggering time by 0.3 per column gives each selected button a different moment of its
    // animation.
    style.time = 0.3f * static_cast<float>(i);
    widgets::button(c, {x + 2, 40, 86, 18}, "Selected", style);
    style.selected = false;
    style.press = 0.8f;
    style.scale = 1;
    widgets::button(c, {x, 70, 90, 16}, "Pressed", style);
  }
  widgets::panel(c, {8, 96, 90, 30}, {40, 80, 200, 255}, false);
  widgets::panel(c, {112, 96, 90, 30}, {40, 80, 200, 255}, true);
  widgets::shadowed_outline(c, {216, 96, 96, 30}, {40, 40, 52, 255}, {255, 255, 255, 255});
  widgets::badge(c, {40, 140}, "DUSKO", {216, 48, 40, 255});
  widgets::badge(c, {110, 140}, "P2", {40, 80, 200, 255});
  widgets::pill(c, {150, 135, 30, 9}, true);
  widgets::pill(c, {190, 135, 30, 9}, false);
  // A pill only 2 rows high shows the thinnest case beside the two 9-row pills.
  widgets::pill(c, {230, 137, 30, 2}, true);
  // The three sliders show both ends and a value between them.
  widgets::slider(c, {16, 160, 80, 5}, 0.0f);
  widgets::slider(c, {116, 160, 80, 5}, 0.35f);
  widgets::slider(c, {216, 160, 80, 5}, 1.0f);
  widgets::cursor(c, {14, 182}, 0.0f);
  widgets::cursor(c, {34, 182}, 0.2f);
  std::int32_t x = 50;
  // key_cap returns the width it painted, so each cap starts 4 pixels after the last. The empty
  // key and the arrow glyphs are edge cases of its sizing.
  for (const std::string_view key : {"Enter", "Esc", "K", "", "\u2191\u2193\u2190\u2192"}) x += widgets::key_cap(c, {x, 182}, key) + 4;
  widgets::chamfer_ring(c, {176, 176, 30, 12}, {255, 216, 96, 255});
  widgets::strip(c, {214, 176, 100, 12});
  paint::star(c, {20, 205}, {255, 230, 60, 255});
  paint::star(c, {32, 205}, {70, 70, 86, 255});
  paint::dither(c, {48, 196, 30, 18}, {255, 255, 255, 255}, 0);
  paint::gradient(c, {86, 196, 60, 40}, {255, 120, 60, 255}, {40, 20, 80, 255}, 5);
  paint::ellipse(c, {180, 214}, {20, 8}, {0, 0, 0, 120});
  paint::disc(c, {230, 214}, 9, {60, 200, 90, 255});
  widgets::caption(c, 222, "A caption on its plate", {255, 216, 96, 255});
  save("widgets", c, 3);
}

// Pieces painted on their own 320-wide frames are copied into this taller canvas, so several bars
// and headings fit in one picture.
TEST(MenuGallery, TextAndHintBars) {
  Canvas c = frame(320, 300);
  widgets::heading(c, "CHOOSE FIGHTER");
  widgets::fancy_text(c, {8, 48}, "Fancy text", 2, {250, 250, 252, 255}, {140, 142, 158, 255});
  widgets::fancy_text(c, {150, 44}, "Z?\u00e9", 3, {255, 120, 100, 255}, {150, 10, 20, 255});
  widgets::banner(c, 90, "RESULTS", {216, 48, 40, 255}, 2);
  const HintEntry all[] = {{Prompt::Arrows, "Move"}, {Prompt::LeftRight, "Pick"}, {Prompt::Confirm, "OK"},
                           {Prompt::Back, "Back"},   {Prompt::Pause, "Pause"},    {Prompt::Special, "CPU"}};
  Canvas bars = frame(320, 176);
  widgets::hint_bar(bars, false, all);
  Canvas pad = frame(320, 176);
  widgets::hint_bar(pad, true, all);
  // Copies the 22 rows 150 to 171 of each bar frame. With y - 150 + 120 the first bar lands on
  // rows 120 to 141 and the second on rows 150 to 171.
  for (std::int32_t y = 150; y < 172; ++y) {
    for (std::int32_t x = 0; x < 320; ++x) {
      c.put(x, y - 150 + 120, bars.at(x, y));
      c.put(x, y - 150 + 150, pad.at(x, y));
    }
  }
  // The long heading is drawn alone and its top 30 rows are copied to rows 180 to 209.
  Canvas long_heading = frame();
  widgets::heading(long_heading, "A VERY LONG HEADING");
  for (std::int32_t y = 0; y < 30; ++y) {
    for (std::int32_t x = 0; x < 320; ++x) c.put(x, 180 + y, long_heading.at(x, y));
  }
  // A three-entry bar, copied below the others to rows 220 to 241.
  const HintEntry title[] = {{Prompt::Arrows, "Choose"}, {Prompt::Confirm, "Confirm"}, {Prompt::Back, "Back"}};
  Canvas title_bar = frame();
  widgets::hint_bar(title_bar, false, title);
  for (std::int32_t y = 150; y < 172; ++y) {
    for (std::int32_t x = 0; x < 320; ++x) c.put(x, y - 150 + 220, title_bar.at(x, y));
  }
  save("text-and-hint-bars", c, 3);
}

TEST(MenuGallery, Portraits) {
  // Keeps the code art in place for the whole test.
  const zorv_pixel_test::CodeArt code;
  // Called on entry and again on exit, so whatever forget_bounds clears starts fresh here and is
  // not left behind for later tests.
  portrait::forget_bounds();
  Canvas c = frame(320, 176);
  scenery::scenery(c, {0, 0, 320, 176}, 0, 2.0f, 1.0f);
  // Casts 0 to 7 to the eight kinds, one every 40 pixels. The scale 1 row sets the flag on odd
  // kinds and steps time by 0.1; the scale 2 row keeps both at their defaults.
  for (std::int32_t k = 0; k < 8; ++k) {
    const auto kind = static_cast<zorv_core::roster::CharacterKind>(k);
    portrait::standing(c, kind, {20 + 40 * k, 60}, 1, k % 2 == 1, 0.1f * static_cast<float>(k));
    portrait::standing(c, kind, {20 + 40 * k, 150}, 2, false, 0.0f);
    // The ring's top is 60 - height + 1, so its last row is 60. This outlines the extent as a box
    // standing on the given point with the point at its bottom centre.
    const auto e = portrait::extent(kind, 1);
    widgets::chamfer_ring(c,
                          {20 + 40 * k - static_cast<std::int32_t>(e.width / 2), 60 - static_cast<std::int32_t>(e.height) + 1,
                           static_cast<std::int32_t>(e.width), static_cast<std::int32_t>(e.height)},
                          {255, 255, 255, 120});
  }
  // Placed at the right edge, past the eight figures.
  portrait::locked_veil(c, {300, 100, 20, 52});
  save("portraits", c, 3);
  portrait::forget_bounds();
}

TEST(MenuGallery, LogoAndCardArt) {
  Canvas c = frame(320, 300);
  // Three scales at times 0, 0.65 and 1 show the logo at different moments.
  logo::logo(c, {160, 30}, 1, 0.0f);
  logo::logo(c, {160, 78}, 2, 0.65f);
  logo::logo(c, {160, 140}, 3, 1.0f);
  logo::chain(c, {20, 200}, {120, 210}, 6);
  logo::chomp(c, {150, 215}, 16, 0.9f, 1);
  logo::chomp(c, {200, 215}, 12, 0.0f, -1);
  logo::chomp(c, {235, 215}, 7, 0.5f, 1);
  logo::shell_sprite(c, {270, 215});
  // The flash goes on its own small frame so only that sprite is veiled. The 60-by-40 copy at
  // (250, 250) stays inside the 320-by-300 canvas.
  Canvas flashed = frame(60, 40);
  logo::shell_sprite(flashed, {30, 20});
  logo::flash(flashed, 0.5f);
  for (std::int32_t y = 0; y < 40; ++y) {
    for (std::int32_t x = 0; x < 60; ++x) c.put(250 + x, 250 + y, flashed.at(x, y));
  }
  save("logo-and-card-art", c, 3);
}

TEST(MenuGallery, Curtain) {
  // Four 44-row strips, one per cover amount: 0.25, 0.5, 0.75 and 1.
  Canvas c = frame(320, 4 * 44);
  for (std::int32_t i = 0; i < 4; ++i) {
    Canvas one = frame();
    scenery::scenery(one, {0, 0, 320, 176}, 0, 1.0f, 1.0f);
    curtain(one, 0.25f + 0.25f * static_cast<float>(i));
    for (std::int32_t y = 0; y < 44; ++y) {
      // Rows 66 to 109 are the middle 44 of the 176-row frame, since (176 - 44) / 2 = 66.
      for (std::int32_t x = 0; x < 320; ++x) c.put(x, 44 * i + y, one.at(x, y + 66));
    }
  }
  save("curtain", c, 2);
}

TEST(MenuGallery, LandscapesFullAndMiniature) {
  // Two columns of 324 and five rows of 180 leave a 2-pixel border around each 320-by-176
  // landscape, for ten slots.
  Canvas sheet(2 * 324, 5 * 180);
  sheet.fill({0, 0, 0, 255});
  Canvas minis = frame(2 * 76 + 4, 5 * 30 + 4);
  for (std::uint8_t i = 0; i < scenery::LANDSCAPE_COUNT; ++i) {
    Canvas full = frame();
    scenery::scenery(full, {0, 0, 320, 176}, i, 5.0f, 1.0f);
    save("landscape-" + std::to_string(i), full, 1);
    // For i = 7 this gives column 1 and row 3, so the landscape lands at (326, 542).
    const std::int32_t col = i % 2, row = i / 2;
    for (std::int32_t y = 0; y < 176; ++y) {
      for (std::int32_t x = 0; x < 320; ++x) sheet.put(2 + 324 * col + x, 2 + 180 * row + y, full.at(x, y));
    }
    // Each miniature is painted at 68 by 22 with 0.4 in place of the full size's 1.0. It is placed
    // on a 76-by-30 pitch with a 6-pixel margin.
    Canvas mini(68, 22);
    scenery::scenery(mini, {0, 0, 68, 22}, i, 5.0f, 0.4f);
    for (std::int32_t y = 0; y < 22; ++y) {
      for (std::int32_t x = 0; x < 68; ++x) minis.put(6 + 76 * col + x, 6 + 30 * row + y, mini.at(x, y));
    }
  }
  save("landscapes", sheet, 1);
  // The small sheet is saved at zoom 4 so its pixels can be seen.
  save("landscape-miniatures", minis, 4);
}

}  // namespace
