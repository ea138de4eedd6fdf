#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "vellum/error.hpp"
#include "vellum/slot_map.hpp"

namespace vellum::image {

// A key of the image store: slot index and slot version (never 0). It matches
// an image only while both numbers match the slot's current ones.
struct ImageId {
    std::uint32_t index = 0;
    std::uint32_t version = 0;

    friend bool operator==(const ImageId&, const ImageId&) = default;
    friend auto operator<=>(const ImageId&, const ImageId&) = default;
};

struct ImageFlags {
    std::uint32_t bits = 0;

    static constexpr std::uint32_t GENERATE_MIPMAPS = 1;
    static constexpr std::uint32_t REPEAT_X = 2;
    static constexpr std::uint32_t REPEAT_Y = 4;
    static constexpr std::uint32_t FLIP_Y = 8;
    static constexpr std::uint32_t PREMULTIPLIED = 16;
    static constexpr std::uint32_t NEAREST = 32;

    constexpr ImageFlags() = default;
    constexpr ImageFlags(std::uint32_t b) : bits(b) {}  // NOLINT: flags combine as plain bits
    constexpr bool contains(std::uint32_t flag) const { return (bits & flag) == flag; }
    // "GENERATE_MIPMAPS | FLIP_Y", or "(empty)".
    std::string names() const;

    friend bool operator==(const ImageFlags&, const ImageFlags&) = default;
};

enum class ImageFormat : std::uint8_t { Rgb8 = 0, Rgba8 = 1, Gray8 = 2 };

constexpr std::size_t bytes_per_pixel(ImageFormat format) {
    switch (format) {
        case ImageFormat::Rgb8: return 3;
        case ImageFormat::Rgba8: return 4;
        case ImageFormat::Gray8: return 1;
    }
    return 4;
}

struct ImageInfo {
    std::size_t width = 0;
    std::size_t height = 0;
    ImageFlags flags;
    ImageFormat format = ImageFormat::Rgba8;

    friend bool operator==(const ImageInfo&, const ImageInfo&) = default;
};

// A view of pixels of one format: `height` rows of `width` pixels, each row
// starting `stride` pixels after the previous one.
struct ImageSource {
    ImageFormat format = ImageFormat::Rgba8;
    std::size_t width = 0;
    std::size_t height = 0;
    std::size_t stride = 0;
    std::span<const std::uint8_t> data;

    // Tightly packed rows.
    static ImageSource packed(ImageFormat format, std::size_t width, std::size_t height,
                              std::span<const std::uint8_t> data) {
        return {format, width, height, width, data};
    }

    // Refuses a stride narrower than a row and a buffer shorter than
    // height × stride pixels.
    std::expected<void, error::ErrorKind> check() const;

    bool is_packed() const { return stride == width; }
};

// A screenshot or other read-back: RGBA8, top row first.
struct Rgba8Image {
    std::size_t width = 0;
    std::size_t height = 0;
    std::vector<std::uint8_t> pixels;
};

// The images of one canvas: a slot map of (info, texture) with versioned keys.
// The store owns the textures and deletes them through the renderer that is
// passed in (always the canvas's own).
template <class Texture>
class ImageStore {
public:
    struct Entry {
        ImageInfo info;
        Texture texture;
    };

    template <class R>
    std::expected<ImageId, error::ErrorKind> alloc(R& renderer, const ImageInfo& info) {
        auto texture = renderer.alloc_image(info);
        if (!texture) return std::unexpected(std::move(texture.error()));
        return insert(info, std::move(*texture));
    }

    ImageId insert(const ImageInfo& info, Texture texture) {
        return slots_.insert(Entry{info, std::move(texture)});
    }

    const Entry* get(ImageId id) const { return slots_.get(id); }
    Entry* get(ImageId id) { return slots_.get(id); }
    const ImageInfo* info(ImageId id) const {
        const Entry* e = slots_.get(id);
        return e ? &e->info : nullptr;
    }

    template <class R>
    std::expected<void, error::ErrorKind> update(R& renderer, ImageId id, const ImageSource& source,
                                                 std::size_t x, std::size_t y) {
        Entry* e = slots_.get(id);
        if (e == nullptr) return std::unexpected(error::ErrorKind::of(error::ErrorKind::Kind::ImageIdNotFound));
        return renderer.update_image(e->texture, source, x, y);
    }

    template <class R>
    void remove(R& renderer, ImageId id) {
        auto entry = slots_.remove(id);
        if (entry) renderer.delete_image(std::move(entry->texture), id);
    }

    // Takes an entry out without deleting its texture (the caller does).
    std::optional<Entry> take(ImageId id) { return slots_.remove(id); }

    template <class R>
    void clear(R& renderer) {
        for (ImageId id : slots_.keys()) remove(renderer, id);
    }

    std::size_t len() const { return slots_.len(); }

private:
    slot_map::SlotMap<Entry, ImageId> slots_;
};

}  // namespace vellum::image
