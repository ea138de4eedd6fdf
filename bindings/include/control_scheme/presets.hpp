#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "control_scheme/bindings.hpp"
#include "control_scheme/key.hpp"

// The library's own three-action scheme and its ready-made bindings.
namespace control_scheme::presets {

// Stick resolves from `sticks`, Axis from `axes`, Button from `buttons`.
enum class StandardAction : std::uint8_t { Stick, Axis, Button };

// One keyboard layout: a stick of four keys, an axis of two and one button.
bindings::Bindings<StandardAction> keyboard(key::Key up, key::Key down, key::Key left,
                                            key::Key right, key::Key axis_negative,
                                            key::Key axis_positive, key::Key button);

bindings::Bindings<StandardAction> wasd();
bindings::Bindings<StandardAction> ijkl();
bindings::Bindings<StandardAction> arrows();
bindings::Bindings<StandardAction> gamepad(std::size_t pad);

}  // namespace control_scheme::presets

namespace control_scheme::bindings {

template <Action A>
Bindings<A> Bindings<A>::wasd()
  requires std::same_as<A, presets::StandardAction>
{
  return presets::wasd();
}

template <Action A>
Bindings<A> Bindings<A>::ijkl()
  requires std::same_as<A, presets::StandardAction>
{
  return presets::ijkl();
}

template <Action A>
Bindings<A> Bindings<A>::arrows()
  requires std::same_as<A, presets::StandardAction>
{
  return presets::arrows();
}

template <Action A>
std::array<Bindings<A>, 3> Bindings<A>::keyboard_presets()
  requires std::same_as<A, presets::StandardAction>
{
  return {presets::wasd(), presets::ijkl(), presets::arrows()};
}

template <Action A>
Bindings<A> Bindings<A>::gamepad(std::size_t pad)
  requires std::same_as<A, presets::StandardAction>
{
  return presets::gamepad(pad);
}

}  // namespace control_scheme::bindings
