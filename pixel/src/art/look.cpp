/*
 * Keeps a per-thread Look and derives themes, colour grading and smooth noise from it. set_look
 * stores the value that look() returns by copy, and each thread starts from a default Look.
 * Look::of fills a Look from the app's saved settings, and Look::theme uses the landscape choice
 * to pick a world theme.
 */
#include "zorv_pixel/art/look.hpp"

#include <cmath>

#include "scalars/convert.hpp"
#include "zorv_core/app.hpp"
#include "zorv_core/world.hpp"

namespace zorv_pixel::art::look {

using color::rgb;

namespace {

thread_local Look LOOK{};

}  // namespace

void set_look(Look value) { LOOK = value; }

Look look() { return LOOK; }

Look Look::of(const zorv_core::app::App& app) {
  const auto& settings = app.save.settings;
  Look out;
  out.tile_pack = settings.tile_pack;
  out.time_of_day = settings.time_of_day;
  out.weather = settings.weather;
  // Arcade mode forces Auto, so theme falls back to the world number.
  out.landscape = app.mode == zorv_core::app::Mode::Arcade ? zorv_core::style::Style::Auto : app.landscape;
  return out;
}

std::string_view look_name(zorv_core::style::Style style) {
  static constexpr std::string_view NAMES[11] = {"Auto",  "Grass",   "Night peaks", "Desert",  "Castle", "Snow",
                                                 "Beach", "Haunted", "Jungle",      "Factory", "Space"};
  const auto i = static_cast<std::size_t>(style);
  // Values beyond the table give an empty name.
  return i < 11 ? NAMES[i] : std::string_view{};
}

WorldTheme theme_of_landscape(std::uint8_t landscape_index) {
  // Indices 0–3 use the four worlds' themes, and higher indices cycle through six landscape
  // themes. For example, 9 gives (9 - 4) % 6 = 5.
  if (landscape_index < 4) return zorv_core::world::WORLDS[landscape_index].theme;
  return zorv_core::world::theme::LANDSCAPE_THEMES[(landscape_index - 4u) % 6u];
}

WorldTheme Look::theme(std::uint32_t world) const {
  const auto style = static_cast<std::uint8_t>(landscape);
  // Styles 1–10 map to landscape indices 0–9. Auto and any value beyond 10 use the world number
  // modulo 4.
  if (style >= 1 && style <= 10) return theme_of_landscape(static_cast<std::uint8_t>(style - 1));
  return zorv_core::world::WORLDS[world % 4].theme;
}

Rgba graded(zorv_core::options::TimeOfDay time, Rgba colour) {
  using zorv_core::options::TimeOfDay;
  // Auto and fully transparent colours pass through unchanged. Night and any other value take the
  // default case.
  if (time == TimeOfDay::Auto || colour.a == 0) return colour;
  Rgba target;
  float share = 0.0f;
  switch (time) {
    case TimeOfDay::Day: target = rgb(255, 244, 208), share = 0.22f; break;
    case TimeOfDay::Dusk: target = rgb(208, 88, 88), share = 0.34f; break;
    default: target = rgb(16, 24, 80), share = 0.5f; break;
  }
  return Rgba{color::mix_channel(colour.r, target.r, share), color::mix_channel(colour.g, target.g, share),
              color::mix_channel(colour.b, target.b, share), colour.a};
}

float value_noise(float x, float period, std::uint32_t key) {
  const float u = x / period;
  const float fl = std::floor(u);
  const float f = u - fl;
  // Smoothstep easing: f = 0.5 gives s = 0.5, and f = 0.25 gives 0.15625. The slope is zero at
  // each integer u, so the noise has no kinks between periods.
  const float s = f * f * (3.0f - 2.0f * f);
  const auto i = scalars::saturate<std::int32_t>(fl);
  const auto j = scalars::saturate<std::int32_t>(fl + 1.0f);
  const float a = fraction16(cell_hash(i, 0, key));
  const float b = fraction16(cell_hash(j, 0, key));
  return a + (b - a) * s;
}

}  // namespace zorv_pixel::art::look
