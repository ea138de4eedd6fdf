/*
 * Loads a TrueType/OpenType font from owned bytes and serves its metrics, variation axes, glyph
 * outlines and shaping. One Parsed holds a FreeType face for tables, outlines and instancing, and
 * a HarfBuzz face for shaping, both reading the Font's byte vector. The FreeType face carries a
 * single current variation instance, so outline and metric reads first set it through
 * apply_instance or make_face. Glyphs are cached by glyph id and coordinate hash. shape uses a
 * default HarfBuzz font, or a second one kept at the last design coordinates asked for.
 */
#include "vellum/text/font.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MULTIPLE_MASTERS_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include "scalars/convert.hpp"
#include "scalars/stop.hpp"
#include "vellum/hash.hpp"

namespace vellum::text::font {

namespace {

// Upper bound on axes: fonts with more fail to parse, and normalized stops if the count ever
// exceeds it.
constexpr std::size_t MAX_COORDS = 64;

// Keeps the low 16 bits as a signed value, as int16 arithmetic would: 40000 becomes -25536, and
// -200 stays -200.
std::int16_t wrap16(long v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xffff)); }

// Reads a big-endian u16 at the offset; callers check the table length first, since at + 1 must be
// inside t.
std::uint16_t be16(const std::vector<std::uint8_t>& t, std::size_t at) {
    return static_cast<std::uint16_t>((t[at] << 8) | t[at + 1]);
}

// A whole sfnt table as stored; empty when the font has none.
std::vector<std::uint8_t> raw_table(FT_Face face, FT_ULong tag) {
    FT_ULong length = 0;
    // The first call, with no buffer, only reports the length; a failure or a zero length both
    // mean no table.
    if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) != 0 || length == 0) return {};
    std::vector<std::uint8_t> bytes(length);
    if (FT_Load_Sfnt_Table(face, tag, 0, bytes.data(), &length) != 0) return {};
    return bytes;
}

// Ascender and descender in font units as the face states them now: the
// typographic values when the font asks for them, else the horizontal header's
// (with the usual fallbacks of the parser).
std::pair<std::int16_t, std::int16_t> vertical_metrics(FT_Face face) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // Bit 7 of fsSelection (USE_TYPO_METRICS) selects the typographic ascender and descender.
    if (os2 != nullptr && os2->version != 0xFFFFu && (os2->fsSelection & 0x80u) != 0) {
        return {os2->sTypoAscender, os2->sTypoDescender};
    }
    return {face->ascender, face->descender};
}

// One variation axis in user units, copied from FreeType's axis record at parse time; tag packs
// four bytes with the first in the top byte.
struct Axis {
    FT_ULong tag;
    float min;
    float def;
    float max;
    std::uint16_t name_id;
    bool hidden;
};

// FreeType 16.16 fixed point: 65536 is 1.0, so 98304 gives 1.5. to_fixed rounds and saturates to
// the int32 range.
float from_fixed(FT_Fixed v) { return static_cast<float>(static_cast<double>(v) / 65536.0); }
FT_Fixed to_fixed(float v) {
    return static_cast<FT_Fixed>(scalars::saturate<std::int32_t>(std::round(static_cast<double>(v) * 65536.0)));
}

// State passed through FreeType's decompose callbacks: the path being built, and whether a contour
// is open, so that the next move or the end of decomposition can close it.
struct Decompose {
    path::Path* path;
    bool open = false;
};

// Each callback returns 0 so FreeType keeps going; coordinates stay in the font units the outline
// was loaded in.
int on_move(const FT_Vector* to, void* user) {
    auto* d = static_cast<Decompose*>(user);
    if (d->open) d->path->close();
    d->path->move_to(static_cast<float>(to->x), static_cast<float>(to->y));
    d->open = true;
    return 0;
}
int on_line(const FT_Vector* to, void* user) {
    static_cast<Decompose*>(user)->path->line_to(static_cast<float>(to->x), static_cast<float>(to->y));
    return 0;
}
// FreeType's conic segments are quadratic Béziers.
int on_conic(const FT_Vector* c, const FT_Vector* to, void* user) {
    static_cast<Decompose*>(user)->path->quad_to(static_cast<float>(c->x), static_cast<float>(c->y),
                                                 static_cast<float>(to->x), static_cast<float>(to->y));
    return 0;
}
int on_cubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    static_cast<Decompose*>(user)->path->bezier_to(static_cast<float>(c1->x), static_cast<float>(c1->y),
                                                   static_cast<float>(c2->x), static_cast<float>(c2->y),
                                                   static_cast<float>(to->x), static_cast<float>(to->y));
    return 0;
}

}  // namespace

// The count goes in first, so [0] and [0, 0] hash apart; the empty span that non-variable fonts
// give has a fixed hash of its own.
std::uint64_t coordinate_hash(std::span<const std::int16_t> coords) {
    hash::Fnv1a64 h;
    h.write_u64(coords.size());
    for (std::int16_t c : coords) h.write_u16(static_cast<std::uint16_t>(c));
    return h.finish();
}

// The parser's state for one font: the FreeType face (outlines, tables,
// variation instancing) and the HarfBuzz face and fonts (shaping) over the
// same bytes, which the Font owns.
struct Font::Parsed {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_blob_t* blob = nullptr;
    hb_face_t* hb_face = nullptr;
    hb_font_t* hb_default = nullptr;   // the default instance
    hb_font_t* hb_variable = nullptr;  // the last variation instance asked for
    // Design coordinates last set on hb_variable; shape compares against it so it does not set the
    // same instance again.
    std::vector<float> hb_variable_design;
    hb_buffer_t* buffer = nullptr;
    std::vector<Axis> axes;
    std::vector<float> current_design;  // the instance set on `face`
    // Reused buffer for FT_Fixed coordinates, so changing instance does not allocate each time.
    std::vector<FT_Fixed> scratch;

    // Freed in reverse order of creation: the HarfBuzz buffer and fonts before their face and
    // blob, and the FreeType face before its library.
    ~Parsed() {
        if (buffer != nullptr) hb_buffer_destroy(buffer);
        if (hb_variable != nullptr) hb_font_destroy(hb_variable);
        if (hb_default != nullptr) hb_font_destroy(hb_default);
        if (hb_face != nullptr) hb_face_destroy(hb_face);
        if (blob != nullptr) hb_blob_destroy(blob);
        if (face != nullptr) FT_Done_Face(face);
        if (library != nullptr) FT_Done_FreeType(library);
    }

    // Variable here means FreeType reported axes; the VARIABLE flag instead follows the presence
    // of the fvar table.
    bool variable() const { return !axes.empty(); }

    // Sets user-unit coordinates on the FreeType face; false when refused.
    bool set_design(std::span<const float> design) {
        if (!variable()) return true;
        // An unchanged instance returns at once, without calling FreeType again.
        if (current_design.size() == design.size() &&
            std::equal(design.begin(), design.end(), current_design.begin())) {
            return true;
        }
        scratch.assign(design.size(), 0);
        for (std::size_t i = 0; i < design.size(); ++i) scratch[i] = to_fixed(design[i]);
        if (FT_Set_Var_Design_Coordinates(face, static_cast<FT_UInt>(scratch.size()), scratch.data()) != 0) {
            return false;
        }
        current_design.assign(design.begin(), design.end());
        return true;
    }

    // Reads back FreeType's normalized coordinates (16.16, in -1..1) and converts them to 2.14 by
    // dividing by 4: 65536 (1.0) becomes 16384, and -32768 becomes -8192.
    std::vector<std::int16_t> normalized() {
        if (!variable()) return {};
        if (axes.size() > MAX_COORDS) scalars::stop("a font reported more than 64 variation coordinates");
        scratch.assign(axes.size(), 0);
        if (FT_Get_Var_Blend_Coordinates(face, static_cast<FT_UInt>(scratch.size()), scratch.data()) != 0) {
            scalars::stop("the font's variation coordinates could not be read again");
        }
        std::vector<std::int16_t> out(scratch.size());
        for (std::size_t i = 0; i < scratch.size(); ++i) {
            out[i] = scalars::saturate<std::int16_t>(std::round(static_cast<double>(scratch[i]) / 4.0));
        }
        return out;
    }
};

// Moving a Font moves data_ and parsed_ together; a moved vector keeps its heap buffer, which the
// FreeType and HarfBuzz faces read in place.
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;
Font::~Font() = default;

// Combines the glyph id with the coordinate hash, so one glyph at two instances gets two cache
// entries.
std::size_t Font::GlyphKeyHash::operator()(const GlyphKey& k) const {
    hash::Fnv1a64 h;
    h.write_u16(k.glyph_id);
    h.write_u64(k.coords);
    return static_cast<std::size_t>(h.finish());
}

std::expected<Font, error::ErrorKind> Font::new_with_data(std::vector<std::uint8_t> data, std::uint32_t face_index) {
    const auto parse_error = std::unexpected(error::ErrorKind::of(error::ErrorKind::Kind::FontParseError));
    Font font;
    // The Font owns the bytes; FreeType and HarfBuzz below read them in place, so data_ must not
    // be resized or replaced while parsed_ lives.
    font.data_ = std::move(data);
    font.face_index_ = face_index;
    font.parsed_ = std::make_unique<Parsed>();
    Parsed& p = *font.parsed_;
    // Each Font gets its own FreeType library. On any early return, Parsed's destructor frees
    // whatever was created so far.
    if (FT_Init_FreeType(&p.library) != 0) return parse_error;
    // Face indices above FreeType's 16 bits name named instances, not faces.
    if (face_index > 0xffffu) return parse_error;
    if (FT_New_Memory_Face(p.library, font.data_.data(), static_cast<FT_Long>(font.data_.size()),
                           static_cast<FT_Long>(face_index), &p.face) != 0) {
        // Cleared so the destructor does not free a face that was never created.
        p.face = nullptr;
        return parse_error;
    }
    FT_Face face = p.face;
    // Only scalable OpenType/TrueType faces are fonts here.
    if (!FT_IS_SFNT(face) || !FT_IS_SCALABLE(face) || face->units_per_EM == 0) return parse_error;
    font.units_per_em_ = face->units_per_EM;

    // Axis ranges and defaults are copied out of FreeType's MM_Var record, which is freed right
    // after; the instance starts at the defaults.
    if (FT_HAS_MULTIPLE_MASTERS(face)) {
        FT_MM_Var* mm = nullptr;
        if (FT_Get_MM_Var(face, &mm) == 0 && mm != nullptr) {
            for (FT_UInt i = 0; i < mm->num_axis; ++i) {
                const FT_Var_Axis& a = mm->axis[i];
                FT_UInt flags = 0;
                FT_Get_Var_Axis_Flags(mm, i, &flags);
                p.axes.push_back(Axis{a.tag, from_fixed(a.minimum), from_fixed(a.def), from_fixed(a.maximum),
                                      static_cast<std::uint16_t>(a.strid), (flags & FT_VAR_AXIS_FLAG_HIDDEN) != 0});
            }
            FT_Done_MM_Var(p.library, mm);
        }
        if (p.axes.size() > MAX_COORDS) return parse_error;
        for (const Axis& a : p.axes) p.current_design.push_back(a.def);
    }

    const auto [ascender, descender] = vertical_metrics(face);
    FontMetrics& m = font.metrics_;
    m.ascender = ascender;
    m.descender = descender;
    // Height is ascender minus descender in 16-bit arithmetic: 800 and -200 give 1000.
    m.height = static_cast<float>(wrap16(static_cast<long>(ascender) - static_cast<long>(descender)));

    // OS/2 fields are read from the raw table by offset: version at 0, usWeightClass at 4,
    // usWidthClass at 6, fsSelection at 62.
    const std::vector<std::uint8_t> os2 = raw_table(face, TTAG_OS2);
    // With no OS/2 table the weight is 400; a table too short to hold the weight field gives 0.
    if (os2.empty()) {
        m.weight = 400;
    } else if (os2.size() < 6) {
        m.weight = 0;
    } else {
        m.weight = be16(os2, 4);
    }
    // The width class defaults to 5, and only values from 1 to 9 replace it.
    m.width = 5;
    if (os2.size() >= 8) {
        const std::uint16_t w = be16(os2, 6);
        if (w >= 1 && w <= 9) m.width = w;
    }
    const std::uint16_t selection = os2.size() >= 64 ? be16(os2, 62) : 0;
    const bool italic_style = (selection & 1u) != 0;
    // Bit 0 of fsSelection is italic. Bit 9 means oblique only from table version 4 on, hence the
    // version check.
    const bool oblique_style = os2.size() >= 2 && be16(os2, 0) >= 4 && (selection & (1u << 9)) != 0;
    bool italic_angle = false;
    // The post table's italicAngle is a 16.16 value at offset 4; the face counts as italic when
    // any of its four bytes is nonzero.
    if (const std::vector<std::uint8_t> post = raw_table(face, TTAG_post); post.size() >= 8) {
        italic_angle = (post[4] | post[5] | post[6] | post[7]) != 0;
    }
    std::uint8_t flags = 0;
    // REGULAR means neither the italic nor the oblique selection bit is set, even for a bold face
    // or one with a slant angle. OBLIQUE is dropped when the italic bit is also set.
    if (!italic_style && !oblique_style) flags |= FontFlags::REGULAR;
    if (italic_style || italic_angle) flags |= FontFlags::ITALIC;
    if ((selection & (1u << 5)) != 0) flags |= FontFlags::BOLD;
    if (oblique_style && !italic_style) flags |= FontFlags::OBLIQUE;
    // VARIABLE follows the presence of fvar, whether or not FreeType returned axes.
    if (!raw_table(face, TTAG_fvar).empty()) flags |= FontFlags::VARIABLE;
    m.flags = FontFlags{flags};

    // The blob wraps data_ read-only with no destroy callback, so it depends on the Font keeping
    // data_ alive.
    p.blob = hb_blob_create(reinterpret_cast<const char*>(font.data_.data()),
                            static_cast<unsigned>(font.data_.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    p.hb_face = hb_face_create(p.blob, face_index);
    p.hb_default = hb_font_create(p.hb_face);
    p.buffer = hb_buffer_create();
    if (!hb_buffer_allocation_successful(p.buffer)) return parse_error;
    return font;
}

// Sets the FreeType face to the design coordinates, then reads them back, so the Face holds
// FreeType's own normalization of that instance. If the font rejects an instance built from its
// own axes, the program stops.
Face Font::make_face(std::vector<float> design) const {
    Face f(*this);
    if (!parsed_->variable()) return f;
    if (!parsed_->set_design(design)) scalars::stop("the font refused its own variation instance");
    f.normalized_ = parsed_->normalized();
    f.design_ = std::move(design);
    return f;
}

Face Font::face_ref_with_variations(const paint::FontVariations& variations) const {
    if (!parsed_->variable()) return Face(*this);
    std::vector<float> design;
    // Starts from the axis defaults. Each entry overrides every axis with its tag, and tags the
    // font lacks are ignored.
    for (const Axis& a : parsed_->axes) design.push_back(a.def);
    for (const auto& e : variations.iter()) {
        for (std::size_t i = 0; i < parsed_->axes.size(); ++i) {
            if (parsed_->axes[i].tag == e.tag) design[i] = e.value;
        }
    }
    return make_face(std::move(design));
}

Face Font::face_ref_with_normalized_coords(std::span<const std::int16_t> coords) const {
    if (!parsed_->variable()) return Face(*this);
    std::vector<float> design;
    for (std::size_t i = 0; i < parsed_->axes.size(); ++i) {
        const Axis& a = parsed_->axes[i];
        if (i >= coords.size()) {
            design.push_back(a.def);
            continue;
        }
        // 2.14 values map back linearly on each side of the default. With min 100, default 400 and
        // max 900, -8192 (-0.5) gives 250 and 8192 (0.5) gives 650. Missing trailing coordinates
        // keep their defaults.
        const float n = static_cast<float>(coords[i]) / 16384.0f;
        design.push_back(n < 0.0f ? a.def + (a.def - a.min) * n : a.def + (a.max - a.def) * n);
    }
    return make_face(std::move(design));
}

// Builds a Face only to copy its normalized coordinates; this also leaves the FreeType face set to
// that instance.
std::vector<std::int16_t> Font::normalize_variations(const paint::FontVariations& variations) const {
    Face f = face_ref_with_variations(variations);
    return std::vector<std::int16_t>(f.normalized_coords().begin(), f.normalized_coords().end());
}

// Scales font-unit metrics by size over units per em: size 16 at 1000 units gives 0.016, so an
// ascender of 800 becomes 12.8. With variations, only the ascender, descender and height are
// reread from the instance; weight, width and flags stay as parsed.
FontMetrics Font::metrics_with_variations(float size, const paint::FontVariations& variations) const {
    const float f = size / static_cast<float>(units_per_em_);
    FontMetrics m = metrics_;
    if (!variations.empty()) {
        const Face face = face_ref_with_variations(variations);
        // Sets the shared FreeType face to this instance before its tables are read, even though
        // the method is const.
        apply_instance(face);
        const auto [a, d] = vertical_metrics(parsed_->face);
        m.ascender = static_cast<float>(a);
        m.descender = static_cast<float>(d);
        m.height = static_cast<float>(wrap16(static_cast<long>(a) - static_cast<long>(d)));
    }
    m.ascender *= f;
    m.descender *= f;
    m.height *= f;
    return m;
}

std::vector<VariationAxisInfo> Font::variation_axes() const {
    std::vector<VariationAxisInfo> out;
    for (const Axis& a : parsed_->axes) {
        VariationAxisInfo info;
        // Unpacks the tag big-endian, the first character coming from the top byte.
        for (int k = 0; k < 4; ++k) info.tag[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(a.tag >> (24 - 8 * k));
        info.min_value = a.min;
        info.default_value = a.def;
        info.max_value = a.max;
        info.name_id = a.name_id;
        info.hidden = a.hidden;
        out.push_back(info);
    }
    return out;
}

// A Face with no design coordinates stands for the default instance. Setting it explicitly undoes
// any instance an earlier call left on the shared face.
void Font::apply_instance(const Face& face) const {
    if (!parsed_->variable()) return;
    std::vector<float> design = face.design_;
    if (design.empty()) {
        for (const Axis& a : parsed_->axes) design.push_back(a.def);
    }
    if (!parsed_->set_design(design)) scalars::stop("the font refused its own variation instance");
}

std::optional<Glyph> Font::load_glyph(std::uint16_t glyph_id) const {
    FT_Face face = parsed_->face;
    // An embedded colour image takes precedence over the outline.
    if (FT_HAS_COLOR(face) && FT_HAS_FIXED_SIZES(face) && face->num_fixed_sizes > 0) {
        // Picks the strike with the largest y_ppem.
        int best = 0;
        for (int i = 1; i < face->num_fixed_sizes; ++i) {
            if (face->available_sizes[i].y_ppem > face->available_sizes[best].y_ppem) best = i;
        }
        if (FT_Select_Size(face, best) == 0 && FT_Load_Glyph(face, glyph_id, FT_LOAD_COLOR) == 0 &&
            face->glyph->format == FT_GLYPH_FORMAT_BITMAP && face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_BGRA) {
            // y_ppem is 26.6 fixed point, so >> 6 gives whole pixels. s converts pixels to font
            // units: 2048 units over 128 pixels gives 16, so a bitmap 136 pixels wide measures
            // 2176.
            const long ppem = face->available_sizes[best].y_ppem >> 6;
            const float s = ppem == 0 ? 1.0f : static_cast<float>(units_per_em_) / static_cast<float>(ppem);
            const FT_GlyphSlot g = face->glyph;
            // Bitmap glyphs get metrics but no path, so glyph_rendering_representation gives null
            // for them.
            Glyph glyph;
            glyph.metrics = GlyphMetrics{static_cast<float>(g->bitmap.width) * s, static_cast<float>(g->bitmap.rows) * s,
                                         static_cast<float>(g->bitmap_left) * s, static_cast<float>(g->bitmap_top) * s};
            return glyph;
        }
    }
    // NO_SCALE loads the unhinted outline in font units, at whatever variation instance the face
    // currently holds.
    if (FT_Load_Glyph(face, glyph_id, FT_LOAD_NO_SCALE) != 0) return std::nullopt;
    const FT_GlyphSlot slot = face->glyph;
    // Glyphs with no contours, such as a space, and glyphs in other formats give no glyph.
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_contours <= 0) return std::nullopt;
    // Outlines come out in one orientation, outer contours counter-clockwise
    // with y up. Drawn under the y-flipping transform of outline text, that is
    // the orientation the fill's anti-aliasing fringe takes for the outside;
    // the other one would grow every glyph by a fringe width on each side.
    if (FT_Outline_Get_Orientation(&slot->outline) == FT_ORIENTATION_TRUETYPE) FT_Outline_Reverse(&slot->outline);
    path::Path path;
    Decompose d{&path};
    FT_Outline_Funcs funcs{};
    funcs.move_to = on_move;
    funcs.line_to = on_line;
    funcs.conic_to = on_conic;
    funcs.cubic_to = on_cubic;
    if (FT_Outline_Decompose(&slot->outline, &funcs, &d) != 0) return std::nullopt;
    // Closes the last contour, since no later move_to will.
    if (d.open) path.close();
    FT_BBox box;
    FT_Outline_Get_CBox(&slot->outline, &box);
    // The control box is in font units; its edges, and the width and height taken from them, are
    // cut to 16 bits as in int16 arithmetic.
    const std::int16_t x_min = wrap16(box.xMin);
    const std::int16_t y_min = wrap16(box.yMin);
    const std::int16_t x_max = wrap16(box.xMax);
    const std::int16_t y_max = wrap16(box.yMax);
    Glyph glyph;
    // Metrics are the width, the height, the left edge and the top edge (y_max, with y up).
    glyph.metrics = GlyphMetrics{static_cast<float>(wrap16(x_max - x_min)), static_cast<float>(wrap16(y_max - y_min)),
                                 static_cast<float>(x_min), static_cast<float>(y_max)};
    glyph.path = std::move(path);
    return glyph;
}

// The cache key uses the coordinates passed in, so they must be the Face's normalized coordinates
// or a glyph of another instance comes back. A failed load stores nothing, so the glyph is tried
// again on the next call.
const Glyph* Font::glyph(const Face& face, std::uint16_t glyph_id, std::span<const std::int16_t> coords) const {
    const GlyphKey key{glyph_id, coordinate_hash(coords)};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    apply_instance(face);
    std::optional<Glyph> loaded = load_glyph(glyph_id);
    if (!loaded) return nullptr;
    return &glyphs_.emplace(key, std::move(*loaded)).first->second;
}

// Gives only glyphs that have an outline path; bitmap glyphs and failed loads give null.
const Glyph* Font::glyph_rendering_representation(const Face& face, std::uint16_t glyph_id,
                                                  std::span<const std::int16_t> coords) const {
    const Glyph* g = glyph(face, glyph_id, coords);
    return g != nullptr && g->path ? g : nullptr;
}

// Only looks up and never loads, so null can also mean the glyph was not loaded yet.
const Glyph* Font::cached_glyph(std::uint16_t glyph_id, std::span<const std::int16_t> coords) const {
    auto it = glyphs_.find(GlyphKey{glyph_id, coordinate_hash(coords)});
    return it == glyphs_.end() ? nullptr : &it->second;
}

void Font::shape(const Face& face, std::string_view text, bool right_to_left, std::vector<ShaperGlyph>& out) const {
    out.clear();
    // The shaper counts text length in int; longer words are not shaped.
    if (text.size() > static_cast<std::size_t>(INT32_MAX)) return;
    Parsed& p = *parsed_;
    hb_font_t* font = p.hb_default;
    // A variable instance uses a second HarfBuzz font, created on first use and reset only when
    // the design coordinates change; the default font is never given coordinates.
    if (p.variable() && !face.design_.empty()) {
        if (p.hb_variable == nullptr) p.hb_variable = hb_font_create(p.hb_face);
        if (p.hb_variable_design != face.design_) {
            hb_font_set_var_coords_design(p.hb_variable, face.design_.data(),
                                          static_cast<unsigned>(face.design_.size()));
            p.hb_variable_design = face.design_;
        }
        font = p.hb_variable;
    }
    // One buffer serves every call, so a Font must not shape two texts at once.
    hb_buffer_t* buf = p.buffer;
    hb_buffer_clear_contents(buf);
    // The whole text is added as one item, so cluster values are byte offsets into text.
    hb_buffer_add_utf8(buf, text.data(), static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
    hb_buffer_set_direction(buf, right_to_left ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    // Script and language are guessed from the text; the direction set above is kept.
    hb_buffer_guess_segment_properties(buf);
    hb_shape(font, buf, nullptr, 0);
    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, nullptr);
    out.reserve(n);
    // Glyph ids, clusters and positions in font units, in the order the buffer holds after
    // shaping.
    for (unsigned i = 0; i < n; ++i) {
        out.push_back(ShaperGlyph{info[i].codepoint, info[i].cluster, pos[i].x_advance, pos[i].y_advance,
                                  pos[i].x_offset, pos[i].y_offset});
    }
}

}  // namespace vellum::text::font
