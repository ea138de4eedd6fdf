#pragma once

#include "planar/vector.hpp"
#include "zorv_core/movement.hpp"
#include "zorv_core/roster.hpp"

// The per-kind numbers the vector style reads, at its tile size of 48.
namespace zorv_vector::fighter::kind {

// The kind's movement numbers at size 48 followed by its hit points.
struct Stats {
  zorv_core::movement::MoveStats movement;
  float hp = 0.0f;

  friend bool operator==(const Stats&, const Stats&) = default;
};

// One character kind seen by the vector drawing and camera.
struct Kind {
  zorv_core::roster::CharacterKind kind = zorv_core::roster::CharacterKind::Dusko;

  // The body's half extents (width, height) at size 48.
  planar::Vector<float> half() const;
  // The kind's body scale (1 for Dusko).
  float scale() const;
  Stats stats() const;
};

}  // namespace zorv_vector::fighter::kind
