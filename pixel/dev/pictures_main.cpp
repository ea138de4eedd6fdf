// zorv-pixel-pictures: writes pictures of what the pixel art draws into a
// folder, for a person to look at: every code-drawn tile in every look, the
// training level's tile layer, painted shapes and turned blits, and a sprite
// sheet cut into frames and drawn again.
#include <cmath>
#include <iostream>
#include <string_view>

#include "scalars/consts.hpp"
#include "scalars_dev/picture_args.hpp"
#include "zorv_pixel/art.hpp"
#include "zorv_pixel/art/backdrop.hpp"
#include "zorv_pixel/art/look.hpp"
#include "zorv_pixel/art/raster.hpp"
#include "zorv_pixel/art/tiles.hpp"
#include "zorv_pixel/level.hpp"
#include "zorv_pixel/renderer.hpp"
#include "zorv_pixel/sprite.hpp"
#include "zorv_pixel_dev/png.hpp"

namespace {

using scalars::consts::f32::PI;

using namespace zorv_pixel;
using art::raster::Capsule;
using art::raster::Ellipse;
using art::raster::FPoint;
using art::raster::Polygon;
using art::raster::Shape;
using art::raster::Sprite;
using art::tiles::Autotile;
using art::tiles::TileKind;
using color::rgb;

// Every tile kind (columns) with a few neighbour patterns, one row per look:
// the four worlds, then the six further landscapes.
void tiles_sheet(zorv_pixel_dev::PictureFolder& out) {
  const Autotile patterns[] = {
      Autotile{},
      Autotile{true, true, true, true, 2},
      Autotile{false, true, true, true, 0},
      Autotile{false, false, false, true, 0},
      Autotile{true, true, false, false, 1},
  };
  constexpr int zoom = 3;
  constexpr int cell = 16 * zoom + 4;
  renderer::Canvas canvas(11 * 5 * cell + 8, 10 * cell + 8);
  canvas.fill(rgb(40, 40, 48));
  for (int look_row = 0; look_row < 10; ++look_row) {
    art::look::Look look;
    std::uint32_t world = static_cast<std::uint32_t>(look_row);
    if (look_row >= 4) {
      look.landscape = static_cast<zorv_core::style::Style>(look_row + 1);
      world = 0;
    }
    art::look::set_look(look);
    for (int kind = 0; kind < 11; ++kind) {
      for (int p = 0; p < 5; ++p) {
        const int x = 4 + (kind * 5 + p) * cell;
        const int y = 4 + look_row * cell;
        const art::tiles::Cell at{kind + p, look_row};
        art::tiles::tile(canvas, world, static_cast<TileKind>(kind), patterns[p], at, {x, y, x + 16 * zoom, y + 16 * zoom},
                         0.0f);
      }
    }
  }
  art::look::set_look({});
  out.save("tiles", canvas);
}

// The training level's tile layer, once per world look and at night.
void training_level(zorv_pixel_dev::PictureFolder& out) {
  const auto demo = level::Level::demo().value();
  renderer::Canvas canvas(102 * 8, 4 * 11 * 8);
  canvas.fill(rgb(120, 170, 230));
  for (int world = 0; world < 4; ++world) {
    art::look::Look look;
    if (world == 3) look.time_of_day = zorv_core::options::TimeOfDay::Night;
    art::look::set_look(look);
    art::level(canvas, static_cast<std::uint32_t>(world), demo.core_level(), {0.0f, static_cast<float>(world * 88)}, 8.0f,
               0.0f);
  }
  art::look::set_look({});
  out.save("training-level", canvas);
  // A close view at the interface frame's size: 20 x 11 cells of 16 pixels.
  renderer::Canvas close(320, 176);
  close.fill(rgb(120, 170, 230));
  art::level(close, 0, demo.core_level(), {-48.0f * 16.0f, 0.0f}, 16.0f, 0.0f);
  out.save("training-level-close", close);
}

// A small figure painted from shapes, outlined and rim-lit.
Sprite figure(std::uint8_t hue) {
  Sprite s(24, 40, {12, 40});
  const auto body = rgb(hue, 90, 200 - hue / 2);
  const auto dark = rgb(20, 16, 30);
  s.paint(Shape{Capsule{5.0f, {0.0f, -30.0f}, {0.0f, -14.0f}}}, body);
  s.paint(Shape{Ellipse{0.3f, {0.0f, -33.0f}, {5.0f, 4.0f}}}, rgb(240, 200, 160));
  s.paint(Shape{Capsule{2.0f, {-3.0f, -12.0f}, {-5.0f, -2.0f}}}, body);
  s.paint(Shape{Capsule{2.0f, {3.0f, -12.0f}, {6.0f, -2.0f}}}, body);
  s.paint(Shape{Polygon{{{-8.0f, -24.0f}, {8.0f, -24.0f}, {0.0f, -16.0f}}}}, rgb(255, 220, 60));
  s.close_outline(dark);
  const art::raster::RampStep ramp[] = {{body, rgb(255, 255, 255)}};
  s.rim_light(ramp, dark);
  return s.cropped();
}

// Shapes, mirrors and turned blits.
void raster_demo(zorv_pixel_dev::PictureFolder& out) {
  renderer::Canvas canvas(360, 120);
  canvas.fill(rgb(60, 70, 90));
  const Sprite f = figure(200);
  art::raster::blit(canvas, f, {20.0f, 100.0f}, 1.0f, false);
  art::raster::blit(canvas, f, {60.0f, 100.0f}, 1.0f, true);
  art::raster::blit(canvas, f, {110.0f, 110.0f}, 2.0f, false);
  for (int i = 0; i < 6; ++i) {
    const float angle = static_cast<float>(i) * PI / 6.0f;
    art::raster::blit_turned(canvas, f, {170.0f + 30.0f * static_cast<float>(i), 70.0f}, 1.0f, i % 2 == 1, angle,
                             {0.0f, -20.0f});
  }
  art::raster::blit_rect(canvas, f, {330, 10, 350, 110});
  out.save("raster", canvas);
}

// A sheet of figures written as PNG, decoded, cut into frames and drawn
// again with their boxes.
void sheet_round_trip(zorv_pixel_dev::PictureFolder& out) {
  renderer::Canvas sheet(200, 100);
  for (int i = 0; i < 8; ++i) {
    const Sprite f = figure(static_cast<std::uint8_t>(40 + 25 * i));
    art::raster::blit(sheet, f, {static_cast<float>(14 + (i % 4) * 48 + (i % 3)), static_cast<float>(45 + (i / 4) * 50 - i % 2 * 3)},
                      1.0f, false);
  }
  const auto bytes = sprite::encode_png(sheet.width(), sheet.height(), sheet.bytes()).value();
  const auto decoded = sprite::SpriteSheet::from_png_bytes(bytes).value();
  const auto frames = decoded.slice(8);
  renderer::Canvas sliced(420, 100);
  sliced.fill(rgb(30, 30, 36));
  int x = 4;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const auto& fr = frames[i];
    sliced.draw_frame(decoded, fr, x, 50 - static_cast<std::int32_t>(fr.height), 1, false);
    sliced.outline_rect(x - 1, 49 - static_cast<std::int32_t>(fr.height), static_cast<std::uint32_t>(fr.width + 2),
                     static_cast<std::uint32_t>(fr.height + 2), rgb(255, 80, 80));
    // The frame index as a row of dots under it.
    for (std::size_t d = 0; d <= i; ++d) sliced.put(x + static_cast<std::int32_t>(d * 2), 54, rgb(255, 255, 0));
    sliced.draw_frame(decoded, fr, x, 60, 1, true);
    x += static_cast<int>(fr.width) + 8;
  }
  out.save("sheet-source", sheet);
  out.save("sheet-sliced", sliced);
  std::cout << frames.size() << " frames\n";
}

// Every backdrop style at the interface size, one per row, at day, dusk,
// night and with the camera moved; then the terrain layers of each style
// alone over a flat grey, so their outlines show.
void backdrops(zorv_pixel_dev::PictureFolder& out) {
  constexpr int w = 320;
  constexpr int h = 176;
  const zorv_core::options::TimeOfDay times[] = {
      zorv_core::options::TimeOfDay::Auto, zorv_core::options::TimeOfDay::Dusk, zorv_core::options::TimeOfDay::Night};
  renderer::Canvas sheet(4 * (w + 4) + 4, 10 * (h + 4) + 4);
  renderer::Canvas layers(w + 8, 10 * (h / 2 + 4) + 4);
  sheet.fill(rgb(40, 40, 48));
  layers.fill(rgb(40, 40, 48));
  for (int style = 0; style < 10; ++style) {
    for (int column = 0; column < 4; ++column) {
      art::look::Look look;
      look.tile_pack = zorv_core::options::TilePack::Drawn;
      look.landscape = static_cast<zorv_core::style::Style>(style + 1);
      look.time_of_day = column < 3 ? times[column] : zorv_core::options::TimeOfDay::Auto;
      art::look::set_look(look);
      renderer::Canvas canvas(w, h);
      const FPoint camera = column < 3 ? FPoint{0.0f, 0.0f} : FPoint{37.0f, -6.0f};
      art::backdrop::backdrop(canvas, 1, camera, 16.0f, 2.5f);
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) sheet.put(4 + column * (w + 4) + x, 4 + style * (h + 4) + y, canvas.at(x, y));
      }
    }
    renderer::Canvas strip(w, h / 2);
    strip.fill(rgb(150, 150, 150));
    const auto frame = art::backdrop::BackdropFrame::of(w, h / 2, {0.0f, 0.0f}, 8.0f);
    art::backdrop::terrain(strip, frame, art::backdrop::BackdropStyle::for_backdrop(static_cast<std::uint8_t>(style)), 1);
    for (int y = 0; y < h / 2; ++y) {
      for (int x = 0; x < w; ++x) layers.put(4 + x, 4 + style * (h / 2 + 4) + y, strip.at(x, y));
    }
  }
  art::look::set_look({});
  out.save("backdrops", sheet);
  out.save("terrain-layers", layers);
}

constexpr std::string_view USAGE =
    "usage: zorv-pixel-pictures [FOLDER]\n"
    "\n"
    "Paints the pixel style's backdrops, code-drawn tiles, training level,\n"
    "shapes and turned blits, and a sprite sheet cut into frames, and writes\n"
    "them as PNG files into FOLDER (default: pictures/ under the current\n"
    "folder).\n";

}  // namespace

int main(int argc, char** argv) {
  const auto args = scalars_dev::picture_args::read(argc, argv, USAGE, {}, std::cout, std::cerr);
  if (!args) return args.error();
  zorv_pixel_dev::PictureFolder out{args->folder};
  backdrops(out);
  tiles_sheet(out);
  training_level(out);
  raster_demo(out);
  sheet_round_trip(out);
  return out.failed ? 1 : 0;
}
