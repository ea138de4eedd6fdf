/*
 * Tests the option enums: stepping through values in a cycle in both directions, the count and
 * default of each enum, reading each value back from its word, and the time-of-day colour grading
 * of single colours and of whole world themes. The stepping and round-trip checks treat each enum
 * as the values 0 to count-1, so a new value must extend that range without gaps.
 */
#include "zorv_core/options.hpp"

#include <gtest/gtest.h>

#include <string_view>

#include "zorv_core/style.hpp"

namespace {

namespace options = zorv_core::options;
using options::Graphics;
using options::Hazards;
using options::PickupRate;
using options::TilePack;
using options::TimeOfDay;
using options::Weather;
using zorv_core::style::Style;
using zorv_core::world::theme::Rgb;
using zorv_core::world::theme::WorldTheme;

// Steps wrap modulo the value count; for example, PickupRate has 4 values, so a step of 127 moves
// the same as 3 (127 = 3 mod 4).
TEST(Options, StepsCyclicallyBothWays) {
  EXPECT_EQ(options::stepped(Weather::Storm, 1), Weather::Auto);
  EXPECT_EQ(options::stepped(Weather::Auto, -1), Weather::Storm);
  EXPECT_EQ(options::stepped(Style::Space, 1), Style::Auto);
  EXPECT_EQ(options::stepped(Style::Auto, -1), Style::Space);
  // Graphics has only two values, so a step of 2 returns the start and steps of +1 and -1 both
  // land on the other value.
  EXPECT_EQ(options::stepped(Graphics::Vector, 2), Graphics::Vector);
  EXPECT_EQ(options::stepped(Graphics::Vector, 1), Graphics::Pixel);
  EXPECT_EQ(options::stepped(Graphics::Vector, -1), Graphics::Pixel);
  EXPECT_EQ(options::stepped(Hazards::All, -128), Hazards::Harmless);  // -128 = 1 (mod 3)
  EXPECT_EQ(options::stepped(PickupRate::Many, 127), PickupRate::Normal);
}

// Builds each value by casting an index from 0 to count-1, then checks that word() and from_key()
// agree on every value. A gap in an enum's numbering would make this cast produce an invalid
// value.
template <options::Choice T>
void expect_words_round_trip(std::size_t count, T fallback) {
  EXPECT_EQ(options::value_count<T>(), count);
  EXPECT_EQ(options::default_value<T>(), fallback);
  for (std::size_t i = 0; i < count; ++i) {
    const T value = static_cast<T>(i);
    EXPECT_EQ(options::from_key<T>(options::word(value)), value) << options::word(value);
  }
}

TEST(Options, WordsReadBackToTheirValues) {
  expect_words_round_trip(11, Style::Auto);
  expect_words_round_trip(2, TilePack::Sheets);
  expect_words_round_trip(4, TimeOfDay::Auto);
  expect_words_round_trip(6, Weather::Auto);
  expect_words_round_trip(3, Hazards::All);
  expect_words_round_trip(4, PickupRate::Normal);
  expect_words_round_trip(2, Graphics::Vector);

  EXPECT_EQ(options::from_key<Style>("night-peaks"), Style::NightPeaks);
  // from_key returns an optional, so it is dereferenced here to compare the underlying number.
  EXPECT_EQ(static_cast<int>(*options::from_key<Style>("night-peaks")), 2);
  EXPECT_EQ(options::word(PickupRate::Normal), "normal");
  EXPECT_EQ(options::word(Weather::Storm), "storm");
  // Keys must match a word exactly: there is no case folding, no trimming, and no match on a
  // prefix or an extension, and the empty string is rejected.
  for (std::string_view bad : {"Harmless", " all", "all ", "", "harm", "harmlessx"}) {
    EXPECT_FALSE(options::from_key<Hazards>(bad)) << bad;
  }
  EXPECT_FALSE(options::from_key<Style>("night_peaks"));
}

// Night and Day change colours; this Dusk colour and any Auto colour come back unchanged.
TEST(Options, TimeOfDayGradesColoursOnly) {
  EXPECT_EQ(options::grade(TimeOfDay::Night, {255, 255, 255}), (Rgb{136, 140, 168}));
  EXPECT_EQ(options::grade(TimeOfDay::Day, {0, 0, 0}), (Rgb{56, 54, 46}));
  EXPECT_EQ(options::grade(TimeOfDay::Dusk, {208, 88, 88}), (Rgb{208, 88, 88}));
  EXPECT_EQ(options::grade(TimeOfDay::Auto, {1, 2, 3}), (Rgb{1, 2, 3}));
  // Night halves the distance: 0 -> 8 for a target of 16, 255 -> 136 above.
  EXPECT_EQ(options::grade(TimeOfDay::Night, {0, 0, 0}), (Rgb{8, 12, 40}));

  // With Auto the theme comes back equal; Night keeps the four look and style numbers and grades
  // each colour field.
  const WorldTheme theme = zorv_core::world::theme::WORLD_THEMES[3];
  EXPECT_EQ(options::graded(TimeOfDay::Auto, theme), theme);
  const WorldTheme night = options::graded(TimeOfDay::Night, theme);
  EXPECT_EQ(night.castle_look, 1);
  EXPECT_EQ(night.stage_style, 3);
  EXPECT_EQ(night.music_look, 3);
  EXPECT_EQ(night.landscape, 3);
  EXPECT_EQ(night.body, options::grade(TimeOfDay::Night, theme.body));
  EXPECT_EQ(night.face, options::grade(TimeOfDay::Night, theme.face));
  EXPECT_EQ(night.top, options::grade(TimeOfDay::Night, theme.top));
  EXPECT_EQ(night.platform, options::grade(TimeOfDay::Night, theme.platform));
  EXPECT_EQ(night.accent, (Rgb{136, 72, 70}));
}

}  // namespace
