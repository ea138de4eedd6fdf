/*
 * Maps an event to a one-byte tag: the cue's variant index, 10 for a sound, otherwise 11.
 */
#include "zorv_core/fight/event.hpp"

namespace zorv_core::fight::event {

std::uint8_t tag(const Event& event) {
  if (const Cue* c = std::get_if<Cue>(&event)) return static_cast<std::uint8_t>(c->index());
  return std::holds_alternative<Sound>(event) ? 10 : 11;
}

}  // namespace zorv_core::fight::event
