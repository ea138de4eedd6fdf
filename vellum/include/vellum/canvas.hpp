/*
 * Declares the canvas template, which turns drawing calls into one frame of three flat lists:
 * commands, drawables and vertices. Each fill, stroke, blit, clear or text call reads the top of
 * the state stack, flattens its geometry through the path cache into target pixels, appends vertex
 * ranges and pushes one command that indexes them. flush hands the three lists to the back end
 * together and empties them. Images and gradient textures live in the image store, which allocates
 * through the back end. Text is shaped at a scale taken from the transform, then recorded either
 * as atlas quads or as outline paths.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "scalars/stop.hpp"
#include "vellum/color.hpp"
#include "vellum/error.hpp"
#include "vellum/geometry.hpp"
#include "vellum/gradient_store.hpp"
#include "vellum/image.hpp"
#include "vellum/paint.hpp"
#include "vellum/path.hpp"
#include "vellum/renderer.hpp"
#include "vellum/state.hpp"
#include "vellum/stroke.hpp"
#include "vellum/text.hpp"

namespace vellum {

// The drawing surface of one window: an immediate-mode recorder over a render
// back end. Callers keep a stack of states (transform, scissor, blending,
// global alpha) and record fills, strokes, text, image blits, clears and
// triangle lists; nothing is drawn until `flush` hands the frame to the back
// end. Text goes through the shared text context (fonts, layout caches) and
// the glyph atlas, whose textures live in the canvas's image store.
template <renderer::Renderer R>
class Canvas {
public:
    using Texture = typename R::Image;
    using Images = image::ImageStore<Texture>;

    // Builds the canvas around its back end; makes no call to it.
    static std::expected<Canvas, error::ErrorKind> create(R renderer) { return Canvas(std::move(renderer)); }

    // Every recording list, store and atlas moves across, and the text context is initialised from
    // the source's. The scratch lists start empty.
    Canvas(Canvas&& other) noexcept
        : renderer_(std::move(other.renderer_)),
          current_render_target_(other.current_render_target_),
          state_stack_(std::move(other.state_stack_)),
          commands_(std::move(other.commands_)),
          drawables_(std::move(other.drawables_)),
          verts_(std::move(other.verts_)),
          images_(std::move(other.images_)),
          gradients_(std::move(other.gradients_)),
          width_(other.width_),
          height_(other.height_),
          fringe_width_(other.fringe_width_),
          device_px_ratio_(other.device_px_ratio_),
          tess_tol_(other.tess_tol_),
          dist_tol_(other.dist_tol_),
          text_context_(other.text_context_),
          glyph_atlas_(std::move(other.glyph_atlas_)),
          ephemeral_glyph_atlas_(std::move(other.ephemeral_glyph_atlas_)) {
        // A moved-from optional stays engaged, so it is reset explicitly. The source's destructor
        // then skips images_.clear, and images are deleted only once, by the new owner.
        other.renderer_.reset();
    }
    // The canvas can be moved only by construction, which is how create returns it.
    Canvas& operator=(Canvas&&) = delete;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Every image is deleted through the back end before the back end goes.
    ~Canvas() {
        if (renderer_) images_.clear(*renderer_);
    }

    // ---- Size and target ----

    void set_size(std::uint32_t width, std::uint32_t height, float dpi) {
        width_ = width;
        height_ = height;
        // Tolerances shrink with dpi. At dpi 2 the fringe is 0.5, tess_tol 0.125 and dist_tol
        // 0.005, so curves flatten finer on denser displays.
        fringe_width_ = 1.0f / dpi;
        device_px_ratio_ = dpi;
        tess_tol_ = 0.25f / dpi;
        dist_tol_ = 0.01f / dpi;
        renderer_->set_size(width, height, dpi);
        // Appended even when the screen is already the target. The command takes effect in
        // recording order when the frame is flushed.
        append_command(renderer::Command(
            renderer::CommandType{renderer::CommandType::SetRenderTarget{renderer::RenderTarget::screen()}}));
    }

    // The size of the current render target; 0 for an image no longer stored.
    std::uint32_t width() const {
        // The screen size comes from set_size. An image target reports its stored size, saturated
        // into 32 bits.
        if (current_render_target_.is_screen()) return width_;
        const image::ImageInfo* info = images_.info(*current_render_target_.image);
        return info ? scalars::saturate_int<std::uint32_t>(info->width) : 0;
    }
    std::uint32_t height() const {
        if (current_render_target_.is_screen()) return height_;
        const image::ImageInfo* info = images_.info(*current_render_target_.image);
        return info ? scalars::saturate_int<std::uint32_t>(info->height) : 0;
    }

    void set_render_target(renderer::RenderTarget target) {
        // An unchanged target adds no command, so repeated calls cost nothing in the frame.
        if (target == current_render_target_) return;
        append_command(renderer::Command(renderer::CommandType{renderer::CommandType::SetRenderTarget{target}}));
        current_render_target_ = target;
    }
    renderer::RenderTarget render_target() const { return current_render_target_; }

    // Builds now whatever drawing into `id` needs (its framebuffer), so a
    // caller can refuse to record into a target that cannot work.
    std::expected<void, error::ErrorKind> prepare_render_target(image::ImageId id) {
        return renderer_->prepare_target(images_, id);
    }

    // ---- State stack ----

    void save() { state_stack_.push_back(state_stack_.empty() ? State{} : state_stack_.back()); }
    // Never pops the last state. Restoring at depth 1 resets it to defaults instead, so extra
    // restores leave one default state.
    void restore() {
        if (state_stack_.size() > 1) {
            state_stack_.pop_back();
        } else {
            top() = State{};
        }
    }
    // Only the top state is reset. Saved states below it are untouched.
    void reset() { top() = State{}; }

    const State& state() const {
        // The stack is empty only after a move took its contents, and const access then calls
        // scalars::stop.
        if (state_stack_.empty()) scalars::stop("the canvas state stack is empty");
        return state_stack_.back();
    }
    std::size_t state_depth() const { return state_stack_.size(); }

    // Each new transform operation applies first, in the current user space.
    void translate(float x, float y) {
        geometry::Transform2D& m = top().transform;
        // With scale 2 already set (a = 2), translate(10, 0) adds 20 to e, so the move is measured
        // in user units.
        m.e = m.a * x + m.c * y + m.e;
        m.f = m.b * x + m.d * y + m.f;
    }
    // New first column is cos·(a, b) + sin·(c, d), and new second column is cos·(c, d) − sin·(a,
    // b). Since e and f are untouched, the rotation turns about the current user-space origin.
    void rotate(float angle) {
        geometry::Transform2D& m = top().transform;
        const float s = std::sin(angle);
        const float k = std::cos(angle);
        const float a = k * m.a + s * m.c;
        const float b = k * m.b + s * m.d;
        const float c = k * m.c - s * m.a;
        const float d = k * m.d - s * m.b;
        m.a = a;
        m.b = b;
        m.c = c;
        m.d = d;
    }
    // x scales the first column and y the second, so scaling also happens about the user-space
    // origin.
    void scale(float x, float y) {
        geometry::Transform2D& m = top().transform;
        m.a = x * m.a;
        m.b = x * m.b;
        m.c = y * m.c;
        m.d = y * m.d;
    }
    void skew_x(float angle) {
        geometry::Transform2D& m = top().transform;
        // Adds tan(angle) times the first column to the second, so y input shifts along the
        // current x axis.
        const float t = std::tan(angle);
        m.c = m.a * t + m.c;
        m.d = m.b * t + m.d;
    }
    void reset_transform() { top().transform = geometry::Transform2D::identity(); }
    void set_transform(const geometry::Transform2D& t) { top().transform = t; }
    const geometry::Transform2D& transform() const { return state().transform; }

    // Sets the clip to the rectangle in current user space. It replaces the
    // previous clip; it does not intersect with it.
    void scissor(float x, float y, float w, float h) {
        State& s = top();
        // Negative sizes clamp to zero. The clip is kept as half-extents around a centre mapped
        // into target space. For example, scissor(10, 20, 100, 50) under identity stores centre
        // (60, 45) and extent (50, 25).
        const float hw = scalars::max(w, 0.0f) * 0.5f;
        const float hh = scalars::max(h, 0.0f) * 0.5f;
        const auto centre = s.transform.transform_point(x + hw, y + hh);
        // The linear part is copied from the current transform, so a rotated or scaled user space
        // gives a rotated or scaled clip box.
        s.scissor.transform = {s.transform.a, s.transform.b, s.transform.c, s.transform.d, centre.x, centre.y};
        s.scissor.extent = Scissor::Extent{hw, hh};
    }
    void scissor(paint::Point2 position, paint::Point2 size) { scissor(position.x, position.y, size.x, size.y); }
    void reset_scissor() { top().scissor = Scissor{}; }

    // The alpha is multiplied into paints in the fill, stroke and glyph-quad paths. clear_rect
    // does not apply it.
    void set_global_alpha(float alpha) { top().alpha = alpha; }
    float global_alpha() const { return state().alpha; }
    void set_composite_operation(CompositeOperationState op) { top().composite_operation = op; }

    // ---- Recording ----

    // Clears a target-pixel rectangle to one colour, ignoring transform and scissor.
    void clear_rect(float x, float y, float w, float h, color::Color color) {
        // Only the composite operation comes from the state. The range is taken before the six
        // vertices are appended, so it indexes exactly those two triangles, (x, y)-(x+w,
        // y+h)-(x+w, y) and (x, y)-(x, y+h)-(x+w, y+h).
        renderer::Command cmd(renderer::CommandType{renderer::CommandType::ClearRect{color}});
        cmd.composite_operation = state().composite_operation;
        cmd.triangles_verts = renderer::VertexRange{verts_.size(), 6};
        commands_.push_back(std::move(cmd));
        verts_.push_back({x, y, 0.0f, 0.0f});
        verts_.push_back({x + w, y + h, 0.0f, 0.0f});
        verts_.push_back({x + w, y, 0.0f, 0.0f});
        verts_.push_back({x, y, 0.0f, 0.0f});
        verts_.push_back({x, y + h, 0.0f, 0.0f});
        verts_.push_back({x + w, y + h, 0.0f, 0.0f});
    }

    // Records caller-built triangles (target pixels) with a paint.
    void render_triangles(std::span<const renderer::Vertex> verts, const geometry::Transform2D& transform,
                          const paint::PaintFlavor& flavor, renderer::GlyphTexture glyph_texture) {
        const State& s = state();
        renderer::Command cmd(renderer::CommandType{renderer::CommandType::Triangles{renderer::params::Params::make(
            paint_image_info(flavor), transform, flavor, glyph_texture.type, s.scissor, 1.0f, 1.0f, -1.0f)}});
        cmd.composite_operation = s.composite_operation;
        cmd.glyph_texture = glyph_texture;
        cmd.image = command_image(flavor);
        cmd.triangles_verts = renderer::VertexRange{verts_.size(), verts.size()};
        commands_.push_back(std::move(cmd));
        verts_.insert(verts_.end(), verts.begin(), verts.end());
    }

    // Copies an image paint into a target-pixel rectangle, ignoring the scissor.
    // Exact only for paints not rotated relative to the target.
    void render_unclipped_image_blit(const geometry::Rect& rect, const geometry::Transform2D& transform,
                                     const paint::PaintFlavor& flavor) {
        const State& s = state();
        renderer::params::Params params = renderer::params::Params::make(
            paint_image_info(flavor), transform, flavor, renderer::GlyphTextureType::None, s.scissor, 0.0f, 0.0f, -1.0f);
        // Overriding the shader type makes the back end copy the texture without the scissor test
        // that Params::make prepared.
        params.shaderType = static_cast<std::uint8_t>(renderer::params::ShaderType::TextureCopyUnclipped);
        const auto& m = params.paintMat;
        const float ew = params.extent[0];
        const float eh = params.extent[1];
        // Maps a target point through paintMat's entries 0/1, 4/5 and 8/9, then divides by the
        // extent to get texture coordinates.
        auto st = [&](float px, float py) {
            return std::pair<float, float>{(m[0] * px + m[4] * py + m[8]) / ew, (m[1] * px + m[5] * py + m[9]) / eh};
        };
        renderer::Command cmd(renderer::CommandType{renderer::CommandType::Triangles{params}});
        cmd.composite_operation = s.composite_operation;
        if (const auto* im = std::get_if<paint::PaintFlavor::Image>(&flavor.value)) cmd.image = im->id;
        cmd.triangles_verts = renderer::VertexRange{verts_.size(), 6};
        commands_.push_back(std::move(cmd));
        const float x = rect.x, y = rect.y, w = rect.w, h = rect.h;
        // Only two opposite corners are mapped. The other two corners take s and t crosswise from
        // these.
        const auto [s0, t0] = st(x, y);
        const auto [s1, t1] = st(x + w, y + h);
        verts_.push_back({x, y, s0, t0});
        verts_.push_back({x + w, y + h, s1, t1});
        verts_.push_back({x + w, y, s1, t0});
        verts_.push_back({x, y, s0, t0});
        verts_.push_back({x, y + h, s0, t1});
        verts_.push_back({x + w, y + h, s1, t1});
    }

    // Records a Gaussian blur of `source` into `target` (both images).
    void filter_image(image::ImageId target, renderer::ImageFilter filter, image::ImageId source) {
        const image::ImageInfo* info = images_.info(source);
        // An unknown source image records nothing.
        if (info == nullptr) return;
        const float w = static_cast<float>(info->width);
        const float h = static_cast<float>(info->height);
        renderer::Command cmd(renderer::CommandType{renderer::CommandType::RenderFilteredImage{target, filter}});
        cmd.image = source;
        cmd.triangles_verts = renderer::VertexRange{verts_.size(), 6};
        commands_.push_back(std::move(cmd));
        // Two triangles cover the whole source, 0..w by 0..h, with texture coordinates 0..1.
        verts_.push_back({0.0f, 0.0f, 0.0f, 0.0f});
        verts_.push_back({w, h, 1.0f, 1.0f});
        verts_.push_back({w, 0.0f, 1.0f, 0.0f});
        verts_.push_back({0.0f, 0.0f, 0.0f, 0.0f});
        verts_.push_back({0.0f, h, 0.0f, 1.0f});
        verts_.push_back({w, h, 1.0f, 1.0f});
    }

    // Takes one of three routes after culling. An unrotated image fill of a rectangle with
    // anti-aliasing off, under a scissor that is a target rectangle, becomes a blit. A single
    // convex contour becomes a ConvexFill. Anything else becomes a ConcaveFill, a stencil pass
    // followed by a cover quad.
    void fill_path_internal(const path::Path& path, const paint::PaintFlavor& flavor, bool anti_alias,
                            renderer::FillRule fill_rule) {
        const State& s = state();
        const geometry::Transform2D& t = s.transform;
        // The cache flattens the path under the current transform, so its bounds and vertices are
        // in target pixels.
        auto cache = path.cache(t, tess_tol_, dist_tol_);
        const float W = static_cast<float>(width());
        const float H = static_cast<float>(height());
        // Paths wholly outside 0..W by 0..H record nothing. Bounds touching an edge are kept.
        if (culled(cache->bounds, W, H)) return;

        paint::PaintFlavor paint = flavor;
        // The caller's paint is copied, so the global alpha never changes it.
        paint.multiply_alpha(s.alpha);
        // With anti-aliasing off the fringe is 0, and the fill outline is expanded by nothing.
        const float f = anti_alias ? fringe_width_ : 0.0f;
        cache->expand_fill(f, LineJoin::Miter, 2.4f);

        if (const auto* im = std::get_if<paint::PaintFlavor::Image>(&paint.value); im && im->angle == 0.0f && !anti_alias) {
            if (auto rect = cache->path_fill_is_rect()) {
                // When the scissor is not a target rectangle, this route is dropped and the fill
                // takes the normal path.
                if (auto clip = s.scissor.as_rect(W, H)) {
                    const geometry::Rect r = *rect;
                    const geometry::Rect c = *clip;
                    // A rectangle with no positive size, or one wholly inside the clip, is blitted
                    // as is. Otherwise it is cut to the overlap. For example, rect (0, 0, 100,
                    // 100) with clip (50, 50, 200, 200) gives a 50×50 blit at (50, 50).
                    if (!(r.w > 0.0f) || !(r.h > 0.0f) ||
                        (r.x >= c.x && r.x + r.w <= c.x + c.w && r.y >= c.y && r.y + r.h <= c.y + c.h)) {
                        render_unclipped_image_blit(r, t, paint);
                    } else {
                        const float left = scalars::max(r.x, c.x);
                        const float top_edge = scalars::max(r.y, c.y);
                        const float right = scalars::min(r.x + r.w, c.x + c.w);
                        const float bottom = scalars::min(r.y + r.h, c.y + c.h);
                        const float w = right - left;
                        const float h = bottom - top_edge;
                        if (w > 0.0f && h > 0.0f) render_unclipped_image_blit({left, top_edge, w, h}, t, paint);
                    }
                    // The blit replaces the fill. An empty overlap records nothing at all.
                    return;
                }
            }
        }

        // More than one contour always takes the concave route, even when each contour is convex.
        const bool convex = cache->contours.size() == 1 &&
                            cache->contours[0].convexity == path::cache::Convexity::Convex;
        const auto* info = paint_image_info(paint);
        const auto cover = renderer::params::Params::make(info, t, paint, renderer::GlyphTextureType::None, s.scissor,
                                                          fringe_width_, fringe_width_, -1.0f);
        renderer::Command cmd = convex
            ? renderer::Command(renderer::CommandType{renderer::CommandType::ConvexFill{cover}})
            : renderer::Command(renderer::CommandType{
                  renderer::CommandType::ConcaveFill{renderer::params::Params::stencil(), cover}});
        cmd.fill_rule = fill_rule;
        cmd.composite_operation = s.composite_operation;
        cmd.image = command_image(paint);
        // The command points at one drawable per contour, and each drawable holds the vertex
        // ranges appended just below.
        cmd.drawables_first = drawables_.size();
        cmd.drawables_count = cache->contours.size();
        for (const auto& contour : cache->contours) {
            renderer::Drawable d;
            // A contour with no fill or fringe vertices keeps a default-constructed range in its
            // drawable.
            if (contour.fill.count > 0) {
                d.fill_verts = renderer::VertexRange{verts_.size(), contour.fill.count};
                const auto src = cache->fill_of(contour);
                verts_.insert(verts_.end(), src.begin(), src.end());
            }
            if (contour.stroke.count > 0) {
                d.stroke_verts = renderer::VertexRange{verts_.size(), contour.stroke.count};
                const auto src = cache->stroke_of(contour);
                verts_.insert(verts_.end(), src.begin(), src.end());
            }
            drawables_.push_back(d);
        }
        // The concave cover is four vertices in strip order over the bounds widened by the fringe
        // on each side.
        if (!convex) {
            const geometry::Bounds& b = cache->bounds;
            cmd.triangles_verts = renderer::VertexRange{verts_.size(), 4};
            verts_.push_back({b.maxx + f, b.maxy + f, 0.5f, 1.0f});
            verts_.push_back({b.maxx + f, b.miny - f, 0.5f, 1.0f});
            verts_.push_back({b.minx - f, b.maxy + f, 0.5f, 1.0f});
            verts_.push_back({b.minx - f, b.miny - f, 0.5f, 1.0f});
        }
        // command_image above may already have added a gradient image to the store before the
        // command is pushed.
        commands_.push_back(std::move(cmd));
    }

    void stroke_path_internal(const path::Path& path, const paint::PaintFlavor& flavor, bool anti_alias,
                              const StrokeSettings& settings) {
        const State& s = state();
        const geometry::Transform2D& t = s.transform;
        auto cache = path.cache(t, tess_tol_, dist_tol_);
        if (culled(cache->bounds, static_cast<float>(width()), static_cast<float>(height()))) return;

        paint::PaintFlavor paint = flavor;
        // The width is scaled into target pixels by the transform's average scale. Negative widths
        // and NaN become 0.
        float w = settings.line_width * t.average_scale();
        if (!(w >= 0.0f)) w = 0.0f;
        // Strokes thinner than the fringe are drawn at fringe width with alpha scaled by the
        // square of their share. With fringe 1 and width 0.5, alpha is multiplied by 0.25.
        if (fringe_width_ > w) {
            const float c = scalars::clamp(w / fringe_width_, 0.0f, 1.0f);
            paint.multiply_alpha(c * c);
            w = fringe_width_;
        }
        paint.multiply_alpha(s.alpha);

        const float fringe = anti_alias ? fringe_width_ : 0.0f;
        // Takes the half-width, since the outline is offset that far on each side of the centre
        // line.
        cache->expand_stroke(w * 0.5f, fringe, settings.line_cap_start, settings.line_cap_end, settings.line_join,
                             settings.miter_limit, tess_tol_);
        // A stroke that never covers a pixel twice looks the same drawn once,
        // without the stencil passes.
        const bool stencil = settings.stencil_strokes &&
                             !cache->stroke_never_overlaps(w * 0.5f, fringe, settings.line_cap_start,
                                                           settings.line_cap_end);

        const auto* info = paint_image_info(paint);
        const auto params = renderer::params::Params::make(info, t, paint, renderer::GlyphTextureType::None, s.scissor,
                                                           w, fringe_width_, -1.0f);
        renderer::Command cmd = [&] {
            if (!stencil) {
                return renderer::Command(renderer::CommandType{renderer::CommandType::Stroke{params}});
            }
            renderer::params::Params core = params;
            core.strokeThr = 0.9980392f;
            // StencilStroke carries the normal parameters plus a copy that differs only in
            // strokeThr.
            return renderer::Command(renderer::CommandType{renderer::CommandType::StencilStroke{params, core}});
        }();
        cmd.composite_operation = s.composite_operation;
        cmd.image = command_image(paint);
        cmd.drawables_first = drawables_.size();
        cmd.drawables_count = cache->contours.size();
        // Strokes record only stroke ranges, so their drawables have empty fill ranges.
        for (const auto& contour : cache->contours) {
            renderer::Drawable d;
            if (contour.stroke.count > 0) {
                d.stroke_verts = renderer::VertexRange{verts_.size(), contour.stroke.count};
                const auto src = cache->stroke_of(contour);
                verts_.insert(verts_.end(), src.begin(), src.end());
            }
            drawables_.push_back(d);
        }
        commands_.push_back(std::move(cmd));
    }

    // Convenience forms taking a whole paint.
    void fill_path(const path::Path& path, const paint::Paint& paint,
                   renderer::FillRule fill_rule = renderer::FillRule::NonZero) {
        // Both forms pass the paint's own anti_alias flag through.
        fill_path_internal(path, paint.flavor, paint.anti_alias, fill_rule);
    }
    void stroke_path(const path::Path& path, const paint::Paint& paint, const StrokeSettings& settings) {
        stroke_path_internal(path, paint.flavor, paint.anti_alias, settings);
    }

    // ---- Images ----

    // An image of RGBA8, RGB8 or grey pixels, uploaded at once. An image whose
    // first upload fails is removed again and the error returned.
    std::expected<image::ImageId, error::ErrorKind> create_image(const image::ImageSource& source,
                                                                  image::ImageFlags flags) {
        // The source is checked before anything is allocated, so an invalid source never leaves an
        // image behind.
        if (auto ok = source.check(); !ok) return std::unexpected(std::move(ok.error()));
        auto id = images_.alloc(*renderer_, image::ImageInfo{source.width, source.height, flags, source.format});
        if (!id) return id;
        if (auto ok = images_.update(*renderer_, *id, source, 0, 0); !ok) {
            images_.remove(*renderer_, *id);
            return std::unexpected(std::move(ok.error()));
        }
        return id;
    }
    // An image with undefined contents, for drawing into.
    std::expected<image::ImageId, error::ErrorKind> create_image_empty(std::size_t width, std::size_t height,
                                                                        image::ImageFormat format,
                                                                        image::ImageFlags flags) {
        // Nothing is uploaded, so the pixels stay undefined until they are drawn or updated.
        return images_.alloc(*renderer_, image::ImageInfo{width, height, flags, format});
    }
    std::expected<void, error::ErrorKind> update_image(image::ImageId id, const image::ImageSource& source,
                                                       std::size_t x, std::size_t y) {
        return images_.update(*renderer_, id, source, x, y);
    }
    void delete_image(image::ImageId id) { images_.remove(*renderer_, id); }
    std::optional<image::ImageInfo> image_info(image::ImageId id) const {
        const image::ImageInfo* info = images_.info(id);
        return info ? std::optional<image::ImageInfo>(*info) : std::nullopt;
    }

    // ---- Text ----

    // Adds a font to the canvas's text context (face index 0).
    std::expected<text::FontId, error::ErrorKind> add_font_mem(std::span<const std::uint8_t> bytes) {
        return text_context_.add_font_mem(bytes);
    }
    std::expected<text::FontId, error::ErrorKind> add_font_mem(std::string_view bytes) {
        return text_context_.add_font_mem(bytes);
    }

    // The shared text context: fonts and layout caches.
    const text::TextContext& text_context() const { return text_context_; }

    // The scale text is laid out at: the transform's average scale rounded to
    // tenths (halves up), at most 7, at least 0.1, times the pixel ratio.
    float text_scale() const {
        // For example, an average scale of 1.46 gives 14.6 + 0.5 = 15.1, truncated to 15, so 1.5,
        // and at dpi 2 the result is 3.0. A scale of 0.02 rounds to 0 and is raised to 0.1.
        const float m = state().transform.average_scale();
        float q = std::trunc(m / 0.1f + 0.5f) * 0.1f;
        q = scalars::min(q, 7.0f);
        // A vanishing scale would divide every position by zero.
        q = scalars::max(q, 0.1f);
        return q * device_px_ratio_;
    }

    std::expected<text::textlayout::TextMetrics, error::ErrorKind> fill_text(float x, float y, std::string_view text,
                                                                             const paint::Paint& paint,
                                                                             const paint::TextSettings& settings) {
        return draw_text(x, y, text, paint, settings, StrokeSettings{}, text::RenderMode::Fill);
    }

    std::expected<text::textlayout::TextMetrics, error::ErrorKind> stroke_text(float x, float y, std::string_view text,
                                                                               const paint::Paint& paint,
                                                                               const paint::TextSettings& settings,
                                                                               const StrokeSettings& stroke) {
        return draw_text(x, y, text, paint, settings, stroke, text::RenderMode::Stroke);
    }

    // Draws the text with its baseline origin at user-space (x, y) and returns
    // its layout in user units. Text up to 92 user units goes through the
    // glyph atlas; larger text is drawn as outline paths.
    std::expected<text::textlayout::TextMetrics, error::ErrorKind> draw_text(
        float x, float y, std::string_view text, const paint::Paint& paint, const paint::TextSettings& settings,
        const StrokeSettings& stroke, text::RenderMode mode) {
        // Shapes at q times the position and size, so glyph positions come out in scaled pixels.
        // It then walks the glyphs in runs of one font and divides positions by the run's scale
        // back into user units for recording.
        const float q = text_scale();
        const paint::TextSettings scaled = scaled_text_settings(settings, q);
        std::vector<std::int16_t> coords;
        auto laid_out = [&] {
            auto ctx = text_context_.borrow_mut();
            auto result = text::textlayout::shape(x * q, y * q, *ctx, scaled, text, std::nullopt);
            // Variation coordinates are computed only for a successful layout. Every run reuses
            // them.
            if (result) coords = text::normalize_variations(*ctx, scaled.font_ids, scaled.font_variations);
            return result;
        }();
        // A layout error returns before anything is recorded.
        if (!laid_out) return laid_out;
        const auto& glyphs = laid_out->glyphs;

        std::size_t i = 0;
        // C0 controls (0–31) and the DEL and C1 range (127–159) are not drawn, but they keep their
        // places in the returned metrics.
        auto drawn = [](const text::textlayout::ShapedGlyph& g) { return !(g.c <= 31 || (g.c >= 127 && g.c <= 159)); };
        while (i < glyphs.size()) {
            if (!drawn(glyphs[i])) {
                ++i;
                continue;
            }
            const text::FontId run_font = glyphs[i].font_id;
            const float run_q = text_scale();
            StrokeSettings run_stroke = stroke;
            // The stroke width is scaled like the font size, so outlines keep their proportion to
            // the glyphs.
            run_stroke.line_width = stroke.line_width * run_q;

            auto ctx = text_context_.borrow_mut();
            const text::font::Font* font = ctx->font(run_font);
            // A missing font ends the call, and runs recorded before it stay in the frame.
            if (font == nullptr) return std::unexpected(error::ErrorKind::of(error::ErrorKind::Kind::NoFontFound));
            const text::font::Face face = font->face_ref_with_normalized_coords(coords);
            run_glyphs_.clear();
            run_outline_less_.clear();
            for (; i < glyphs.size(); ++i) {
                const auto& g = glyphs[i];
                if (!drawn(g)) continue;
                if (g.font_id != run_font) break;
                const PositionedGlyph pg{g.x / run_q, g.y / run_q, g.glyph_id};
                const text::font::Glyph* known = font->cached_glyph(g.glyph_id, coords);
                // Glyphs whose cached entry has no outline path are kept apart so they always go
                // through an atlas. Glyphs not cached yet count as having a path.
                if (known != nullptr && !known->path) {
                    run_outline_less_.push_back(pg);
                } else {
                    run_glyphs_.push_back(pg);
                }
            }
            // With the state unchanged, run_q equals q, so f is the size in user units.
            // scaled.font_size is size × q, and dividing by q turns 24 back into 24.
            const float f = scaled.font_size / run_q;
            glyph_quads_.clear();
            if (f > text::ATLAS_SIZE_LIMIT) {
                text::render_direct(*this, *font, run_glyphs_, paint.flavor, paint.anti_alias, run_stroke, f, mode,
                                    coords);
                if (!run_outline_less_.empty()) {
                    // Created only when large text has outline-less glyphs. flush clears it and
                    // drops it.
                    if (!ephemeral_glyph_atlas_) ephemeral_glyph_atlas_ = std::make_shared<text::GlyphAtlas>();
                    const auto atlas = ephemeral_glyph_atlas_;
                    auto placed = atlas->render_atlas(*this, run_font, *font, face, run_outline_less_, f,
                                                      run_stroke.line_width, mode, coords, glyph_quads_);
                    if (!placed) return std::unexpected(std::move(placed.error()));
                    draw_glyph_quads(glyph_quads_, paint);
                }
            } else {
                // The local shared_ptr holds the atlas for the length of each call, and each call
                // is given *this.
                const auto atlas = glyph_atlas_;
                auto placed = atlas->render_atlas(*this, run_font, *font, face, run_glyphs_, f, run_stroke.line_width,
                                                  mode, coords, glyph_quads_);
                // An atlas error ends the call. Quads already recorded for earlier runs stay in
                // the frame.
                if (!placed) return std::unexpected(std::move(placed.error()));
                if (!run_outline_less_.empty()) {
                    auto more = atlas->render_atlas(*this, run_font, *font, face, run_outline_less_, f,
                                                    run_stroke.line_width, mode, coords, glyph_quads_);
                    if (!more) return std::unexpected(std::move(more.error()));
                }
                draw_glyph_quads(glyph_quads_, paint);
            }
        }
        // Metrics go back to user units, so an origin shaped at x × q reads as x again.
        unscale_metrics(*laid_out, q);
        return laid_out;
    }

    // The layout draw_text would make, without drawing.
    std::expected<text::textlayout::TextMetrics, error::ErrorKind> measure_text(float x, float y,
                                                                                std::string_view text,
                                                                                const paint::TextSettings& settings) {
        // The same scaling as draw_text keeps the measured box identical to the drawn layout.
        const float q = text_scale();
        const paint::TextSettings scaled = scaled_text_settings(settings, q);
        auto result = [&] {
            auto ctx = text_context_.borrow_mut();
            return text::textlayout::shape(x * q, y * q, *ctx, scaled, text, std::nullopt);
        }();
        if (result) unscale_metrics(*result, q);
        return result;
    }

    // Records atlas quads as textured triangles: one triangles command per
    // batch, alpha-mask batches first, each vertex transformed by the
    // current transform.
    void draw_glyph_quads(const text::GlyphQuads& glyphs, const paint::Paint& paint) {
        const geometry::Transform2D t = state().transform;
        paint::PaintFlavor flavor = paint.flavor;
        flavor.multiply_alpha(state().alpha);
        // Each batch scans all quads and writes two triangles per quad. The vertices are
        // transformed here, while render_triangles gets the transform only for the paint.
        auto emit = [&](std::size_t batch, renderer::GlyphTexture texture) {
            quad_verts_.clear();
            for (const auto& [in, q] : glyphs.quads) {
                if (in != batch) continue;
                auto vertex = [&](float x, float y, float s, float u) {
                    const auto p = t.transform_point(x, y);
                    quad_verts_.push_back({p.x, p.y, s, u});
                };
                vertex(q.x0, q.y0, q.s0, q.t0);
                vertex(q.x1, q.y1, q.s1, q.t1);
                vertex(q.x1, q.y0, q.s1, q.t0);
                vertex(q.x0, q.y0, q.s0, q.t0);
                vertex(q.x0, q.y1, q.s0, q.t1);
                vertex(q.x1, q.y1, q.s1, q.t1);
            }
            render_triangles(quad_verts_, t, flavor, texture);
        };
        // Alpha-mask batches are recorded before colour batches, and each group keeps batch order.
        for (const bool color : {false, true}) {
            for (std::size_t b = 0; b < glyphs.batches.size(); ++b) {
                const auto& batch = glyphs.batches[b];
                if (batch.color != color) continue;
                emit(b, color ? renderer::GlyphTexture::color_texture(batch.image_id)
                              : renderer::GlyphTexture::alpha_mask(batch.image_id));
            }
        }
    }

    // The persistent glyph atlas, and the one for large text of this frame.
    const text::GlyphAtlas& glyph_atlas() const { return *glyph_atlas_; }
    const text::GlyphAtlas* ephemeral_glyph_atlas() const { return ephemeral_glyph_atlas_.get(); }

    // ---- Frame ----

    // Executes the recorded frame and empties it. Errors the back end met on
    // the way (a render target that could not be made) are returned after the
    // rest of the frame has run.
    std::expected<void, error::ErrorKind> flush() {
        // The frame refers to the three lists, which are cleared only after the back end has
        // rendered them.
        const renderer::Frame frame{verts_, drawables_, commands_};
        auto result = renderer_->render_surfaceless(images_, frame);
        commands_.clear();
        drawables_.clear();
        verts_.clear();
        // Old gradient images are released only after rendering, since the commands just run could
        // still use them.
        gradients_.release_old_gradients(images_, *renderer_);
        if (ephemeral_glyph_atlas_) {
            // The atlas is moved out before clear(*this), so that call sees the canvas without an
            // ephemeral atlas. The next large text builds a new one.
            const auto atlas = std::move(ephemeral_glyph_atlas_);
            ephemeral_glyph_atlas_.reset();
            atlas->clear(*this);
        }
        // The error is returned after cleanup, so even a failed frame leaves the canvas empty and
        // ready for the next.
        return result;
    }

    std::expected<image::Rgba8Image, error::ErrorKind> screenshot() { return renderer_->screenshot(); }

    // ---- Inspection ----

    R& renderer() { return *renderer_; }
    const R& renderer() const { return *renderer_; }
    Images& images() { return images_; }
    const Images& images() const { return images_; }
    std::span<const renderer::Command> commands() const { return commands_; }
    std::span<const renderer::Drawable> drawables() const { return drawables_; }
    std::span<const renderer::Vertex> verts() const { return verts_; }
    renderer::Frame frame() const { return {verts_, drawables_, commands_}; }
    float fringe_width() const { return fringe_width_; }
    float device_px_ratio() const { return device_px_ratio_; }
    float tess_tol() const { return tess_tol_; }
    float dist_tol() const { return dist_tol_; }

private:
    explicit Canvas(R renderer) : renderer_(std::move(renderer)) {
        state_stack_.reserve(8);
        // Starts the stack with one default state, so top() and state() have a state right away.
        state_stack_.push_back(State{});
        commands_.reserve(64);
        verts_.reserve(256);
    }

    State& top() {
        if (state_stack_.empty()) scalars::stop("the canvas state stack is empty");
        return state_stack_.back();
    }

    void append_command(renderer::Command cmd) { commands_.push_back(std::move(cmd)); }

    static paint::TextSettings scaled_text_settings(const paint::TextSettings& settings, float q) {
        paint::TextSettings scaled = settings;
        scaled.font_size = settings.font_size * q;
        // Letter spacing scales with the size so the layout keeps its proportions.
        scaled.letter_spacing = settings.letter_spacing * q;
        return scaled;
    }

    static void unscale_metrics(text::textlayout::TextMetrics& m, float q) {
        // For example, with q = 1.5, a scaled width of 60 becomes 40. Only positions and sizes are
        // converted.
        const float inv = 1.0f / q;
        for (auto& g : m.glyphs) {
            g.x *= inv;
            g.y *= inv;
            g.width *= inv;
            g.height *= inv;
        }
        m.x *= inv;
        m.y *= inv;
        m.width *= inv;
        m.height *= inv;
    }

    static bool culled(const geometry::Bounds& b, float W, float H) {
        // Strict comparisons: bounds ending exactly on an edge still count as visible.
        return b.maxx < 0.0f || b.minx > W || b.maxy < 0.0f || b.miny > H;
    }

    // Non-image paints and unknown image ids give no image info.
    const image::ImageInfo* paint_image_info(const paint::PaintFlavor& flavor) const {
        if (const auto* im = std::get_if<paint::PaintFlavor::Image>(&flavor.value)) return images_.info(im->id);
        return nullptr;
    }

    // The texture of a draw: an image pattern's image, or the gradient image
    // of a multi-stop gradient (none when it cannot be made).
    std::optional<image::ImageId> command_image(const paint::PaintFlavor& flavor) {
        // A multi-stop gradient is looked up or made into a texture in the image store. If that
        // fails, the draw is recorded without a texture.
        if (const auto* im = std::get_if<paint::PaintFlavor::Image>(&flavor.value)) return im->id;
        if (const auto* multi = flavor.multi_stop()) {
            auto id = gradients_.lookup_or_add(*multi, images_, *renderer_);
            if (id) return *id;
        }
        return std::nullopt;
    }

    // Optional so that a move can leave the source without a back end.
    std::optional<R> renderer_;
    renderer::RenderTarget current_render_target_ = renderer::RenderTarget::screen();
    std::vector<State> state_stack_;
    std::vector<renderer::Command> commands_;
    std::vector<renderer::Drawable> drawables_;
    std::vector<renderer::Vertex> verts_;
    Images images_;
    gradient_store::GradientStore gradients_;
    // Zero until set_size is called.
    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    // These defaults equal what set_size computes at dpi 1.
    float fringe_width_ = 1.0f;
    float device_px_ratio_ = 1.0f;
    float tess_tol_ = 0.25f;
    float dist_tol_ = 0.01f;
    text::TextContext text_context_;
    // Made at construction, so glyph_atlas() can dereference it at once.
    std::shared_ptr<text::GlyphAtlas> glyph_atlas_ = std::make_shared<text::GlyphAtlas>();
    // Null except between large outline-less text and the next flush.
    std::shared_ptr<text::GlyphAtlas> ephemeral_glyph_atlas_;
    // Scratch lists of text drawing, kept to spare allocations.
    std::vector<PositionedGlyph> run_glyphs_;
    std::vector<PositionedGlyph> run_outline_less_;
    std::vector<renderer::Vertex> quad_verts_;
    // Filled by render_atlas and consumed by draw_glyph_quads in each run.
    text::GlyphQuads glyph_quads_;
};

}  // namespace vellum
