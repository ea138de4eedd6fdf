/*
 * Builds the sprites a fighter shows while a power form is active: recoloured fire sprites, a
 * larger draw scale for the giant form, and animated cape sprites drawn beside the fighter.
 * formed() takes the fighter's current image. For Fire it swaps in a sprite from fire_image, which
 * picks a recolour rule by character kind. Capes come from cape_of, which turns the game tick into
 * one of eight frames and paints the cape for that frame. Fire and cape sprites share one
 * per-thread cache, keyed by the fire or cape key wrapped in a PowerKey. clear_power_cache empties
 * only the calling thread's copy of that cache.
 */
#include "zorv_pixel/art/power_form.hpp"

#include <algorithm>
#include <cmath>

#include "scalars/consts.hpp"
#include "scalars/convert.hpp"
#include "detail/sprite_cache.hpp"

namespace zorv_pixel::art::power_form {

using color::rgb;
using color::Rgba;
using raster::IPoint;
using zorv_core::fight::fighter::PowerForm;

namespace {

// Each thread has its own cache, so sprites built on one thread are never seen by another.
thread_local detail::SpriteCache<PowerKey> IMAGES;

// The cap at 255 keeps thresholds in channel range: plus(220, 60) is 255, and no blue can exceed
// 255, so a pixel with red of 196 or more never turns red here.
int plus(int a, int b) { return std::min(a + b, 255); }

// Strong blues turn red.
Rgba blue_to_red(Rgba p) {
  // The old blue becomes the red, and green and blue both take the old red: (20, 30, 200) passes
  // 200 > 80 and 200 > 70 and becomes (200, 20, 20).
  if (p.b > plus(p.r, 60) && p.b > plus(p.g, 40)) return Rgba{p.b, p.r, p.r, p.a};
  return p;
}

// A bright channel value turned into a pale grey.
Rgba pale(std::uint8_t bright, std::uint8_t alpha) {
  // k runs from 0 to 78 ((255 * 79) >> 8 is 78), so the grey's red and green lie in 176..254 and
  // its blue in 173..251; a red of 160 gives k = 49 and grey (225, 225, 222).
  const auto k = static_cast<std::uint8_t>((bright * 79) >> 8);
  return Rgba{static_cast<std::uint8_t>(176 + k), static_cast<std::uint8_t>(176 + k), static_cast<std::uint8_t>(173 + k),
              alpha};
}

// Dusko: red turns pale, blue turns red.
Rgba dusko_fire(Rgba p) {
  // Only strong, nearly pure reds go pale; every other pixel falls through to the blue rule.
  if (p.r >= 160 && p.g <= 79 && p.b <= 79) return pale(p.r, p.a);
  return blue_to_red(p);
}

// Pelton: bright green turns pale, other greens swap with red, blue turns red.
Rgba pelton_fire(Rgba p) {
  // The pale test comes first, so a bright, pure green never reaches the red/green swap below.
  if (p.r < 80 && p.b < 80 && p.g > 159) return pale(p.g, p.a);
  if (p.r >= 80 && p.g > plus(p.r, 64) && p.g > plus(p.b, 64)) return Rgba{p.g, p.r, p.b, p.a};
  return blue_to_red(p);
}

// Every other kind: the brighter colours warm toward orange.
Rgba warmed(Rgba p) {
  // Dark pixels, with every channel below 64, keep their colour, so outlines and shading stay
  // dark.
  if (std::max({p.r, p.g, p.b}) < 64) return p;
  const auto toward = [](std::uint8_t c, float t) {
    const float v = static_cast<float>(c);
    // Each channel moves 30% of the way to its target and truncates: a red of 100 becomes 100 +
    // 155 * 0.3 = 146.5, stored as 146.
    return scalars::saturate<std::uint8_t>(std::trunc(v + (t - v) * 0.3f));
  };
  return Rgba{toward(p.r, 255.0f), toward(p.g, 110.0f), toward(p.b, 30.0f), p.a};
}

// The output has the same size and anchor; only pixels with alpha above zero are passed through
// the rule, and the rest stay as the constructor left them.
Sprite recoloured(const Sprite& sprite, Rgba (*rule)(Rgba)) {
  Sprite out(sprite.width(), sprite.height(), sprite.anchor());
  for (std::size_t y = 0; y < sprite.height(); ++y) {
    for (std::size_t x = 0; x < sprite.width(); ++x) {
      const Rgba p = sprite.at(x, y);
      if (p.a > 0) out.set(x, y, rule(p));
    }
  }
  return out;
}

// The warmed sprite one pixel in from each edge of a larger one, with a glow
// around it: yellow above the figure, orange at its sides and below.
Sprite with_halo(const Sprite& warm) {
  const IPoint a = warm.anchor();
  // The anchor moves by one with the copy, so the figure keeps its place relative to the anchor
  // while the halo gets a free ring of pixels.
  Sprite out(warm.width() + 2, warm.height() + 2, IPoint{a.x + 1, a.y + 1});
  for (std::size_t y = 0; y < warm.height(); ++y) {
    for (std::size_t x = 0; x < warm.width(); ++x) {
      const Rgba p = warm.at(x, y);
      if (p.a > 0) out.set(x + 1, y + 1, p);
    }
  }
  // Neighbours are tested on the copied figure only, not on the glow.
  const auto figure = [&](std::size_t x, std::size_t y) {
    // Output coordinates are moved back by one to index the warmed sprite; x or y of 0 is glow
    // space and never figure.
    return x >= 1 && y >= 1 && warm.at(x - 1, y - 1).a > 0;
  };
  for (std::size_t y = 0; y < out.height(); ++y) {
    for (std::size_t x = 0; x < out.width(); ++x) {
      if (figure(x, y)) continue;
      // Being directly above the figure is tested first, so a pixel that is both above and beside
      // the figure turns yellow, not orange.
      if (figure(x, y + 1)) {
        out.set(x, y, rgb(255, 220, 80));
      } else if ((x > 0 && figure(x - 1, y)) || figure(x + 1, y) || (y > 0 && figure(x, y - 1))) {
        out.set(x, y, rgb(255, 150, 36));
      }
    }
  }
  return out;
}

}  // namespace

// Dusko and Pelton keep their sprite size; every other kind is warmed and gains the halo, which
// makes it two pixels wider and taller.
Sprite fire_recolor(CharacterKind kind, const Sprite& sprite) {
  switch (kind) {
    case CharacterKind::Dusko:
      return recoloured(sprite, dusko_fire);
    case CharacterKind::Pelton:
      return recoloured(sprite, pelton_fire);
    default:
      return with_halo(recoloured(sprite, warmed));
  }
}

std::pair<FireKey, SharedSprite> fire_image(CharacterKind kind, const FighterImage& image) {
  // The key uses the kind's tile and the image's key rather than the pixels, so two images with
  // equal keys share one recoloured sprite.
  const FireKey key{zorv_core::roster::tile(kind), image.key};
  return {key, detail::cached_sprite(IMAGES, PowerKey{key}, [&] { return fire_recolor(kind, *image.sprite); })};
}

FormedImage formed(const zorv_core::fight::fighter::Fighter& fighter, const FighterImage& image) {
  // The image starts unchanged with no fire key, and is returned that way when the fighter has no
  // power.
  FormedImage out{image, std::nullopt};
  if (!fighter.power) return out;
  switch (fighter.power->form) {
    case PowerForm::Fire: {
      auto [key, sprite] = fire_image(fighter.kind, image);
      out.image.sprite = std::move(sprite);
      out.key = key;
      break;
    }
    case PowerForm::Giant:
      // Only the draw scale changes, and the sprite itself stays the same: a scale of 2 becomes
      // 2.5.
      out.image.scale *= 1.25f;
      break;
    case PowerForm::Cape:
      // The cape form leaves the fighter's image alone; its cape is drawn separately through
      // cape_of.
      break;
  }
  return out;
}

Sprite paint_cape(CharacterKind kind, std::uint8_t frame, bool airborne) {
  const auto [half_w, half_h] = zorv_core::roster::half_in_units(kind);
  const float w0 = half_w * 16.0f;
  const float h0 = half_h * 16.0f;
  // g is the cape's length in columns, never below 4; with half_w 0.5, w0 is 8, so g is 20.8 on
  // the ground and 27.2 in the air.
  const float g = std::fmax(airborne ? 3.4f * w0 : 2.6f * w0, 4.0f);
  const auto size = [](float v) { return scalars::saturate<std::int32_t>(std::ceil(v)); };
  // With w0 8 and g 20.8 the width is ceil(36.8) + 4 = 41, and the anchor x is ceil(20.8) +
  // ceil(7.2) = 29.
  const std::int32_t width = size(2.0f * w0 + g) + 4;
  const std::int32_t height = size(2.8f * h0);
  Sprite cape(static_cast<std::size_t>(width), static_cast<std::size_t>(height),
              IPoint{size(g) + size(0.9f * w0), size(1.1f * h0)});
  // The cape's slope: (a, b, c) shape its top and bottom edges; airborne it
  // streams out flatter.
  const float a = airborne ? 0.05f : 0.25f;
  const float b = airborne ? 0.0f : 0.2f;
  const float c = airborne ? 0.3f : 0.4f;
  // The phase goes a full turn over the eight frames, so frame 8 looks like frame 0.
  const float phase = static_cast<float>(frame % 8) * scalars::consts::f32::TAU / 8.0f;
  const auto last = scalars::saturate<std::int32_t>(std::trunc(g));
  const IPoint anchor = cape.anchor();
  // Column j lies at anchor.x + trunc(0.1 * w0 - j), so the cape trails left of the anchor; with
  // w0 8, j = 0 and j = 1 both land on the anchor's column (trunc(0.8) and trunc(-0.2) are both
  // 0).
  for (std::int32_t j = 0; j <= last; ++j) {
    const float k = static_cast<float>(j) / g;
    // The ripple grows with k, so the cape stays still where it is attached (k = 0) and swings
    // most at its tip.
    const float wave = std::sin(-5.0f * k + phase) * 0.09f * 2.0f * h0 * k;
    const auto top = scalars::saturate<std::int32_t>(std::floor(a * k * 2.0f * h0 - 0.55f * h0 + wave));
    const auto bottom = scalars::saturate<std::int32_t>(
        std::ceil(std::fmin(1.6f * wave + (b * k + c) * 2.0f * h0 - 0.55f * h0, h0 - 1.0f)));
    const std::int32_t x = anchor.x + scalars::saturate<std::int32_t>(std::trunc(0.1f * w0 - static_cast<float>(j)));
    for (std::int32_t row = top; row <= bottom; ++row) {
      const std::int32_t i = row - top;
      Rgba colour;
      // Rows on the top and bottom edges and the last column take the dark outline, the lower
      // third of each column a darker gold, and the rest red in the first two columns and yellow
      // after.
      if (row == top || row == bottom || j == last) {
        colour = rgb(80, 44, 8);
      } else if (3 * i > 2 * (bottom - top)) {
        colour = rgb(200, 138, 16);
      } else {
        colour = j < 2 ? rgb(224, 48, 40) : rgb(255, 214, 40);
      }
      const std::int32_t y = anchor.y + row;
      // Cells left of or above the sprite's origin are skipped.
      if (x >= 0 && y >= 0) cape.set(static_cast<std::size_t>(x), static_cast<std::size_t>(y), colour);
    }
  }
  return cape;
}

CapeImage cape_image(CharacterKind kind, std::uint64_t tick, bool airborne) {
  // The frame advances every 4 ticks and repeats every 32: tick 37 gives 37 / 4 = 9, and 9 % 8 =
  // 1.
  const auto frame = static_cast<std::uint8_t>(tick / 4 % 8);
  const CapeKey key{airborne, zorv_core::roster::tile(kind), frame};
  return CapeImage{key, detail::cached_sprite(IMAGES, PowerKey{key}, [&] { return paint_cape(kind, frame, airborne); })};
}

std::optional<CapeImage> cape_of(const zorv_core::fight::fighter::Fighter& fighter, std::uint64_t tick) {
  if (!fighter.in_form(PowerForm::Cape)) return std::nullopt;
  // Any movement state other than Ground counts as airborne and picks the flatter, streaming cape.
  const bool airborne = fighter.mover.state != zorv_core::movement::MoveState::Ground;
  return cape_image(fighter.kind, tick, airborne);
}

void clear_power_cache() { IMAGES.clear(); }

}  // namespace zorv_pixel::art::power_form
