#pragma once

#include "vellum/canvas.hpp"
#include "vellum/renderer/opengl.hpp"

namespace vellum {

// The canvas of a window: the one instantiation the program draws with.
using GlCanvas = Canvas<renderer::opengl::OpenGl>;

extern template class Canvas<renderer::opengl::OpenGl>;

}  // namespace vellum
