#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <map>

#include "vellum/error.hpp"
#include "vellum/image.hpp"
#include "vellum/paint.hpp"

namespace vellum::gradient_store {

// The 256 × 1 RGBA8 texels (premultiplied bytes) of a multi-stop gradient.
std::array<std::uint8_t, 256 * 4> linear_gradient_stops(const paint::MultiStopGradient& gradient);

// Images of multi-stop gradients, cached per frame: an image survives while
// its gradient is drawn in every frame and is deleted at the end of the first
// frame that does not draw it.
class GradientStore {
public:
    template <class R, class Texture>
    std::expected<image::ImageId, error::ErrorKind> lookup_or_add(const paint::MultiStopGradient& gradient,
                                                                   image::ImageStore<Texture>& images,
                                                                   R& renderer) {
        if (auto node = previous_frame_.extract(gradient)) {
            const image::ImageId id = node.mapped();
            this_frame_.insert(std::move(node));
            return id;
        }
        if (auto it = this_frame_.find(gradient); it != this_frame_.end()) return it->second;

        const image::ImageInfo info{256, 1, image::ImageFlags::REPEAT_Y, image::ImageFormat::Rgba8};
        auto id = images.alloc(renderer, info);
        if (!id) return std::unexpected(std::move(id.error()));
        const auto texels = linear_gradient_stops(gradient);
        auto uploaded = images.update(renderer, *id, image::ImageSource::packed(image::ImageFormat::Rgba8, 256, 1, texels),
                                      0, 0);
        if (!uploaded) {
            // An image that never received its texels is of no use to anyone.
            images.remove(renderer, *id);
            return std::unexpected(std::move(uploaded.error()));
        }
        this_frame_.emplace(gradient, *id);
        return *id;
    }

    // Deletes the images of the gradients not drawn since the previous call.
    template <class R, class Texture>
    void release_old_gradients(image::ImageStore<Texture>& images, R& renderer) {
        for (const auto& [gradient, id] : previous_frame_) images.remove(renderer, id);
        previous_frame_.clear();
        std::swap(previous_frame_, this_frame_);
    }

    std::size_t this_frame_len() const { return this_frame_.size(); }
    std::size_t previous_frame_len() const { return previous_frame_.size(); }

private:
    std::map<paint::MultiStopGradient, image::ImageId> this_frame_;
    std::map<paint::MultiStopGradient, image::ImageId> previous_frame_;
};

}  // namespace vellum::gradient_store
