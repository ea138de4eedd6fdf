/*
 * Holds fixed per-kind rows: body and colour values in ROWS and movement stats in MOVES, both
 * tuned at size 48. Each lookup checks the kind through index(), except name(). move_stats() and
 * body() scale the base values to a requested size.
 */
#include "zorv_core/roster.hpp"

#include <array>
#include <string>

#include "scalars/stop.hpp"

namespace zorv_core::roster {

namespace {

using fight::event::Rgba;
using movement::MoveStats;

// Indexed by CharacterKind; body_scale and half_in_units read half_width and half_height from
// these rows.
constexpr KindRow ROWS[KIND_COUNT] = {
    {22.0f, 38.0f, 250.0f, 50.0f, 1.0f, 1.0f, Rgba{255, 150, 40, 255}},   // Dusko
    {21.0f, 42.0f, 235.0f, 47.0f, 1.0f, 0.95f, Rgba{90, 240, 120, 255}},  // Pelton
    {20.0f, 35.0f, 230.0f, 46.0f, 1.0f, 0.9f, Rgba{120, 190, 255, 255}},  // Kestri
    {21.0f, 36.0f, 245.0f, 49.0f, 1.0f, 1.05f, Rgba{255, 56, 48, 255}},   // Umbrak
    {23.0f, 40.0f, 255.0f, 51.0f, 1.0f, 1.0f, Rgba{120, 230, 90, 255}},   // Tamble
    {34.0f, 84.0f, 300.0f, 60.0f, 1.0f, 1.25f, Rgba{150, 230, 255, 255}},  // Turbo Mecha Kestri
    {40.0f, 76.0f, 340.0f, 68.0f, 0.6f, 1.3f, Rgba{255, 120, 30, 255}},   // Gravok
    {31.0f, 44.0f, 290.0f, 58.0f, 0.8f, 1.15f, Rgba{190, 220, 60, 255}},  // Vorsk
};

// run, top, momentum, accel, brake, air_accel, jump_speed, double_jump,
// high_jump, back_jump, wall_jump, bounce, surface_speed, dash_speed, weight.
constexpr MoveStats stats(float run, float top, float momentum, float accel, float brake, float air_accel,
                          float jump_speed, float double_jump, float high_jump, float back_jump,
                          float wall_jump, float bounce, float surface_speed, float dash_speed,
                          float weight) {
  // Every table row gets size 48 and one air jump, the base that move_stats scales from.
  MoveStats m;
  m.run = run;
  m.top = top;
  m.momentum = momentum;
  m.accel = accel;
  m.brake = brake;
  m.air_accel = air_accel;
  m.jump_speed = jump_speed;
  m.double_jump = double_jump;
  m.high_jump = high_jump;
  m.back_jump = back_jump;
  m.wall_jump = wall_jump;
  m.bounce = bounce;
  m.surface_speed = surface_speed;
  m.dash_speed = dash_speed;
  m.weight = weight;
  m.size = 48.0f;
  m.air_jump_count = 1;
  return m;
}

// Arguments follow the order in the comment above stats().
constexpr MoveStats MOVES[KIND_COUNT] = {
    stats(600, 1800, 0.1f, 4200, 5600, 2600, 1150, 1000, 1500, 1420, 1050, 1100, 360, 1500, 1.0f),
    stats(540, 1850, 0.095f, 3300, 4600, 2800, 1190, 1060, 1570, 1480, 1100, 1160, 330, 1420, 0.84f),
    stats(760, 2300, 0.105f, 5200, 5400, 3000, 1150, 1000, 1500, 1420, 1060, 1120, 470, 1750, 1.0f),
    stats(700, 2150, 0.105f, 4600, 5800, 2900, 1170, 1020, 1520, 1440, 1060, 1120, 430, 1700, 1.0f),
    stats(620, 1750, 0.09f, 4000, 5000, 2700, 1160, 1080, 1480, 1400, 1060, 1180, 360, 1480, 0.94f),
    stats(620, 1600, 0.075f, 3400, 4400, 2200, 1090, 960, 1420, 1340, 980, 1060, 360, 1550, 1.0f),
    stats(520, 1500, 0.07f, 2800, 4000, 2000, 1080, 960, 1300, 1220, 940, 1000, 260, 1350, 1.1f),
    stats(560, 1700, 0.085f, 4600, 5200, 2400, 1110, 980, 1400, 1330, 1000, 1060, 300, 1450, 1.05f),
};

std::size_t index(CharacterKind kind) {
  const auto i = static_cast<std::size_t>(kind);
  // A kind at or past KIND_COUNT stops with its number.
  if (i >= KIND_COUNT) scalars::stop("fighter kind out of range: " + std::to_string(i));
  return i;
}

}  // namespace

const KindRow& row(CharacterKind kind) { return ROWS[index(kind)]; }

const movement::MoveStats& move_row(CharacterKind kind) { return MOVES[index(kind)]; }

movement::MoveStats move_stats(CharacterKind kind, float size) {
  const float s = size / 48.0f;
  MoveStats m = move_row(kind);
  // Speeds and accelerations scale linearly with size over 48, while momentum and weight stay
  // fixed; size 96 doubles the first row's run to 1200.
  for (float* v : {&m.run, &m.top, &m.accel, &m.brake, &m.air_accel, &m.jump_speed, &m.double_jump,
                   &m.high_jump, &m.back_jump, &m.wall_jump, &m.bounce, &m.surface_speed, &m.dash_speed}) {
    *v = *v * s;
  }
  m.size = size;
  m.air_jump_count = 1;
  return m;
}

std::string_view name(CharacterKind kind) {
  static constexpr std::array<std::string_view, KIND_COUNT> NAMES{
      "Dusko", "Pelton", "Kestri", "Umbrak", "Tamble", "Turbo Mecha Kestri", "Gravok", "Vorsk"};
  // Uses modulo instead of index(), so an out-of-range kind wraps to a listed name and does not
  // stop.
  return NAMES[static_cast<std::size_t>(kind) % KIND_COUNT];
}

float body_scale(CharacterKind kind) { return row(kind).half_height / 38.0f; }

std::pair<float, float> half_in_units(CharacterKind kind) {
  return {row(kind).half_width / 48.0f, row(kind).half_height / 48.0f};
}

Body body(CharacterKind kind, float size) {
  const float s = size / 48.0f;
  // Half sizes and stats are both scaled for the same size.
  return Body{row(kind).half_width * s, row(kind).half_height * s, move_stats(kind, size)};
}

}  // namespace zorv_core::roster
