#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <expected>

#include "vellum/error.hpp"
#include "vellum/image.hpp"
#include "vellum/renderer/command.hpp"
#include "vellum/renderer/params.hpp"
#include "vellum/renderer/vertex.hpp"

namespace vellum::renderer {

// What the canvas needs of a render back end. `Image` is the back end's
// texture type, owned by the canvas's image store.
template <class R>
concept Renderer = requires(R& r, const image::ImageInfo& info, typename R::Image& texture,
                            typename R::Image&& owned, const image::ImageSource& source,
                            image::ImageStore<typename R::Image>& images, const Frame& frame, image::ImageId id) {
    r.set_size(std::uint32_t{}, std::uint32_t{}, float{});
    { r.alloc_image(info) } -> std::same_as<std::expected<typename R::Image, error::ErrorKind>>;
    { r.update_image(texture, source, std::size_t{}, std::size_t{}) } -> std::same_as<std::expected<void, error::ErrorKind>>;
    r.delete_image(std::move(owned), id);
    // Executes a whole frame. Errors that did not stop the frame (a render
    // target that could not be made) come back here; the first one wins.
    { r.render_surfaceless(images, frame) } -> std::same_as<std::expected<void, error::ErrorKind>>;
    // Makes sure an image can be drawn into now, building what it needs.
    { r.prepare_target(images, id) } -> std::same_as<std::expected<void, error::ErrorKind>>;
    { r.screenshot() } -> std::same_as<std::expected<image::Rgba8Image, error::ErrorKind>>;
};

// The checks every back end makes before an upload: the region fits the
// texture, the pixel kinds agree, and the source's rows are all there.
std::expected<void, error::ErrorKind> check_update(const image::ImageInfo& info, const image::ImageSource& source,
                                                   std::size_t x, std::size_t y);

}  // namespace vellum::renderer
