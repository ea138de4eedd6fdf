/*
 * Turns gamepad buttons and key sources into short display labels and lets the three source
 * variants serve as keys of standard unordered containers. Key labels come from key::name with one
 * leading "Key" or "Digit" removed, and gamepad labels come from the local name table. Each hash
 * starts with a variant tag (0, 1 or 2), then adds the pad index where the variant has one, then
 * the enum codes, and folds them all through hash_mix. The tag makes, for example, a Keys axis and
 * a GamepadButtons axis differ in their first hashed value.
 */
#include "control_scheme/source.hpp"

#include <array>
#include <type_traits>

namespace control_scheme::source {

namespace {

// name() indexes this table by the button's underlying value, so its order must follow the enum's
// numbering. For example, value 0 must be "South".
constexpr std::array<std::string_view, GAMEPAD_BUTTON_COUNT> BUTTON_NAMES = {
    "South",   "East",      "West",     "North",    "LeftShoulder", "RightShoulder", "LeftTrigger",
    "RightTrigger", "DPadUp", "DPadDown", "DPadLeft", "DPadRight",   "Start",         "Select",
};

// Goes through the underlying type to get an index. A negative underlying value would wrap to a
// huge size_t, which the bounds check in name() then turns into "?".
template <class E>
std::size_t num(E e) {
  return static_cast<std::size_t>(static_cast<std::underlying_type_t<E>>(e));
}

}  // namespace

std::string_view name(GamepadButton button) {
  const auto i = num(button);
  // Values at or past the table's size read as "?" rather than outside the array.
  return i < BUTTON_NAMES.size() ? BUTTON_NAMES[i] : std::string_view{"?"};
}

std::string ButtonSource::label() const {
  // The pad index is left out of the label, so {1, RightTrigger} and {0, RightTrigger} both read
  // "RightTrigger".
  if (const auto* g = std::get_if<Gamepad>(&source)) return std::string(name(g->button));
  std::string_view text = key::name(std::get<Key>(source).key);
  // Strips at most one prefix, and only at the start: KeyZ gives "Z" and Digit7 gives "7", while
  // NumpadEnter and ArrowLeft stay whole.
  for (std::string_view prefix : {std::string_view{"Key"}, std::string_view{"Digit"}}) {
    if (text.starts_with(prefix)) {
      text.remove_prefix(prefix.size());
      break;
    }
  }
  return std::string(text);
}

}  // namespace control_scheme::source

namespace {

using namespace control_scheme::source;

template <class E>
std::size_t code(E e) {
  return static_cast<std::size_t>(e);
}

// Folds the values in the order given, starting from seed 0, so the same values in a different
// order go through hash_mix differently.
std::size_t mix(std::initializer_list<std::size_t> values) {
  std::size_t seed = 0;
  for (auto v : values) seed = hash_mix(seed, v);
  return seed;
}

}  // namespace

std::size_t std::hash<ButtonSource>::operator()(const ButtonSource& s) const noexcept {
  if (const auto* k = std::get_if<ButtonSource::Key>(&s.source)) return mix({0, code(k->key)});
  const auto& g = std::get<ButtonSource::Gamepad>(s.source);
  // The pad index is hashed too, so the same button on two pads feeds different inputs to mix.
  return mix({1, g.pad, code(g.button)});
}

std::size_t std::hash<AxisSource>::operator()(const AxisSource& s) const noexcept {
  if (const auto* k = std::get_if<AxisSource::Keys>(&s.source)) {
    return mix({0, code(k->negative), code(k->positive)});
  }
  if (const auto* b = std::get_if<AxisSource::GamepadButtons>(&s.source)) {
    return mix({1, b->pad, code(b->negative), code(b->positive)});
  }
  const auto& a = std::get<AxisSource::GamepadAxis>(s.source);
  // Tag 2 marks the analog axis case, after 0 for keys and 1 for pad buttons.
  return mix({2, a.pad, code(a.axis)});
}

std::size_t std::hash<StickSource>::operator()(const StickSource& s) const noexcept {
  if (const auto* k = std::get_if<StickSource::Keys>(&s.source)) {
    return mix({0, code(k->up), code(k->down), code(k->left), code(k->right)});
  }
  if (const auto* b = std::get_if<StickSource::GamepadButtons>(&s.source)) {
    return mix({1, b->pad, code(b->up), code(b->down), code(b->left), code(b->right)});
  }
  const auto& g = std::get<StickSource::GamepadStick>(s.source);
  return mix({2, g.pad, code(g.side)});
}
