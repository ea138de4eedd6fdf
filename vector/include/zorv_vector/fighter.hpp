#pragma once

#include <cstddef>

#include "zorv_core/fight/fighter.hpp"
#include "zorv_core/roster.hpp"

// Fighters as the vector style makes them: always at the vector tile size.
namespace zorv_vector::fighter {

// The size in world pixels of every vector fighter and tile.
inline constexpr float SIZE = 48.0f;

// A fighter of that kind standing with its feet at (x, y), at size 48.
zorv_core::fight::fighter::Fighter new_fighter(zorv_core::roster::CharacterKind kind, std::size_t seat, float x,
                                               float y, bool facing_right);

}  // namespace zorv_vector::fighter
