// Cost of a screenful of interface text (about fifty strings in the three
// interface fonts, a few outlined, one large enough to be drawn as outline
// paths): laid out and recorded on the CPU only, cold (new canvas: empty
// layout caches and glyph atlas) and warm (the same strings again), and end
// to end on the software renderer with glFinish. The warm benchmarks report
// the heap allocations of a frame.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "scalars/testing/alloc_count.hpp"
#include "vellum/canvas.hpp"
#include "vellum/renderer/void.hpp"
#include "vellum_dev/fonts.hpp"
#include "vellum_dev/headless.hpp"

namespace {

using vellum::color::Color;
using vellum::paint::Align;
using vellum::paint::Baseline;
using vellum::paint::Paint;
using vellum::paint::TextSettings;

constexpr std::uint32_t WIDTH = 1280;
constexpr std::uint32_t HEIGHT = 720;

// face indexes the three fonts in face order, 0 to 2.
struct Line {
    std::size_t face;
    float size;
    float x;
    float y;
    std::string_view text;
    Align align = Align::Left;
    float outline = 0.0f;  // outline width; 0 for plain text
};

// Yields 49 strings: 4 headings, 8 menu entries, 16 player labels, 10 stats, 5 tips and 6 digits.
std::vector<Line> screen() {
    std::vector<Line> lines = {
        {0, 64, 640, 90, "ZORV", Align::Center, 10.0f},
        {0, 48, 640, 170, "ROUND 1", Align::Center, 7.7f},
        {0, 120, 640, 420, "K.O.", Align::Center, 19.2f},
        {0, 36, 640, 40, "99", Align::Center},
    };
    const std::array<std::string_view, 8> menu = {"Arcade",   "Versus CPU",  "Local Party", "Training",
                                                  "Settings", "How to Play", "Credits",     "Quit"};
    // Menu entries sit 36 apart from y=240, so the eighth is at 492.
    for (std::size_t i = 0; i < menu.size(); ++i) lines.push_back({1, 28, 120, 240.0f + 36.0f * static_cast<float>(i), menu[i]});
    const std::array<std::string_view, 4> names = {"Blaze", "Frost", "Volt", "Terra"};
    for (std::size_t p = 0; p < 4; ++p) {
        // The four player columns start at x = 60, 360, 660 and 960, with each right-aligned count
        // ending 220 further along.
        const float x = 60.0f + 300.0f * static_cast<float>(p);
        lines.push_back({0, 20, x, 660, names[p]});
        lines.push_back({1, 16, x, 684, "HP 250"});
        lines.push_back({2, 14, x + 120, 684, "Energy 40%"});
        lines.push_back({0, 18, x + 220, 660, "x3", Align::Right});
    }
    const std::array<std::string_view, 10> stats = {
        "Hits landed: 12", "Hits taken: 7",   "Longest combo: 5", "Supers: 2",        "Pickups: 3",
        "Knockouts: 1",    "Match time: 1:32", "Damage dealt: 310", "Damage taken: 140", "Rank: A"};
    for (std::size_t i = 0; i < stats.size(); ++i) {
        lines.push_back({2, 16, 900, 240.0f + 24.0f * static_cast<float>(i), stats[i]});
    }
    const std::array<std::string_view, 5> tips = {
        "Hold attack to charge a heavier blow.",
        "Jump on a foe's head to stomp it.",
        "Grab with attack while standing next to a foe.",
        "A full energy bar lets you start a super.",
        "Springs throw you high; lava does not forgive."};
    for (std::size_t i = 0; i < tips.size(); ++i) {
        lines.push_back({1, 14, 420, 520.0f + 20.0f * static_cast<float>(i), tips[i]});
    }
    const std::array<std::string_view, 6> digits = {"1", "2", "3", "4", "5", "6"};
    for (std::size_t i = 0; i < digits.size(); ++i) {
        lines.push_back({0, 12, 40.0f + 20.0f * static_cast<float>(i), 20, digits[i]});
    }
    return lines;
}

// A template, so the CPU and GL canvases draw exactly the same calls.
template <class C>
void draw_screen(C& canvas, const std::array<vellum::text::FontId, 3>& fonts, const std::vector<Line>& lines) {
    const Paint white = Paint::color(Color::white());
    const Paint black = Paint::color(Color::black());
    for (const Line& l : lines) {
        TextSettings s = TextSettings::make({fonts[l.face]}, l.size);
        s.text_align = l.align;
        // With Middle, each y is the vertical centre of its line.
        s.text_baseline = Baseline::Middle;
        // The outline is stroked before the fill, so the white fill covers the stroke's inner
        // half.
        if (l.outline > 0.0f) {
            vellum::StrokeSettings outline = vellum::StrokeSettings::width(l.outline);
            outline.line_join = vellum::LineJoin::Round;
            benchmark::DoNotOptimize(canvas.stroke_text(l.x, l.y, l.text, black, s, outline));
        }
        benchmark::DoNotOptimize(canvas.fill_text(l.x, l.y, l.text, white, s));
    }
}

void report_allocations(benchmark::State& state, const scalars::testing::alloc_count::Scope& allocations) {
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations.count()), benchmark::Counter::kAvgIterations);
}

using CpuCanvas = vellum::Canvas<vellum::renderer::void_::Void>;

// The create result is unwrapped without a check.
CpuCanvas cpu_canvas() {
    auto canvas = CpuCanvas::create(vellum::renderer::void_::Void{});
    canvas->set_size(WIDTH, HEIGHT, 1.0f);
    return std::move(*canvas);
}

// Each iteration builds a fresh canvas and adds the fonts with timing paused, so only layout,
// glyph rasterising into the empty atlas and the flush are timed.
void BM_TextScreenCold(benchmark::State& state) {
    const auto lines = screen();
    for (auto _ : state) {
        state.PauseTiming();
        {
            CpuCanvas canvas = cpu_canvas();
            const auto fonts = *vellum_dev::add_interface_fonts(canvas.text_context());
            state.ResumeTiming();
            draw_screen(canvas, fonts, lines);
            (void)canvas.flush();
            // Timing pauses before the block closes, so destroying the canvas is not charged to
            // the frame.
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["strings"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_TextScreenCold)->Unit(benchmark::kMillisecond);

// One untimed frame first fills the layout caches and glyph atlas; every timed frame then repeats
// the same strings.
void BM_TextScreenWarm(benchmark::State& state) {
    const auto lines = screen();
    CpuCanvas canvas = cpu_canvas();
    const auto fonts = *vellum_dev::add_interface_fonts(canvas.text_context());
    draw_screen(canvas, fonts, lines);
    (void)canvas.flush();
    const scalars::testing::alloc_count::Scope allocations;
    for (auto _ : state) {
        draw_screen(canvas, fonts, lines);
        benchmark::DoNotOptimize(canvas.verts().data());
        (void)canvas.flush();
    }
    report_allocations(state, allocations);
    state.counters["strings"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_TextScreenWarm)->Unit(benchmark::kMicrosecond);

// The canvas is held by unique_ptr so the cold case can destroy it and build another in each
// iteration.
void gl_frames(benchmark::State& state, bool cold) {
    auto gl = vellum_dev::HeadlessGl::shared();
    if (!gl) {
        state.SkipWithError(("no OpenGL context: " + gl.error()).c_str());
        return;
    }
    const auto lines = screen();
    std::unique_ptr<vellum::GlCanvas> canvas;
    std::array<vellum::text::FontId, 3> fonts{};
    auto make = [&] {
        auto made = (*gl)->canvas(WIDTH, HEIGHT);
        if (!made) return false;
        canvas = std::make_unique<vellum::GlCanvas>(std::move(*made));
        fonts = *vellum_dev::add_interface_fonts(canvas->text_context());
        return true;
    };
    if (!make()) {
        state.SkipWithError("no canvas");
        return;
    }
    const auto finish = canvas->renderer().gl().Finish;
    auto frame = [&] {
        canvas->clear_rect(0, 0, WIDTH, HEIGHT, Color::rgb(12, 10, 20));
        draw_screen(*canvas, fonts, lines);
        (void)canvas->flush();
        if (finish) finish();
    };
    // Warm: the driver compiles what the first frames use (its compiler
    // allocates).
    if (!cold) {
        for (int i = 0; i < 5; ++i) frame();
    }
    const scalars::testing::alloc_count::Scope allocations;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            // The old canvas is destroyed before the new one is built, so the two never hold GL
            // resources at once.
            canvas.reset();
            make();
            // Waiting here lets the GL work queued while building the canvas finish before timing
            // resumes.
            if (finish) finish();
            state.ResumeTiming();
        }
        frame();
    }
    // Cold iterations build canvases inside the scope, so only the warm case reports allocations
    // per frame.
    if (!cold) report_allocations(state, allocations);
}

void BM_TextScreenColdSoftwareGl(benchmark::State& state) { gl_frames(state, true); }
BENCHMARK(BM_TextScreenColdSoftwareGl)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TextScreenWarmSoftwareGl(benchmark::State& state) { gl_frames(state, false); }
BENCHMARK(BM_TextScreenWarmSoftwareGl)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
