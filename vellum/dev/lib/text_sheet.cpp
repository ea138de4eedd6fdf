/*
 * Records a reference sheet of text drawing onto a GL canvas: each interface font across sizes,
 * outlined titles, alignment and baseline guides, a right-to-left run, lines cut to a width, and
 * transformed text. Sheet holds the canvas and the three font ids. It appends each failed fill or
 * stroke to one error string, so later drawing still runs and record_text_sheet returns the whole
 * list at the end. Loading the fonts is the only step that returns before drawing.
 */
#include "vellum_dev/text_sheet.hpp"

#include <array>
#include <string>
#include <string_view>

#include "scalars/number_text.hpp"
#include "scalars/text.hpp"
#include "vellum_dev/fonts.hpp"

namespace vellum_dev {

namespace {

using vellum::StrokeSettings;
using vellum::color::Color;
using vellum::paint::Align;
using vellum::paint::Baseline;
using vellum::paint::Paint;
using vellum::paint::TextSettings;
using vellum::path::Path;
using vellum::text::FontId;

const Color INK = Color::rgb(24, 22, 40);
const Color LABEL = Color::rgb(120, 116, 130);
const Color GUIDE = Color::rgb(230, 80, 60);
const Color BOX = Color::rgb(90, 150, 230);

// Starts from TextSettings::make with a single-font list and overrides only the alignment and the
// baseline.
TextSettings settings(FontId font, float size, Align align = Align::Left, Baseline baseline = Baseline::Alphabetic) {
    TextSettings s = TextSettings::make({font}, size);
    s.text_align = align;
    s.text_baseline = baseline;
    return s;
}

// Both helpers stroke 1-unit-wide paths through the canvas's current transform, as the guides and
// measured boxes.
void line(vellum::GlCanvas& c, float x0, float y0, float x1, float y1, Color color) {
    Path p;
    p.move_to(x0, y0);
    p.line_to(x1, y1);
    c.stroke_path(p, Paint::color(color), StrokeSettings::width(1.0f));
}

void frame(vellum::GlCanvas& c, float x, float y, float w, float h, Color color) {
    Path p;
    p.rect(x, y, w, h);
    c.stroke_path(p, Paint::color(color), StrokeSettings::width(1.0f));
}

// Text errors are collected rather than stopping the sheet.
struct Sheet {
    // Borrowed, so the sheet must not outlive the canvas it records into.
    vellum::GlCanvas& c;
    // Index f pairs with names[f] in the size rows, so the order follows what add_interface_fonts
    // returns.
    std::array<FontId, 3> fonts;
    // Each failure adds "text: diagnostic; ", so an empty string means every text call succeeded.
    std::string errors;

    void text(float x, float y, std::string_view t, const TextSettings& s, Color color = INK) {
        auto r = c.fill_text(x, y, t, Paint::color(color), s);
        if (!r) errors += std::string(t) + ": " + r.error().diagnostic() + "; ";
    }
    void label(float x, float y, std::string_view t) { text(x, y, t, settings(fonts[1], 12.0f), LABEL); }
    // Strokes the outline in black first and fills over it, so the fill covers the inner half of
    // the stroke and only the outer half shows around the glyphs. Round joins keep heavy outlines
    // from forming spikes at sharp corners.
    void outlined(float x, float y, std::string_view t, const TextSettings& s, float width, Paint fill) {
        StrokeSettings outline = StrokeSettings::width(width);
        outline.line_join = vellum::LineJoin::Round;
        auto r = c.stroke_text(x, y, t, Paint::color(Color::black()), s, outline);
        if (!r) errors += std::string(t) + " (outline): " + r.error().diagnostic() + "; ";
        auto f = c.fill_text(x, y, t, fill, s);
        if (!f) errors += std::string(t) + ": " + f.error().diagnostic() + "; ";
    }
};

}  // namespace

std::expected<void, std::string> record_text_sheet(vellum::GlCanvas& canvas) {
    // Fonts are added to the canvas's own text context, and the ids come back in the order the
    // sheet indexes them.
    auto ids = add_interface_fonts(canvas.text_context());
    if (!ids) return std::unexpected("fonts: " + ids.error().diagnostic());
    Sheet sheet{canvas, *ids, {}};
    canvas.clear_rect(0, 0, static_cast<float>(TEXT_SHEET_WIDTH), static_cast<float>(TEXT_SHEET_HEIGHT),
                      Color::rgb(250, 248, 240));

    // Each font at the atlas sizes, then one size drawn as outlines.
    const std::array<std::string_view, 3> names = {"Titan One", "Varela Round", "Comic Neue Bold"};
    const std::array<float, 6> sizes = {10.0f, 12.0f, 16.0f, 24.0f, 36.0f, 60.0f};
    for (std::size_t f = 0; f < 3; ++f) {
        // Rows start at baseline 70 and are 80 units apart, so the font rows sit at 70, 150 and
        // 230, with each label 52 units above its row.
        const float y = 70.0f + 80.0f * static_cast<float>(f);
        sheet.label(20, y - 52, names[f]);
        float x = 20.0f;
        for (float size : sizes) {
            sheet.text(x, y, "Zorv 123", settings(sheet.fonts[f], size));
            auto w = canvas.measure_text(x, y, "Zorv 123", settings(sheet.fonts[f], size));
            // The next sample starts after the measured width plus an 18-unit gap. A failed
            // measure assumes 100, so the row still moves on.
            x += (w ? w->width : 100.0f) + 18.0f;
        }
        // At 96 units this size exceeds the size the canvas sends through the glyph atlas, so the
        // glyphs are drawn as outline paths, as the label at 840 states.
        sheet.text(x + 10.0f, y + 10.0f, "Ag", settings(sheet.fonts[f], 96.0f));
    }
    sheet.label(840, 262, "Ag: 96, as outlines");

    // Outlined text, as the interface draws titles: through the atlas and as
    // outlines.
    sheet.label(20, 278, "outlined: 40 (atlas), 100 (paths)");
    // The gradient runs vertically from y 300 to 335, which spans roughly the glyph height above
    // the 330 baseline. The first colour is at the top and the second at the baseline.
    sheet.outlined(20, 330, "FIGHT!", settings(sheet.fonts[0], 40.0f), 6.4f,
                   Paint::linear_gradient({0, 300}, {0, 335}, Color::rgb(255, 230, 90), Color::rgb(255, 120, 40)));
    sheet.outlined(230, 370, "K.O.", settings(sheet.fonts[0], 100.0f), 16.0f, Paint::color(Color::rgb(240, 60, 70)));
    sheet.outlined(520, 330, "Round 2", settings(sheet.fonts[1], 40.0f), 4.0f, Paint::color(Color::white()));

    // Alignments against a vertical guide.
    const float guide_x = 860.0f;
    // The three words share the guide's x. Left starts at the line, Center is centred on it and
    // Right ends at it.
    line(canvas, guide_x, 270, guide_x, 400, GUIDE);
    sheet.text(guide_x, 300, "Left", settings(sheet.fonts[1], 24.0f, Align::Left));
    sheet.text(guide_x, 340, "Center", settings(sheet.fonts[1], 24.0f, Align::Center));
    sheet.text(guide_x, 380, "Right", settings(sheet.fonts[1], 24.0f, Align::Right));

    // The four baselines on one guide, each with the box measure_text reports.
    const float base_y = 460.0f;
    sheet.label(20, 418, "baselines at the red line, measured boxes in blue");
    line(canvas, 20, base_y, 980, base_y, GUIDE);
    // "gy" has descenders, so the Bottom baseline visibly sits below them.
    const std::array<std::pair<std::string_view, Baseline>, 4> baselines = {
        {{"Top", Baseline::Top}, {"Middle", Baseline::Middle}, {"Alphabetic", Baseline::Alphabetic},
         {"Bottom gy", Baseline::Bottom}}};
    float bx = 30.0f;
    for (const auto& [word, baseline] : baselines) {
        const auto s = settings(sheet.fonts[2], 30.0f, Align::Left, baseline);
        // The box uses the same origin and settings as the drawing, so it frames what fill_text
        // places. When the measure fails, only the box is left out.
        if (auto box = canvas.measure_text(bx, base_y, word, s)) frame(canvas, box->x, box->y, box->width, box->height, BOX);
        sheet.text(bx, base_y, word, s);
        auto w = canvas.measure_text(bx, base_y, word, s);
        // The 150-unit fallback keeps the words apart if measuring fails.
        bx += (w ? w->width : 150.0f) + 60.0f;
    }

    // A right-to-left run: its words come out in reverse order; the Latin
    // falls back to the first font, the Hebrew to Varela Round.
    sheet.label(20, 522,
                "right to left: Hebrew \"shalom olam\" (its first word on the right); Latin under a right-to-left "
                "override");
    TextSettings rtl = TextSettings::make({sheet.fonts[0], sheet.fonts[1]}, 40.0f);
    sheet.text(20, 574, "Hi \u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd!", rtl);
    // U+202E opens a right-to-left override and U+202C closes it, so the Latin letters are laid
    // out in reverse.
    sheet.text(420, 574, "\u202eshalom olam\u202c", settings(sheet.fonts[1], 40.0f));

    // Lines cut at a maximum width, one layout call per line.
    const float max_width = 420.0f;
    sheet.label(20, 608, "cut at a maximum width of " + scalars::number_text::format(max_width));
    frame(canvas, 20, 616, max_width, 170, BOX);
    {
        const TextSettings s = settings(sheet.fonts[2], 22.0f, Align::Left, Baseline::Top);
        std::string_view rest =
            "The quick brown fox jumps over the lazy dog, then again, and once more because foxes "
            "never tire of it: Supercalifragilisticexpialidociously.";
        float y = 622.0f;
        // At most six lines are drawn, at 27-unit steps. The last one starts at 622 + 5 × 27 =
        // 757, inside the frame that ends at 786. The loop also stops when the text runs out.
        for (int lines = 0; !rest.empty() && lines < 6; ++lines) {
            std::size_t cut = 0;
            {
                // The borrowed context is released at the end of this block, before sheet.text
                // borrows it again inside draw_text.
                auto ctx = canvas.text_context().borrow_mut();
                // Layout runs at origin 0, 0 only to learn final_byte_index, the byte where the
                // text stops fitting max_width.
                auto m = vellum::text::textlayout::shape(0, 0, *ctx, s, rest, max_width);
                if (!m) break;
                cut = m->final_byte_index;
            }
            // A zero cut would leave rest unchanged and loop forever, so it stops the lines
            // instead.
            if (cut == 0) break;
            sheet.text(24, y, rest.substr(0, cut), s);
            // Leading whitespace after the cut is dropped so the next line does not begin with a
            // blank.
            rest = scalars::text::trim_start(rest.substr(cut));
            y += 27.0f;
        }
    }

    // Text under a scaled, rotated transform keeps its layout.
    sheet.label(520, 608, "scaled 1.5 and rotated");
    // save and restore keep these transforms from reaching later drawing. Each operation applies
    // first in the current space, so the text is scaled by 1.5, then rotated by -0.2 radians, then
    // placed at (560, 700).
    canvas.save();
    canvas.translate(560, 700);
    canvas.rotate(-0.2f);
    canvas.scale(1.5f, 1.5f);
    sheet.text(0, 0, "Tilted 1.5x", settings(sheet.fonts[0], 28.0f));
    canvas.restore();

    // All drawing has already been recorded when errors are reported, so a partial sheet is still
    // on the canvas.
    if (!sheet.errors.empty()) return std::unexpected(sheet.errors);
    return {};
}

}  // namespace vellum_dev
