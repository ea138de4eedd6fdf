// The boot card and the gag card that follows it. The gag is a pure
// function of the phase clock, so it restarts whenever the App re-enters
// the phase; the App decides when either card ends.
#include <cmath>

#include "kit.hpp"
#include "scalars/consts.hpp"
#include "zorv_pixel/menu/logo.hpp"
#include "zorv_pixel/menu/portrait.hpp"
#include "zorv_pixel/menu/scenery.hpp"

namespace zorv_pixel::menu::pages {

using zorv_core::app::App;

namespace {

using kit::nearest;
using kit::trunc;
using kit::WHITE;
using paint::ease;
using paint::window;
using scalars::consts::f32::PI;

// The gag's stages by the phase clock: the biter's entrance, the studio
// card, then the two publisher marks.
constexpr float STUDIO_AT = 1.3f;
constexpr float FIRST_MARK_AT = 2.4f;
constexpr float SECOND_MARK_AT = 3.4f;
// The Skip hint goes away once the second mark has fallen.
constexpr float SKIP_UNTIL = 4.1f;

constexpr Rgba MARK_RED{230, 30, 40, 255};
constexpr Rgba MARK_BLUE{70, 140, 255, 255};

// A jaw opening of 0..1 that snaps open and shut at the given rate.
float chomping(float clock, float rate) { return std::pow(0.5f * std::sin(rate * clock) + 0.5f, 0.7f); }

// The biter lunges in from the right and grows until it fills the frame,
// which turns white at the end.
void entrance(Canvas& canvas, float clock) {
  const float v = ease(window(clock, 0.1f, 1.2f));
  const std::int32_t r = 16 + trunc(120.0f * v * v);
  const Point centre{350 - trunc(190.0f * v), 105 - trunc(30.0f * v)};
  logo::chain(canvas, {330, 132}, {centre.x + 3 * r / 5, centre.y + r / 3}, 7);
  logo::chomp(canvas, centre, r, chomping(clock, 18.0f), -1);
  logo::flash(canvas, window(clock, 1.15f, STUDIO_AT));
}

void mascot(Canvas& canvas, float time) {
  paint::ellipse(canvas, {160, 48}, {13, 11}, WHITE);
  paint::ellipse(canvas, {160, 48}, {11, 9}, {32, 32, 40, 255});
  paint::fill(canvas, {151, 33, 3, 6}, WHITE);
  paint::fill(canvas, {167, 33, 3, 6}, WHITE);
  const float beat = 1.3f * time;
  const std::int32_t eye = beat - std::floor(beat) > 0.92f ? 1 : 4;  // a blink
  paint::fill(canvas, {154, 46, 2, eye}, WHITE);
  paint::fill(canvas, {164, 46, 2, eye}, WHITE);
  paint::fill(canvas, {158, 51, 5, 3}, WHITE);
}

void studio_card(Canvas& canvas, float clock, float time) {
  mascot(canvas, time);
  constexpr std::string_view STUDIO = "Velmaro Entertainment";
  constexpr std::string_view PRESENTS = "presents";
  kit::outlined(canvas, {160 - kit::width(STUDIO) / 2, 74}, STUDIO);
  kit::outlined(canvas, {160 - kit::width(PRESENTS) / 2, 86}, PRESENTS, {200, 200, 224, 255});
  // Fades in over 0.3 s and out over the last 0.2 s of the stage.
  const float shown = window(clock, STUDIO_AT, 1.6f) * (1.0f - window(clock, 2.2f, FIRST_MARK_AT));
  const auto veil = static_cast<std::uint8_t>(trunc(kit::unit(1.0f - shown) * 255.0f));
  paint::blend_rect(canvas, {0, 0, 320, 176}, kit::black(veil));
  logo::flash(canvas, 1.0f - window(clock, STUDIO_AT, 1.45f));
}

void first_mark(Canvas& canvas, std::int32_t drop) {
  paint::ellipse(canvas, {160, 72 + drop}, {86, 22}, MARK_RED);
  paint::ellipse(canvas, {160, 72 + drop}, {80, 17}, {28, 24, 48, 255});
  paint::disc(canvas, {96, 72 + drop}, 7, MARK_RED);
  paint::fill(canvas, {92, 69 + drop, 2, 2}, WHITE);
  paint::fill(canvas, {99, 70 + drop, 2, 2}, WHITE);
  constexpr std::string_view NAME = "Pellwick";
  kit::outlined(canvas, {168 - kit::width(NAME), 66 + drop}, NAME, MARK_RED, 2);
}

void second_mark(Canvas& canvas, std::int32_t drop, float time) {
  paint::gradient(canvas, {70, 57 + drop, 176, 31}, MARK_BLUE, {20, 60, 190, 255}, 4);
  // Speed lines that slide right a pixel per 1/100 s and jump back every
  // 16 pixels.
  const std::int32_t k = ((trunc(100.0f * time) % 16) + 16) % 16;
  struct Line {
    std::int32_t from, to, row;
  };
  constexpr Line LINES[] = {{0, 29, 65}, {-7, 15, 72}, {-14, 1, 79}};
  for (const Line& l : LINES) paint::fill(canvas, {k + l.from, l.row + drop, l.to - l.from + 1, 2}, MARK_BLUE);
  constexpr std::string_view NAME = "QUORLAX";
  kit::outlined(canvas, {160 - kit::width(NAME), 65 + drop}, NAME, WHITE, 2);
}

// A publisher mark knocked down by the biter coming from side g (-1 left,
// +1 right); s is the seconds into the stage.
void knockdown(Canvas& canvas, const App& app, float clock, float s, std::int32_t g, float time) {
  const float fall = window(s, 0.62f, 1.0f);
  const std::int32_t drop = trunc(fall * fall * 70.0f);
  if (g < 0) {
    first_mark(canvas, drop);
  } else {
    second_mark(canvas, drop, time);
  }

  const float v = ease(window(s, 0.3f, 0.62f));
  const Point centre{160 + g * (200 - trunc(140.0f * v)), 82 - (trunc(10.0f * v) + trunc(20.0f * std::sin(PI * v)))};
  // Wide open at the bite, then a lazy chomp.
  const float jaw = s < 0.62f ? std::fmax(chomping(clock, 14.0f), v) : 0.4f * chomping(clock, 22.0f);
  logo::chain(canvas, {160 + 190 * g, 110}, centre, 6);
  logo::chomp(canvas, centre, 30, jaw, -g);
  if (s > 0.6f && s < 0.75f) logo::flash(canvas, (1.0f - window(s, 0.6f, 0.75f)) * 0.5f);
  if (clock < SKIP_UNTIL) kit::hints(canvas, app, {{widgets::Prompt::Confirm, "Skip"}});
}

}  // namespace

void boot(Canvas& canvas, const MenuContext& context) {
  const float t = context.time;
  scenery::menu_backdrop(canvas, context.app, t);
  const std::int32_t bob = nearest(2.0f * std::sin(2.2f * t));
  const widgets::ButtonStyle style{3, context.app.menu.squash(0), t, widgets::ButtonTone::Gold, true};
  widgets::button(canvas, {76, 44 + bob, 108, 34}, "PLAY", style);
  portrait::standing(canvas, zorv_core::roster::CharacterKind::Dusko, {260, 146}, 1, true, t);
  logo::shell_sprite(canvas, {60, 70 + trunc(3.0f * std::sin(3.0f * t))});
  kit::hints(canvas, context.app, {{widgets::Prompt::Confirm, "Press PLAY"}});
}

void gag(Canvas& canvas, const MenuContext& context) {
  const float clock = context.app.phase_time;
  const float t = context.time;
  scenery::menu_backdrop(canvas, context.app, t);
  if (clock < STUDIO_AT) return entrance(canvas, clock);
  paint::blend_rect(canvas, {0, 0, 320, 176}, kit::black(70));
  if (clock < FIRST_MARK_AT) return studio_card(canvas, clock, t);
  if (clock < SECOND_MARK_AT) return knockdown(canvas, context.app, clock, clock - FIRST_MARK_AT, -1, t);
  knockdown(canvas, context.app, clock, clock - SECOND_MARK_AT, 1, t);
}

}  // namespace zorv_pixel::menu::pages
