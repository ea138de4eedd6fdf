/*
 * Builds core fighters and reads a kind's size, scale and stats, always at this style's SIZE.
 */
#include "zorv_vector/fighter.hpp"

#include "zorv_vector/fighter/kind.hpp"

namespace zorv_vector::fighter {

zorv_core::fight::fighter::Fighter new_fighter(zorv_core::roster::CharacterKind kind, std::size_t seat, float x,
                                               float y, bool facing_right) {
  return zorv_core::fight::fighter::Fighter(kind, seat, x, y, facing_right, SIZE);
}

namespace kind {

planar::Vector<float> Kind::half() const {
  // Uses the same SIZE that new_fighter passes.
  const auto body = zorv_core::roster::body(kind, SIZE);
  return {body.half_w, body.half_h};
}

float Kind::scale() const { return zorv_core::roster::body_scale(kind); }

Stats Kind::stats() const {
  // The body's stats at SIZE, paired with the hp from the kind's roster row.
  return Stats{zorv_core::roster::body(kind, SIZE).stats, zorv_core::roster::row(kind).hp};
}

}  // namespace kind

}  // namespace zorv_vector::fighter
