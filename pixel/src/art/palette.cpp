/*
 * Builds a fighter's colours: per-kind base colours from ROWS, optionally replaced for super form,
 * each widened into shade, base and light tones. colors flattens these into 32 entries, three per
 * material followed by ink and glint. rim_pairs takes the base and light of the first eight
 * materials.
 */
#include "zorv_pixel/art/palette.hpp"

namespace zorv_pixel::art::palette {

using color::rgb;
using zorv_core::roster::CharacterKind;

namespace {

// Base colours per kind in roster order: the materials but EyeWhite, in
// slot order with Pupil last, then the ink.
struct Row {
  // The field order has to match the bases array built in Palette::of.
  Rgba main, second, skin, accent, trim, boot, glove, hair, pupil, ink;
};

// One row per CharacterKind, indexed by its value.
constexpr Row ROWS[zorv_core::roster::KIND_COUNT] = {
    {rgb(226, 40, 44), rgb(36, 74, 206), rgb(255, 204, 160), rgb(252, 214, 62), rgb(150, 150, 172), rgb(120, 62, 30),
     rgb(252, 252, 255), rgb(74, 38, 16), rgb(16, 16, 40), rgb(34, 18, 30)},
    {rgb(40, 168, 62), rgb(44, 66, 200), rgb(255, 204, 160), rgb(252, 214, 62), rgb(150, 150, 172), rgb(110, 60, 32),
     rgb(252, 252, 255), rgb(60, 34, 16), rgb(16, 24, 48), rgb(18, 30, 26)},
    {rgb(30, 92, 230), rgb(16, 50, 150), rgb(250, 210, 160), rgb(120, 190, 255), rgb(236, 236, 244), rgb(226, 36, 44),
     rgb(252, 252, 255), rgb(16, 50, 150), rgb(12, 40, 24), rgb(14, 18, 48)},
    {rgb(36, 34, 46), rgb(220, 28, 40), rgb(246, 204, 160), rgb(244, 244, 248), rgb(216, 192, 64), rgb(240, 240, 244),
     rgb(252, 252, 255), rgb(220, 28, 40), rgb(192, 16, 24), rgb(10, 6, 16)},
    {rgb(80, 196, 64), rgb(224, 48, 48), rgb(252, 252, 246), rgb(255, 152, 64), rgb(220, 222, 230), rgb(244, 128, 36),
     rgb(80, 196, 64), rgb(224, 48, 48), rgb(16, 20, 32), rgb(18, 34, 20)},
    {rgb(118, 88, 214), rgb(66, 46, 140), rgb(255, 146, 36), rgb(140, 232, 255), rgb(200, 204, 226), rgb(220, 46, 52),
     rgb(206, 210, 230), rgb(66, 46, 140), rgb(255, 48, 48), rgb(22, 14, 44)},
    {rgb(46, 162, 60), rgb(240, 168, 40), rgb(252, 228, 160), rgb(252, 252, 240), rgb(140, 140, 160), rgb(252, 244, 216),
     rgb(252, 244, 216), rgb(220, 40, 32), rgb(192, 16, 16), rgb(42, 18, 12)},
    {rgb(248, 208, 32), rgb(122, 50, 180), rgb(244, 180, 132), rgb(252, 252, 240), rgb(150, 150, 172), rgb(106, 44, 144),
     rgb(252, 252, 255), rgb(58, 28, 12), rgb(16, 16, 40), rgb(42, 20, 36)},
};

Rgba toward(Rgba c, Rgba t, float f) {
  // Alpha is mixed too, unlike in graded.
  return Rgba{color::mix_channel(c.r, t.r, f), color::mix_channel(c.g, t.g, f), color::mix_channel(c.b, t.b, f),
              color::mix_channel(c.a, t.a, f)};
}

// The base moved toward pale gold, as most kinds look in super form.
Rgba gilded(Rgba base) {
  Rgba out = toward(base, rgb(255, 240, 128), 0.35f);
  // Restores full opacity, since toward also mixed the alpha channel.
  out.a = 255;
  return out;
}

}  // namespace

Tones tones_of(Rgba base) {
  // Shade moves 32% toward a dark violet and light moves 38% toward a warm white, while the base
  // stays unchanged.
  return Tones{toward(base, Rgba{16, 8, 32, 255}, 0.32f), base, toward(base, Rgba{255, 255, 240, 255}, 0.38f)};
}

Palette Palette::of(CharacterKind kind, bool super) {
  // The modulo keeps any kind value inside the table.
  Row row = ROWS[static_cast<std::size_t>(kind) % zorv_core::roster::KIND_COUNT];
  if (super) {
    // Three kinds get a full set of super colours. Every other kind gets a gilded main colour, and
    // Gravok also gets a gilded second colour.
    switch (kind) {
      case CharacterKind::Kestri:
        row.main = rgb(255, 216, 48);
        row.second = rgb(232, 168, 16);
        row.hair = rgb(232, 168, 16);
        row.pupil = rgb(192, 16, 32);
        row.ink = rgb(90, 48, 8);
        break;
      case CharacterKind::Umbrak:
        row.main = rgb(255, 244, 184);
        row.second = rgb(255, 200, 48);
        row.hair = rgb(255, 200, 48);
        row.ink = rgb(92, 64, 16);
        break;
      case CharacterKind::TurboMechaKestri:
        row.main = rgb(160, 112, 255);
        row.skin = rgb(255, 224, 64);
        row.pupil = rgb(255, 240, 128);
        row.ink = rgb(64, 16, 96);
        break;
      default:
        row.main = gilded(row.main);
        if (kind == CharacterKind::Gravok) row.second = gilded(row.second);
        row.accent = rgb(255, 244, 144);
        row.ink = rgb(108, 60, 8);
        break;
    }
  }
  Palette p;
  const Rgba bases[MATERIAL_COUNT] = {row.main,  row.second, row.skin, row.accent,          row.trim,
                                      row.boot,  row.glove,  row.hair, rgb(250, 250, 255), row.pupil};
  for (std::size_t i = 0; i < MATERIAL_COUNT; ++i) p.materials[i] = tones_of(bases[i]);
  p.ink = row.ink;
  return p;
}

std::array<raster::RampStep, 8> Palette::rim_pairs() const {
  std::array<raster::RampStep, 8> out{};
  // Only the first eight materials get a rim step, which leaves out the last two slots in bases
  // order.
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = raster::RampStep{materials[i].base, materials[i].light};
  return out;
}

std::array<Rgba, 32> Palette::colors() const {
  std::array<Rgba, 32> out{};
  for (std::size_t i = 0; i < MATERIAL_COUNT; ++i) {
    out[3 * i] = materials[i].shade;
    out[3 * i + 1] = materials[i].base;
    out[3 * i + 2] = materials[i].light;
  }
  // Ten materials fill slots 0–29, which leaves slot 30 for ink and 31 for glint.
  out[30] = ink;
  out[31] = glint;
  return out;
}

}  // namespace zorv_pixel::art::palette
