/*
 * Shows pixel-style frames through the canvas. Presenter::render deletes the textures evicted
 * during the previous frame, clears the window to black, and then either records the shell's
 * graphics-card frame or paints the frame on the processor. The first graphics-card failure is
 * reported once and sets failed_, so every later frame goes straight to the processor. Frame
 * layers are uploaded into five fixed slots, which are rewritten in place while their size holds.
 * World quads draw from a texture cache keyed by texture key, mirroring and prescale factor, which
 * is emptied on a miss once its byte count passes the limit. Borrow guards the cache against
 * re-entry.
 */
#include "zorv/pixel_gpu.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <utility>
#include <variant>

#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "scalars/stop.hpp"
#include "vellum/paint.hpp"
#include "vellum/path.hpp"

namespace zorv::pixel_gpu {

namespace {

using vellum::image::ImageFlags;
using vellum::image::ImageFormat;
using vellum::image::ImageSource;
using zorv_pixel::plan::Bounds;
using zorv_pixel::plan::Quad;
using zorv_pixel::plan::TextureKey;
using zorv_pixel::shell::GpuFrame;

// The background of menu frames, cleared before the interface layer is laid over it.
constexpr vellum::color::Color MENU_COLOUR = vellum::color::Color::rgb(24, 20, 48);
// Angles below this draw a quad unturned.
constexpr float TURNED = 1e-6f;
// The cells in which a layer's visible parts are found, in layer pixels.
constexpr std::size_t PART_ROWS = 8;
// A layer 70 pixels wide splits each band into cells of 32, 32 and 6 columns, and the last band of
// a 20-row layer is 4 rows high.
constexpr std::size_t PART_COLUMNS = 32;

// Holds the presenter's cache for one use; a second use at the same time is
// a broken invariant.
class Borrow {
 public:
  // Stops the program rather than returning an error, so a render, release or image_count that
  // starts during another one never proceeds.
  explicit Borrow(bool& flag) : flag_(flag) {
    if (flag_) scalars::stop("the pixel presenter's texture cache is already in use");
    flag_ = true;
  }
  // Runs on every exit from the guarded method, including early returns, so the next use is
  // allowed again.
  ~Borrow() { flag_ = false; }
  Borrow(const Borrow&) = delete;
  Borrow& operator=(const Borrow&) = delete;

 private:
  bool& flag_;
};

std::string failure(std::string_view what, const vellum::error::ErrorKind& e) {
  return std::string(what) + ": " + e.diagnostic();
}

// A reversed span becomes 0: from 10 to 4 gives 0, and fill_image then draws nothing.
float difference(std::int32_t from, std::int32_t to) {
  const float d = static_cast<float>(to) - static_cast<float>(from);
  return d > 0.0f ? d : 0.0f;
}

void fill_bounds(Canvas& canvas, ImageId image, const Bounds& r) {
  fill_image(canvas, image, static_cast<float>(r.left), static_cast<float>(r.top), difference(r.left, r.right),
             difference(r.top, r.bottom));
}

// The quad lies wholly outside the window.
bool off_window(const Bounds& b, std::uint32_t w, std::uint32_t h) {
  // right and bottom are one past the last pixel, so a quad whose right edge is at most 0 covers
  // no window pixel.
  return b.left >= static_cast<std::int64_t>(w) || b.top >= static_cast<std::int64_t>(h) || b.right < 1 ||
         b.bottom < 1;
}

// A rectangle in window pixels.
struct Area {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

// Records a fill of `area` with the image stretched over `image_area`,
// unsmoothed at its edges. One path serves every fill, so its storage is
// reused frame after frame.
void record_fill(Canvas& canvas, ImageId image, const Area& area, const Area& image_area) {
  // One path per thread; it is cleared before each use, which keeps its storage.
  thread_local vellum::path::Path rect;
  rect.clear();
  rect.move_to(area.x, area.y);
  rect.line_to(area.x, area.y + area.height);
  rect.line_to(area.x + area.width, area.y + area.height);
  rect.line_to(area.x + area.width, area.y);
  rect.close();
  // The pattern's origin and size are image_area, so `area` shows exactly the part of the image
  // that lies under it when the image is stretched over image_area.
  vellum::paint::Paint paint = vellum::paint::Paint::with_flavor(vellum::paint::PaintFlavor{vellum::paint::PaintFlavor::Image{
      image, {image_area.x, image_area.y}, {image_area.width, image_area.height}, 0.0f, vellum::color::Color::white()}});
  paint.anti_alias = false;
  canvas.fill_path_internal(rect, paint.flavor, paint.anti_alias, vellum::renderer::FillRule::NonZero);
}

// Only fighter keys carry the white flag; every other key is prescaled with false.
bool white(const TextureKey& key) {
  const auto* fighter = std::get_if<TextureKey::Fighter>(&key.value);
  return fighter != nullptr && fighter->white;
}

}  // namespace

// ---- Layer uploads and fills ----

std::expected<ImageId, std::string> upload(std::optional<Slot>& slot, Canvas& canvas,
                                           std::span<const std::uint8_t> rgba, std::size_t width, std::size_t height) {
  // The bytes are read as packed RGBA rows of width × 4 bytes, so rgba must hold width × height ×
  // 4 bytes.
  const ImageSource source = ImageSource::packed(ImageFormat::Rgba8, width, height, rgba);
  // When the size is unchanged, the existing image keeps its id and only its pixels are rewritten.
  if (slot && slot->width == width && slot->height == height) {
    if (auto ok = canvas.update_image(slot->image, source, 0, 0); !ok) return std::unexpected(failure("cannot update image", ok.error()));
    return slot->image;
  }
  // The old image is deleted and the slot emptied first, so a failure below leaves the slot empty
  // rather than naming a deleted image.
  if (slot) {
    canvas.delete_image(slot->image);
    slot.reset();
  }
  // Nearest filtering keeps each layer pixel a sharp block when the image is enlarged.
  auto made = canvas.create_image_empty(width, height, ImageFormat::Rgba8, ImageFlags(ImageFlags::NEAREST));
  if (!made) return std::unexpected(failure("cannot create image", made.error()));
  // A new image that cannot be filled is deleted and the slot stays empty, so the next upload
  // creates the image again.
  if (auto ok = canvas.update_image(*made, source, 0, 0); !ok) {
    canvas.delete_image(*made);
    return std::unexpected(failure("cannot create image", ok.error()));
  }
  slot = Slot{*made, width, height};
  return *made;
}

std::expected<ImageId, std::string> upload(std::optional<Slot>& slot, Canvas& canvas,
                                           const zorv_pixel::renderer::Canvas& surface) {
  return upload(slot, canvas, surface.bytes(), surface.width(), surface.height());
}

std::expected<ImageId, std::string> upload(std::optional<Slot>& slot, Canvas& canvas,
                                           const zorv_pixel::surface::Layer& surface) {
  return upload(slot, canvas, surface.bytes(), surface.width(), surface.height());
}

void fill_image(Canvas& canvas, ImageId image, float x, float y, float width, float height) {
  // The negated tests also turn away NaN sizes.
  if (!(width > 0.0f) || !(height > 0.0f)) return;
  // The image area is the filled area itself, so the whole image is stretched exactly once over
  // the rectangle.
  record_fill(canvas, image, {x, y, width, height}, {x, y, width, height});
}

void fill_image_part(Canvas& canvas, ImageId image, const Bounds& whole, const Bounds& part) {
  // For example, with whole spanning 0 to 400 over a layer 100 wide, a part from 40 to 80 shows
  // layer pixels 10 to 20.
  const Area area{static_cast<float>(part.left), static_cast<float>(part.top), difference(part.left, part.right),
                  difference(part.top, part.bottom)};
  if (!(area.width > 0.0f) || !(area.height > 0.0f)) return;
  record_fill(canvas, image, area,
              {static_cast<float>(whole.left), static_cast<float>(whole.top), difference(whole.left, whole.right),
               difference(whole.top, whole.bottom)});
}

void visible_parts(std::span<const std::uint8_t> rgba, std::size_t width, std::size_t height,
                   std::vector<Part>& parts) {
  parts.clear();
  // Each band of 8 rows is scanned left to right in cells of 32 columns, and a run of visible
  // cells becomes one part.
  for (std::size_t top = 0; top < height; top += PART_ROWS) {
    const std::size_t bottom = std::min(top + PART_ROWS, height);
    std::optional<std::size_t> run;  // the left edge of the run being gathered
    for (std::size_t left = 0; left < width; left += PART_COLUMNS) {
      const std::size_t right = std::min(left + PART_COLUMNS, width);
      bool visible = false;
      // The scan of a cell stops at its first pixel whose alpha is above 0: the break leaves the
      // row, and the loop condition ends the cell.
      for (std::size_t y = top; y < bottom && !visible; ++y) {
        // Rows are width × 4 bytes apart, and byte 3 of each pixel is its alpha.
        const std::uint8_t* row = rgba.data() + (y * width) * 4;
        for (std::size_t x = left; x < right; ++x) {
          if (row[x * 4 + 3] != 0) {
            visible = true;
            break;
          }
        }
      }
      if (visible && !run) run = left;
      // An empty cell closes the run at its own left edge: with cells visible, visible, empty and
      // visible, a band yields one part from 0 to 64 and one from 96.
      if (!visible && run) {
        parts.push_back(Part{*run, top, left, bottom});
        run.reset();
      }
    }
    // A run still open at the end of the band closes at the layer's width.
    if (run) parts.push_back(Part{*run, top, width, bottom});
  }
}

// ---- The presenter ----

std::size_t Presenter::CacheHash::operator()(const CacheKey& k) const noexcept {
  // Equal keys always give equal hashes; a collision between different keys costs only speed,
  // since lookups compare the whole key.
  return std::hash<TextureKey>{}(k.key) * 31u + static_cast<std::size_t>(k.mirror) * 8u + k.factor;
}

Presenter::Presenter(std::uint64_t texture_limit) : limit_(texture_limit) {}

std::size_t Presenter::image_count() const {
  Borrow borrow(borrowed_);
  std::size_t slots = 0;
  for (const auto& s : slots_) slots += s.has_value() ? 1 : 0;
  return textures_.size() + slots;
}

// Each evicted id is deleted once, because the list is emptied afterwards.
void Presenter::delete_evicted(Canvas& canvas) {
  for (const ImageId id : evicted_) canvas.delete_image(id);
  evicted_.clear();
}

// Afterwards the presenter holds no images and counts 0 bytes, but failed_ keeps its value.
void Presenter::release(Canvas& canvas) {
  Borrow borrow(borrowed_);
  delete_evicted(canvas);
  for (auto& s : slots_) {
    if (s) canvas.delete_image(s->image);
    s.reset();
  }
  for (const auto& [key, id] : textures_) canvas.delete_image(id);
  textures_.clear();
  bytes_ = 0;
}

void Presenter::render(Canvas& canvas, const zorv_pixel::shell::Shell& shell, const zorv_pixel::view::View& view,
                       bool cpu) {
  Borrow borrow(borrowed_);
  // The textures evicted while the previous frame was recorded are free
  // now: that frame has been flushed.
  delete_evicted(canvas);
  // The transform and scissor are reset so that nothing left by earlier drawing moves or clips
  // this frame.
  canvas.reset_transform();
  canvas.reset_scissor();
  // A canvas with a zero width or height is treated as 1 pixel in that direction.
  const std::uint32_t w = std::max<std::uint32_t>(canvas.width(), 1);
  const std::uint32_t h = std::max<std::uint32_t>(canvas.height(), 1);
  canvas.clear_rect(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h), vellum::color::Color::black());
  // A presenter that has failed once never tries the graphics card again; a front-end built afresh
  // gets a new presenter with failed_ false.
  if (!cpu && !failed_) {
    auto drawn = draw_frame(canvas, shell.gpu_frame(view, w, h), w, h);
    // After a failure, fills the failed attempt already recorded stay, and the processor frame,
    // stretched over the whole window, covers them when its upload succeeds.
    if (drawn) return;
    std::cerr << "GPU drawing failed, painting on the CPU from now on: " << drawn.error() << '\n';
    failed_ = true;
  }
  paint_on_processor(canvas, shell, view, w, h);
}

void Presenter::paint_on_processor(Canvas& canvas, const zorv_pixel::shell::Shell& shell,
                                   const zorv_pixel::view::View& view, std::uint32_t w, std::uint32_t h) {
  // The shell paints the entire frame at window size, and it goes into the Full slot, the same
  // slot that full graphics-card frames use.
  const auto frame = shell.draw_sized(view, w, h);
  auto image = upload(slot_mut(SlotName::Full), canvas, frame);
  if (!image) {
    // This is reported on every frame that fails, and nothing more is filled for that frame.
    std::cerr << "Cannot show the frame: " << image.error() << '\n';
    return;
  }
  fill_image(canvas, *image, 0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
}

std::expected<void, std::string> Presenter::draw_frame(Canvas& canvas, GpuFrame frame, std::uint32_t w,
                                                       std::uint32_t h) {
  // A full frame is one painted image stretched over the whole window.
  if (auto* full = std::get_if<GpuFrame::Full>(&frame.value)) {
    auto image = upload(slot_mut(SlotName::Full), canvas, full->canvas);
    if (!image) return std::unexpected(image.error());
    fill_image(canvas, *image, 0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
    return {};
  }
  // A menu frame is the menu colour with the interface layer filled into ui_rect.
  if (auto* menu = std::get_if<GpuFrame::Menu>(&frame.value)) {
    canvas.clear_rect(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h), MENU_COLOUR);
    auto image = upload(slot_mut(SlotName::Interface), canvas, menu->canvas);
    if (!image) return std::unexpected(image.error());
    fill_bounds(canvas, *image, zorv_pixel::plan::ui_rect(w, h));
    return {};
  }
  // Any frame that is neither full nor menu is taken as a world frame.
  return draw_world(canvas, *std::get<GpuFrame::World>(frame.value).frame, w, h);
}

std::expected<void, std::string> Presenter::draw_world(Canvas& canvas, zorv_pixel::shell::WorldFrame& frame,
                                                       std::uint32_t w, std::uint32_t h) {
  // Layers go back to front: backdrop, quads, front layer, HUD, then interface.
  auto backdrop = upload(slot_mut(SlotName::Backdrop), canvas, frame.backdrop);
  if (!backdrop) return std::unexpected(backdrop.error());
  // Enlarged exactly four times; the rounding's extra pixels fall outside.
  fill_image(canvas, *backdrop, 0.0f, 0.0f, 4.0f * static_cast<float>(frame.backdrop.width()),
             4.0f * static_cast<float>(frame.backdrop.height()));
  // The first quad that fails abandons the rest of the frame, and render then paints the frame on
  // the processor.
  for (const Quad& quad : frame.plan.quads) {
    if (auto drawn = draw_quad(canvas, quad, w, h); !drawn) return drawn;
  }
  if (frame.front.touched()) {
    // The front layer is enlarged twice from the window's top-left corner; it is uploaded only
    // when touched.
    const Bounds doubled{0, 0, static_cast<std::int32_t>(2 * frame.front.width()),
                         static_cast<std::int32_t>(2 * frame.front.height())};
    if (auto drawn = overlay(canvas, SlotName::Front, frame.front, doubled); !drawn) return drawn;
  }
  if (auto drawn = overlay(canvas, SlotName::Hud, frame.hud, zorv_pixel::plan::hud_rect(w, h)); !drawn) return drawn;
  return overlay(canvas, SlotName::Interface, frame.ui, zorv_pixel::plan::ui_rect(w, h));
}

template <typename Surface>
std::expected<void, std::string> Presenter::overlay(Canvas& canvas, SlotName slot, const Surface& layer,
                                                    const Bounds& where) {
  auto image = upload(slot_mut(slot), canvas, layer);
  if (!image) return std::unexpected(image.error());
  // The layer is enlarged by a whole factor: each part lands on whole
  // window pixels, and the parts leave out only transparent pixels.
  const auto sx = static_cast<std::int64_t>(layer.width() == 0 ? 1 : (where.right - where.left) / static_cast<std::int64_t>(layer.width()));
  const auto sy = static_cast<std::int64_t>(layer.height() == 0 ? 1 : (where.bottom - where.top) / static_cast<std::int64_t>(layer.height()));
  // parts_ is reused for every layer; visible_parts empties it first.
  visible_parts(layer.bytes(), layer.width(), layer.height(), parts_);
  for (const Part& p : parts_) {
    // Maps a layer coordinate to the window with saturation: an origin of 100, a coordinate of 10
    // and a factor of 2 give 120.
    const auto at = [](std::int64_t origin, std::size_t v, std::int64_t s) {
      return scalars::saturate_int<std::int32_t>(origin + static_cast<std::int64_t>(v) * s);
    };
    fill_image_part(canvas, *image, where,
                    Bounds{at(where.left, p.left, sx), at(where.top, p.top, sy), at(where.left, p.right, sx),
                           at(where.top, p.bottom, sy)});
  }
  return {};
}

std::expected<void, std::string> Presenter::draw_quad(Canvas& canvas, const Quad& quad, std::uint32_t w,
                                                      std::uint32_t h) {
  // Quads off the window are skipped before any texture is made, so they never enter the cache.
  if (off_window(quad.bounds(), w, h)) return {};
  // An image without pixels has no texture and nothing to show.
  if (!quad.image || quad.image->width() == 0 || quad.image->height() == 0) return {};
  // The factor is part of the cache key, so the same image at two factors becomes two textures.
  auto texture_id = texture(canvas, quad, zorv_pixel::plan::prescale_factor(*quad.image));
  if (!texture_id) return std::unexpected(texture_id.error());
  const float width = difference(quad.rect.left, quad.rect.right);
  const float height = difference(quad.rect.top, quad.rect.bottom);
  const auto left = static_cast<float>(quad.rect.left);
  const auto top = static_cast<float>(quad.rect.top);
  if (std::fabs(quad.angle) < TURNED) {
    fill_image(canvas, *texture_id, left, top, width, height);
    return {};
  }
  // The canvas is turned about the pivot, and the rectangle is shifted by minus the pivot so that
  // it sits where it would unturned: a left edge of 100 with a pivot x of 110 is drawn at -10.
  canvas.save();
  canvas.translate(quad.pivot.x, quad.pivot.y);
  canvas.rotate(quad.angle);
  fill_image(canvas, *texture_id, left - quad.pivot.x, top - quad.pivot.y, width, height);
  canvas.restore();
  return {};
}

std::expected<ImageId, std::string> Presenter::texture(Canvas& canvas, const Quad& quad, std::uint32_t factor) {
  CacheKey key{quad.key, quad.mirror, factor};
  if (const auto hit = textures_.find(key); hit != textures_.end()) return hit->second;
  // The limit is checked only on a miss and only after it has been passed, so the cache can hold
  // one texture beyond it. The new texture then starts the emptied cache.
  if (bytes_ > limit_) {
    // Quads recorded earlier in this frame may still draw with these: they
    // are deleted at the next render, after this frame is flushed.
    for (const auto& [old, id] : textures_) evicted_.push_back(id);
    textures_.clear();
    bytes_ = 0;
  }
  // The image is prescaled first, then mirrored when the quad is flipped.
  zorv_pixel::plan::PixelBuffer pixels = zorv_pixel::plan::prescale(*quad.image, factor, white(quad.key));
  if (quad.mirror == zorv_pixel::plan::Mirror::Flipped) pixels = zorv_pixel::plan::mirrored(pixels);
  auto made = canvas.create_image_empty(pixels.width, pixels.height, ImageFormat::Rgba8, ImageFlags());
  if (!made) return std::unexpected(failure("cannot create sprite texture", made.error()));
  const ImageSource source = ImageSource::packed(ImageFormat::Rgba8, pixels.width, pixels.height, pixels.pixels);
  if (auto ok = canvas.update_image(*made, source, 0, 0); !ok) {
    canvas.delete_image(*made);
    return std::unexpected(failure("cannot create sprite texture", ok.error()));
  }
  // Counts 4 bytes per pixel of the stored texture, matching its RGBA format.
  bytes_ += static_cast<std::uint64_t>(pixels.width) * pixels.height * 4;
  // The key enters the cache only after the texture has been made and filled, so a failure adds
  // nothing.
  textures_.emplace(std::move(key), *made);
  return *made;
}

}  // namespace zorv::pixel_gpu
