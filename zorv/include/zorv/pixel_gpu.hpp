#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "vellum/gl_canvas.hpp"
#include "vellum/image.hpp"
#include "zorv_pixel/plan.hpp"
#include "zorv_pixel/renderer.hpp"
#include "zorv_pixel/shell.hpp"
#include "zorv_pixel/surface.hpp"
#include "zorv_pixel/view.hpp"

// Puts the pixel style's frames on the window. Once per redraw the
// presenter asks the shell for a frame, uploads its processor-painted
// layers into canvas images, draws the world's quads from a cache of
// textures made from the shared art images, and records everything as image
// fills on the canvas, which the host then flushes. When anything on the
// graphics-card path fails it says so once and paints every later frame on
// the processor.
namespace zorv::pixel_gpu {

using Canvas = vellum::GlCanvas;
using vellum::image::ImageId;

// The texture cache is emptied on a miss once it holds more than this.
inline constexpr std::uint64_t TEXTURE_LIMIT = 268435456;  // 256 MiB

// The image last uploaded into a slot, with its size.
struct Slot {
  ImageId image;
  std::size_t width = 0;
  std::size_t height = 0;
};

// The five layer slots: a whole frame (full frames and the processor path),
// the world frame's backdrop and front layer, the interface (of world and
// menu frames) and the HUD.
enum class SlotName : std::uint8_t { Full, Backdrop, Front, Interface, Hud };
inline constexpr std::size_t SLOT_COUNT = 5;

// Puts RGBA pixels into the slot's image: rewritten in place while the size
// is the same, otherwise a new image with nearest filtering replaces the
// old one. The error's text on failure.
std::expected<ImageId, std::string> upload(std::optional<Slot>& slot, Canvas& canvas,
                                           std::span<const std::uint8_t> rgba, std::size_t width, std::size_t height);
std::expected<ImageId, std::string> upload(std::optional<Slot>& slot, Canvas& canvas,
                                           const zorv_pixel::renderer::Canvas& surface);
std::expected<ImageId, std::string> upload(std::optional<Slot>& slot, Canvas& canvas,
                                           const zorv_pixel::surface::Layer& surface);

// Fills the rectangle (window pixels) with the whole image, unsmoothed at
// its edges; nothing when the width or height is not positive.
void fill_image(Canvas& canvas, ImageId image, float x, float y, float width, float height);

// Fills the part (window pixels) of the image laid over the whole
// rectangle (window pixels): the same pixels as filling the whole rectangle
// shows there, and nothing elsewhere.
void fill_image_part(Canvas& canvas, ImageId image, const zorv_pixel::plan::Bounds& whole,
                     const zorv_pixel::plan::Bounds& part);

// A rectangle of layer pixels, right and bottom one past.
struct Part {
  std::size_t left = 0;
  std::size_t top = 0;
  std::size_t right = 0;
  std::size_t bottom = 0;
  friend bool operator==(const Part&, const Part&) = default;
};

// Parts of an RGBA layer that together hold every pixel whose alpha is
// above 0: per band of rows, the runs of cells with such a pixel, in order.
// A mostly transparent layer laid over the window costs only these.
void visible_parts(std::span<const std::uint8_t> rgba, std::size_t width, std::size_t height,
                   std::vector<Part>& parts);

class Presenter {
 public:
  // An empty cache and empty slots; `texture_limit` is the cache's bound.
  explicit Presenter(std::uint64_t texture_limit = TEXTURE_LIMIT);

  Presenter(Presenter&&) = default;
  Presenter& operator=(Presenter&&) = default;

  // Draws one frame: from the graphics card, or painted on the processor
  // with `cpu` or after a graphics failure.
  void render(Canvas& canvas, const zorv_pixel::shell::Shell& shell, const zorv_pixel::view::View& view, bool cpu);
  // Deletes every image the presenter made; the drawing context must be
  // current.
  void release(Canvas& canvas);

  // Cached textures plus occupied slots.
  std::size_t image_count() const;
  bool failed() const { return failed_; }
  std::uint64_t bytes() const { return bytes_; }
  const std::optional<Slot>& slot(SlotName name) const { return slots_[static_cast<std::size_t>(name)]; }

 private:
  struct CacheKey {
    zorv_pixel::plan::TextureKey key;
    zorv_pixel::plan::Mirror mirror = zorv_pixel::plan::Mirror::Plain;
    std::uint32_t factor = 1;
    friend bool operator==(const CacheKey&, const CacheKey&) = default;
  };
  struct CacheHash {
    std::size_t operator()(const CacheKey& k) const noexcept;
  };

  std::expected<void, std::string> draw_frame(Canvas& canvas, zorv_pixel::shell::GpuFrame frame, std::uint32_t w,
                                              std::uint32_t h);
  std::expected<void, std::string> draw_world(Canvas& canvas, zorv_pixel::shell::WorldFrame& frame, std::uint32_t w,
                                              std::uint32_t h);
  std::expected<void, std::string> draw_quad(Canvas& canvas, const zorv_pixel::plan::Quad& quad, std::uint32_t w,
                                             std::uint32_t h);
  // The texture of a quad's image, made on a miss.
  std::expected<ImageId, std::string> texture(Canvas& canvas, const zorv_pixel::plan::Quad& quad, std::uint32_t factor);
  void paint_on_processor(Canvas& canvas, const zorv_pixel::shell::Shell& shell, const zorv_pixel::view::View& view,
                          std::uint32_t w, std::uint32_t h);
  std::optional<Slot>& slot_mut(SlotName name) { return slots_[static_cast<std::size_t>(name)]; }
  // Uploads a mostly transparent layer into its slot and draws its visible
  // parts over the window rectangle.
  template <typename Surface>
  std::expected<void, std::string> overlay(Canvas& canvas, SlotName slot, const Surface& layer,
                                           const zorv_pixel::plan::Bounds& where);
  void delete_evicted(Canvas& canvas);

  std::unordered_map<CacheKey, ImageId, CacheHash> textures_;
  // Set while the cache is in use, so a re-entry is caught.
  mutable bool borrowed_ = false;
  std::uint64_t bytes_ = 0;
  std::array<std::optional<Slot>, SLOT_COUNT> slots_{};
  bool failed_ = false;
  // Textures dropped from the cache that quads of the frame may still draw
  // with: deleted once that frame has been flushed, at the next render.
  std::vector<ImageId> evicted_;
  // The visible parts of the layer being drawn.
  std::vector<Part> parts_;
  std::uint64_t limit_ = TEXTURE_LIMIT;
};

}  // namespace zorv::pixel_gpu
