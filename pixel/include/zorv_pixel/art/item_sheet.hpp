#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "zorv_pixel/art/raster.hpp"
#include "zorv_pixel/color.hpp"
#include "zorv_pixel/sprite.hpp"

// Item images cut from fixed sheets: the seven gems, the other pickups and
// the frames of one projectile look.
namespace zorv_pixel::art::item_sheet {

using color::Rgb;
using raster::SharedSprite;

// A gem 0 to 6, or one of the further items 7 to 12.
class Item {
 public:
  // Gem n (taken modulo 7).
  static constexpr Item gem(std::uint8_t n) { return Item(static_cast<std::uint8_t>(n % 7)); }
  // Item 7 to 12; other numbers are taken modulo 13.
  static constexpr Item numbered(std::uint8_t n) { return Item(static_cast<std::uint8_t>(n % 13)); }
  constexpr std::uint8_t number() const { return number_; }
  constexpr bool is_gem() const { return number_ < 7; }
  friend constexpr bool operator==(const Item&, const Item&) = default;

 private:
  constexpr explicit Item(std::uint8_t n) : number_(n) {}
  std::uint8_t number_ = 0;
};

// The sheet (0 to 3), frame mask and top-left pixel of an item's frame.
struct ItemCell {
  std::size_t sheet = 0;
  std::uint32_t mask = 0;
  std::size_t x = 0;
  std::size_t y = 0;
};
ItemCell cell_of(Item item, std::uint32_t frame);

// The sheet's path below the pixel asset folder, and its key colours.
std::string_view sheet_path(std::size_t sheet);
std::span<const Rgb> sheet_keys(std::size_t sheet);

struct Slot {
  enum class State : std::uint8_t { Untried, Unavailable, Loaded };
  State state = State::Untried;
  std::shared_ptr<const sprite::SpriteSheet> sheet;
};

// The cut image of an item frame, or none when it must be drawn in code.
SharedSprite item_sprite(Item item, std::uint32_t frame);
// Asks the sheet source once for an item sheet; a broken sheet prints one line.
Slot read(std::size_t sheet);
// One 16 x 16 cell anchored at its centre; the part past the sheet transparent.
raster::Sprite cut_item(const sprite::SpriteSheet& sheet, std::size_t x, std::size_t y, std::span<const Rgb> keys);
void clear_cache();

}  // namespace zorv_pixel::art::item_sheet
