#pragma once

#include <concepts>

// The two operations every application object offers the shell, kept apart
// from the shell itself so that front-ends can implement them without
// depending on windows or OpenGL.
namespace loopkin_core {

// One fixed step of the application; `step` is the step's length in seconds.
template <class T>
concept Update = requires(T& object, float step) {
    { object.update(step) } -> std::same_as<void>;
};

// Draws one frame into the window's renderer (recording only: presenting the
// frame is a separate operation of the shell).
template <class T, class R>
concept Render = requires(T& object, R& renderer) {
    { object.render(renderer) } -> std::same_as<void>;
};

}  // namespace loopkin_core
