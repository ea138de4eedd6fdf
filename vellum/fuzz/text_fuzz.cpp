// Font bytes and text from outside: the first byte picks a maximum width and
// the settings, the bytes up to the first zero byte are the text, the rest is
// tried as a font. The text is laid out with that font (when it parses) and
// an interface font behind it, so layout runs whether or not the font does.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "embedded/vellum_fuzz_varela_round.hpp"
#include "vellum/text.hpp"

namespace {

vellum::text::TextContextImpl& context() {
    static vellum::text::TextContextImpl ctx;
    static bool ready = false;
    if (!ready) {
        const std::string_view font = embedded::vellum_fuzz_varela_round();
        (void)ctx.add_font_mem(std::span(reinterpret_cast<const std::uint8_t*>(font.data()), font.size()));
        ready = true;
    }
    return ctx;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t mode = data[0];
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t zero = rest.find('\0');
    const std::string_view text = rest.substr(0, zero);
    const std::string_view font = zero == std::string_view::npos ? std::string_view{} : rest.substr(zero + 1);

    // A fresh context for a new font, so fonts never pile up across runs,
    // with the interface font behind it even when the bytes are no font:
    // only a context that is built and torn down again reaches the fonts'
    // loading and release, which the shared context does once at most.
    vellum::text::TextContextImpl own;
    vellum::text::TextContextImpl& ctx = font.empty() ? context() : own;
    std::optional<vellum::text::FontId> added;
    if (!font.empty()) {
        auto id = ctx.add_font_mem(std::span(reinterpret_cast<const std::uint8_t*>(font.data()), font.size()));
        if (id) added = *id;
        const std::string_view base = embedded::vellum_fuzz_varela_round();
        (void)ctx.add_font_mem(std::span(reinterpret_cast<const std::uint8_t*>(base.data()), base.size()));
    }
    vellum::paint::TextSettings settings;
    if (added) settings.font_ids[0] = *added;
    settings.font_size = 4.0f + static_cast<float>(mode & 0x3f);
    settings.text_align = static_cast<vellum::paint::Align>(mode & 3);
    settings.text_baseline = static_cast<vellum::paint::Baseline>((mode >> 2) & 3);
    const std::optional<float> max_width =
        (mode & 0x80) != 0 ? std::optional<float>(static_cast<float>(mode & 0x7f) * 4.0f) : std::nullopt;
    auto m = vellum::text::textlayout::shape(10.0f, 20.0f, ctx, settings, text, max_width);
    if (m && m->final_byte_index > text.size() * 3 + 3) __builtin_trap();
    // The glyphs of each font, outlines included.
    if (m) {
        for (const auto& g : m->glyphs) {
            if (const auto* f = ctx.font(g.font_id)) (void)f->glyph(f->face_ref_with_variations({}), g.glyph_id, {});
        }
    }
    return 0;
}
