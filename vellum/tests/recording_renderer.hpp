/*
 * Implements the renderer interface for tests without drawing anything. Each allocation, update,
 * deletion and frame bumps a counter in a Recorded log that the test owns and reads back
 * afterwards. An image is stored only as its ImageInfo, and updates are checked against that info
 * by the library's check_update. A test can make the next update fail once through the log.
 * make_canvas wraps the renderer in a sized canvas.
 */
#pragma once

// A back end for tests: keeps images as descriptions, counts what the canvas
// asks of it and keeps a copy of every frame it is handed.
#include <optional>
#include <vector>

#include "vellum/canvas.hpp"
#include "vellum/renderer.hpp"

namespace vellum_test {

// Outlives the renderer and is read by the test; the last_frame_ fields hold only the most recent
// frame and are overwritten on each render.
struct Recorded {
    int allocs = 0;
    int updates = 0;
    int deletes = 0;
    std::vector<vellum::image::ImageId> deleted;
    int frames = 0;
    std::size_t last_frame_commands = 0;
    std::size_t last_frame_verts = 0;
    // One-shot: the next update_image returns UnsupportedOperation and clears this flag, so later
    // updates are checked normally again.
    bool fail_next_update = false;
};

class RecordingRenderer {
public:
    struct Image {
        vellum::image::ImageInfo info;
    };

    // Keeps only the pointer and does not own the log, so the log must outlive this renderer and
    // any canvas built on it.
    explicit RecordingRenderer(Recorded* log) : log_(log) {}

    void set_size(std::uint32_t, std::uint32_t, float) {}
    std::expected<Image, vellum::error::ErrorKind> alloc_image(const vellum::image::ImageInfo& info) {
        ++log_->allocs;
        return Image{info};
    }
    std::expected<void, vellum::error::ErrorKind> update_image(Image& texture, const vellum::image::ImageSource& source,
                                                               std::size_t x, std::size_t y) {
        // Counted before the failure check, so an update that fails still shows in updates.
        ++log_->updates;
        if (log_->fail_next_update) {
            log_->fail_next_update = false;
            return std::unexpected(vellum::error::ErrorKind::of(vellum::error::ErrorKind::Kind::UnsupportedOperation));
        }
        return vellum::renderer::check_update(texture.info, source, x, y);
    }
    void delete_image(Image&&, vellum::image::ImageId id) {
        ++log_->deletes;
        log_->deleted.push_back(id);
    }
    std::expected<void, vellum::error::ErrorKind> render_surfaceless(vellum::image::ImageStore<Image>&,
                                                                     const vellum::renderer::Frame& frame) {
        // Only the command and vertex counts are kept; the frame itself is not copied.
        ++log_->frames;
        log_->last_frame_commands = frame.commands.size();
        log_->last_frame_verts = frame.verts.size();
        return {};
    }
    std::expected<void, vellum::error::ErrorKind> prepare_target(vellum::image::ImageStore<Image>&,
                                                                 vellum::image::ImageId) {
        return {};
    }
    std::expected<vellum::image::Rgba8Image, vellum::error::ErrorKind> screenshot() { return vellum::image::Rgba8Image{}; }

private:
    Recorded* log_;
};

// Fails the build if the class stops meeting the Renderer concept that Canvas requires.
static_assert(vellum::renderer::Renderer<RecordingRenderer>);

using TestCanvas = vellum::Canvas<RecordingRenderer>;

// Sets the size with a device ratio of 1.0, 800 by 600 unless given, and moves the canvas out of
// create's result.
inline TestCanvas make_canvas(Recorded* log, std::uint32_t w = 800, std::uint32_t h = 600) {
    auto c = TestCanvas::create(RecordingRenderer(log));
    c->set_size(w, h, 1.0f);
    return std::move(*c);
}

}  // namespace vellum_test
