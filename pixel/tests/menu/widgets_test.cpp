/*
 * Checks the menu widgets pixel by pixel. Each one is painted onto a plain grey canvas, and the
 * result is compared with an untouched copy through changed_box, with box_of for the bounding box
 * of one colour, or with row_marks against a pattern built by framed. Grey appears in no widget
 * colour the tests look for, so every painted pixel shows up as a change. The expected rectangles
 * and colours are exact values from the widget code, so any change to widget sizes, offsets or
 * palette must be matched here.
 */
#include "zorv_pixel/menu/widgets.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "menu/probe.hpp"
#include "scalars/consts.hpp"
#include "zorv_pixel/font.hpp"

namespace {

using namespace zorv_pixel::menu::widgets;
using scalars::consts::f32::PI;
using zorv_pixel_test::menu::changed_box;
using zorv_pixel_test::menu::filled;
using zorv_pixel_test::menu::row_marks;

constexpr Rgba WHITE{255, 255, 255, 255};
constexpr Rgba BLACK{0, 0, 0, 255};
constexpr Rgba GREY{128, 128, 128, 255};

// The box of the pixels of one colour within a column range.
std::optional<Rect> box_of(const Canvas& c, Rgba colour, std::int32_t x0 = 0, std::int32_t x1 = 319) {
  // Matching pixels turn white on an all-black copy, and changed_box against a still-black twin
  // returns their bounding box, or nullopt when no pixel in the columns x0..x1 matches. The
  // default 0..319 spans the 320-wide test canvases.
  Canvas marks = filled(c.width(), c.height(), BLACK);
  Canvas none = marks;
  for (std::int32_t y = 0; y < static_cast<std::int32_t>(c.height()); ++y) {
    for (std::int32_t x = x0; x <= x1; ++x) {
      if (c.at(x, y) == colour) marks.put(x, y, WHITE);
    }
  }
  return changed_box(none, marks);
}

// `inner` marks between `edge` blanks on either side.
std::string framed(std::int32_t inner, std::int32_t edge) {
  // For example, framed(3, 1) gives ".###.", and framed(32, 2) gives 36 characters with two dots
  // at each end.
  std::string s(static_cast<std::size_t>(inner + 2 * edge), '#');
  std::fill_n(s.begin(), edge, '.');
  std::fill_n(s.rbegin(), edge, '.');
  return s;
}

TEST(MenuButton, SquashesWhenPressedAndGrowsWhenSelected) {
  struct Case {
    float press;
    bool selected;
    Rect drawn;
  };
  // At press 1 the button is 4 wider and 4 shorter about the same centre, and selection grows it
  // by 2 on every side. Press values above 1 act as 1, while negative and NaN presses draw the
  // rectangle as given. At 0.49 the squash is only one pixel.
  const Case cases[] = {
      {0.0f, false, {100, 50, 60, 20}},  {1.0f, false, {98, 52, 64, 16}},  {0.49f, false, {100, 50, 61, 19}},
      {0.0f, true, {98, 48, 64, 24}},    {1.0f, true, {96, 50, 68, 20}},   {2.5f, false, {98, 52, 64, 16}},
      {-1.0f, false, {100, 50, 60, 20}}, {NAN, false, {100, 50, 60, 20}},
  };
  for (const Case& c : cases) {
    Canvas canvas = filled(320, 176, GREY);
    ButtonStyle style;
    style.press = c.press;
    style.selected = c.selected;
    // button returns the rectangle it actually drew, which the border checks below rely on.
    const Rect r = button(canvas, {100, 50, 60, 20}, "GO", style);
    EXPECT_EQ(r, c.drawn) << c.press << " " << c.selected;
    // The black border starts one pixel in from the drawn corner.
    EXPECT_EQ(canvas.at(r.x + 1, r.y), BLACK) << c.press;
    EXPECT_EQ(canvas.at(r.x, r.y + 1), BLACK) << c.press;
  }
}

TEST(MenuButton, LabelTakesTheLargestScaleThatFits) {
  struct Case {
    std::int32_t width;
    std::string_view label;
    std::uint32_t scale;
    std::optional<Rect> label_box;  // of the white label fill
  };
  // A scale of 0 paints no label at all, so no white is found.
  const Case cases[] = {
      {100, "ABC", 3, Rect{125, 49, 51, 21}},
      // Too wide at 2: falls back to 1 even though it does not fit there.
      {40, "ABCDEFG", 2, Rect{100, 56, 41, 7}},
      {30, "AB", 4, Rect{104, 52, 22, 14}},
      {60, "ABC", 0, std::nullopt},
  };
  for (const Case& c : cases) {
    Canvas canvas = filled(320, 176, GREY);
    ButtonStyle style;
    style.scale = c.scale;
    button(canvas, {100, 50, c.width, 20}, c.label, style);
    EXPECT_EQ(box_of(canvas, WHITE), c.label_box) << c.label << " at " << c.scale;
  }
}

TEST(MenuButton, SelectedRingPulsesOverThePanelsWhiteRing) {
  // The ring colour depends on time, so the two times give a deeper and a paler gold. The points
  // checked lie one or two pixels outside the drawn rectangle, on each of its four sides.
  for (const auto& [time, ring] : {std::pair{PI / 12.0f, Rgba{255, 216, 96, 255}}, std::pair{0.0f, Rgba{255, 236, 176, 255}}}) {
    Canvas canvas = filled(320, 176, GREY);
    ButtonStyle style;
    style.selected = true;
    style.time = time;
    const Rect r = button(canvas, {100, 50, 60, 20}, "", style);
    for (const auto& [x, y] : {std::pair{r.x - 1, r.y - 2}, std::pair{r.x + r.w, r.y + r.h + 1},
                               std::pair{r.x - 2, r.y + 5}, std::pair{r.x + r.w + 1, r.y - 1}}) {
      EXPECT_EQ(canvas.at(x, y), ring) << x << "," << y;
    }
    EXPECT_EQ(canvas.at(r.x - 2, r.y - 2), GREY);  // the ring's corners stay open
    // The label is empty, so any white left would be the panel's own ring showing past the
    // selection ring.
    EXPECT_FALSE(box_of(canvas, WHITE).has_value());
  }
}

TEST(MenuSlider, KnobSitsAtTheValue) {
  struct Case {
    float value;
    std::int32_t knob;
  };
  // The track runs from x 50 to 90, and the knob sits at 50 + value × 40: 0.5 gives 70, and 0.26
  // gives 10.4 past the start, landing on 60. Values below 0 and NaN put it at the start.
  for (const Case c : {Case{0.0f, 50}, Case{1.0f, 90}, Case{0.5f, 70}, Case{0.26f, 60}, Case{-3.0f, 50}, Case{NAN, 50}}) {
    Canvas canvas = filled(320, 176, GREY);
    slider(canvas, {50, 100, 40, 4}, c.value);
    // The knob is 5 wide about its column and 8 tall, reaching two rows beyond the 4-row track on
    // each side, with a black outline cornering it at (knob − 3, 97).
    EXPECT_EQ(box_of(canvas, WHITE), (Rect{c.knob - 2, 98, 5, 8})) << c.value;
    EXPECT_EQ(canvas.at(c.knob - 3, 97), BLACK) << c.value;
  }
}

TEST(MenuPill, KnobOnTheSideOfTheState) {
  for (const bool on : {true, false}) {
    Canvas canvas = filled(320, 176, GREY);
    pill(canvas, {100, 50, 30, 9}, on);
    const Rgba body = on ? Rgba{48, 176, 64, 255} : Rgba{110, 110, 120, 255};
    // The white knob sits near the right end when on and near the left end when off. The body
    // colour, green or grey, is checked at the opposite end.
    EXPECT_EQ(canvas.at(on ? 128 : 101, 54), WHITE) << on;
    EXPECT_EQ(canvas.at(on ? 101 : 128, 51), body) << on;
  }
}

TEST(MenuWidgets, PlatesCoverTheirAreaWhateverTheText) {
  struct Case {
    std::string_view name;
    std::function<void(Canvas&)> paint;
    Rect box;
  };
  const Rgba red{200, 40, 40, 255};
  // Each plate has a fixed size or grows with its text, yet even empty text paints one. The banner
  // at y 50 takes full-width rows 37..62 centred on that line, the empty caption is a 12-wide
  // plate centred on column 160, and the strip reaches one row above and below its rectangle.
  const std::vector<Case> cases = {
      {"empty banner", [&](Canvas& c) { banner(c, 50, "", red, 2); }, {0, 37, 320, 26}},
      {"banner", [&](Canvas& c) { banner(c, 50, "WINNER", red, 2); }, {0, 37, 320, 26}},
      {"empty caption", [&](Canvas& c) { caption(c, 100, "", WHITE); }, {154, 96, 12, 15}},
      {"caption", [&](Canvas& c) { caption(c, 100, "ABCD", WHITE); }, {143, 96, 35, 15}},
      {"empty badge", [&](Canvas& c) { badge(c, {160, 80}, "", red); }, {155, 74, 10, 13}},
      {"badge", [&](Canvas& c) { badge(c, {160, 80}, "PIP", red); }, {147, 74, 27, 13}},
      {"empty key cap", [&](Canvas& c) { key_cap(c, {20, 30}, ""); }, {20, 25, 6, 11}},
      {"strip", [&](Canvas& c) { strip(c, {10, 10, 30, 5}); }, {10, 9, 30, 7}},
      {"ring", [&](Canvas& c) { chamfer_ring(c, {10, 10, 30, 5}, red); }, {10, 10, 30, 5}},
  };
  for (const Case& c : cases) {
    Canvas canvas = filled(320, 176, GREY);
    const Canvas before = canvas;
    c.paint(canvas);
    EXPECT_EQ(changed_box(before, canvas), c.box) << c.name;
  }
  // A banner without text has no white in it.
  Canvas canvas = filled(320, 176, GREY);
  banner(canvas, 50, "", red, 2);
  EXPECT_FALSE(box_of(canvas, WHITE).has_value());
}

TEST(MenuKeyCap, WidthAndFaceFollowTheName) {
  // key_cap returns its width: 6 when empty, growing with the name.
  for (const auto& [name, width] : {std::pair{std::string_view{""}, 6}, std::pair{std::string_view{"Enter"}, 35},
                                    std::pair{std::string_view{"\u2190\u2192"}, 17}}) {
    Canvas canvas = filled(320, 176, GREY);
    EXPECT_EQ(key_cap(canvas, {20, 30}, name), width);
    // The light face is inset one pixel on each side and spans rows 26..33, while row 34 carries
    // the darker edge across the inner width with a single blank at each end.
    EXPECT_EQ(box_of(canvas, Rgba{236, 236, 242, 255}), (Rect{21, 26, width - 2, 8})) << name;
    EXPECT_EQ(row_marks(canvas, 34, 20, 20 + width - 1, {180, 180, 192, 255}), framed(width - 2, 1));
  }
}

TEST(MenuCursor, ArrowBobsByAPixel) {
  const Rgba gold{255, 216, 96, 255};
  // The bob moves the arrow sideways: 0 at time 0, one right at π/16, one left at 3π/16. The
  // pattern is read at that shifted column.
  for (const auto& [time, shift] : {std::pair{0.0f, 0}, std::pair{PI / 16.0f, 1}, std::pair{3.0f * PI / 16.0f, -1}}) {
    Canvas canvas = filled(40, 20, GREY);
    cursor(canvas, {10, 10}, time);
    // Seven rows from y 7 to 13 around the given y 10. Gold fills the arrow, and black lines its
    // slanted right edge.
    const std::vector<std::string> rows = {"#k...", "##k..", "###k.", "####k", "###k.", "##k..", "#k..."};
    for (std::int32_t i = 0; i < 7; ++i) {
      std::string got;
      for (std::int32_t x = 10 + shift; x < 15 + shift; ++x) {
        const Rgba p = canvas.at(x, 7 + i);
        got += p == gold ? '#' : p == BLACK ? 'k' : '.';
      }
      EXPECT_EQ(got, rows[i]) << "time " << time << " row " << i;
    }
  }
}

TEST(MenuPanel, SelectedPanelIsRingedWithOpenCorners) {
  Canvas canvas = filled(100, 60, GREY);
  panel(canvas, {20, 20, 30, 12}, {40, 80, 200, 255}, true);
  // The ring's top row runs from column 19 to 50, one past each side of the panel's 20..49, and
  // its corners are left open.
  EXPECT_EQ(row_marks(canvas, 18, 17, 52, WHITE), framed(32, 2));
  EXPECT_EQ(canvas.at(18, 19), WHITE);
  EXPECT_EQ(canvas.at(18, 18), GREY);
  // The drop shadow falls two right and three down, under black at 100.
  EXPECT_EQ(canvas.at(51, 33), (Rgba{78, 78, 78, 255}));
}

TEST(MenuFancyText, GradientRowsOverAThickOutline) {
  Canvas canvas = filled(20, 20, GREY);
  // A character without a glyph shows the font's box glyph.
  fancy_text(canvas, {5, 5}, "\u00e9", 1, {255, 255, 255, 255}, {200, 192, 240, 255});
  const zorv_pixel::font::Glyph g = zorv_pixel::font::FALLBACK;
  // The seven rows step evenly from the top colour to the bottom one. Row 3 is the halfway point:
  // 255 − 55/2 = 227.5 → 228, 255 − 63/2 = 223.5 → 224 and 255 − 15/2 = 247.5 → 248.
  const Rgba rows[] = {{255, 255, 255, 255}, {246, 245, 253, 255}, {237, 234, 250, 255}, {228, 224, 248, 255},
                       {218, 213, 245, 255}, {209, 203, 243, 255}, {200, 192, 240, 255}};
  for (std::int32_t r = 0; r < 7; ++r) {
    // FALLBACK stores one byte per row, lowest byte first, and its bits 4..0 are columns 0..4 from
    // the left.
    const auto bits = static_cast<std::uint8_t>(g >> (8 * r));
    for (std::int32_t col = 0; col < 5; ++col) {
      if ((bits >> (4 - col) & 1u) != 0) {
        EXPECT_EQ(canvas.at(5 + col, 5 + r), rows[r]) << r << "," << col;
      }
    }
  }
  // The outline reaches one unit above and two below.
  Canvas big = filled(60, 60, GREY);
  const Canvas before = big;
  fancy_text(big, {10, 10}, "M", 3, {255, 255, 255, 255}, {0, 0, 255, 255});
  // At scale 3 the 5 × 7 glyph is 15 × 21 pixels. One 3-pixel unit of outline on each side and
  // above, plus two below, makes it 21 × 30 starting at (7, 7).
  EXPECT_EQ(changed_box(before, big), (Rect{7, 7, 21, 30}));

  // Translucent upper colours are written as they are, not blended.
  Canvas clear = filled(20, 20, GREY);
  fancy_text(clear, {5, 5}, "M", 1, {255, 255, 255, 0}, {0, 0, 0, 255});
  EXPECT_EQ(clear.at(5, 5), (Rgba{255, 255, 255, 0}));
  // Row 3 takes the gradient's midpoint between transparent white and opaque black, 128 in every
  // channel, written over the grey as it stands.
  EXPECT_EQ(clear.at(5, 8), (Rgba{128, 128, 128, 128}));

  Canvas nothing = filled(20, 20, GREY);
  fancy_text(nothing, {5, 5}, "M", 0, WHITE, WHITE);
  fancy_text(nothing, {5, 5}, "", 2, WHITE, WHITE);
  // A zero scale and an empty string both leave the canvas untouched.
  EXPECT_FALSE(changed_box(filled(20, 20, GREY), nothing).has_value());
}

TEST(MenuHeading, ScaleByLengthAndExtentMatchesWhatIsPainted) {
  struct Case {
    std::string text;
    Rect extent;
  };
  const Case cases[] = {
      {std::string(17, 'M'), {6, 3, 309, 30}},   // W = 101: 3W + 12 = 315 fits at 3
      {std::string(18, 'M'), {51, 4, 218, 20}},  // W = 107: 333 does not
      {"M", {150, 3, 21, 30}},
  };
  for (const Case& c : cases) {
    // The text drops from scale 3 to 2 once it no longer fits, and it is centred with the odd
    // pixel going right: "M" is 21 wide at (320 − 21) / 2 = 149.5 → 150.
    EXPECT_EQ(heading_extent(c.text), c.extent) << c.text.size();
    Canvas canvas = filled(320, 176, GREY);
    const Canvas before = canvas;
    heading(canvas, c.text);
    EXPECT_EQ(changed_box(before, canvas), c.extent) << c.text.size();
  }
}

TEST(MenuHintBar, PlateAndGlyphPositions) {
  const Rgba ink{30, 30, 36, 255};
  {
    Canvas canvas = filled(320, 176, GREY);
    const Canvas before = canvas;
    hint_bar(canvas, false, {});
    // With no entries the plate is a 16 × 16 square centred on column 160, on rows 153..168.
    EXPECT_EQ(changed_box(before, canvas), (Rect{152, 153, 16, 16}));
  }
  const HintEntry skip[] = {{Prompt::Confirm, "Skip"}};
  {
    // Keyboard: a 35-pixel "Enter" cap at column 129, the label at 168.
    Canvas canvas = filled(320, 176, GREY);
    const Canvas before = canvas;
    hint_bar(canvas, false, skip);
    EXPECT_EQ(changed_box(before, canvas), (Rect{121, 153, 78, 16}));
    // The ink search stops at column 166, short of the label that starts at 168.
    EXPECT_EQ(box_of(canvas, ink, 0, 166), (Rect{129, 155, 35, 11}));
    EXPECT_EQ(box_of(canvas, WHITE), (Rect{168, 157, 23, 7}));
  }
  {
    // Pad: the A button's disc centred at (146, 160), the label at 157.
    Canvas canvas = filled(320, 176, GREY);
    const Canvas before = canvas;
    hint_bar(canvas, true, skip);
    EXPECT_EQ(changed_box(before, canvas), (Rect{132, 153, 56, 16}));
    EXPECT_EQ(box_of(canvas, Rgba{20, 20, 24, 255}), (Rect{140, 154, 13, 13}));
    EXPECT_EQ(canvas.at(146, 156), (Rgba{48, 176, 64, 255}));
    // The white search starts at column 150, so only the label is found.
    EXPECT_EQ(box_of(canvas, WHITE, 150, 319), (Rect{157, 157, 23, 7}));
  }
}

TEST(MenuHintBar, PromptsThatShareAKeyOrAGlyph) {
  struct Case {
    Prompt a, b;
    bool pad;
    bool same;
  };
  const Case cases[] = {
      {Prompt::Arrows, Prompt::LeftRight, true, true},
      {Prompt::Arrows, Prompt::LeftRight, false, false},
      {Prompt::Back, Prompt::Pause, false, true},
      {Prompt::Back, Prompt::Pause, true, false},
  };
  for (const Case& c : cases) {
    Canvas a = filled(320, 176, GREY), b = a;
    const HintEntry ea[] = {{c.a, "Go"}}, eb[] = {{c.b, "Go"}};
    hint_bar(a, c.pad, ea);
    hint_bar(b, c.pad, eb);
    EXPECT_EQ(std::equal(a.bytes().begin(), a.bytes().end(), b.bytes().begin()), c.same)
        << static_cast<int>(c.a) << " " << static_cast<int>(c.b) << " pad " << c.pad;
  }
  EXPECT_EQ(key_name(Prompt::Arrows), "\u2191\u2193\u2190\u2192");
}

TEST(MenuHintBar, WideBarIsClippedNeverWrapped) {
  std::vector<HintEntry> entries(8, HintEntry{Prompt::Arrows, "Choose a fighter"});
  Canvas canvas = filled(320, 176, GREY);
  const Canvas before = canvas;
  hint_bar(canvas, false, entries);
  // Eight wide entries overflow the 320 columns, yet the change stays within the single 16-row
  // plate band and spans exactly the full width.
  EXPECT_EQ(changed_box(before, canvas), (Rect{0, 153, 320, 16}));
}

}  // namespace
