/*
 * Renders named reference images: one tile sheet and one scene per world, then a pose board and
 * paged frame grids for each roster fighter. for_each_sheet drives the order and hands each
 * finished Sheet to a callback; sheets() gathers them into a vector. Each text goes through label,
 * which reports it to the font diagnostics before drawing. The fighter layouts scale from the
 * fighter's half height so figures of any size fill their cells. Tile images come from the tiles
 * module, using the same autotiling rule the game map uses.
 */
#include "zorv_pixel/art/sheets.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "scalars/convert.hpp"
#include "zorv_core/world.hpp"
#include "zorv_pixel/art.hpp"
#include "zorv_pixel/art/backdrop.hpp"
#include "zorv_pixel/art/fighter.hpp"
#include "zorv_pixel/art/pose.hpp"
#include "zorv_pixel/art/raster.hpp"
#include "zorv_pixel/art/run.hpp"
#include "zorv_pixel/art/sheet.hpp"
#include "zorv_pixel/art/tiles.hpp"
#include "zorv_pixel/font.hpp"

namespace zorv_pixel::art::sheets {

namespace {

using color::Rgba;
using pose::Pose;
using pose::PoseKind;
using raster::FPoint;
using tiles::Autotile;
using tiles::TileKind;

// Every new canvas starts as BACKGROUND, and pose_board copies scratch cells while skipping
// exactly this colour, so a figure's surroundings never cover the board's outline or floor line.
constexpr Rgba BACKGROUND{80, 84, 96, 255};
constexpr Rgba CELL{68, 72, 84, 255};
constexpr Rgba FLOOR{96, 102, 116, 255};
constexpr Rgba TITLE{255, 240, 128, 255};
constexpr Rgba KEY_LABEL{144, 224, 255, 255};

// World indices are reduced modulo this before indexing WORLDS, and for_each_sheet walks worlds 0
// to 3.
constexpr std::size_t WORLD_COUNT = 4;
// 18 entries in 6 columns gives at most 3 rows per fighter page.
constexpr std::size_t PAGE_ENTRIES = 18;
constexpr std::size_t PAGE_COLUMNS = 6;
constexpr std::size_t BOARD_COLUMNS = 8;

// Pixels of one tile in the sample and the scene.
constexpr float TILE_PIXELS = 32.0f;
// At 32 pixels per tile the sample is 576 by 288; tile_sheet places it at (4, 684) on a 584 by 976
// sheet, so it ends at x 580 and y 972, inside the sheet.
constexpr std::int32_t SAMPLE_COLUMNS = 18;
constexpr std::int32_t SAMPLE_ROWS = 9;
// The scene's window in tiles.
constexpr double VIEW_COLUMNS = 20.0;
// 20 columns and 11 rows at 32 pixels give the 640 by 352 scene canvas.
constexpr float VIEW_ROWS = 11.0f;

// The sample terrain: a slope to a block of ground, a spring, a kill pit,
// breakable blocks, a platform, spikes and a lift on its rail.
constexpr std::array<std::string_view, SAMPLE_ROWS> SAMPLE_MAP{
    "..................", "...........:::M...", "..====.........:..", "..........BBB..:..", "........./###..:..",
    "...S..../#####\\^^.", "#####!!!##########", "##################", "##################",
};

// The tile sheet's columns: header, left edge and the joined shape shown.
struct JoinColumn {
  std::string_view header;
  std::int32_t x;
  Autotile joins;
};
// Columns sit 60 pixels apart, so the 48-pixel cells leave 12-pixel gaps; the fixed join flags
// make every tile kind show the same six shapes.
constexpr std::array<JoinColumn, 6> JOIN_COLUMNS{{
    {"lone", 80, {false, false, false, false, 0}},
    {"inner", 140, {true, true, true, true, 1}},
    {"top", 200, {false, true, true, true, 1}},
    {"top-left", 260, {false, true, false, true, 1}},
    {"top-right", 320, {false, true, true, false, 1}},
    {"bottom", 380, {true, false, true, true, 1}},
}};

// Every text of a sheet: reported to the font diagnostics, then drawn plain.
void label(Canvas& canvas, std::int32_t x, std::int32_t y, std::string_view text, Rgba colour) {
  // The canvas size, position and scale 1 go to the diagnostics first, so each text is recorded
  // before it is drawn.
  font::note_text(canvas.width(), canvas.height(), {x, y}, text, 1);
  font::blit(canvas, {x, y}, text, 1, colour);
}

Canvas filled(std::size_t width, std::size_t height) {
  Canvas canvas(width, height);
  canvas.fill(BACKGROUND);
  return canvas;
}

// Saturating keeps oversized sizes at the int32 maximum rather than wrapping to negative
// coordinates.
std::int32_t as_int(std::size_t v) { return scalars::saturate_int<std::int32_t>(v); }

// Every pixel of `from` whose colour is not `skip` (none skipped without
// one) onto `to` with (0, 0) of the source rectangle at (x, y).
void copy_rect(Canvas& to, const Canvas& from, std::int32_t x, std::int32_t y, std::int32_t left, std::int32_t top,
               std::int32_t right, std::int32_t bottom, std::optional<Rgba> skip) {
  // Source pixel (c, r) lands at (x + c, y + r), so the offset is measured from the source canvas
  // origin; pose_board copying from column 1, row 20 writes to x + 1, y + 20.
  for (std::int32_t r = top; r < bottom; ++r) {
    for (std::int32_t c = left; c < right; ++c) {
      const Rgba px = from.at(c, r);
      if (skip && px == *skip) continue;
      to.put(x + c, y + r, px);
    }
  }
}

// '.' and any unlisted character give no tile, which the sample treats as empty air.
std::optional<TileKind> sample_kind(char cell) {
  switch (cell) {
    case '#': return TileKind::Ground;
    case '=': return TileKind::Platform;
    case 'B': return TileKind::Breakable;
    case '/': return TileKind::SlopeUp;
    case '\\': return TileKind::SlopeDown;
    case '^': return TileKind::Spikes;
    case '!': return TileKind::KillZone;
    case 'S': return TileKind::Spring;
    case 'M': return TileKind::Lift;
    case ':': return TileKind::Rail;
    default: return std::nullopt;
  }
}

std::optional<TileKind> sample_at(std::int32_t c, std::int32_t r) {
  // Cells beyond the map count as empty, so tiles on the sample's border draw their outer edges as
  // open.
  if (c < 0 || r < 0 || c >= SAMPLE_COLUMNS || r >= SAMPLE_ROWS) return std::nullopt;
  return sample_kind(SAMPLE_MAP[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
}

// Ground and breakable blocks join every solid tile and slope; every other
// kind joins only its own.
bool joins(TileKind kind, std::optional<TileKind> other) {
  // An empty neighbour never joins.
  if (!other) return false;
  if (kind == TileKind::Ground || kind == TileKind::Breakable) {
    return *other == TileKind::Ground || *other == TileKind::Breakable || *other == TileKind::SlopeUp ||
           *other == TileKind::SlopeDown;
  }
  return *other == kind;
}

// Only the second member of the roster's half size is used, as the half height in world units.
float half_height(CharacterKind kind) { return zorv_core::roster::half_in_units(kind).second; }

// One entry of the fighter pages: a name and a painted figure.
struct Entry {
  std::string name;
  raster::Sprite figure;
};

// Each frame of the pose becomes its own entry; the frame number is appended only when the pose
// has more than one frame, so a single-frame pose keeps its bare name.
void add_frames(std::vector<Entry>& entries, CharacterKind kind, const Pose& pose, bool super) {
  const std::uint32_t count = run::frame_count(pose);
  for (std::uint32_t f = 0; f < count; ++f) {
    std::string name = (super ? "super " : "") + pose.name();
    if (count > 1) name += " " + std::to_string(f);
    entries.push_back({std::move(name), fighter::fighter_sprite(kind, pose, f, super)});
  }
}

// Entries run through the whole pose catalog first, then the super versions of Idle, Run, Dash and
// Charge, which fixes their order across the pages.
std::vector<Entry> page_entries(CharacterKind kind) {
  std::vector<Entry> entries;
  const auto catalog = Pose::catalog();
  for (const Pose& pose : catalog) add_frames(entries, kind, pose, false);
  for (const PoseKind k : {PoseKind::Idle, PoseKind::Run, PoseKind::Dash, PoseKind::Charge}) {
    add_frames(entries, kind, Pose(k), true);
  }
  return entries;
}

// The label under a pose board's pose name when the kind's sheet art serves
// the pose: the map key and its first frame.
std::optional<std::string> sheet_key(CharacterKind kind, const Pose& pose) {
  // Each early return leaves the cell with only its pose name: sheets off, no sheet art for the
  // kind, or a map with no entry for the pose.
  if (!sheet::sheets_enabled()) return std::nullopt;
  const auto art = sheet::sheet_art(kind);
  if (!art) return std::nullopt;
  const auto resolved = art->map().resolve(pose);
  if (!resolved) return std::nullopt;
  // An empty frame list shows frame 0.
  const std::size_t first = resolved->second.empty() ? 0 : resolved->second.front();
  return std::string(resolved->first) + " " + std::to_string(first);
}

}  // namespace

// Spaces become hyphens and ASCII capitals become lower case, so "Big Cat" gives "big-cat"; other
// characters are kept as they are.
std::string sheet_name(CharacterKind kind) {
  std::string name(zorv_core::roster::name(kind));
  for (char& c : name) {
    if (c == ' ') c = '-';
    else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name;
}

Canvas terrain_sample(std::size_t world) {
  const auto w = static_cast<std::uint32_t>(world);
  Canvas canvas(SAMPLE_COLUMNS * 32, SAMPLE_ROWS * 32);
  // The backdrop is drawn with the camera at the origin and no elapsed time, so the sample is
  // still.
  backdrop::backdrop(canvas, w, {0.0f, 0.0f}, TILE_PIXELS, 0.0f);
  for (std::int32_t r = 0; r < SAMPLE_ROWS; ++r) {
    for (std::int32_t c = 0; c < SAMPLE_COLUMNS; ++c) {
      const auto kind = sample_at(c, r);
      if (!kind) continue;
      // The neighbour test takes offsets from the current cell and applies the same join rule as
      // the kind being drawn, so a ground tile under a slope counts as covered.
      const Autotile joined = autotile_of([&](std::int32_t dx, std::int32_t dy) {
        return joins(*kind, sample_at(c + dx, r + dy));
      });
      // Passing the real cell lets ground and slope tiles pick position-dependent variants, so the
      // sample looks like a laid-out level rather than one repeated tile.
      const auto image = tiles::tile_image(w, *kind, joined, {c, r}, 0.0f);
      raster::blit_rect(canvas, *image, {32 * c, 32 * r, 32 * c + 32, 32 * r + 32});
    }
  }
  return canvas;
}

Canvas tile_sheet(std::size_t world) {
  const auto w = static_cast<std::uint32_t>(world);
  // Each tile kind gets a 60-pixel row starting at y 22; with the 11 kinds named in tiles.cpp the
  // last row ends at 22 + 600 + 48 = 670, just above the sample at 684.
  Canvas sheet = filled(584, 976);
  const Canvas sample = terrain_sample(world);
  copy_rect(sheet, sample, 4, 684, 0, 0, as_int(sample.width()), as_int(sample.height()), std::nullopt);
  // The title picks the world modulo four, while the tile images below receive the unreduced
  // index.
  label(sheet, 4, 4, zorv_core::world::WORLDS[world % WORLD_COUNT].name, TITLE);
  for (const JoinColumn& column : JOIN_COLUMNS) label(sheet, column.x, 12, column.header, TITLE);
  for (std::size_t g = 0; g < tiles::TILE_KIND_COUNT; ++g) {
    const auto kind = static_cast<TileKind>(g);
    const std::int32_t row = as_int(g);
    // The kind's name sits 21 pixels into its row, level with the middle of the 48-pixel cells.
    label(sheet, 4, 43 + 60 * row, tiles::debug_name(kind), TITLE);
    const std::int32_t top = 22 + 60 * row;
    for (std::size_t i = 0; i < JOIN_COLUMNS.size(); ++i) {
      const JoinColumn& column = JOIN_COLUMNS[i];
      sheet.fill_rect(column.x, top, 48, 48, CELL);
      // Each column gets a different cell, so ground and slope tiles can show different variants
      // across one row.
      const auto image = tiles::tile_image(w, kind, column.joins, {as_int(i), row}, 0.0f);
      raster::blit_rect(sheet, *image, {column.x, top, column.x + 48, top + 48});
    }
  }
  return sheet;
}

std::pair<float, float> scene_camera(const zorv_core::level::Level& level) {
  // The level needs at least two spawns; the camera centres between the first two.
  const auto& a = level.spawns[0];
  const auto& b = level.spawns[1];
  // A level narrower than the window starts at its left edge, as one lower
  // than the window starts at its top.
  const double right = std::max(static_cast<double>(level.size.x) - VIEW_COLUMNS, 0.0);
  // A level 50 tiles wide with spawns at x 10 and 30 gives right 30 and mean 20, so x = clamp(10,
  // 0, 30) = 10; a level 12 wide gives right 0, so x stays 0.
  const double mean = (static_cast<double>(a.x) + static_cast<double>(b.x)) / 2.0;
  const auto x = static_cast<float>(std::clamp(mean - VIEW_COLUMNS / 2.0, 0.0, right));
  // The first spawn sits 7.7 rows below the top of the view: a spawn at y 20 in a level 25 tall
  // gives min(12.3, 14) = 12.3.
  const float y = std::min(std::max(a.y - 7.7f, 0.0f), std::max(level.size.y - VIEW_ROWS, 0.0f));
  return {x, y};
}

Canvas scene(std::size_t world, std::pair<CharacterKind, CharacterKind> kinds) {
  const auto w = static_cast<std::uint32_t>(world);
  const auto& area = zorv_core::world::WORLDS[world % WORLD_COUNT].areas[0];
  // The scene always shows the world's first area.
  const auto level = zorv_core::level::Level::parse(area.map_or_fallback(), 1.0f);
  const auto [cam_x, cam_y] = scene_camera(level);
  Canvas canvas(640, 352);
  backdrop::backdrop(canvas, w, {cam_x, cam_y}, TILE_PIXELS, 0.0f);
  // The level is shifted by the camera position in pixels so that camera tile (cam_x, cam_y) lands
  // at the canvas origin.
  art::level(canvas, w, level, {-TILE_PIXELS * cam_x, -TILE_PIXELS * cam_y}, TILE_PIXELS, 0.0f);
  // Each fighter stands in its idle pose, frame 0, at its spawn converted to pixels relative to
  // the camera; the second one is mirrored.
  const auto stand = [&](CharacterKind kind, const zorv_core::level::Vec& at, bool mirror) {
    const auto image = fighter::fighter_image(kind, Pose(PoseKind::Idle), false, 0, mirror);
    const FPoint point{TILE_PIXELS * at.x - TILE_PIXELS * cam_x, TILE_PIXELS * at.y - TILE_PIXELS * cam_y};
    raster::blit(canvas, *image.sprite, point, image.scale * TILE_PIXELS, image.flip);
  };
  stand(kinds.first, level.spawns[0], false);
  stand(kinds.second, level.spawns[1], true);
  label(canvas, 4, 4, zorv_core::world::WORLDS[world % WORLD_COUNT].name, TITLE);
  return canvas;
}

Canvas pose_board(CharacterKind kind) {
  const float hh = half_height(kind);
  // m is pixels per world unit, aiming for a 150-pixel figure within the bounds 24 to 64; with a
  // half height of 1.5, m is 150 / 3 = 50 and the cell side c is 3 × 50 × 1.9 = 285.
  const float m = std::clamp(150.0f / (2.0f * hh), 24.0f, 64.0f);
  const std::int32_t c = scalars::saturate<std::int32_t>(2.0f * hh * m * 1.9f);
  const auto catalog = Pose::catalog();
  // This rounds up, so a catalog that does not fill the last row still gets that row.
  const std::size_t rows = (catalog.size() + BOARD_COLUMNS - 1) / BOARD_COLUMNS;
  const auto side = static_cast<std::size_t>(c);
  // Each cell is side wide and side + 20 tall, with 16 extra pixels at the top for the title.
  Canvas board = filled(BOARD_COLUMNS * side, (side + 20) * rows + 16);
  label(board, 4, 4, zorv_core::roster::name(kind), TITLE);
  for (std::size_t i = 0; i < catalog.size(); ++i) {
    const Pose& pose = catalog[i];
    const std::int32_t x = c * as_int(i % BOARD_COLUMNS);
    const std::int32_t y = (c + 20) * as_int(i / BOARD_COLUMNS) + 16;
    board.outline_rect(x, y, side, side + 20, CELL);
    // The floor line lies at row c + 14 of the cell, the same row where the figure's foot point is
    // placed in the scratch canvas.
    board.fill_rect(x + 1, y + c + 14, side - 2, 1, FLOOR);
    // The figure is drawn on its own scratch canvas first, so anything outside the copied window
    // cannot spill into neighbouring cells.
    Canvas scratch = filled(side, side + 20);
    const auto image = fighter::fighter_image(kind, pose, false, 0, false);
    raster::blit(scratch, *image.sprite, {static_cast<float>(c) * 0.5f, static_cast<float>(c + 14)}, image.scale * m,
                 image.flip);
    // Only columns 1 to c - 2 and rows 20 to c + 18 of the scratch are copied, which leaves the
    // outline and the two label rows at the top of the cell untouched.
    copy_rect(board, scratch, x, y, 1, 20, c - 1, c + 19, BACKGROUND);
    label(board, x + 3, y + 3, pose.name(), TITLE);
    // The sheet key goes on a second text line below the pose name.
    if (const auto key = sheet_key(kind, pose)) label(board, x + 3, y + 11, *key, KEY_LABEL);
  }
  return board;
}

std::vector<Canvas> fighter_pages(CharacterKind kind) {
  // v is the fighter's full height at 16 pixels per unit, and s is a whole-number scale near 150 /
  // v: a half height of 1.5 gives v 48, s 3 and a cell about 374 by 314.
  const float v = 2.0f * half_height(kind) * 16.0f;
  const float s = std::max(std::round(150.0f / v), 1.0f);
  const std::int32_t cw = scalars::saturate<std::int32_t>(2.6f * v * s);
  const std::int32_t ch = scalars::saturate<std::int32_t>(2.1f * v * s) + 12;
  // The foot point is centred horizontally and 1.55 body heights down, below the 12-pixel label
  // strip.
  const FPoint foot{static_cast<float>(cw / 2), std::trunc(1.55f * v * s) + 12.0f};
  const auto foot_row = static_cast<std::int32_t>(foot.y);

  const std::vector<Entry> entries = page_entries(kind);
  std::vector<Canvas> pages;
  for (std::size_t first = 0; first < entries.size(); first += PAGE_ENTRIES) {
    // The last page takes the remaining entries; 40 entries give pages of 18, 18 and 4, with 3, 3
    // and 1 rows.
    const std::size_t count = std::min(PAGE_ENTRIES, entries.size() - first);
    const std::size_t rows = (count + PAGE_COLUMNS - 1) / PAGE_COLUMNS;
    Canvas page = filled(PAGE_COLUMNS * static_cast<std::size_t>(cw), rows * static_cast<std::size_t>(ch) + 16);
    label(page, 4, 4, zorv_core::roster::name(kind), TITLE);
    for (std::size_t j = 0; j < count; ++j) {
      const Entry& entry = entries[first + j];
      Canvas cell = filled(static_cast<std::size_t>(cw), static_cast<std::size_t>(ch));
      // The floor line is skipped if the foot row falls outside the cell.
      if (foot_row < ch) cell.fill_rect(0, foot_row, static_cast<std::uint32_t>(cw), 1, FLOOR);
      raster::blit(cell, entry.figure, foot, s, false);
      cell.outline_rect(0, 0, static_cast<std::uint32_t>(cw), static_cast<std::uint32_t>(ch), CELL);
      label(cell, 3, 3, entry.name, TITLE);
      // Cells are copied with nothing skipped, so each cell's own background and outline replace
      // the page underneath.
      copy_rect(page, cell, cw * as_int(j % PAGE_COLUMNS), ch * as_int(j / PAGE_COLUMNS) + 16, 0, 0, cw, ch,
                std::nullopt);
    }
    pages.push_back(std::move(page));
  }
  return pages;
}

void for_each_sheet(const std::function<void(Sheet)>& each) {
  for (std::size_t w = 0; w < WORLD_COUNT; ++w) {
    const std::string key(zorv_core::world::WORLDS[w].key);
    each({"tiles-" + key, tile_sheet(w)});
    // World w is shown with fighter kinds w and w + 2.
    const auto pair = std::pair{static_cast<CharacterKind>(w), static_cast<CharacterKind>(w + 2)};
    each({"scene-" + key, scene(w, pair)});
  }
  // All pose boards come after every world sheet, and each fighter's pages follow, numbered from
  // 1.
  for (const CharacterKind kind : zorv_core::roster::ALL_KINDS) each({"poses-" + sheet_name(kind), pose_board(kind)});
  for (const CharacterKind kind : zorv_core::roster::ALL_KINDS) {
    std::size_t number = 1;
    for (Canvas& page : fighter_pages(kind)) {
      each({"fighter-" + sheet_name(kind) + "-" + std::to_string(number++), std::move(page)});
    }
  }
}

// for_each_sheet can hand out sheets one at a time; this wrapper keeps all of them in memory at
// once.
std::vector<Sheet> sheets() {
  std::vector<Sheet> all;
  for_each_sheet([&](Sheet sheet) { all.push_back(std::move(sheet)); });
  return all;
}

}  // namespace zorv_pixel::art::sheets
