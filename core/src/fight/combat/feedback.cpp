/*
 * Raises screen feedback requests: punch and hit stop keep the largest value asked for, and a
 * flash is replaced only by a strictly stronger one.
 */
#include "scalars/math.hpp"
#include "zorv_core/fight/combat.hpp"

namespace zorv_core::fight::combat {

void Feedback::raise_punch(float value) { punch = scalars::max(punch, value); }

void Feedback::raise_hit_stop(float value) { hit_stop = scalars::max(hit_stop, value); }

void Feedback::raise_flash(float strength, float duration) {
  if (flash && flash->strength >= strength) return;
  flash = ScreenFlash{strength, duration};
}

}  // namespace zorv_core::fight::combat
