#pragma once

#include <cstdint>

#include "zorv_pixel/menu/paint.hpp"

// The game's title logo in the pixel style and the small code-drawn art of
// the boot and gag cards: a chained biter with its chain, a white flash and
// a shell. Everything is painted from code; nothing is loaded.
namespace zorv_pixel::menu::logo {

using paint::Canvas;
using paint::Point;

// The logo centred on the point at letter scale b (at least 1): "BRAST", a
// gold coin for the O, "VY.", a big red "Z" and a small "SUPER" plate above
// the first letters. Each letter sits a fixed jitter off the baseline and
// hops down a pixel now and then; the coin sparkles.
void logo(Canvas& canvas, Point centre, std::int32_t scale, float time);
// A chain of `links` links from `from` toward `to` (the end point itself
// gets none), sagging up to 8 pixels in the middle.
void chain(Canvas& canvas, Point from, Point to, std::int32_t links);
// The chained biter: a dark speckled ball of radius R with a sheen, an eye
// and a mouth opening (0..1) toward its facing (+1 right, else left) with
// two rows of teeth.
void chomp(Canvas& canvas, Point centre, std::int32_t radius, float opening, std::int32_t facing);
// A white veil over the whole canvas; 1 or more turns it white, 0 or less
// (or NaN) leaves it.
void flash(Canvas& canvas, float amount);
// A small blue shell with a glint.
void shell_sprite(Canvas& canvas, Point centre);

// The vertical offset of the letter of the given seed: -1, 0 or +1 units.
std::int32_t letter_jitter(std::uint32_t seed);
// Whether the biter's body pixel at (dx, dy) from its centre is a speckle.
bool speckle(std::int32_t dx, std::int32_t dy);

}  // namespace zorv_pixel::menu::logo
