/*
 * Tests how a Look is built from the app and used. A Look takes its settings from the app's save
 * and mode, its landscape choice picks a theme for each world, and colours are graded by time of
 * day. The tests also check how the hashing and value-noise helpers build on each other. The
 * expected values are exact, so any change to a table or formula in the look code shows up here.
 */
#include "zorv_pixel/art/look.hpp"

#include <gtest/gtest.h>

#include "zorv_core/app.hpp"

namespace {

using namespace zorv_pixel::art::look;
using zorv_core::options::TimeOfDay;
using zorv_core::style::Style;
using zorv_pixel::color::Rgba;

// In VersusCpu the look carries every saved setting plus the app's landscape. In Arcade the
// landscape becomes Auto while the saved time of day stays, so world 3 gets the same theme as a
// default Look.
TEST(ArtLook, IsBuiltFromTheAppAndIgnoresTheLandscapeInArcade) {
  auto app = zorv_core::app::App::silent();
  app.save.settings.tile_pack = zorv_core::options::TilePack::Drawn;
  app.save.settings.time_of_day = TimeOfDay::Dusk;
  app.save.settings.weather = zorv_core::options::Weather::Snow;
  app.landscape = Style::Haunted;
  app.mode = zorv_core::app::Mode::VersusCpu;
  const Look versus = Look::of(app);
  EXPECT_EQ(versus, (Look{zorv_core::options::TilePack::Drawn, TimeOfDay::Dusk, zorv_core::options::Weather::Snow,
                          Style::Haunted}));
  app.mode = zorv_core::app::Mode::Arcade;
  const Look arcade = Look::of(app);
  EXPECT_EQ(arcade.landscape, Style::Auto);
  EXPECT_EQ(arcade.theme(3), Look{}.theme(3));
  EXPECT_EQ(arcade.time_of_day, TimeOfDay::Dusk);
}

TEST(ArtLook, NamesTheLandscapeChoices) {
  EXPECT_EQ(look_name(Style::Auto), "Auto");
  EXPECT_EQ(look_name(Style::NightPeaks), "Night peaks");
  EXPECT_EQ(look_name(Style::Space), "Space");
}

TEST(ArtLook, ThemesUnderTheLook) {
  set_look({});
  EXPECT_EQ(look(), Look{});
  Look l;
  EXPECT_EQ(l.theme(7).landscape, 3);  // auto: world 7 wraps to 3
  l.landscape = Style::Castle;
  // A chosen landscape ignores the world passed in: Castle at world 0 gives the default look's
  // theme for world 3, and Grass at world 2 gives the default's world 0.
  EXPECT_EQ(l.theme(0), Look{}.theme(3));
  l.landscape = Style::Grass;
  EXPECT_EQ(l.theme(2), Look{}.theme(0));
  l.landscape = Style::Space;
  EXPECT_EQ(l.theme(1).landscape, 9);
  l.landscape = Style::Snow;
  EXPECT_EQ(l.theme(1).landscape, 4);
}

TEST(ArtLook, GradesTowardTheTimeOfDay) {
  const Rgba white{255, 255, 255, 255};
  // Auto returns the colour unchanged, and a fully transparent pixel stays untouched even at
  // Night.
  EXPECT_EQ(graded(TimeOfDay::Auto, Rgba{1, 2, 3, 4}), (Rgba{1, 2, 3, 4}));
  EXPECT_EQ(graded(TimeOfDay::Night, Rgba{9, 9, 9, 0}), (Rgba{9, 9, 9, 0}));
  // White shows each grade's tint, and alpha is carried through. Black at Night comes out as (8,
  // 12, 40), so Night does more than scale the channels down.
  EXPECT_EQ(graded(TimeOfDay::Day, white), (Rgba{255, 253, 245, 255}));
  EXPECT_EQ(graded(TimeOfDay::Dusk, white), (Rgba{239, 198, 198, 255}));
  EXPECT_EQ(graded(TimeOfDay::Night, white), (Rgba{136, 140, 168, 255}));
  EXPECT_EQ(graded(TimeOfDay::Night, Rgba{0, 0, 0, 255}), (Rgba{8, 12, 40, 255}));
  EXPECT_EQ(graded(TimeOfDay::Night, Rgba{0, 0, 0, 7}).a, 7);
}

TEST(ArtHash, MixesAndInterpolates) {
  // A zero input hashes to zero, so cell (0, 0) with key 0 is 0 as well.
  EXPECT_EQ(hash_mix(0), 0u);
  EXPECT_EQ(cell_hash(0, 0, 0), 0u);
  // The x and y terms are each multiplied by their own constant and XORed with the key before
  // mixing. The x of -1 enters as 0xFFFFFFFF, so negative cells wrap as unsigned values.
  EXPECT_EQ(cell_hash(-1, 2, 5), hash_mix((0xFFFFFFFFu * 0x9E3779B1u) ^ (2u * 0x85EBCA6Bu) ^ 5u));
  EXPECT_EQ(seed_key(3, 4), 7u * 0xC2B2AE35u);
  const std::uint32_t key = 0x1234;
  // With 10 as the second argument, x = 20 falls exactly on cell 2 of row 0 and returns that
  // cell's value. x = 25 lies halfway to cell 3, so the result is the plain average of the two
  // cells.
  EXPECT_EQ(value_noise(20.0f, 10.0f, key), fraction16(cell_hash(2, 0, key)));
  const float mid = value_noise(25.0f, 10.0f, key);
  EXPECT_FLOAT_EQ(mid, (fraction16(cell_hash(2, 0, key)) + fraction16(cell_hash(3, 0, key))) / 2.0f);
}

}  // namespace
