/*
 * Checks the vector widgets in two ways. Pure helpers are called directly and their numbers
 * compared with worked cases: the stepped outline, button scaling, label fitting, slider fill,
 * word wrapping, hint bar layout and dialogue reveal. Sheet tests take a screen from NEED_SCREEN,
 * clear it, draw real widgets into its canvas, and capture a shot with shoot. EXPECT_PIXEL then
 * samples chosen points within a colour tolerance. Tests that need a screen start with NEED_SCREEN
 * and clear it before drawing, so no test relies on another's pixels.
 */
#include "zorv_vector/ui/widgets.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scalars/text.hpp"
#include "ui/screen_fixture.hpp"

namespace {

using namespace zorv_vector::ui::widgets;
using zorv_vector::testing::rgb;

TEST(Widgets, PixelOutlineStepsEachCornerTwice) {
    const auto p = pixel_outline({10.0f, 20.0f, 100.0f, 50.0f});
    // The expected points cut each corner of the 10,20,100,50 rect by 12 units in two 6-unit
    // steps. For example, the top-right corner runs 98,20 → 98,26 → 104,26 → 104,32 → 110,32,
    // where 110 is the right edge (10 + 100).
    const Point want[20] = {{22, 20},  {98, 20},  {98, 26},  {104, 26}, {104, 32}, {110, 32}, {110, 58},
                            {104, 58}, {104, 64}, {98, 64},  {98, 70},  {22, 70},  {22, 64},  {16, 64},
                            {16, 58},  {10, 58},  {10, 32},  {16, 32},  {16, 26},  {22, 26}};
    for (std::size_t i = 0; i < 20; ++i) {
        EXPECT_EQ(p[i], want[i]) << i;
    }
    // Every step is axis-aligned: a staircase, not a bevel.
    for (std::size_t i = 0; i < 20; ++i) {
        const Point a = p[i];
        // The modulo pairs the last point {22,26} with the first {22,20}, so the closing edge is
        // checked as well.
        const Point b = p[(i + 1) % 20];
        EXPECT_TRUE(a.x == b.x || a.y == b.y) << i;
    }
}

TEST(Widgets, ButtonsGrowWhenSelectedAndSquashWhenPressed) {
    const Rect r{100.0f, 100.0f, 200.0f, 50.0f};
    struct Case {
        bool ok;
        float squash;
        bool selected;
        float w;
        float h;
    };
    // The rect is 200x50. Squash 1 gives 200·1.06 = 212 and 50·0.84 = 42. Selection multiplies
    // both by 1.08 (212·1.08 = 228.96). The OK button is 1.1 times larger (220x55) when selected.
    // With squash 2 it gets 1.12 and 0.68 (224x34), so its squash is applied unclamped.
    const Case cases[] = {
        {false, 0.0f, false, 200.0f, 50.0f},
        {false, 1.0f, false, 212.0f, 42.0f},          // 6 % wider, 16 % lower
        {false, 1.0f, true, 228.96f, 45.36f},         // times 1.08 when selected
        {false, 3.0f, false, 212.0f, 42.0f},          // clamped to 1
        {false, -1.0f, false, 200.0f, 50.0f},         // clamped to 0
        {true, 0.0f, true, 220.0f, 55.0f},            // the OK button grows by 10 %
        {true, 2.0f, false, 224.0f, 34.0f},           // and is not clamped
    };
    for (const Case& c : cases) {
        const Rect d = c.ok ? ok_button_rect(r, c.selected, c.squash)
                            : pixel_button_rect(r, ButtonLook{c.squash, 28.0f, 0, c.selected});
        EXPECT_NEAR(d.w, c.w, 1e-3f) << c.ok << " " << c.squash << " " << c.selected;
        EXPECT_NEAR(d.h, c.h, 1e-3f) << c.ok << " " << c.squash << " " << c.selected;
        // Whatever the scale, the centre stays at the rect's centre, 100 + 200/2 = 200 and 100 +
        // 50/2 = 125.
        EXPECT_NEAR(d.x + 0.5f * d.w, 200.0f, 1e-3f);
        EXPECT_NEAR(d.y + 0.5f * d.h, 125.0f, 1e-3f);
    }
}

TEST(Widgets, LongLabelsShrinkToTheRoomAndShortOnesKeepTheirSize) {
    // Text 100 wide fits in 166, so the size stays 28. Text 332 wide needs half the room, so
    // 28·166/332 = 14.
    EXPECT_FLOAT_EQ(fitted_size(28.0f, 100.0f, 166.0f), 28.0f);
    EXPECT_FLOAT_EQ(fitted_size(28.0f, 332.0f, 166.0f), 14.0f);
    EXPECT_FLOAT_EQ(fitted_size(28.0f, 0.0f, -10.0f), 28.0f);  // unmeasurable: unchanged
}

TEST(Widgets, BackedLineWidensOnlyForTextWiderThanItsBacking) {
    NEED_SCREEN(screen);
    const auto style = zorv_vector::ui::text::TextStyle{WHITE, 18.0f, 1, 1};
    screen.clear();
    // A short line keeps the given 900-wide backing, and its returned width is exactly 900.
    EXPECT_EQ(backed_line(screen.canvas, screen.fonts, style, {640, 100}, "Short", {900, 40}, 20, 255), 900.0f);
    const std::string long_line(90, 'W');
    const float text = zorv_vector::ui::text::text_width(screen.canvas, screen.fonts, style, long_line);
    ASSERT_GT(text, 1000.0f);
    const float wide = backed_line(screen.canvas, screen.fonts, style, {640, 300}, long_line, {900, 40}, 20, 255);
    // Text wider than the backing makes the returned width the text width plus 40.
    EXPECT_FLOAT_EQ(wide, text + 40.0f);
    const auto shot = zorv_vector::testing::shoot(screen.canvas, "ui/widgets/backed-lines");
    // Left of the 900-wide backing (x 190): the background beside the
    // short line, the widened black backing behind the long one.
    EXPECT_PIXEL(shot, 180, 100, rgb(24, 32, 64), 1);
    // The long line's backing is 40 high around y 300, so y 284 lies inside it. x 180 is black
    // only because that backing grew past the 900-wide one.
    EXPECT_PIXEL(shot, 180, 284, rgb(0, 0, 0), 1);
}

TEST(Widgets, SliderShowsGoldOnlyBeyondItsHeight) {
    const Rect r{100.0f, 200.0f, 300.0f, 20.0f};
    struct Case {
        float fraction;
        bool gold;
        float knob_x;
    };
    // With x 100, width 300 and height 20, the knob sits at 100 + fraction·300, but never left of
    // 110 (half a height in) and never past 400. Gold appears only when that fill is longer than
    // the height of 20. At 0.05 it is 15 long, so there is no gold; at 0.2 it is 60 long, so gold
    // shows. The knob's y is always the centre, 210.
    const Case cases[] = {
        {0.0f, false, 110.0f},   // the knob rests half a height in
        {0.05f, false, 115.0f},  // 15 long: not longer than high
        {0.2f, true, 160.0f},
        {1.0f, true, 400.0f},
        {1.5f, true, 400.0f},
        {-1.0f, false, 110.0f},
    };
    for (const Case& c : cases) {
        const SliderFill f = slider_fill(r, c.fraction);
        EXPECT_EQ(f.gold, c.gold) << c.fraction;
        EXPECT_FLOAT_EQ(f.knob.x, c.knob_x) << c.fraction;
        EXPECT_FLOAT_EQ(f.knob.y, 210.0f);
    }
}

TEST(Widgets, WrapGathersWordsIntoLines) {
    // Ten units per character.
    const Measure width = [](std::string_view s) { return 10.0f * static_cast<float>(scalars::text::char_count(s)); };
    struct Case {
        std::string_view text;
        float max;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", 100.0f, {}},
        {"  \t\n ", 100.0f, {}},
        {"unbreakableword", 50.0f, {"unbreakableword"}},
        {"two words", 100.0f, {"two words"}},
        {"one two three four", 90.0f, {"one two", "three", "four"}},
        {"aa  bb\u3000cc\u00a0dd", 50.0f, {"aa bb", "cc dd"}},  // Unicode white space splits too
        {"abcd efgh", 90.0f, {"abcd efgh"}},                      // exactly the width fits
        {"a huge-word b", 50.0f, {"a", "huge-word", "b"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wrap_by(c.text, c.max, width), c.lines) << c.text;
    }
}

TEST(HintBar, EntryWidthsFollowTheDevice) {
    // Labels 50 wide; "Left/Right" 80 wide as a key name.
    EXPECT_FLOAT_EQ(hint_width(HintKey::Confirm, 50.0f, 40.0f, true), 88.0f);
    EXPECT_FLOAT_EQ(hint_width(HintKey::Pause, 50.0f, 30.0f, true), 120.0f);  // the START pill: 32 more
    EXPECT_FLOAT_EQ(hint_width(HintKey::Sideways, 50.0f, 80.0f, false), 156.0f);
    EXPECT_FLOAT_EQ(hint_width(HintKey::Sideways, 50.0f, 80.0f, true), 88.0f);
    EXPECT_EQ(key_name(HintKey::Sideways), "Left/Right");
    EXPECT_EQ(key_name(HintKey::Pause), "Esc");
    EXPECT_EQ(key_name(HintKey::Special), "K");
}

TEST(HintBar, EntriesAreCentredWithGapsBetweenThem) {
    const HintRow none = lay_out_hints({});
    EXPECT_EQ(none.total, 0.0f);  // the bar is then just its 48-wide pill
    EXPECT_TRUE(none.left.empty());

    // The widths sum to 300, and a total of 368 leaves two gaps of 34. Centred on 640, the row
    // starts at 640 − 184 = 456. The next entries start at 456 + 100 + 34 = 590 and 590 + 60 + 34
    // = 684. The last ends at 824 = 640 + 184.
    const float widths[] = {100.0f, 60.0f, 140.0f};
    const HintRow row = lay_out_hints(widths);
    EXPECT_FLOAT_EQ(row.total, 368.0f);
    ASSERT_EQ(row.left.size(), 3u);
    EXPECT_FLOAT_EQ(row.left[0], 456.0f);
    EXPECT_FLOAT_EQ(row.left[1], 590.0f);
    EXPECT_FLOAT_EQ(row.left[2], 684.0f);
    EXPECT_FLOAT_EQ(row.left[2] + widths[2], 640.0f + 0.5f * row.total);
}

TEST(DialogueBox, TypesOutTwoLinesAtMost) {
    // The revealed count runs over characters of the first line, then one for the joining space,
    // then the second line. So 15 is 11 + 1 + 3, which gives "sec". Any larger count stops at the
    // end of the second line.
    const std::vector<std::string> lines = {"Héllo there", "second line", "third line"};
    struct Case {
        std::size_t revealed;
        std::string_view first;
        std::string_view second;
    };
    const Case cases[] = {
        {0, "", ""},
        {2, "Hé", ""},                       // characters, not bytes
        {11, "Héllo there", ""},
        {12, "Héllo there", ""},             // the space between the lines
        {15, "Héllo there", "sec"},
        {100, "Héllo there", "second line"},  // never the third line
    };
    for (const Case& c : cases) {
        const ShownLines shown = shown_lines(lines, c.revealed);
        EXPECT_EQ(shown.first, c.first) << c.revealed;
        EXPECT_EQ(shown.second, c.second) << c.revealed;
    }
    EXPECT_EQ(shown_lines({}, 5).first, "");
}

TEST(DialogueBox, MarkerShowsOnceEveryCharacterIsOut) {
    // Completion holds once the revealed count reaches the 10 characters, and it stays true for
    // larger counts such as the 13 bytes.
    const std::string_view text = "Très bien…";  // 10 characters, 13 bytes
    EXPECT_FALSE(text_complete(text, 9));
    EXPECT_TRUE(text_complete(text, 10));
    EXPECT_TRUE(text_complete(text, 13));
    EXPECT_TRUE(text_complete("", 0));
}

TEST(Widgets, FaceIconDrawsTheStarForEveryKindBeyondTheFighters) {
    NEED_SCREEN(screen);
    screen.clear();
    // Kind 255 is the announcer; 8 and 254 are no fighters either.
    const std::uint8_t kinds[] = {255, 8, 254};
    for (std::size_t i = 0; i < 3; ++i) {
        face_icon(screen.canvas, kinds[i], {100.0f + 150.0f * static_cast<float>(i), 100.0f}, 50.0f, 0.0f);
    }
    face_icon(screen.canvas, 0, {550.0f, 100.0f}, 50.0f, 0.0f);
    const auto shot = zorv_vector::testing::shoot(screen.canvas, "ui-face-icons");
    for (std::size_t i = 0; i < 3; ++i) {
        const auto x = static_cast<std::size_t>(100 + 150 * i);
        // The three samples tell the star apart from a plain disc: yellow body below, a black eye
        // bar 8 left of centre, and yellow again between the eyes.
        EXPECT_PIXEL(shot, x, 120, rgb(255, 214, 40), 2);        // the star's body
        EXPECT_PIXEL(shot, x - 8, 98, rgb(0, 0, 0), 2);          // the left eye bar
        EXPECT_PIXEL(shot, x, 98, rgb(255, 214, 40), 2);         // between the eyes
    }
    // Kind 0 is drawn at 550 and must not match the star's yellow at the same body point within
    // tolerance 10.
    EXPECT_FALSE(zorv_vector::testing::near(zorv_vector::testing::pixel(shot, 550, 120), rgb(255, 214, 40), 10))
        << "a fighter kind is no star";
}

// Draws one of each widget in several states onto one sheet for a reference shot, then samples two
// slider pixels.
TEST(Widgets, Sheet) {
    NEED_SCREEN(screen);
    auto& c = screen.canvas;
    screen.clear();
    heading(c, screen.fonts, "WIDGETS");
    pixel_panel(c, {40.0f, 130.0f, 260.0f, 120.0f}, BLUE, false);
    pixel_panel(c, {340.0f, 130.0f, 260.0f, 120.0f}, BLUE, true);
    pixel_button(c, screen.fonts, {40.0f, 290.0f, 260.0f, 70.0f}, "PLAY", ButtonLook{0.0f, 28.0f, 0, false});
    pixel_button(c, screen.fonts, {340.0f, 290.0f, 260.0f, 70.0f}, "A RATHER LONG LABEL INDEED",
                 ButtonLook{0.5f, 28.0f, 1, true});
    pixel_button(c, screen.fonts, {640.0f, 290.0f, 200.0f, 70.0f}, "QUIT", ButtonLook{1.0f, 28.0f, 2, false});
    ok_button(c, screen.fonts, {900.0f, 290.0f, 120.0f, 60.0f}, true, 0.0f);
    ok_button(c, screen.fonts, {1060.0f, 290.0f, 120.0f, 60.0f}, false, 0.0f);
    card(c, {660.0f, 130.0f, 180.0f, 120.0f}, RED);
    card(c, {880.0f, 130.0f, 180.0f, 120.0f}, SEAT_COLORS[2]);
    slider(c, {40.0f, 420.0f, 300.0f, 24.0f}, 0.0f);
    slider(c, {40.0f, 470.0f, 300.0f, 24.0f}, 0.6f);
    dropdown(c, screen.fonts, {400.0f, 410.0f, 300.0f, 48.0f}, "Versus CPU", true);
    dropdown(c, screen.fonts, {400.0f, 470.0f, 300.0f, 48.0f}, "Normal", false);
    face_icon(c, 255, {800.0f, 450.0f}, 40.0f, 0.0f);
    face_icon(c, 5, {900.0f, 450.0f}, 40.0f, 0.0f);
    const Hint hints[] = {{HintKey::Navigate, "Choose"}, {HintKey::Confirm, "Confirm"}, {HintKey::Pause, "Pause"},
                          {HintKey::Special, "Camera"}};
    hint_bar(c, screen.fonts, 0, hints);
    // The same bar with gamepad glyphs, moved up for the sheet.
    c.save();
    // save and restore bracket the translate, so only the second hint bar moves up by 70.
    c.translate(0.0f, -70.0f);
    hint_bar(c, screen.fonts, 1, hints);
    c.restore();
    const auto shot = zorv_vector::testing::shoot(c, "ui-widgets");
    // A slider at 0 shows no gold; at 0.6 its fill starts at the left end.
    EXPECT_PIXEL(shot, 150, 432, rgb(60, 52, 40), 2);
    // The wide tolerance of 24 lets the gold fill vary in shade near the left end of the 0.6
    // slider.
    EXPECT_PIXEL(shot, 120, 482, rgb(247, 196, 64), 24);
}

TEST(DialogueBox, Sheet) {
    NEED_SCREEN(screen);
    screen.clear();
    const std::string_view text =
        "Boss protocol engaged. Turbo systems at full output. Every line after the second one stays hidden, "
        "however long the text runs on and on and on.";
    dialogue_box(screen.canvas, screen.fonts, Dialogue{"Turbo Mecha Kestri", text, 70, 0.3f, 5, 1, false});
    dialogue_box(screen.canvas, screen.fonts,
                 Dialogue{"Announcer", "Round one!", 10, 0.0f, STAR_FACE, 1, true});
    const auto shot = zorv_vector::testing::shoot(screen.canvas, "ui-dialogue");
    // The continue marker shows on the finished bottom line only.
    EXPECT_PIXEL(shot, 1194, 552 + 110, rgb(255, 255, 255), 2);
    // The same x at the upper box's matching height must not be white, since that box's text is
    // still being typed out.
    EXPECT_FALSE(zorv_vector::testing::near(zorv_vector::testing::pixel(shot, 1194, 18 + 110), rgb(255, 255, 255), 20));
}

}  // namespace
