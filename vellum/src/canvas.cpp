/*
 * Instantiates Canvas once for the OpenGL renderer and once for the void renderer.
 */
#include "vellum/gl_canvas.hpp"
#include "vellum/renderer/void.hpp"

namespace vellum {

template class Canvas<renderer::opengl::OpenGl>;
template class Canvas<renderer::void_::Void>;

}  // namespace vellum
