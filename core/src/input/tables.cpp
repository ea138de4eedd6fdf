/*
 * Builds the display text for the control layouts and the hashes for input sources and probes.
 * label indexes a fixed table by the action's numeric value. join_rows turns an (action, code)
 * table into one comma-separated line, naming each code with the function it is given. The two
 * std::hash specializations fold a small tag for the variant alternative together with the value,
 * so a key and a button with the same numeric code hash apart.
 */
#include <array>
#include <string>

#include "control_scheme/source.hpp"
#include "zorv_core/input.hpp"

namespace zorv_core::input {

namespace {

// The order must follow the numeric order of KeyAction, because label() indexes this table by the
// cast action value.
constexpr std::array<std::string_view, KEY_ACTION_COUNT> LABELS = {
    "Left",   "Right",  "Up",     "Down",    "Jump",    "Attack",     "Special", "Defend",
    "Dash",   "Slide",  "Pursue", "Flip",    "Confirm", "Back/Pause", "Mute",    "Map",
};

template <class Rows, class Name>
std::string join_rows(const Rows& rows, Name name) {
  std::string out;
  for (const auto& [action, code] : rows) {
    if (!out.empty()) out += ", ";
    out += label(action);
    out += ' ';
    out += name(code);
  }
  return out;
}

std::string_view button_name(GamepadButton b) { return control_scheme::source::name(b); }
std::string_view key_name(Key k) { return control_scheme::key::name(k); }

}  // namespace

std::string_view label(KeyAction action) {
  const auto i = static_cast<std::size_t>(action);
  // An action value past the table gives an empty label instead of reading out of range.
  return i < LABELS.size() ? LABELS[i] : std::string_view{};
}

std::array<std::string, 2> pad_layout_lines() {
  return {"Pad in fights: stick/D-pad move, " + join_rows(PAD_FIGHT, button_name),
          "Pad in menus: stick/D-pad choose, " + join_rows(PAD_MENU, button_name)};
}

std::string arrow_layout_line() {
  return "Arrows seat (local party): " + join_rows(ARROWS_SEAT, key_name);
}

}  // namespace zorv_core::input

namespace {

std::size_t mix(std::size_t seed, std::size_t value) {
  return control_scheme::source::hash_mix(seed, value);
}

}  // namespace

std::size_t std::hash<zorv_core::input::Source>::operator()(
    const zorv_core::input::Source& s) const noexcept {
  using zorv_core::input::Source;
  if (const auto* k = std::get_if<Source::Key>(&s.source)) {
    // Tag 0 marks a key and tag 1 a button, so Key 3 and Button 3 mix to different seeds.
    return mix(0, static_cast<std::size_t>(k->key));
  }
  return mix(1, static_cast<std::size_t>(std::get<Source::Button>(s.source).button));
}

std::size_t std::hash<zorv_core::input::Probe>::operator()(
    const zorv_core::input::Probe& p) const noexcept {
  using zorv_core::input::Probe;
  if (const auto* k = std::get_if<Probe::Key>(&p.probe)) {
    return mix(0, static_cast<std::size_t>(k->key));
  }
  if (const auto* b = std::get_if<Probe::Button>(&p.probe)) {
    // The pad is mixed in before the button, so the same button on two pads hashes apart.
    return mix(mix(1, b->pad), static_cast<std::size_t>(b->button));
  }
  // Tag 2 keeps a stick probe apart from key and button probes that carry the same number.
  return mix(2, std::get<Probe::Stick>(p.probe).pad);
}
