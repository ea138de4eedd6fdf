/*
 * Opens SDL windows with OpenGL contexts and wraps them for the shell. new_opengl loads the GL
 * library and probes which multisample counts the platform accepts. choose_config picks one of
 * them, and then the window and its context are created, with an OpenGL ES fallback, and made
 * current. Each step that fails returns its own error kind, and the partly built record releases
 * what it already holds. release is shared by the destructor and move assignment. Records without
 * an SDL window skip every platform call.
 */
#include "loopkin/window.hpp"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "loopkin/config.hpp"
#include "sdl_events.hpp"

namespace loopkin {

namespace {

// The multisample counts asked of the platform when listing configurations.
constexpr std::uint8_t SAMPLE_REQUESTS[] = {0, 2, 4, 8, 16};

// The window's request: 8-bit RGBA, 24-bit depth, 8-bit stencil, double
// buffered, no floating-point pixels, no sRGB, with `samples` samples.
void set_request(std::uint8_t samples) {
    // These are global SDL attributes, read when the next window is created, so they must be set
    // before each probe and again before the real window.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_FLOATBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_FRAMEBUFFER_SRGB_CAPABLE, 0);
    // Zero samples turns multisampling off entirely; any other count asks for one multisample
    // buffer.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

// The configurations the platform offers for the request, one per
// multisample count it accepts. The platform fixes a window's pixel format
// when the window is made, so each count is tried on a hidden 1 × 1 window.
// SDL cannot tell whether a configuration supports transparency.
std::vector<GlConfig> list_configs() {
    std::vector<GlConfig> configs;
    for (const std::uint8_t samples : SAMPLE_REQUESTS) {
        set_request(samples);
        SDL_Window* probe = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                                             SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        // A count the platform rejects is simply left out, so the list can end up empty.
        if (probe == nullptr) continue;
        SDL_DestroyWindow(probe);
        // Transparency is always unknown here, so only the samples decide: if 0, 2 and 4 are
        // accepted, 4 is chosen.
        configs.push_back(GlConfig{std::nullopt, samples});
    }
    return configs;
}

// Used for the drawable size, so the surface is never 0 in either direction.
std::uint32_t at_least_one(int v) { return v < 1 ? 1u : static_cast<std::uint32_t>(v); }

}  // namespace

std::string WindowError::message() const {
    // An empty configuration list carries no platform text, so it gets a fixed message.
    if (kind == Kind::NoConfigurations) return "no OpenGL configurations available";
    return detail;
}

std::expected<WindowData, WindowError> WindowData::new_opengl(ActiveEventLoop&, const WindowAttributes& attributes) {
    WindowData data;
    // Held for the window's life, so that the probes below do not load and
    // unload the driver once each.
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        return std::unexpected(WindowError{WindowError::Kind::Display, sdl_events::error_text()});
    }
    data.holds_gl_library_ = true;
    // Clears attributes left by earlier windows, such as the ES profile set by a fallback, before
    // probing.
    SDL_GL_ResetAttributes();

    const std::vector<GlConfig> configs = list_configs();
    const auto chosen = choose_config(configs);
    if (!chosen) return std::unexpected(WindowError{WindowError::Kind::NoConfigurations, {}});
    // The probes left the last tried count set, so the chosen count is set again for the real
    // window.
    set_request(configs[*chosen].samples);

    // Clamped to 2^24 so that the cast to int cannot overflow: a width of 4 000 000 000 becomes 16
    // 777 216.
    const int width = static_cast<int>(std::min<std::uint32_t>(attributes.width, 1u << 24));
    const int height = static_cast<int>(std::min<std::uint32_t>(attributes.height, 1u << 24));
    data.window_ = SDL_CreateWindow(attributes.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                    height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (data.window_ == nullptr) {
        return std::unexpected(WindowError{WindowError::Kind::Window, sdl_events::error_text()});
    }
    data.id_ = SDL_GetWindowID(data.window_);

    SDL_Window* window = data.window_;
    // The second attempt switches the request to OpenGL ES 2.0 before retrying, and only that
    // attempt's error reaches the caller.
    auto context = create_with_fallback([window](ContextApi api) -> std::expected<void*, std::string> {
        if (api == ContextApi::OpenGlEs) {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        }
        SDL_GLContext made = SDL_GL_CreateContext(window);
        if (made == nullptr) return std::unexpected(sdl_events::error_text());
        return made;
    });
    // Returning here drops data, whose destructor destroys the window and unloads the library.
    if (!context) return std::unexpected(WindowError{WindowError::Kind::Context, context.error()});
    data.context_ = *context;

    int drawable_w = 0;
    int drawable_h = 0;
    // The surface starts from the drawable size SDL reports, not from the requested size.
    SDL_GL_GetDrawableSize(data.window_, &drawable_w, &drawable_h);
    data.surface_ = {at_least_one(drawable_w), at_least_one(drawable_h)};

    if (SDL_GL_MakeCurrent(data.window_, data.context_) != 0) {
        return std::unexpected(WindowError{WindowError::Kind::MakeCurrent, sdl_events::error_text()});
    }
    return data;
}

WindowData WindowData::detached(WindowId id, PhysicalSize size) {
    WindowData data;
    data.id_ = id;
    // Goes through resize_surface, so a zero size also becomes 1 here.
    data.resize_surface(size);
    return data;
}

// Each handle is taken with exchange so that the moved-from record's release frees nothing; the
// surface and the id are copied.
WindowData::WindowData(WindowData&& other) noexcept
    : context_(std::exchange(other.context_, nullptr)),
      surface_(other.surface_),
      window_(std::exchange(other.window_, nullptr)),
      id_(other.id_),
      holds_gl_library_(std::exchange(other.holds_gl_library_, false)) {}

WindowData& WindowData::operator=(WindowData&& other) noexcept {
    if (this != &other) {
        // The handles held so far are freed first, or they would never be freed.
        release();
        context_ = std::exchange(other.context_, nullptr);
        surface_ = other.surface_;
        window_ = std::exchange(other.window_, nullptr);
        id_ = other.id_;
        holds_gl_library_ = std::exchange(other.holds_gl_library_, false);
    }
    return *this;
}

WindowData::~WindowData() { release(); }

void WindowData::release() {
    // The context is deleted before its window, and both go before the library is unloaded.
    if (context_ != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (holds_gl_library_) SDL_GL_UnloadLibrary();
    context_ = nullptr;
    window_ = nullptr;
    holds_gl_library_ = false;
}

PhysicalSize WindowData::inner_size() const {
    if (window_ == nullptr) return surface_;
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // Negative values become 0; unlike surface_size, a zero size stays 0 here.
    return {w < 0 ? 0u : static_cast<std::uint32_t>(w), h < 0 ? 0u : static_cast<std::uint32_t>(h)};
}

void WindowData::resize_surface(PhysicalSize size) {
    surface_ = {std::max(size.width, 1u), std::max(size.height, 1u)};
}

std::expected<void, SurfaceError> WindowData::swap_buffers() {
    if (window_ == nullptr) return std::unexpected(SurfaceError{"no window"});
    // SDL reports a failed swap only through its error text.
    SDL_ClearError();
    SDL_GL_SwapWindow(window_);
    const char* error = SDL_GetError();
    if (error != nullptr && *error != '\0') return std::unexpected(SurfaceError{error});
    return {};
}

bool WindowData::is_fullscreen() const {
    if (window_ == nullptr) return false;
    // Both exclusive and desktop fullscreen count.
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void WindowData::set_borderless_fullscreen() {
    if (window_ != nullptr) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void WindowData::set_windowed() {
    if (window_ != nullptr) SDL_SetWindowFullscreen(window_, 0);
}

void* WindowData::get_proc_address(const char* name) const {
    if (window_ == nullptr) return nullptr;
    // SDL resolves the name through the GL library it has loaded; the window is only checked for
    // presence.
    return SDL_GL_GetProcAddress(name);
}

}  // namespace loopkin
