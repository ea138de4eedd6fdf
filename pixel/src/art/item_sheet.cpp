/*
 * Cuts 16 × 16 item images out of four sheet images, reading each sheet at most once per thread
 * and caching each cut by item number and masked frame. item_sprite is the entry point. cell_of
 * picks the sheet, frame mask and corner. read fills that sheet's slot on first use, and cut_item
 * copies the cell while dropping fully transparent and colour-keyed pixels. A slot that fails to
 * load stays Unavailable until clear_cache empties both caches.
 */
#include "zorv_pixel/art/item_sheet.hpp"

#include <array>
#include <iostream>
#include <unordered_map>

#include "zorv_pixel/art/sheet.hpp"
#include "zorv_pixel/sheet_source.hpp"

namespace zorv_pixel::art::item_sheet {

namespace {

// Sheet numbers 0 to 3 index this table, and sheet_keys pairs each number with its key colours.
constexpr std::array<std::string_view, 4> PATHS{"sheets/items/emeralds.png", "sheets/items/objects-animated.png",
                                                "sheets/items/objects-static.png", "sheets/dusko/dusko-powers.png"};
// Pixels matching any key colour of their sheet are left transparent by cut_item.
constexpr std::array<Rgb, 2> GEM_KEYS{Rgb{84, 109, 142}, Rgb{149, 177, 200}};
constexpr std::array<Rgb, 3> OBJECT_KEYS{Rgb{0, 158, 0}, Rgb{248, 0, 248}, Rgb{255, 0, 255}};
constexpr std::array<Rgb, 2> POWER_KEYS{Rgb{0, 84, 84}, Rgb{0, 116, 116}};

// One slot per sheet. item_sprite replaces a slot with read's result only while it is still
// Untried.
thread_local std::array<Slot, 4> SHEETS{};
// (item number, masked frame) to the cut image.
thread_local std::unordered_map<std::uint64_t, SharedSprite> CUT;

}  // namespace

// The fields are read back as sheet, mask, x and y. A gem uses sheet 0 with mask 0 and moves down
// 64 rows per number, so gem 2 starts at row 637. For item 7 at frame 6, 6 & 3 = 2 gives x = 8 +
// 48 = 56.
ItemCell cell_of(Item item, std::uint32_t frame) {
  const std::uint8_t n = item.number();
  if (item.is_gem()) return ItemCell{0, 0, 87, 509u + 64u * n};
  switch (n) {
    case 7: return ItemCell{1, 3, 8u + 24u * (frame & 3u), 568};
    case 8: return ItemCell{1, 1, 216u + 24u * (frame & 1u), 304};
    case 9: return ItemCell{2, 0, 184, 128};
    case 10: return ItemCell{2, 0, 56, 272};
    case 11: return ItemCell{2, 0, 160, 224};
    default: return ItemCell{3, 3, 223u + 20u * (frame & 3u), 3562};
  }
}

// The modulo keeps any index in range, so sheet 5 reads the same file as sheet 1.
std::string_view sheet_path(std::size_t sheet) { return PATHS[sheet % 4]; }

std::span<const Rgb> sheet_keys(std::size_t sheet) {
  switch (sheet % 4) {
    case 0: return GEM_KEYS;
    case 3: return POWER_KEYS;
    default: return OBJECT_KEYS;
  }
}

SharedSprite item_sprite(Item item, std::uint32_t frame) {
  if (!sheet::sheets_enabled()) return nullptr;
  const ItemCell cell = cell_of(item, frame);
  // Masking lets frames that show the same cell share one cache entry. For item 7 (mask 3), frames
  // 1 and 5 both key to 1.
  const std::uint32_t masked = frame & cell.mask;
  const std::uint64_t key = static_cast<std::uint64_t>(item.number()) << 32 | masked;
  if (const auto hit = CUT.find(key); hit != CUT.end()) return hit->second;
  Slot& slot = SHEETS[cell.sheet];
  // Only Untried triggers a read, so a missing or broken sheet is not retried on every call.
  if (slot.state == Slot::State::Untried) slot = read(cell.sheet);
  if (slot.state != Slot::State::Loaded) return nullptr;
  auto sprite = std::make_shared<const raster::Sprite>(cut_item(*slot.sheet, cell.x, cell.y, sheet_keys(cell.sheet)));
  CUT.emplace(key, sprite);
  return sprite;
}

Slot read(std::size_t sheet) {
  const std::string_view path = sheet_path(sheet);
  auto image = sheet_source::current().image(sheet::file_name_of(path));
  // An empty result means the source offers no such file; this falls back quietly without logging.
  if (!image) return Slot{Slot::State::Unavailable, nullptr};
  if (!*image) {
    std::cerr << "Error: the item sheet " << (sheet_source::pixel_dir() / path).string()
              << " falls back to code art: " << image->error().message() << "\n";
    return Slot{Slot::State::Unavailable, nullptr};
  }
  return Slot{Slot::State::Loaded, std::make_shared<const sprite::SpriteSheet>(std::move(**image))};
}

// The sprite is anchored at its centre. Pixels of the cell that lie past the sheet's edge stay
// unset.
raster::Sprite cut_item(const sprite::SpriteSheet& sheet, std::size_t x, std::size_t y, std::span<const Rgb> keys) {
  raster::Sprite cell(16, 16, raster::IPoint{8, 8});
  const auto& px = sheet.pixels();
  for (std::size_t r = 0; r < 16; ++r) {
    for (std::size_t c = 0; c < 16; ++c) {
      // Compared without adding, so that a cell far past the sheet never
      // wraps back onto it.
      if (x >= sheet.width() || c >= sheet.width() - x || y >= sheet.height() || r >= sheet.height() - y) continue;
      // Pixels are stored as four bytes each, in row-major order.
      const std::size_t at = ((y + r) * sheet.width() + x + c) * 4;
      const color::Rgba p{px[at], px[at + 1], px[at + 2], px[at + 3]};
      if (p.a == 0) continue;
      bool keyed = false;
      for (const Rgb& k : keys) keyed = keyed || k.matches(p);
      if (!keyed) cell.set(c, r, p);
    }
  }
  return cell;
}

// Puts both caches back into the state they start in, so the next item_sprite reads sheets and
// cuts again.
void clear_cache() {
  SHEETS = {};
  CUT.clear();
}

}  // namespace zorv_pixel::art::item_sheet
