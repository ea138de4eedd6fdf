#pragma once

#include <cstdint>
#include <expected>
#include <map>
#include <string>
#include <utility>

#include "loopkin/event.hpp"

struct SDL_Window;

namespace loopkin {

// How the window is opened; everything else is the platform's default: a
// resizable, decorated, visible window, not fullscreen.
struct WindowAttributes {
    std::string title;
    std::uint32_t width = 0;   // inner size in physical pixels
    std::uint32_t height = 0;
};

struct PhysicalSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    friend bool operator==(const PhysicalSize&, const PhysicalSize&) = default;
};

// Why a window with its OpenGL context could not be made; message() is the
// platform's own text, or the fixed text of an empty configuration list.
struct WindowError {
    enum class Kind : std::uint8_t { Window, Display, NoConfigurations, Context, Surface, MakeCurrent };
    Kind kind = Kind::Window;
    std::string detail;
    std::string message() const;
};

// A failed buffer swap; message() is the platform's text.
struct SurfaceError {
    std::string detail;
    std::string message() const { return detail; }
};

// One window with its OpenGL context and drawing surface. The context is made
// current once, when the window is made, and stays current on the main thread.
class WindowData {
public:
    // Opens the window and its OpenGL objects: the configuration with
    // transparency first and then the most samples among those the platform
    // offers for 8-bit RGBA, 24-bit depth, 8-bit stencil, double buffering;
    // the context with the default API, then once with OpenGL ES; no swap
    // interval is set.
    static std::expected<WindowData, WindowError> new_opengl(ActiveEventLoop& active,
                                                             const WindowAttributes& attributes);
    // A window record without a platform window behind it, for driving the
    // shell without a display: surface sizes are kept, swapping fails with
    // "no window", fullscreen requests do nothing.
    static WindowData detached(WindowId id, PhysicalSize size);

    WindowData(WindowData&& other) noexcept;
    WindowData& operator=(WindowData&& other) noexcept;
    WindowData(const WindowData&) = delete;
    WindowData& operator=(const WindowData&) = delete;
    ~WindowData();

    WindowId id() const { return id_; }
    // The client area in physical pixels.
    PhysicalSize inner_size() const;
    // The drawable's size as last given; never 0 in either direction.
    PhysicalSize surface_size() const { return surface_; }
    // Follows a new inner size; a zero width or height (a minimised window)
    // becomes 1. The platform resizes the drawable with the window itself.
    void resize_surface(PhysicalSize size);
    // Shows the frame drawn into the back buffer.
    std::expected<void, SurfaceError> swap_buffers();

    // Fullscreen in any form (borderless or exclusive).
    bool is_fullscreen() const;
    // Borderless fullscreen on the monitor the window is on.
    void set_borderless_fullscreen();
    void set_windowed();

    // An OpenGL entry point by name, through the window's display; needs the
    // window's context current (it is, from creation on).
    void* get_proc_address(const char* name) const;

private:
    WindowData() = default;
    void release();

    void* context_ = nullptr;  // the platform's OpenGL context
    PhysicalSize surface_{1, 1};
    SDL_Window* window_ = nullptr;
    WindowId id_ = 0;
    bool holds_gl_library_ = false;
};

// The shell's windows: each window's data with its renderer, by window id.
template <class R>
class Windows {
public:
    using Renderer = R;

    // The renderer is declared last so that it is released first, while its
    // window's context still exists.
    struct Entry {
        WindowData data;
        R renderer;
    };

    // Adds the pair under the window's own id, replacing (and releasing) an
    // earlier pair with the same id.
    void insert(WindowData data, R renderer) {
        const WindowId id = data.id();
        entries_.erase(id);
        entries_.emplace(id, Entry{std::move(data), std::move(renderer)});
    }

    Entry* find(WindowId id) {
        const auto it = entries_.find(id);
        return it == entries_.end() ? nullptr : &it->second;
    }
    const Entry* find(WindowId id) const {
        const auto it = entries_.find(id);
        return it == entries_.end() ? nullptr : &it->second;
    }
    bool contains(WindowId id) const { return entries_.contains(id); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // Entries in id order, as (id, Entry) pairs.
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::map<WindowId, Entry> entries_;
};

}  // namespace loopkin
