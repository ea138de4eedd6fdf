// zorv-pixel-art-pictures: writes pictures of the code-drawn fighters, items
// and power forms into a folder, for a person to look at: a contact sheet of
// every kind, pose and frame in the normal and the super palette, one
// enlarged sheet per kind, the fire recolour of every kind, the capes, the
// items and the projectile frames by angle.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "scalars/consts.hpp"
#include "scalars_dev/picture_args.hpp"
#include "zorv_core/roster.hpp"
#include "zorv_pixel/art/fighter.hpp"
#include "zorv_pixel/art/items.hpp"
#include "zorv_pixel/art/power_form.hpp"
#include "zorv_pixel/art/rig.hpp"
#include "zorv_pixel/art/run.hpp"
#include "zorv_pixel/art/sheet.hpp"
#include "zorv_pixel/renderer.hpp"
#include "zorv_pixel_dev/png.hpp"

namespace {

using namespace zorv_pixel;
using art::fighter::fighter_sprite;
using art::pose::Pose;
using art::raster::FPoint;
using art::raster::Sprite;
using color::rgb;
using color::Rgba;
using zorv_core::roster::ALL_KINDS;
using zorv_core::roster::CharacterKind;

// BACKGROUND fills the whole canvas and CELL fills each frame's box. FLOOR is the one-pixel line
// through the anchor, and ANCHOR is the 2x2 mark drawn last so it stays visible over the sprite.
constexpr Rgba BACKGROUND = rgb(52, 56, 72);
constexpr Rgba CELL = rgb(84, 90, 112);
constexpr Rgba FLOOR = rgb(120, 200, 120);
constexpr Rgba ANCHOR = rgb(255, 40, 200);

// Every frame of every pose of the catalogue, in order.
struct Entry {
  Pose pose;
  std::uint32_t frame;
};
// Walks Pose::catalog() in its order and emits frames 0 to frame_count-1 of each pose, so a pose
// with a frame count of zero adds nothing; both sheet functions index this list, so cell i is the
// same pose and frame in every band.
std::vector<Entry> all_frames() {
  std::vector<Entry> out;
  for (const Pose& p : Pose::catalog()) {
    for (std::uint32_t f = 0; f < art::run::frame_count(p); ++f) out.push_back({p, f});
  }
  return out;
}

// A sprite drawn `zoom` times larger in a cell whose floor line passes
// through the anchor; the anchor itself is marked.
void draw_cell(renderer::Canvas& canvas, const Sprite& sprite, std::int32_t x, std::int32_t y, std::int32_t size,
               std::int32_t zoom) {
  // The anchor sits at the horizontal middle and 70% down, with truncating integer division: a
  // size of 50 at (4, 4) gives ax = 29 and ay = 4 + 35 = 39.
  const auto s = static_cast<std::uint32_t>(size);
  canvas.fill_rect(x, y, s, s, CELL);
  const std::int32_t ax = x + size / 2;
  const std::int32_t ay = y + size * 7 / 10;
  // The floor line is drawn before the blit, so the sprite covers it where they meet; the anchor
  // mark comes after, so it is never hidden.
  canvas.fill_rect(x, ay, s, 1, FLOOR);
  art::raster::blit(canvas, sprite, {static_cast<float>(ax), static_cast<float>(ay)}, static_cast<float>(zoom), false);
  canvas.fill_rect(ax - 1, ay - 1, 2, 2, ANCHOR);
}

// Cell side is 2.4 times the kind's build height, rounded up, plus 4 pixels: a height of 20 gives
// ceil(48) + 4 = 52.
std::int32_t cell_size(CharacterKind kind) {
  const float h = art::rig::Build::of(kind).height;
  return static_cast<std::int32_t>(std::ceil(2.4f * h)) + 4;
}

// All kinds at their own size: per kind one band, normal frames then super
// frames, 25 to a row.
void contact_sheet(zorv_pixel_dev::PictureFolder& out) {
  const auto frames = all_frames();
  constexpr std::int32_t per_row = 25;
  // Ceiling division: 60 frames give (60 + 24) / 25 = 3 rows, and the last row is partly empty.
  const auto rows = static_cast<std::int32_t>((frames.size() + per_row - 1) / per_row);
  std::int32_t height = 4;
  // Each kind takes two bands of `rows` cells, normal then super, plus 12 pixels for its
  // separator; the starting 4 is the top margin.
  for (CharacterKind kind : ALL_KINDS) height += 2 * rows * cell_size(kind) + 12;
  // The width comes from TurboMechaKestri's cell, while each band below is laid out with its own
  // kind's cell size.
  const std::int32_t width = per_row * cell_size(CharacterKind::TurboMechaKestri) + 8;
  renderer::Canvas sheet(static_cast<std::size_t>(width), static_cast<std::size_t>(height));
  sheet.fill(BACKGROUND);
  std::int32_t top = 4;
  std::size_t painted = 0;
  for (CharacterKind kind : ALL_KINDS) {
    const std::int32_t c = cell_size(kind);
    // Pass 0 draws the normal palette and pass 1 the super one, chosen by the last argument of
    // fighter_sprite.
    for (int super = 0; super < 2; ++super) {
      for (std::size_t i = 0; i < frames.size(); ++i) {
        const auto col = static_cast<std::int32_t>(i % per_row);
        const auto row = static_cast<std::int32_t>(i / per_row);
        const Sprite sprite = fighter_sprite(kind, frames[i].pose, frames[i].frame, super == 1);
        // A box of c-1 leaves a one-pixel gap between neighbours, and zoom 1 keeps each kind at
        // its own size.
        draw_cell(sheet, sprite, 4 + col * c, top + row * c, c - 1, 1);
        // The count covers every kind, both palettes and every frame, that is kinds x 2 x
        // frames.size(); it is reported in the save note.
        ++painted;
      }
      top += rows * c;
    }
    // A 2-pixel white rule 4 pixels below the kind's super band; top then moves 12 so the next
    // kind starts clear of it.
    sheet.fill_rect(0, top + 4, static_cast<std::uint32_t>(width), 2, rgb(255, 255, 255));
    top += 12;
  }
  out.save("fighters-contact-sheet", sheet, " (" + std::to_string(painted) + " frames)");
}

// One kind enlarged three times, normal then super.
void kind_sheet(zorv_pixel_dev::PictureFolder& out, CharacterKind kind) {
  const auto frames = all_frames();
  constexpr std::int32_t zoom = 3;
  constexpr std::int32_t per_row = 10;
  // The cell grows with the zoom, so the sprite keeps the same margin inside it as on the contact
  // sheet.
  const std::int32_t c = cell_size(kind) * zoom;
  const auto rows = static_cast<std::int32_t>((frames.size() + per_row - 1) / per_row);
  // Height is two bands plus 16 pixels: a 4-pixel top margin, an 8-pixel gap between the bands,
  // and 4 below.
  renderer::Canvas sheet(static_cast<std::size_t>(per_row * c + 8), static_cast<std::size_t>(2 * rows * c + 16));
  sheet.fill(BACKGROUND);
  for (int super = 0; super < 2; ++super) {
    for (std::size_t i = 0; i < frames.size(); ++i) {
      const auto col = static_cast<std::int32_t>(i % per_row);
      const auto row = static_cast<std::int32_t>(i / per_row) + super * rows;
      const Sprite sprite = fighter_sprite(kind, frames[i].pose, frames[i].frame, super == 1);
      draw_cell(sheet, sprite, 4 + col * c, 4 + row * c + super * 8, c - 2, zoom);
    }
  }
  static constexpr const char* NAMES[] = {"dusko", "pelton", "kestri", "umbrak",
                                          "tamble", "turbo-mecha-kestri", "gravok", "vorsk"};
  // The file name depends only on the kind's tile value, reduced modulo 8 so the index always
  // stays inside the eight-entry table.
  const std::string name = NAMES[zorv_core::roster::tile(kind) % 8];
  out.save("fighter-" + name, sheet);
}

// Per kind: idle, run and jab strike, then the same in fire colours, and
// the giant (1.25 times) idle; zoomed twice.
void fire_forms(zorv_pixel_dev::PictureFolder& out) {
  // Idle and Run are built from PoseKind directly, and the jab is taken at its strike phase; each
  // is drawn at frame 0 in the normal palette.
  const Pose poses[] = {art::pose::PoseKind::Idle, art::pose::PoseKind::Run,
                        Pose::strike(art::pose::Phase::Strike, art::pose::Move::Jab)};
  constexpr std::int32_t zoom = 2;
  // One cell size, TurboMechaKestri's, serves every kind. The canvas has 7 columns (3 plain, 3
  // fire, 1 giant) and a fixed 8 rows, one per kind.
  const std::int32_t c = cell_size(CharacterKind::TurboMechaKestri) * zoom;
  renderer::Canvas sheet(static_cast<std::size_t>(7 * c + 8), static_cast<std::size_t>(8 * c + 8));
  sheet.fill(BACKGROUND);
  for (std::size_t k = 0; k < ALL_KINDS.size(); ++k) {
    const CharacterKind kind = ALL_KINDS[k];
    const auto y = static_cast<std::int32_t>(4 + k * static_cast<std::size_t>(c));
    for (std::size_t i = 0; i < 3; ++i) {
      const Sprite sprite = fighter_sprite(kind, poses[i], 0, false);
      draw_cell(sheet, sprite, 4 + static_cast<std::int32_t>(i) * c, y, c - 2, zoom);
      // Recolours the sprite just drawn, so fire column i+3 shows exactly the pose in plain column
      // i.
      draw_cell(sheet, art::power_form::fire_recolor(kind, sprite), 4 + static_cast<std::int32_t>(i + 3) * c, y, c - 2,
                zoom);
    }
    const Sprite idle = fighter_sprite(kind, poses[0], 0, false);
    // The giant cell is filled by hand rather than through draw_cell, so it has no floor line or
    // anchor mark. The idle figure is blitted at zoom x 1.25 = 2.5, at the same middle, 70%-down
    // point.
    sheet.fill_rect(4 + 6 * c, y, static_cast<std::uint32_t>(c - 2), static_cast<std::uint32_t>(c - 2), CELL);
    art::raster::blit(sheet, idle, {static_cast<float>(4 + 6 * c + c / 2), static_cast<float>(y + c * 7 / 10)},
                      zoom * 1.25f, false);
  }
  out.save("fighters-fire", sheet);
}

// Every kind's cape frames, grounded then airborne, with the idle figure
// drawn over the cape the way the match shows it.
void capes(zorv_pixel_dev::PictureFolder& out) {
  constexpr std::int32_t zoom = 2;
  // A fixed cell of 130 x 2 / 2 = 130 pixels, not taken from the build height. There are 16
  // columns: 8 grounded cape frames, then 8 airborne.
  const std::int32_t c = 130 * zoom / 2;
  renderer::Canvas sheet(static_cast<std::size_t>(16 * c + 8), static_cast<std::size_t>(8 * c + 8));
  sheet.fill(BACKGROUND);
  for (std::size_t k = 0; k < ALL_KINDS.size(); ++k) {
    const CharacterKind kind = ALL_KINDS[k];
    const float half_h = zorv_core::roster::half_in_units(kind).second * 16.0f;
    for (int airborne = 0; airborne < 2; ++airborne) {
      for (std::uint8_t f = 0; f < 8; ++f) {
        // Column airborne x 8 + f: grounded frames fill columns 0 to 7 and airborne frames 8 to
        // 15.
        const std::int32_t x = 4 + (airborne * 8 + f) * c;
        const std::int32_t y = 4 + static_cast<std::int32_t>(k) * c;
        sheet.fill_rect(x, y, static_cast<std::uint32_t>(c - 2), static_cast<std::uint32_t>(c - 2), CELL);
        // Cape and figure share this point, 60% across and halfway down the cell.
        const FPoint centre{static_cast<float>(x + c * 6 / 10), static_cast<float>(y + c / 2)};
        const Sprite cape = art::power_form::paint_cape(kind, f, airborne == 1);
        // The cape is blitted first, so the figure drawn after it covers it.
        art::raster::blit(sheet, cape, centre, zoom, false);
        // The figure falls when airborne and idles on the ground; cape frame f does not change the
        // figure's pose.
        const auto image = art::fighter::fighter_image(kind, airborne ? Pose(art::pose::PoseKind::Fall)
                                                                      : Pose(art::pose::PoseKind::Idle),
                                                       false, 0, false);
        // Drawn at angle 0 around the image's own pivot, with scale zoom x 16 x image.scale.
        art::raster::blit_turned(sheet, *image.sprite, centre, zoom * 16.0f * image.scale, false, 0.0f, image.pivot);
        (void)half_h;
      }
    }
  }
  out.save("capes", sheet);
}

// Items: gem, star frames, flower frames, feather, mushroom; then the
// projectile images of kinds 0, 3 and 4 at 16 angles around the circle.
void items(zorv_pixel_dev::PictureFolder& out) {
  using art::items::ItemKey;
  using art::items::ItemKind;
  constexpr std::int32_t zoom = 4;
  // 96-pixel cells. Row 0 holds the nine pickups; rows 1 to 3 hold one projectile kind each at 16
  // angles, hence 16 x 4 cells.
  constexpr std::int32_t c = 24 * zoom;
  renderer::Canvas sheet(static_cast<std::size_t>(16 * c + 8), static_cast<std::size_t>(4 * c + 8));
  sheet.fill(BACKGROUND);
  const ItemKey pickups[] = {ItemKey::drawn(ItemKind::DrawnGem),       ItemKey::drawn(ItemKind::DrawnStar, 0),
                             ItemKey::drawn(ItemKind::DrawnStar, 1),   ItemKey::drawn(ItemKind::DrawnStar, 2),
                             ItemKey::drawn(ItemKind::DrawnStar, 3),   ItemKey::drawn(ItemKind::DrawnFlower, 0),
                             ItemKey::drawn(ItemKind::DrawnFlower, 1), ItemKey::drawn(ItemKind::DrawnFeather),
                             ItemKey::drawn(ItemKind::DrawnMushroom)};
  for (std::size_t i = 0; i < std::size(pickups); ++i) {
    const std::int32_t x = 4 + static_cast<std::int32_t>(i) * c;
    sheet.fill_rect(x, 4, c - 2, c - 2, CELL);
    art::raster::blit(sheet, *art::items::image(pickups[i]), {static_cast<float>(x + c / 2), static_cast<float>(4 + c / 2)},
                      zoom, false);
  }
  // Projectile kind kinds[r] goes on row r + 1, under the pickups.
  const std::uint8_t kinds[] = {0, 3, 4};
  for (std::size_t r = 0; r < 3; ++r) {
    for (int a = 0; a < 16; ++a) {
      // Steps of TAU/16, a sixteenth of a turn: a = 4 gives TAU/4, a quarter turn.
      const float angle = static_cast<float>(a) * scalars::consts::f32::TAU / 16.0f;
      const std::int32_t x = 4 + a * c;
      const std::int32_t y = 4 + static_cast<std::int32_t>(r + 1) * c;
      sheet.fill_rect(x, y, c - 2, c - 2, CELL);
      // Drawn straight onto the sheet at the cell centre with size 16 x zoom = 64.
      art::items::projectile(sheet, kinds[r], {static_cast<float>(x + c / 2), static_cast<float>(y + c / 2)}, angle,
                             16.0f * zoom);
    }
  }
  out.save("items", sheet);
}

constexpr std::string_view USAGE =
    "usage: zorv-pixel-art-pictures [FOLDER]\n"
    "\n"
    "Paints the code-drawn fighters (a contact sheet of every kind, pose and\n"
    "frame, one enlarged sheet per kind, their fire forms and capes) and the\n"
    "items, and writes them as PNG files into FOLDER (default: pictures/ under\n"
    "the current folder).\n";

}  // namespace

int main(int argc, char** argv) {
  // On a usage or argument failure, the error value is returned from main as the exit status.
  const auto args = scalars_dev::picture_args::read(argc, argv, USAGE, {}, std::cout, std::cerr);
  if (!args) return args.error();
  zorv_pixel_dev::PictureFolder out{args->folder};
  // The code-drawn art, whatever sheets lie around.
  art::sheet::use_sheets(false);
  contact_sheet(out);
  for (CharacterKind kind : ALL_KINDS) kind_sheet(out, kind);
  fire_forms(out);
  capes(out);
  items(out);
  // A failed save only sets `failed`, so every picture is still attempted; the status is 1 if any
  // one could not be written.
  return out.failed ? 1 : 0;
}
