// The per-frame paths of the pixel style: filling and blending the processor
// canvas, drawing a sheet's frame, the three sprite blits, and the level
// tile layer of one frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "scalars/consts.hpp"
#include "zorv_pixel/art.hpp"
#include "zorv_pixel/art/raster.hpp"
#include "zorv_pixel/level.hpp"
#include "zorv_pixel/renderer.hpp"

namespace {

using scalars::consts::f32::PI;

using namespace zorv_pixel;
using art::raster::FPoint;
using art::raster::Sprite;

// Builds a 48 by 64 sprite anchored at {24, 64}, its bottom centre, so the negative y offsets of
// the capsule body and the ellipse head place them above that anchor; the outline is closed after
// both shapes are painted.
Sprite fighter_sprite() {
  Sprite s(48, 64, {24, 64});
  s.paint(art::raster::Shape{art::raster::Capsule{14.0f, {0.0f, -46.0f}, {0.0f, -16.0f}}}, color::rgb(200, 80, 60));
  s.paint(art::raster::Shape{art::raster::Ellipse{0.2f, {0.0f, -52.0f}, {12.0f, 9.0f}}}, color::rgb(240, 200, 160));
  s.close_outline(color::rgb(20, 10, 30));
  return s;
}

void CanvasFill(benchmark::State& state) {
  renderer::Canvas canvas(1280, 704);
  for (auto _ : state) {
    canvas.fill(color::rgb(40, 60, 90));
    benchmark::DoNotOptimize(canvas.bytes().data());
  }
}
BENCHMARK(CanvasFill);

void CanvasBlendRect(benchmark::State& state) {
  renderer::Canvas canvas(1280, 704);
  for (auto _ : state) {
    // The rectangle spans the whole 1280 by 704 canvas with alpha 60 of 255, so every pixel is
    // blended on each iteration.
    canvas.blend_rect(0, 0, 1280, 704, color::Rgba{255, 255, 255, 60});
    benchmark::DoNotOptimize(canvas.bytes().data());
  }
}
BENCHMARK(CanvasBlendRect);

// A fighter-sized frame of a sheet, scaled three times and mirrored, as the
// sprite renderer draws a player.
void CanvasDrawFrame(benchmark::State& state) {
  std::vector<std::uint8_t> pixels(256 * 256 * 4);
  // Only red and alpha are set (green and blue stay zero): red takes the low byte of the byte
  // index, and every seventh pixel gets alpha 0, so the drawn frame has transparent pixels mixed
  // in.
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = static_cast<std::uint8_t>(i);
    pixels[i + 3] = (i / 4) % 7 == 0 ? 0 : 255;
  }
  const auto sheet = sprite::SpriteSheet::from_rgba(256, 256, std::move(pixels)).value();
  const sprite::Frame frame{40, 60, 64, 96, 0};
  renderer::Canvas canvas(1280, 704);
  for (auto _ : state) {
    canvas.draw_frame(sheet, frame, 600, 300, 3, true);
    benchmark::DoNotOptimize(canvas.bytes().data());
  }
}
BENCHMARK(CanvasDrawFrame);

void BlitScaled(benchmark::State& state) {
  renderer::Canvas canvas(1280, 704);
  const Sprite s = fighter_sprite();
  for (auto _ : state) {
    art::raster::blit(canvas, s, {640.0f, 500.0f}, 4.0f, false);
    benchmark::DoNotOptimize(canvas.bytes().data());
  }
}
BENCHMARK(BlitScaled);

void BlitRectTile(benchmark::State& state) {
  renderer::Canvas canvas(1280, 704);
  Sprite tile(16, 16, {0, 0});
  tile.fill_rect(0, 0, 16, 16, color::rgb(90, 140, 60));
  for (auto _ : state) {
    // The 220 tiles, each 16 by 16 stretched over a 64 by 64 rectangle, cover 1280 by 704 exactly;
    // for example, i = 25 gives x = 5 * 64 = 320 and y = 1 * 64 = 64.
    for (int i = 0; i < 20 * 11; ++i) {
      const int x = (i % 20) * 64, y = (i / 20) * 64;
      art::raster::blit_rect(canvas, tile, {x, y, x + 64, y + 64});
    }
    benchmark::DoNotOptimize(canvas.bytes().data());
  }
}
BENCHMARK(BlitRectTile);

void BlitTurned(benchmark::State& state) {
  renderer::Canvas canvas(1280, 704);
  const Sprite s = fighter_sprite();
  for (auto _ : state) {
    // The sprite is turned by PI / 5, which is 36 degrees.
    art::raster::blit_turned(canvas, s, {640.0f, 400.0f}, 4.0f, true, PI / 5, {0.0f, -30.0f});
    benchmark::DoNotOptimize(canvas.bytes().data());
  }
}
BENCHMARK(BlitTurned);

void LevelLayerFrame(benchmark::State& state) {
  const auto demo = level::Level::demo().value();
  renderer::Canvas canvas(1280, 704);
  float t = 0.0f;
  for (auto _ : state) {
    // The offset of -30 * 64 is thirty units at the 64 pixels a unit passed next, and t advances a
    // sixtieth of a second per frame so the layer's animation keeps moving.
    art::level(canvas, 0, demo.core_level(), {-30.0f * 64.0f, 0.0f}, 64.0f, t);
    t += 1.0f / 60.0f;
    benchmark::DoNotOptimize(canvas.bytes().data());
  }
}
BENCHMARK(LevelLayerFrame);

}  // namespace

// Supplies the program's main, which runs every benchmark registered above.
BENCHMARK_MAIN();
