#include "vellum/renderer/opengl/draw_list.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <span>

namespace vellum::renderer::opengl::draw_list {
namespace {

// The stroke mask min(1, (1 - |2u - 1|) m) min(1, v) is never negative for
// u in [0, 1], v >= 0 and m >= 0, so a threshold below 0 discards nothing
// (a margin of 0.5 keeps rounding out of it); the coordinates are checked
// when the draw's vertices are known.
bool threshold_never_discards(const params::Params& p) { return p.strokeThr <= -0.5f && p.strokeMult >= 0.0f; }

// Without a scissor the matrix is zero and the extent and scale are 1, so
// the mask is clamp(0.5 + 1) = 1 at every fragment.
bool has_no_scissor(const params::Params& p) {
    for (float v : p.scissorMat) {
        if (v != 0.0f) return false;
    }
    return p.scissorExt == std::array<float, 2>{1.0f, 1.0f} && p.scissorScale == std::array<float, 2>{1.0f, 1.0f};
}

bool coordinates_keep_the_mask_positive(std::span<const Vertex> verts) {
    for (const Vertex& v : verts) {
        if (!(v.u >= 0.0f && v.u <= 1.0f && v.v >= 0.0f)) return false;
    }
    return true;
}

// A draw that the plain-colour program gives the same pixels: a colour
// paint (whose uniforms it reads only for the colour, the stroke
// multiplier and the scissor), no textures and no discard.
bool is_plain_colour(const Draw& d) {
    return d.shader_type == static_cast<std::uint8_t>(params::ShaderType::FillColor) && !d.glyph_program &&
           !d.image && !d.glyph_image && d.shortcuts.no_discard;
}

// What a plain-colour draw keeps in its uniforms: only the scissor, when
// it has one, so that draws under the same scissor share them whatever
// their colours.
params::UniformArray plain_uniforms(const Draw& d) {
    params::UniformArray u;
    if (d.shortcuts.no_scissor) return u;
    std::copy_n(d.uniforms.values.begin(), 12, u.values.begin());          // scissor matrix
    std::copy_n(d.uniforms.values.begin() + 32, 4, u.values.begin() + 32);  // extent and scale
    return u;
}

// Whether the scissor's mask is exactly 1 at every fragment of draws
// within a box: its corners, a pixel out, lie where the mask is 1 on both
// axes with a margin for rounding (that region is a rectangle in the
// scissor's space, so the whole box lies in it). Such draws need no scissor.
bool scissor_is_full_over(const params::UniformArray& u, const geometry::Bounds& box) {
    const auto& v = u.values;  // matrix columns at 0, 4 and 8; extent and scale at 32
    for (const float x : {box.minx - 1.0f, box.maxx + 1.0f}) {
        for (const float y : {box.miny - 1.0f, box.maxy + 1.0f}) {
            const float qx = v[0] * x + v[4] * y + v[8];
            const float qy = v[1] * x + v[5] * y + v[9];
            const float mx = 0.5f - (std::abs(qx) - v[32]) * v[34];
            const float my = 0.5f - (std::abs(qy) - v[33]) * v[35];
            if (!(mx >= 1.001f && my >= 1.001f)) return false;
        }
    }
    return true;
}

// Whether a stencil stroke looks the same drawn in one plain pass: an
// opaque colour blended source-over, where no scissor thins it. The stencil
// keeps a pixel that a core fragment (mask at least 1 - 0.5/255) has drawn
// from being drawn again; drawn again with the same opaque colour, such a
// pixel stays that colour (within the rounding of a blend), and every other
// pixel takes the same fragments in the same order either way.
bool covers_as_it_goes(const Draw& rim, const Command& cmd, const geometry::Bounds& box) {
    return is_plain_colour(rim) && rim.plain[3] == 1.0f && cmd.composite_operation == CompositeOperationState{} &&
           (rim.shortcuts.no_scissor || scissor_is_full_over(rim.uniforms, box));
}

// The state of a draw with a command's paint, textures and blending.
Draw state_of(const Command& cmd, const params::Params& params, StencilUse stencil, const char* label) {
    Draw d;
    d.stencil = stencil;
    d.shader_type = params.shaderType;
    d.glyph_program = params.glyphTextureType != 0;
    d.shortcuts.no_discard = threshold_never_discards(params);
    d.shortcuts.no_scissor = has_no_scissor(params);
    d.uniforms = params::UniformArray::from(params);
    d.image = cmd.image;
    d.glyph_image = cmd.glyph_texture.image();
    d.blend = cmd.composite_operation;
    d.label = label;
    d.plain = {params.innerCol[0], params.innerCol[1], params.innerCol[2], params.innerCol[3], params.strokeMult};
    return d;
}

// Pixels a draw within these bounds can touch lie within a pixel of them.
bool apart(const geometry::Bounds& a, const geometry::Bounds& b) {
    constexpr float MARGIN = 1.0f;
    return a.maxx + MARGIN < b.minx || b.maxx + MARGIN < a.minx || a.maxy + MARGIN < b.miny ||
           b.maxy + MARGIN < a.miny;
}

// The box a draw's vertices span (NaN coordinates make it meet everything).
geometry::Bounds bounds_of(std::span<const Vertex> verts) {
    geometry::Bounds b{verts[0].x, verts[0].y, verts[0].x, verts[0].y};
    for (const Vertex& v : verts) {
        if (!(v.x == v.x) || !(v.y == v.y)) return {-1e30f, -1e30f, 1e30f, 1e30f};
        b.minx = std::min(b.minx, v.x);
        b.miny = std::min(b.miny, v.y);
        b.maxx = std::max(b.maxx, v.x);
        b.maxy = std::max(b.maxy, v.y);
    }
    return b;
}

// A gradient paint as the shader sees it: the paint matrix, the box's
// half extent less its radius, the radius and the feather.
struct BoxPaint {
    std::array<float, 6> m;
    std::array<float, 2> inner;
    float radius;
    float feather;

    static BoxPaint of(const params::UniformArray& u) {
        const auto& v = u.values;
        return {{v[12], v[13], v[16], v[17], v[20], v[21]}, {v[36] - v[38], v[37] - v[38]}, v[38], v[39]};
    }
    // The point in paint space, less the inner box: the shader's d before
    // its parts are combined.
    std::array<float, 2> offset(float x, float y) const {
        const float px = m[0] * x + m[2] * y + m[4];
        const float py = m[1] * x + m[3] * y + m[5];
        return {std::abs(px) - inner[0], std::abs(py) - inner[1]};
    }
    std::array<float, 2> point(float x, float y) const {
        return {m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]};
    }
};

// The rounded-box distance min(max(d.x, d.y), 0) + length(max(d, 0)) - r
// is d_k - r wherever the other part d_o is at most 0 and at most d_k.
// Over a triangle, d_k is affine where the paint point's k coordinate keeps
// its sign, and then d_k - d_o is concave and d_o convex, so checking the
// vertices covers every point between them. Returns the axis k where that
// holds for every vertex, so the fraction is affine over the draw.
std::optional<std::uint8_t> straight_axis(const BoxPaint& p, std::span<const Vertex> verts) {
    if (!(p.feather > 0.0f && p.feather < 1e30f)) return std::nullopt;  // the shader's division
    for (std::uint8_t k : {std::uint8_t{1}, std::uint8_t{0}}) {
        const std::size_t o = 1 - k;
        bool positive = true;
        bool negative = true;
        bool holds = true;
        for (const Vertex& v : verts) {
            const auto pt = p.point(v.x, v.y);
            const auto d = p.offset(v.x, v.y);
            positive = positive && pt[k] >= 0.0f;
            negative = negative && pt[k] <= 0.0f;
            if (!(d[o] <= 0.0f && d[o] <= d[k])) holds = false;
            if (!holds || !(positive || negative)) break;
        }
        if (holds && (positive || negative)) return k;
    }
    return std::nullopt;
}

// The unclamped gradient fraction at a point, as the shader's box fraction
// works it out where the distance is straight along `axis`.
float straight_fraction(const BoxPaint& p, std::uint8_t axis, float x, float y) {
    const float distance = p.offset(x, y)[axis] - p.radius;
    return (distance + p.feather * 0.5f) / p.feather;
}

// Whether a draw's colour comes from the box fraction: two-colour and
// image gradients.
bool takes_box_fraction(const Draw& d) {
    using params::ShaderType;
    return d.shader_type == static_cast<std::uint8_t>(ShaderType::FillGradient) ||
           d.shader_type == static_cast<std::uint8_t>(ShaderType::FillImageGradient);
}

// The two-colour gradient's colour at a fraction, as the shader's mix()
// gives it from the premultiplied end colours.
std::array<float, 4> gradient_colour(const params::UniformArray& u, float f) {
    const auto& v = u.values;
    return {v[24] * (1.0f - f) + v[28] * f, v[25] * (1.0f - f) + v[29] * f, v[26] * (1.0f - f) + v[30] * f,
            v[27] * (1.0f - f) + v[31] * f};
}

// A two-colour gradient whose fraction stays within [0, 1] at every vertex
// is never clamped between them, so its colour is affine over the draw and
// the vertices can carry it: the draw becomes a plain colour (when nothing
// else keeps it from that), joining the plain-colour batches.
void draw_gradient_as_plain_colour(Draw& d, std::span<const Vertex> verts) {
    if (d.shader_type != static_cast<std::uint8_t>(params::ShaderType::FillGradient)) return;
    const BoxPaint box = BoxPaint::of(d.uniforms);
    for (const Vertex& v : verts) {
        const float f = straight_fraction(box, d.fraction_axis, v.x, v.y);
        if (!(f >= 0.0f && f <= 1.0f)) return;
    }
    Draw plain = d;
    plain.shader_type = static_cast<std::uint8_t>(params::ShaderType::FillColor);
    if (!is_plain_colour(plain)) return;
    d.shader_type = plain.shader_type;
    d.shortcuts.straight_fraction = false;
    d.gradient_colours = true;
}

// How many draws a batch may be carried past before it closes, so that
// the search for a way past stays short.
constexpr std::size_t BATCH_REACH = 64;

// A command's vertex range cut to the frame's vertices (empty without one).
std::span<const Vertex> vertices_of(const Frame& frame, const std::optional<VertexRange>& range) {
    if (!range || range->first >= frame.verts.size()) return {};
    return frame.verts.subspan(range->first, std::min(range->count, frame.verts.size() - range->first));
}

geometry::Bounds join(const geometry::Bounds& a, const geometry::Bounds& b) {
    return {std::min(a.minx, b.minx), std::min(a.miny, b.miny), std::max(a.maxx, b.maxx), std::max(a.maxy, b.maxy)};
}

// The box of a command's drawables (fills and strips), if it has any.
std::optional<geometry::Bounds> drawables_box(const Frame& frame, const Command& cmd) {
    std::optional<geometry::Bounds> box;
    auto add = [&](const std::optional<VertexRange>& range) {
        const auto verts = vertices_of(frame, range);
        if (verts.empty()) return;
        const geometry::Bounds b = bounds_of(verts);
        box = box ? join(*box, b) : b;
    };
    for (const Drawable& d : frame.drawables_of(cmd)) {
        add(d.fill_verts);
        add(d.stroke_verts);
    }
    return box;
}

// What a triangle costs a software renderer, in pixels shaded: a concave
// fill's cover runs over a box instead of its fan when the pixels the box
// adds cost less than the triangles it saves.
constexpr float PIXELS_PER_TRIANGLE = 64.0f;

// The box a concave fill's cover may run over instead of its fan, when that
// is cheaper: the box of the fan's own vertices (which reach beyond the
// path where a sharp corner is inset) with a pixel to spare, so that every
// pixel the winding pass can reach lies inside it.
std::optional<geometry::Bounds> cover_box(const Frame& frame, const Command& cmd) {
    std::optional<geometry::Bounds> box;
    float fan_area = 0.0f;
    std::size_t fan_triangles = 0;
    for (const Drawable& d : frame.drawables_of(cmd)) {
        const auto all = vertices_of(frame, d.fill_verts);
        if (all.size() < 3) continue;
        const auto v = all.first(all.size() - all.size() % 3);
        const geometry::Bounds b = bounds_of(v);
        box = box ? join(*box, b) : b;
        for (std::size_t k = 0; k < v.size(); k += 3) {
            fan_area += 0.5f * std::abs((v[k + 1].x - v[k].x) * (v[k + 2].y - v[k].y) -
                                        (v[k + 2].x - v[k].x) * (v[k + 1].y - v[k].y));
        }
        fan_triangles += v.size() / 3;
    }
    if (!box) return std::nullopt;
    const geometry::Bounds quad{box->minx - 1.0f, box->miny - 1.0f, box->maxx + 1.0f, box->maxy + 1.0f};
    const float quad_area = (quad.maxx - quad.minx) * (quad.maxy - quad.miny);
    // NaN or endless areas keep the fan.
    if (!(quad_area - fan_area < (static_cast<float>(fan_triangles) - 2.0f) * PIXELS_PER_TRIANGLE)) {
        return std::nullopt;
    }
    return quad;
}

}  // namespace

bool Draw::same_state(const Draw& other) const {
    return stencil == other.stencil && mask == other.mask && mark == other.mark && shader_type == other.shader_type &&
           glyph_program == other.glyph_program && shortcuts == other.shortcuts && image == other.image &&
           glyph_image == other.glyph_image && blend == other.blend &&
           std::memcmp(uniforms.values.data(), other.uniforms.values.data(), sizeof(uniforms.values)) == 0;
}

void DrawList::build(const Frame& frame, bool antialias) {
    steps_.clear();
    stream_.clear();
    indices_.clear();
    batch_.reset();
    batch_indices_.clear();
    passed_.clear();
    mark_ = 0;
    marked_.clear();
    using CT = CommandType;
    for (const Command& cmd : frame.commands) {
        const auto& type = cmd.cmd_type.value;
        if (const auto* convex = std::get_if<CT::ConvexFill>(&type)) {
            add_direct(frame, cmd, convex->params, true, "convex_fill");
        } else if (const auto* concave = std::get_if<CT::ConcaveFill>(&type)) {
            add_concave_fill(frame, cmd, *concave, antialias);
        } else if (const auto* stroke = std::get_if<CT::Stroke>(&type)) {
            add_direct(frame, cmd, stroke->params, false, "stroke");
        } else if (const auto* stencil = std::get_if<CT::StencilStroke>(&type)) {
            add_stencil_stroke(frame, cmd, *stencil);
        } else if (const auto* triangles = std::get_if<CT::Triangles>(&type)) {
            if (cmd.triangles_verts) {
                add_draw(frame, state_of(cmd, triangles->params, StencilUse::None, "triangles"), false,
                         *cmd.triangles_verts);
            }
        } else {
            add_command(frame, cmd);  // render targets, clears and image filters
        }
    }
    clear_marks();  // the next frame finds the stencil as this one did
    close_batch();
}

void DrawList::clear_marks() {
    if (marked_.empty()) return;
    geometry::Bounds all = marked_[0];
    for (const geometry::Bounds& b : marked_) all = join(all, b);
    steps_.emplace_back(ClearStencil{all});
    marked_.clear();
    mark_ = 0;
}

void DrawList::clear_marks_under(const geometry::Bounds& box) {
    const auto meets = [&](const geometry::Bounds& b) { return !apart(b, box); };
    if (std::none_of(marked_.begin(), marked_.end(), meets)) return;
    steps_.emplace_back(ClearStencil{box});
    // Strokes wholly under the box have no marks left; the others keep
    // theirs outside it, which stay below every mark still to come.
    std::erase_if(marked_, [&](const geometry::Bounds& b) {
        return b.minx >= box.minx && b.miny >= box.miny && b.maxx <= box.maxx && b.maxy <= box.maxy;
    });
    if (marked_.empty()) mark_ = 0;
}

void DrawList::add_command(const Frame& frame, const Command& cmd) {
    // Nothing moves across a change of target, a clear or a filter, and no
    // marks are left behind on a target.
    clear_marks();
    close_batch();
    CommandStep step{&cmd, indices_.size(), 0};
    if (const auto verts = vertices_of(frame, cmd.triangles_verts); !verts.empty()) {
        unroll(verts, false, Draw{}, {}, indices_);
        step.count = verts.size();
    }
    steps_.emplace_back(step);
}

void DrawList::add_direct(const Frame& frame, const Command& cmd, const params::Params& params, bool fills,
                          const char* label) {
    const Draw state = state_of(cmd, params, StencilUse::None, label);
    for (const Drawable& d : frame.drawables_of(cmd)) {
        if (fills && d.fill_verts) add_draw(frame, state, false, *d.fill_verts);
        if (d.stroke_verts) add_draw(frame, state, true, *d.stroke_verts);
    }
}

void DrawList::add_concave_fill(const Frame& frame, const Command& cmd, const CommandType::ConcaveFill& fill,
                                bool antialias) {
    // The winding counts start from 0: marks of strokes under the fill go.
    if (const auto box = drawables_box(frame, cmd)) clear_marks_under(*box);
    Draw winding = state_of(cmd, fill.stencil_params, StencilUse::Winding, "concave_fill");
    winding.image.reset();
    winding.glyph_image.reset();
    add_fills(frame, cmd, winding);

    const std::uint8_t mask = cmd.fill_rule == FillRule::NonZero ? 0xff : 0x01;
    if (antialias) {
        Draw fringe = state_of(cmd, fill.fill_params, StencilUse::Outside, "concave_fill");
        fringe.mask = mask;
        add_strips(frame, cmd, fringe);
    }
    // The cover may run over the winding pass's own triangles or over a box
    // around them: every pixel the winding left non-zero lies in both, and
    // the first cover fragment there resets it, so the pixels are the same.
    // The triangles shade fewer fragments; the box costs two triangles, which
    // wins on a small or finely curved fill (a software renderer pays for
    // every triangle, and most for the slivers a fan is made of).
    Draw cover = state_of(cmd, fill.fill_params, StencilUse::Inside, "concave_fill");
    cover.mask = mask;
    if (const auto box = cover_box(frame, cmd)) {
        // The box's corners as a strip, with the coordinates of the fill's
        // own vertices (where the stroke mask is 1).
        const std::array<Vertex, 4> quad{{{box->maxx, box->maxy, 0.5f, 1.0f},
                                          {box->maxx, box->miny, 0.5f, 1.0f},
                                          {box->minx, box->maxy, 0.5f, 1.0f},
                                          {box->minx, box->miny, 0.5f, 1.0f}}};
        add_vertices(cover, true, quad);
    } else {
        add_fills(frame, cmd, cover);
    }
}

void DrawList::add_stencil_stroke(const Frame& frame, const Command& cmd, const CommandType::StencilStroke& stroke) {
    const auto box = drawables_box(frame, cmd);  // only the strips mark the stencil
    if (!box) return;
    if (covers_as_it_goes(state_of(cmd, stroke.params1, StencilUse::None, "stroke"), cmd, *box)) {
        add_direct(frame, cmd, stroke.params1, false, "stroke");
        return;
    }
    if (mark_ == 0xff) clear_marks();
    ++mark_;
    marked_.push_back(*box);
    Draw core = state_of(cmd, stroke.params2, StencilUse::StrokeCore, "stencil_stroke");
    core.mark = mark_;
    add_strips(frame, cmd, core);
    Draw rim = state_of(cmd, stroke.params1, StencilUse::StrokeRim, "stencil_stroke");
    rim.mark = mark_;
    add_strips(frame, cmd, rim);
}

void DrawList::add_strips(const Frame& frame, const Command& cmd, const Draw& state) {
    for (const Drawable& d : frame.drawables_of(cmd)) {
        if (d.stroke_verts) add_draw(frame, state, true, *d.stroke_verts);
    }
}

void DrawList::add_fills(const Frame& frame, const Command& cmd, const Draw& state) {
    for (const Drawable& d : frame.drawables_of(cmd)) {
        if (d.fill_verts) add_draw(frame, state, false, *d.fill_verts);
    }
}

void DrawList::unroll(std::span<const Vertex> verts, bool strip, const Draw& state, const params::UniformArray& paint,
                      std::vector<std::uint32_t>& out) {
    const auto base = static_cast<std::uint32_t>(stream_.size());
    const auto& c = state.plain;
    const BoxPaint box = BoxPaint::of(paint);
    for (const Vertex& v : verts) {
        if (state.gradient_colours) {
            const auto g = gradient_colour(paint, straight_fraction(box, state.fraction_axis, v.x, v.y));
            stream_.push_back({v.x, v.y, v.u, v.v, g[0], g[1], g[2], g[3], c[4]});
        } else if (state.shortcuts.plain_colour) {
            stream_.push_back({v.x, v.y, v.u, v.v, c[0], c[1], c[2], c[3], c[4]});
        } else if (state.shortcuts.straight_fraction) {
            stream_.push_back({v.x, v.y, v.u, v.v, straight_fraction(box, state.fraction_axis, v.x, v.y)});
        } else {
            stream_.push_back({v.x, v.y, v.u, v.v});
        }
    }
    if (!strip) {
        for (std::uint32_t k = 0; k < verts.size(); ++k) out.push_back(base + k);
        return;
    }
    // A strip's triangles in GL's order: every second one with its first
    // two vertices swapped, so that all face the same way.
    for (std::uint32_t k = 0; k + 2 < verts.size(); ++k) {
        const bool odd = (k & 1) != 0;
        out.push_back(base + (odd ? k + 1 : k));
        out.push_back(base + (odd ? k : k + 1));
        out.push_back(base + k + 2);
    }
}

void DrawList::close_batch() {
    if (!batch_) return;
    auto& d = std::get<Draw>(steps_[*batch_]);
    d.first = indices_.size();
    indices_.insert(indices_.end(), batch_indices_.begin(), batch_indices_.end());
    batch_.reset();
    batch_indices_.clear();
    passed_.clear();
}

bool DrawList::may_join_batch(const Draw& d, const geometry::Bounds& b) const {
    if (!batch_ || !std::get<Draw>(steps_[*batch_]).same_state(d)) return false;
    return std::all_of(passed_.begin(), passed_.end(), [&](const geometry::Bounds& p) { return apart(p, b); });
}

void DrawList::add_draw(const Frame& frame, const Draw& state, bool strip, const VertexRange& range) {
    add_vertices(state, strip, vertices_of(frame, range));  // cut to the frame's vertices
}

void DrawList::add_vertices(Draw state, bool strip, std::span<const Vertex> verts) {
    // A trailing part-triangle of a list draws nothing; it must not shift
    // the triangles of a list joined after it.
    if (!strip) verts = verts.first(verts.size() - verts.size() % 3);
    if (verts.size() < 3) return;  // draws nothing
    if (state.shortcuts.no_discard) state.shortcuts.no_discard = coordinates_keep_the_mask_positive(verts);
    const geometry::Bounds box = bounds_of(verts);
    if (!state.shortcuts.no_scissor && scissor_is_full_over(state.uniforms, box)) state.shortcuts.no_scissor = true;
    // A program that keeps the discard keeps the scissor code too: on Mesa,
    // leaving it out moved a few stroke fragments across the threshold (the
    // shader compiler treats the mask's arithmetic differently), so the
    // stencil stroke's core and rim no longer split the pixels the same way.
    if (!state.shortcuts.no_discard) state.shortcuts.no_scissor = false;
    if (takes_box_fraction(state)) {
        const auto axis = straight_axis(BoxPaint::of(state.uniforms), verts);
        state.shortcuts.straight_fraction = axis.has_value();
        state.fraction_axis = axis.value_or(0);
        if (axis) draw_gradient_as_plain_colour(state, verts);
    }
    state.shortcuts.plain_colour = is_plain_colour(state);
    const params::UniformArray paint = state.uniforms;
    if (state.shortcuts.plain_colour) state.uniforms = plain_uniforms(state);

    if (state.shortcuts.plain_colour && state.stencil == StencilUse::None) {
        if (!may_join_batch(state, box)) {
            close_batch();
            state.first = 0;
            state.count = 0;
            batch_ = steps_.size();
            steps_.emplace_back(state);
        }
        const std::size_t mark = batch_indices_.size();
        unroll(verts, strip, state, paint, batch_indices_);
        std::get<Draw>(steps_[*batch_]).count += batch_indices_.size() - mark;
        return;
    }

    const std::size_t first = indices_.size();
    unroll(verts, strip, state, paint, indices_);
    state.first = first;
    state.count = indices_.size() - first;
    if (batch_) {
        passed_.push_back(box);
        if (passed_.size() > BATCH_REACH) close_batch();
    }
    // A draw joins the one before when it continues its indices in the
    // same state (the open batch's indices are not in place yet).
    if (!steps_.empty() && (!batch_ || *batch_ + 1 < steps_.size())) {
        if (auto* last = std::get_if<Draw>(&steps_.back());
            last != nullptr && last->first + last->count == first && last->same_state(state)) {
            last->count += state.count;
            return;
        }
    }
    steps_.emplace_back(state);
}

}  // namespace vellum::renderer::opengl::draw_list
