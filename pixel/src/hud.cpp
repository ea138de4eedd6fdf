/*
 * Draws the fight HUD: one block per fighter in a screen corner, with its name, life, energy,
 * speed and power bars, a SUPER label, emerald and star pips, and combo counters. Block::at picks
 * the corner from the slot (i % 4). Blocks on the right mirror their layout, so bars fill from the
 * right edge and text aligns right. The free layout queries name_rect, super_rect and filled_span
 * build their Block against the fixed 320 x 176 layout rather than the canvas. hud_scale and
 * hud_size pick an integer scale from the window height.
 */
#include "zorv_pixel/hud.hpp"

#include <array>
#include <cmath>

#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "scalars/text.hpp"
#include "zorv_pixel/font.hpp"

namespace zorv_pixel::hud {

namespace {

using zorv_core::fight::fighter::Fighter;

// The layout queries' HUD.
constexpr std::int32_t LAYOUT_WIDTH = 320;
// Used only by the free layout queries, so their answers do not depend on the canvas being drawn.
constexpr std::int32_t LAYOUT_HEIGHT = 176;
// A name this wide loses its first word.
constexpr std::int32_t NAME_LIMIT = 82;
constexpr std::int32_t SUPER_WIDTH = 29;
constexpr std::int32_t PIP = 3;

// ceil(clamp(share, 0, 1) x columns).
std::int32_t filled(float share, std::int32_t columns) {
  // Rounds up, so any positive share shows at least one column: share 0.26 over 10 columns gives
  // ceil(2.6) = 3.
  return scalars::saturate<std::int32_t>(std::ceil(scalars::clamp(share, 0.0f, 1.0f) * static_cast<float>(columns)));
}

void fill(Canvas& canvas, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, Rgba colour) {
  // Skips zero or negative sizes, because casting a negative width to unsigned would give a huge
  // rectangle.
  if (w > 0 && h > 0) canvas.fill_rect(x, y, static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h), colour);
}

// Black one pixel left, right, above and below, then the text.
void outlined(Canvas& canvas, font::Point at, std::string_view text, Rgba colour) {
  font::note_text(canvas.width(), canvas.height(), at, text, 1);
  for (const font::Point d : {font::Point{-1, 0}, font::Point{1, 0}, font::Point{0, -1}, font::Point{0, 1}}) {
    font::blit(canvas, {at.x + d.x, at.y + d.y}, text, 1, BLACK);
  }
  font::blit(canvas, at, text, 1, colour);
}

// The blocks' names, made once.
std::string_view block_name(zorv_core::roster::CharacterKind kind) {
  // Built on the first call only, indexed by each kind's tile. The lookup below takes the tile
  // modulo KIND_COUNT, so it always lands inside the array.
  static const std::array<std::string, zorv_core::roster::KIND_COUNT> NAMES = [] {
    std::array<std::string, zorv_core::roster::KIND_COUNT> names;
    for (const auto k : zorv_core::roster::ALL_KINDS) names[zorv_core::roster::tile(k)] = hud_name(k);
    return names;
  }();
  return NAMES[zorv_core::roster::tile(kind) % zorv_core::roster::KIND_COUNT];
}

Rgba life_colour(const Fighter& f, float value, std::uint64_t ticks) {
  // Super time wins over the low-life blink. At or below 30% life the colour alternates every 6
  // ticks, LOW_LIFE then WHITE, a 12-tick period.
  if (f.super_time > 0.0f) return YELLOW;
  if (value <= 0.3f) return ticks % 12 < 6 ? LOW_LIFE : WHITE;
  return LIFE;
}

void draw_block(Canvas& canvas, const Block& b, const game::Game& match, std::size_t i) {
  const Fighter& f = match.fighters[i];
  const bool player = std::holds_alternative<game::pilot::Human>(match.pilots[i]);
  const std::string_view name = block_name(f.kind);
  const Rect n = b.name_rect(name);
  outlined(canvas, {n.x, n.y}, name, player ? WHITE : COMPUTER_NAME);

  const float full = zorv_core::roster::row(f.kind).hp;
  const float life = scalars::clamp(f.hp / full, 0.0f, 1.0f);
  // The trail is never shorter than the life share. With full 100, hp 40 and shown 70, life is 0.4
  // and trail is 0.7, so columns 0.4 to 0.7 show LIFE_TRAIL.
  const float trail = scalars::clamp(scalars::max(life, match.meters[i].shown / full), 0.0f, 1.0f);
  b.bar(canvas, 8, 3, trail, life, life_colour(f, life, match.ticks));

  const float energy = scalars::clamp(f.energy / 100.0f, 0.0f, 1.0f);
  // Bit 8 of the tick count flips every 8 ticks, so a full energy bar blinks yellow with a 16-tick
  // period.
  const bool blink_on = (match.ticks & 8u) == 0;
  b.bar(canvas, 12, 2, energy, energy, energy == 1.0f && blink_on ? YELLOW : ENERGY);

  draw_speed_bar(canvas, b.x, b.y + 15, f.speed_share(), b.right());

  if (f.power) {
    // Only forms 0 to 2 have a colour in POWER_FORM; a higher form draws no power bar.
    const auto form = static_cast<std::size_t>(f.power->form);
    const float share = f.power_share();
    if (form < 3) b.bar(canvas, 18, 2, share, share, POWER_FORM[form]);
  }

  if (energy == 1.0f) {
    const Rect s = b.super_rect();
    outlined(canvas, {s.x, s.y}, "SUPER", YELLOW);
  }

  if (f.emeralds > 0) {
    // Seven 3-pixel pips, 4 pixels apart, on row 21. On a right block they span x+53 to x+80, and
    // on a left block x to x+27. This leaves the other end of the row to the SUPER label.
    const std::int32_t first = b.right() ? b.x + 53 : b.x;
    for (std::int32_t k = 0; k < 7; ++k) {
      // Counted from the block's outer edge.
      const std::int32_t n_th = b.right() ? 7 - k : k + 1;
      fill(canvas, first + 4 * k, b.y + 21, PIP, PIP, f.emeralds >= n_th ? EMERALD_LIT : EMERALD_UNLIT);
    }
  }

  // The star pip sits just outside the block: 6 pixels left of a right block, or at x+83 beside a
  // left block.
  if (f.star > 0.0f) fill(canvas, b.right() ? b.x - 6 : b.x + 83, b.y + 8, PIP, PIP, YELLOW);
}

void draw_combos(Canvas& canvas, const game::Game& match) {
  const auto w = static_cast<std::int32_t>(canvas.width());
  const auto h = static_cast<std::int32_t>(canvas.height());
  const std::size_t n = match.fighters.size();
  for (std::size_t i = 0; i < n && i < match.meters.size(); ++i) {
    const std::uint32_t chain = match.meters[i].chain;
    // Only a chain of two or more hits shows a counter.
    if (chain < 2) continue;
    const std::string text = std::to_string(chain) + " HITS";
    const std::int32_t tw = font::text_width(text, 1);
    // On the side of the fighter who lands the hits.
    const std::size_t k = std::min(match.fighters[i].rival, n - 1) % 4;
    const bool right = k == 1 || k == 3;
    const bool bottom = k >= 2;
    // The text sits 87 pixels in from the chosen side, 16 from the top or 20 above the bottom.
    outlined(canvas, {right ? w - tw - 87 : 87, bottom ? h - 20 : 16}, text, YELLOW);
  }
}

}  // namespace

std::uint32_t hud_scale(std::uint32_t, std::uint32_t height) {
  // The width is ignored. Height 1080 gives 1080 x 0.075 / 28 = 2.89, which rounds to 3. Height
  // 176 rounds to 0 and is raised to 1 below.
  const float s = scalars::round(static_cast<float>(height) * 0.075f / 28.0f);
  return std::max<std::uint32_t>(1, scalars::saturate<std::uint32_t>(s));
}

std::pair<std::uint32_t, std::uint32_t> hud_size(std::uint32_t width, std::uint32_t height) {
  const std::uint32_t s = hud_scale(width, height);
  // The logical HUD size: 1920 x 1080 at scale 3 gives 640 x 360, and each side is kept at least
  // 1.
  return {std::max<std::uint32_t>(1, width / s), std::max<std::uint32_t>(1, height / s)};
}

// ---- Blocks ----

Block Block::at(std::uint8_t slot, std::int32_t width, std::int32_t height) {
  // Slots 1 and 3 go on the right and slots 2 and 3 at the bottom. On 320 x 176, slot 3 lands at
  // (236, 144).
  const std::uint8_t s = slot % 4;
  const bool right = s == 1 || s == 3;
  const bool bottom = s >= 2;
  return Block{right ? width - 84 : 4, bottom ? height - 32 : 4, s};
}

void Block::bar(Canvas& canvas, std::int32_t row, std::int32_t height, float trail, float value, Rgba colour) const {
  const std::int32_t y0 = y + row;
  // A one-pixel border around the track; the trail is drawn before the value, so the value covers
  // it where they overlap.
  fill(canvas, x - 1, y0 - 1, BLOCK_WIDTH + 2, height + 2, BORDER);
  fill(canvas, x, y0, BLOCK_WIDTH, height, TRACK);
  for (const auto& [share, c] : {std::pair{trail, LIFE_TRAIL}, std::pair{value, colour}}) {
    const Span s = filled_span(share);
    fill(canvas, s.start, y0, s.width, height, c);
  }
}

Rect Block::name_rect(std::string_view name) const {
  const std::int32_t w = font::text_width(name, 1);
  // A right block's name ends flush with the block's right edge.
  return Rect{right() ? x + BLOCK_WIDTH - w : x, y, w, font::GLYPH_HEIGHT};
}

Rect Block::super_rect() const {
  // Row 21 is shared with the emerald pips, so SUPER takes the end of the row the pips leave free.
  return Rect{right() ? x : x + BLOCK_WIDTH - SUPER_WIDTH, y + 21, SUPER_WIDTH, font::GLYPH_HEIGHT};
}

Span Block::filled_span(float share) const {
  const std::int32_t n = filled(share, BLOCK_WIDTH);
  // Right blocks fill leftward from their right edge.
  return Span{right() ? x + BLOCK_WIDTH - n : x, n};
}

Rect name_rect(std::uint8_t slot, std::string_view name) {
  return Block::at(slot, LAYOUT_WIDTH, LAYOUT_HEIGHT).name_rect(name);
}

Rect super_rect(std::uint8_t slot) { return Block::at(slot, LAYOUT_WIDTH, LAYOUT_HEIGHT).super_rect(); }

Span filled_span(std::uint8_t slot, float share) {
  return Block::at(slot, LAYOUT_WIDTH, LAYOUT_HEIGHT).filled_span(share);
}

std::string hud_name(zorv_core::roster::CharacterKind kind) {
  const std::string upper = scalars::text::to_ascii_upper(zorv_core::roster::name(kind));
  const auto words = scalars::text::split_white_space(upper);
  std::size_t first = 0;
  const auto joined = [&words](std::size_t from) {
    std::string s;
    for (std::size_t i = from; i < words.size(); ++i) {
      if (i > from) s += ' ';
      s += words[i];
    }
    return s;
  };
  while (words.size() - first >= 2 && font::text_width(joined(first), 1) >= NAME_LIMIT) ++first;
  return joined(first);
}

// ---- Speed ----

std::pair<std::uint32_t, std::uint32_t> speed_widths(float share) {
  std::uint32_t n = 0;
  if (share <= 1.0f) {
    // Up to 1 the share fills the normal columns. Above 1 the excess is doubled, so a share of 1.5
    // fills every overdrive column and 1.25 fills half of them, on top of a full normal part.
    n = scalars::saturate<std::uint32_t>(std::ceil(scalars::max(share, 0.0f) * static_cast<float>(SPEED_COLUMNS)));
  } else {
    const float over = scalars::clamp((share - 1.0f) * 2.0f, 0.0f, 1.0f);
    n = SPEED_COLUMNS + scalars::saturate<std::uint32_t>(std::ceil(over * static_cast<float>(OVERDRIVE_COLUMNS)));
  }
  // Returns the normal part capped at SPEED_COLUMNS, then the overdrive part; the overdrive part
  // is 0 whenever the share is at most 1.
  return {std::min(n, SPEED_COLUMNS), n > SPEED_COLUMNS ? n - SPEED_COLUMNS : 0};
}

void draw_speed_bar(Canvas& canvas, std::int32_t x, std::int32_t y, float share, bool right) {
  fill(canvas, x - 1, y - 1, BLOCK_WIDTH + 2, 4, BORDER);
  fill(canvas, x, y, BLOCK_WIDTH, 2, TRACK);
  const auto [normal, over] = speed_widths(share);
  const auto n = static_cast<std::int32_t>(normal);
  const auto o = static_cast<std::int32_t>(over);
  // A white divider column, drawn over the normal fill and before the overdrive fill. On a right
  // block the normal part grows leftward from the right edge, and the overdrive part grows
  // leftward ending at x + OVERDRIVE_COLUMNS.
  const auto mark = static_cast<std::int32_t>(right ? OVERDRIVE_COLUMNS - 1 : SPEED_COLUMNS);
  fill(canvas, right ? x + BLOCK_WIDTH - n : x, y, n, 2, SPEED);
  fill(canvas, x + mark, y, 1, 2, WHITE);
  fill(canvas, right ? x + static_cast<std::int32_t>(OVERDRIVE_COLUMNS) - o : x + static_cast<std::int32_t>(SPEED_COLUMNS),
       y, o, 2, OVERDRIVE);
}

// ---- Drawing ----

void draw(Canvas& canvas, const game::Game& match) {
  const auto w = static_cast<std::int32_t>(canvas.width());
  const auto h = static_cast<std::int32_t>(canvas.height());
  for (std::size_t i = 0; i < match.fighters.size(); ++i) {
    // The slot is i % 4, so a fifth fighter shares the first fighter's corner.
    draw_block(canvas, Block::at(static_cast<std::uint8_t>(i % 4), w, h), match, i);
  }
  draw_combos(canvas, match);
}

void draw_phase(Canvas& canvas, const game::Game& match, zorv_core::flow::Phase phase, float countdown,
                std::string_view text) {
  using zorv_core::flow::Phase;
  constexpr std::int32_t CENTRE = 160;
  const auto banner = [&](std::string_view t, std::int32_t scale, std::int32_t row, Rgba fill_colour) {
    // Centres the text on x 160 at the given scale.
    const std::int32_t left = CENTRE - scale * font::text_width(t, 1) / 2;
    font::draw_outlined(canvas, {left, row}, t, scale, fill_colour, BLACK);
  };
  if (phase == Phase::Intro) {
    // The intro shows the given text until the countdown falls to 0.6, then "FIGHT!". Outside the
    // intro and knockout, the text shows at the top only while the match has no outcome.
    banner(countdown > 0.6f ? text : std::string_view("FIGHT!"), 3, 58, WHITE);
  } else if (phase == Phase::Knockout) {
    banner("K.O.!", 4, 58, YELLOW);
  } else if (!text.empty() && std::holds_alternative<game::outcome::None>(match.outcome)) {
    banner(text, 1, 4, WHITE);
  }
}

}  // namespace zorv_pixel::hud
