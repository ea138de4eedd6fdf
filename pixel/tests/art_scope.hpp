#pragma once

#include <memory>

#include "zorv_pixel/art/fighter.hpp"
#include "zorv_pixel/art/items.hpp"
#include "zorv_pixel/art/look.hpp"
#include "zorv_pixel/art/power_form.hpp"
#include "zorv_pixel/art/sheet.hpp"
#include "zorv_pixel/art/tiles.hpp"
#include "zorv_pixel/sheet_source.hpp"
#include "zorv_pixel/sprite.hpp"

namespace zorv_pixel_test {

// A sheet whose every pixel tells where it is: R = x mod 256, G = y mod 256,
// B = 16 * (x / 256) + y / 256 + 1, alpha 255.
inline zorv_pixel::sprite::SpriteSheet coded_sheet(std::size_t w, std::size_t h) {
  std::vector<std::uint8_t> px(w * h * 4);
  for (std::size_t y = 0; y < h; ++y) {
    for (std::size_t x = 0; x < w; ++x) {
      std::uint8_t* p = &px[(y * w + x) * 4];
      p[0] = static_cast<std::uint8_t>(x % 256);
      p[1] = static_cast<std::uint8_t>(y % 256);
      p[2] = static_cast<std::uint8_t>(16 * (x / 256) + y / 256 + 1);
      p[3] = 255;
    }
  }
  return zorv_pixel::sprite::SpriteSheet::from_rgba(w, h, px).value();
}

// Installs a sheet source and a look for one test; puts the per-thread art
// state back (file source, default look, empty caches) when it ends.
class ArtScope {
 public:
  explicit ArtScope(std::unique_ptr<zorv_pixel::sheet_source::SheetSource> source,
                    zorv_pixel::art::look::Look look = {}) {
    zorv_pixel::art::sheet::set_sheet_source(std::move(source));
    zorv_pixel::art::tiles::clear_tile_cache();
    zorv_pixel::art::look::set_look(look);
  }
  ~ArtScope() {
    zorv_pixel::art::sheet::set_sheet_source(std::make_unique<zorv_pixel::sheet_source::Files>());
    zorv_pixel::art::tiles::clear_tile_cache();
    zorv_pixel::art::look::set_look({});
  }
  ArtScope(const ArtScope&) = delete;
  ArtScope& operator=(const ArtScope&) = delete;
};

// Code-drawn art with empty fighter, item and power-form caches for one
// test; sheet art back as it was when it ends.
class CodeArt {
 public:
  CodeArt() : was_(zorv_pixel::art::sheet::sheets_enabled()) {
    zorv_pixel::art::sheet::use_sheets(false);
    clear();
  }
  ~CodeArt() {
    zorv_pixel::art::sheet::use_sheets(was_);
    clear();
  }
  CodeArt(const CodeArt&) = delete;
  CodeArt& operator=(const CodeArt&) = delete;

  static void clear() {
    zorv_pixel::art::fighter::clear_image_cache();
    zorv_pixel::art::items::clear_item_cache();
    zorv_pixel::art::power_form::clear_power_cache();
  }

 private:
  bool was_;
};

}  // namespace zorv_pixel_test
