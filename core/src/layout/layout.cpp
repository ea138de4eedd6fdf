/*
 * Holds the fixed screen geometry of the menus and the pointer and directional navigation that use
 * it. targets lists the clickable areas of a phase, in an order where the first match wins.
 * target_at applies that list to a pointer position. neighbor picks the next rectangle in a
 * direction from the centres of the rectangles, and practice_pause_row_at hit-tests the rows of
 * the practice pause menu.
 */
#include "zorv_core/layout.hpp"

#include <algorithm>
#include <cmath>

namespace zorv_core::layout {

using flow::Mode;
using flow::Phase;

bool Rect::contains(float px, float py) const {
  // Written as plain comparisons so that a NaN anywhere answers false.
  return x <= px && px <= x + w && y <= py && py <= y + h;
}

float Rect::centre_x() const { return x + w / 2.0f; }
float Rect::centre_y() const { return y + h / 2.0f; }

Rect title_button(std::size_t i) {
  // Even buttons go left of the pair's centre and odd ones right. Buttons 0 and 1 get x = 280 and
  // 660, buttons 2 and 3 get x = 290 and 650.
  const float s = i % 2 == 0 ? -1.0f : 1.0f;
  if (i < 2) {
    return {470.0f + 190.0f * s, 323.0f, 340.0f, 110.0f};
  }
  if (i < 4) {
    return {470.0f + 180.0f * s, 438.0f, 340.0f, 72.0f};
  }
  // Settings, Credits and Quit sit in one line, centred on Credits.
  return {(static_cast<float>(i) - 5.0f) * 210.0f + 545.0f, 524.0f, 190.0f, 52.0f};
}

std::array<Rect, TITLE_BUTTON_COUNT> title_buttons() {
  std::array<Rect, TITLE_BUTTON_COUNT> rects{};
  for (std::size_t i = 0; i < rects.size(); ++i) {
    rects[i] = title_button(i);
  }
  return rects;
}

Rect world_card(std::size_t i) {
  return {64.0f + 294.0f * static_cast<float>(i), 150.0f, 270.0f, 250.0f};
}

namespace {

// The modes whose character screen has a difficulty bar.
bool has_difficulty(Mode mode) {
  // Training and HowToPlay have no difficulty bar.
  return mode == Mode::Arcade || mode == Mode::VersusCpu || mode == Mode::LocalParty;
}

void character_targets(Mode mode, std::vector<HitArea>& out) {
  // Eight cards in a 4-by-2 grid. Card 5 is in column 1 and row 1, so its corner is (262, 330).
  // The bottom row ends at y = 518, above the buttons at 534.
  for (std::size_t i = 0; i < 8; ++i) {
    const float column = static_cast<float>(i % 4);
    const float row = static_cast<float>(i / 4);
    out.push_back({{80.0f + 182.0f * column, 126.0f + 204.0f * row, 166.0f, 188.0f},
                   target::Character{i}});
  }
  out.push_back({{682.0f, 534.0f, 90.0f, 52.0f}, target::Start{}});
  if (has_difficulty(mode)) {
    out.push_back({{366.0f, 534.0f, 300.0f, 52.0f}, target::Difficulty{}});
  }
}

void world_targets(Mode mode, std::vector<HitArea>& out) {
  for (std::size_t i = 0; i < WORLD_CARD_COUNT; ++i) {
    // Each card's Row target carries the card index.
    out.push_back({world_card(i), target::Row{i}});
  }
  // The arcade picks its area from the ladder, so it has no area chips.
  if (mode == Mode::Arcade) {
    return;
  }
  for (std::size_t w = 0; w < WORLD_CARD_COUNT; ++w) {
    // Four chips sit under each card at y = 420 + 27a and share its x and width.
    for (std::size_t a = 0; a < 4; ++a) {
      const float x = 64.0f + 294.0f * static_cast<float>(w);
      const Rect chip{x, 420.0f + 27.0f * static_cast<float>(a), 270.0f, 24.0f};
      out.push_back({chip, target::Area{w, a}});
    }
  }
}

void settings_targets(std::size_t scroll, std::vector<HitArea>& out) {
  constexpr std::size_t last_value_row = SETTINGS_BACK_ROW - 1;
  // Only the value rows inside the window starting at scroll are listed, and they are drawn from y
  // = 140 whatever the scroll. A scroll past the last value row leaves only the Back button.
  if (scroll <= last_value_row) {
    const std::size_t end = std::min(scroll + SETTINGS_WINDOW - 1, last_value_row);
    for (std::size_t r = scroll; r <= end; ++r) {
      out.push_back({{260.0f, 140.0f + 56.0f * static_cast<float>(r - scroll), 760.0f, 48.0f},
                     target::Row{r}});
    }
  }
  // The Back row sits at a fixed spot and does not move with scrolling.
  out.push_back({{510.0f, 424.0f, 260.0f, 52.0f}, target::Row{SETTINGS_BACK_ROW}});
}

}  // namespace

std::vector<HitArea> targets(Phase phase, Mode mode, std::size_t settings_scroll) {
  std::vector<HitArea> out;
  switch (phase) {
    case Phase::Boot:
      // Boot has a single clickable area, reported as row 0.
      out.push_back({{400.0f, 120.0f, 340.0f, 118.0f}, target::Row{0}});
      break;
    case Phase::Title:
      for (std::size_t i = 0; i < TITLE_BUTTON_COUNT; ++i) {
        out.push_back({title_button(i), target::Row{i}});
      }
      break;
    case Phase::CharacterSelect:
      character_targets(mode, out);
      break;
    case Phase::WorldSelect:
      world_targets(mode, out);
      break;
    case Phase::Settings:
      settings_targets(settings_scroll, out);
      break;
    case Phase::Paused:
      for (std::size_t i = 0; i < 3; ++i) {
        out.push_back({{430.0f, 280.0f + 88.0f * static_cast<float>(i), 420.0f, 70.0f},
                       target::Row{i}});
      }
      break;
    case Phase::Results:
    case Phase::Continue:
      for (std::size_t i = 0; i < 2; ++i) {
        // Two buttons 360 apart, at x = 300 and 660.
        out.push_back({{(static_cast<float>(i) - 0.5f) * 360.0f + 480.0f, 551.0f, 320.0f, 78.0f},
                       target::Row{i}});
      }
      break;
    case Phase::Verdict:
      for (std::size_t i = 0; i < 3; ++i) {
        // Three buttons 370 apart, at x = 100, 470 and 840.
        out.push_back({{(static_cast<float>(i) - 1.0f) * 370.0f + 470.0f, 561.0f, 340.0f, 78.0f},
                       target::Row{i}});
      }
      break;
    // Every phase not listed has no clickable areas.
    default:
      break;
  }
  return out;
}

std::optional<Target> first_hit(std::span<const HitArea> areas, float px, float py) {
  // Areas are checked in list order, so the earlier of two overlapping areas wins.
  for (const HitArea& area : areas) {
    if (area.rect.contains(px, py)) {
      return area.target;
    }
  }
  return std::nullopt;
}

std::optional<Target> target_at(Phase phase, Mode mode, std::size_t settings_scroll, float px,
                                float py) {
  return first_hit(targets(phase, mode, settings_scroll), px, py);
}

std::optional<std::size_t> neighbor(std::span<const Rect> rects, std::size_t current,
                                    Direction direction) {
  if (current >= rects.size()) {
    return std::nullopt;
  }
  const float cx = rects[current].centre_x();
  const float cy = rects[current].centre_y();
  std::optional<std::size_t> best;
  float best_score = 0.0f;
  for (std::size_t j = 0; j < rects.size(); ++j) {
    if (j == current) {
      continue;
    }
    const float dx = rects[j].centre_x() - cx;
    const float dy = rects[j].centre_y() - cy;
    float primary = 0.0f;
    float cross = 0.0f;
    switch (direction) {
      case Direction::Up: primary = -dy; cross = dx; break;
      case Direction::Down: primary = dy; cross = dx; break;
      case Direction::Left: primary = -dx; cross = dy; break;
      case Direction::Right: primary = dx; cross = dy; break;
    }
    const float side = std::fabs(cross);
    // Only what lies clearly ahead, within a cone of about 68 degrees to
    // each side, counts; a sideways offset weighs four times the distance.
    if (!(primary > 1.0f && primary * 2.5f >= side)) {
      continue;
    }
    // For Right, a rectangle at dx 100 and dy 30 scores 100 + 120 = 220, so one straight ahead at
    // dx 200 and dy 0 beats it with 200. On equal scores the lower index is kept.
    const float score = primary + 4.0f * side;
    if (!best || score < best_score) {
      best = j;
      best_score = score;
    }
  }
  return best;
}

std::optional<std::size_t> practice_pause_row_at(float px, float py) {
  // The negated check also turns a NaN x away.
  if (!(430.0f <= px && px <= 850.0f)) {
    return std::nullopt;
  }
  for (std::size_t row = 0; row < 4; ++row) {
    // Rows are 64 tall every 76, leaving 12-unit gaps that hit nothing. py 300 falls in row 1 (286
    // to 350); py 280 falls in the gap.
    const float top = 210.0f + 76.0f * static_cast<float>(row);
    if (top <= py && py <= top + 64.0f) {
      return row;
    }
  }
  return std::nullopt;
}

}  // namespace zorv_core::layout
