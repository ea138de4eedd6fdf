#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <variant>

#include "zorv_core/fight/fighter.hpp"
#include "zorv_core/roster.hpp"
#include "zorv_pixel/art/fighter.hpp"
#include "zorv_pixel/art/raster.hpp"

// A fighter's look in its power forms: a recoloured fire image in the fire
// form, a larger image in the giant form, and a cape painted on its own and
// drawn behind the fighter in the cape form.
namespace zorv_pixel::art::power_form {

using fighter::FighterImage;
using fighter::ImageKey;
using raster::SharedSprite;
using raster::Sprite;
using zorv_core::roster::CharacterKind;

// The fire image of a fighter image.
struct FireKey {
  std::uint8_t kind = 0;  // CharacterKind::tile
  ImageKey image;
  friend constexpr bool operator==(const FireKey&, const FireKey&) = default;
};

// One frame of a kind's cape.
struct CapeKey {
  bool airborne = false;
  std::uint8_t kind = 0;
  std::uint8_t frame = 0;  // 0..7
  friend constexpr bool operator==(const CapeKey&, const CapeKey&) = default;
};

// Equal keys always mean equal pixels.
using PowerKey = std::variant<FireKey, CapeKey>;

struct FormedImage {
  FighterImage image;
  std::optional<PowerKey> key;  // present when the form replaced the sprite
};

struct CapeImage {
  CapeKey key;
  SharedSprite sprite;
};

// The image as the fighter's power form shows it: the fire image in the fire
// form, the scale times 1.25 in the giant form, unchanged otherwise.
FormedImage formed(const zorv_core::fight::fighter::Fighter& fighter, const FighterImage& image);
// The cached fire recolour of an image's sprite.
std::pair<FireKey, SharedSprite> fire_image(CharacterKind kind, const FighterImage& image);
// The cached cape frame (tick / 4) mod 8.
CapeImage cape_image(CharacterKind kind, std::uint64_t tick, bool airborne);
// The fighter's cape when it is in the cape form; airborne off the ground.
std::optional<CapeImage> cape_of(const zorv_core::fight::fighter::Fighter& fighter, std::uint64_t tick);

// The cape, anchored on the fighter's centre and trailing away from the
// facing side.
Sprite paint_cape(CharacterKind kind, std::uint8_t frame, bool airborne);
// The sprite in fire colours: Dusko's and Pelton's own palette swaps, a warm
// tint with a glowing rim of two more pixels each way for the other kinds.
Sprite fire_recolor(CharacterKind kind, const Sprite& sprite);

// Empties this thread's power-form cache (for tools).
void clear_power_cache();

}  // namespace zorv_pixel::art::power_form

template <>
struct std::hash<zorv_pixel::art::power_form::PowerKey> {
  std::size_t operator()(const zorv_pixel::art::power_form::PowerKey& k) const noexcept {
    if (const auto* fire = std::get_if<zorv_pixel::art::power_form::FireKey>(&k)) {
      return std::hash<zorv_pixel::art::fighter::ImageKey>{}(fire->image) * 2u + 1u;
    }
    const auto& cape = std::get<zorv_pixel::art::power_form::CapeKey>(k);
    return (static_cast<std::size_t>(cape.airborne) | static_cast<std::size_t>(cape.kind) << 1 |
            static_cast<std::size_t>(cape.frame) << 9) *
           2u;
  }
};
