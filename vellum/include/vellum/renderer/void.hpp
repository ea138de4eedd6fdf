#pragma once

#include "vellum/renderer.hpp"

namespace vellum::renderer::void_ {

// A back end that draws nothing: images are descriptions only, frames are
// dropped. Recording and tessellation run exactly as with a real back end.
class Void {
public:
    struct Image {
        image::ImageInfo info;
    };

    void set_size(std::uint32_t, std::uint32_t, float) {}
    std::expected<Image, error::ErrorKind> alloc_image(const image::ImageInfo& info) { return Image{info}; }
    std::expected<void, error::ErrorKind> update_image(Image& texture, const image::ImageSource& source,
                                                       std::size_t x, std::size_t y) {
        return check_update(texture.info, source, x, y);
    }
    void delete_image(Image&&, image::ImageId) {}
    std::expected<void, error::ErrorKind> render_surfaceless(image::ImageStore<Image>&, const Frame&) { return {}; }
    std::expected<void, error::ErrorKind> prepare_target(image::ImageStore<Image>& images, image::ImageId id) {
        if (images.get(id) == nullptr) {
            return std::unexpected(error::ErrorKind::of(error::ErrorKind::Kind::ImageIdNotFound));
        }
        return {};
    }
    std::expected<image::Rgba8Image, error::ErrorKind> screenshot() {
        return std::unexpected(error::ErrorKind::of(error::ErrorKind::Kind::UnsupportedOperation));
    }
};

static_assert(Renderer<Void>);

}  // namespace vellum::renderer::void_
