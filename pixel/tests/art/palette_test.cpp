/*
 * Checks fighter palettes built per character kind and super state. Each material holds shade,
 * base and light tones derived from one base colour. The flat colour list puts base colours, the
 * ink and a fixed light entry at known indices, and each rim pair maps a material's base to its
 * light. The super-form test shows which materials each kind recolours and which it keeps.
 */
#include "zorv_pixel/art/palette.hpp"

#include <gtest/gtest.h>

namespace {

using namespace zorv_pixel::art::palette;
using zorv_core::roster::CharacterKind;
using zorv_pixel::color::rgb;

TEST(FighterPalette, DerivesShadeAndLightFromEachBase) {
  const Palette dusko = Palette::of(CharacterKind::Dusko, false);
  EXPECT_EQ(dusko[Material::Main], (Tones{rgb(159, 30, 40), rgb(226, 40, 44), rgb(237, 122, 118)}));
  EXPECT_EQ(dusko[Material::EyeWhite].base, rgb(250, 250, 255));
  EXPECT_EQ(dusko.ink, rgb(34, 18, 30));
  // colors() puts Main's base at index 1, the ink at 30 and a pale entry at 31, and rim pair 7
  // belongs to Hair.
  const auto colors = dusko.colors();
  EXPECT_EQ(colors[1], rgb(226, 40, 44));
  EXPECT_EQ(colors[30], dusko.ink);
  EXPECT_EQ(colors[31], rgb(244, 240, 255));
  const auto rim = dusko.rim_pairs();
  EXPECT_EQ(rim[7].from, dusko[Material::Hair].base);
  EXPECT_EQ(rim[7].to, dusko[Material::Hair].light);
}

TEST(FighterPalette, SuperFormsChangeTheirOwnColours) {
  const Palette dusko = Palette::of(CharacterKind::Dusko, true);
  EXPECT_EQ(dusko[Material::Main].base, rgb(236, 110, 73));
  EXPECT_EQ(dusko[Material::Accent].base, rgb(255, 244, 144));
  EXPECT_EQ(dusko.ink, rgb(108, 60, 8));
  // Dusko's super form keeps Second while Gravok's changes it, so each kind has its own set of
  // recoloured materials.
  EXPECT_EQ(dusko[Material::Second], Palette::of(CharacterKind::Dusko, false)[Material::Second]);

  const Palette gravok = Palette::of(CharacterKind::Gravok, true);
  EXPECT_NE(gravok[Material::Second], Palette::of(CharacterKind::Gravok, false)[Material::Second]);

  const Palette kestri = Palette::of(CharacterKind::Kestri, true);
  EXPECT_EQ(kestri[Material::Main].base, rgb(255, 216, 48));
  EXPECT_EQ(kestri[Material::Pupil].base, rgb(192, 16, 32));
  EXPECT_EQ(kestri.ink, rgb(90, 48, 8));
  EXPECT_EQ(kestri[Material::Accent], Palette::of(CharacterKind::Kestri, false)[Material::Accent]);

  const Palette mecha = Palette::of(CharacterKind::TurboMechaKestri, true);
  EXPECT_EQ(mecha[Material::Skin].base, rgb(255, 224, 64));
  EXPECT_EQ(mecha.ink, rgb(64, 16, 96));
}

}  // namespace
