#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "zorv_core/fight/event.hpp"
#include "zorv_core/movement.hpp"

// The eight fighter kinds and every per-kind number of the fight rules.
// Lengths are written for a fighter of size 48 and scale with size / 48.
namespace zorv_core::roster {

// The kind's number is also its sprite tile. Every per-fighter table of the
// game is indexed by it.
enum class CharacterKind : std::uint8_t {
  Dusko = 0,
  Pelton = 1,
  Kestri = 2,
  Umbrak = 3,
  Tamble = 4,
  TurboMechaKestri = 5,
  Gravok = 6,
  Vorsk = 7,
};

inline constexpr std::size_t KIND_COUNT = 8;

inline constexpr std::array<CharacterKind, KIND_COUNT> ALL_KINDS = {
    CharacterKind::Dusko,  CharacterKind::Pelton,           CharacterKind::Kestri, CharacterKind::Umbrak,
    CharacterKind::Tamble, CharacterKind::TurboMechaKestri, CharacterKind::Gravok, CharacterKind::Vorsk,
};

// One kind's row of the roster.
struct KindRow {
  float half_width = 0.0f;   // body half extents at size 48
  float half_height = 0.0f;
  float hp = 0.0f;           // hit points at the start and the cap of every gain
  float giant_reserve = 0.0f;
  float knockback_taken = 1.0f;  // multiplies the knockback of every landed hit
  float special_power = 1.0f;    // multiplies strike damage, specials and bursts
  fight::event::Rgba accent;     // warp and height-move flashes, special shots
};

const KindRow& row(CharacterKind kind);

// The kind's movement numbers at size 48, outside the Giant form.
const movement::MoveStats& move_row(CharacterKind kind);

// The kind's movement numbers at a size: every speed and acceleration times
// size / 48, momentum and weight as they stand, one air jump.
movement::MoveStats move_stats(CharacterKind kind, float size);

// The kind's display name: "Dusko" ... "Turbo Mecha Kestri", "Gravok", "Vorsk".
std::string_view name(CharacterKind kind);

// The kind's number.
constexpr std::uint8_t tile(CharacterKind kind) { return static_cast<std::uint8_t>(kind); }

// Half height / 38: Dusko 1, Gravok 2.
float body_scale(CharacterKind kind);

// The half extents in world units: (half width / 48, half height / 48).
std::pair<float, float> half_in_units(CharacterKind kind);

// A kind's body at a size, with no power form.
struct Body {
  float half_w = 0.0f;
  float half_h = 0.0f;
  movement::MoveStats stats;
};

Body body(CharacterKind kind, float size);

}  // namespace zorv_core::roster
