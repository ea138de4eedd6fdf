#include "zorv/window.hpp"

#include <iostream>
#include <string>

namespace zorv::window {

loopkin::Windows<vellum::GlCanvas> create_windows_logging_to(loopkin::ActiveEventLoop& active,
                                                             std::ostream& diagnostics) {
    loopkin::Windows<vellum::GlCanvas> windows;
    auto data = loopkin::WindowData::new_opengl(active, {std::string(TITLE), WIDTH, HEIGHT});
    if (!data) {
        diagnostics << "Cannot create window: " << data.error().message() << '\n';
        return windows;
    }
    const loopkin::WindowData& window = *data;
    auto renderer = vellum::renderer::opengl::OpenGl::new_from_function_cstr(
        [&window](const char* name) { return window.get_proc_address(name); });
    if (!renderer) {
        diagnostics << "Cannot create renderer: " << renderer.error().message() << '\n';
        return windows;
    }
    auto canvas = vellum::GlCanvas::create(std::move(*renderer));
    if (!canvas) {
        diagnostics << "Cannot create canvas: " << canvas.error().message() << '\n';
        return windows;
    }
    // The requested size, not a measured one: the first resize event brings
    // the real one.
    canvas->set_size(WIDTH, HEIGHT, 1.0f);
    canvas->reset_transform();
    windows.insert(std::move(*data), std::move(*canvas));
    return windows;
}

loopkin::Windows<vellum::GlCanvas> create_windows(loopkin::ActiveEventLoop& active) {
    return create_windows_logging_to(active, std::cerr);
}

}  // namespace zorv::window
