// vellum-scene: draws the canvas's test scene, the text sheet and the busy
// frame of 2,000 shapes the benchmarks time, headless, and writes them as
// PNG, on desktop OpenGL or, with --es, on OpenGL ES 2.
// Usage: vellum-scene [--es] [scene.png [text.png [shapes.png]]]
// (defaults <build>/pictures/vellum/scene.png, text.png and shapes.png, or
// scene-es.png, text-es.png and shapes-es.png with --es)
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vellum_dev/headless.hpp"
#include "vellum_dev/scene.hpp"
#include "vellum_dev/shapes.hpp"
#include "vellum_dev/text_sheet.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> files;
    bool es = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--es") {
            es = true;
        } else {
            files.emplace_back(argv[i]);
        }
    }
    const std::string suffix = es ? "-es.png" : ".png";
    const std::string out = files.size() > 0 ? files[0] : VELLUM_PICTURES_DIR "/scene" + suffix;
    const std::string text_out = files.size() > 1 ? files[1] : VELLUM_PICTURES_DIR "/text" + suffix;
    const std::string shapes_out = files.size() > 2 ? files[2] : VELLUM_PICTURES_DIR "/shapes" + suffix;

    std::unique_ptr<vellum_dev::HeadlessGl> own;
    vellum_dev::HeadlessGl* gl = nullptr;
    if (es) {
        auto opened = vellum_dev::HeadlessGl::open({.opengl_es = true});
        if (!opened) {
            std::fprintf(stderr, "error: %s\n", opened.error().c_str());
            return 1;
        }
        own = std::move(*opened);
        gl = own.get();
    } else {
        auto shared = vellum_dev::HeadlessGl::shared();
        if (!shared) {
            std::fprintf(stderr, "error: %s\n", shared.error().c_str());
            return 1;
        }
        gl = *shared;
    }
    auto canvas = gl->canvas(vellum_dev::SCENE_WIDTH, vellum_dev::SCENE_HEIGHT);
    if (!canvas) {
        std::fprintf(stderr, "error: %s\n", canvas.error().c_str());
        return 1;
    }
    auto probes = vellum_dev::record_scene(*canvas);
    if (!probes) {
        std::fprintf(stderr, "error: %s\n", probes.error().c_str());
        return 1;
    }
    auto shot = vellum_dev::capture(*canvas, out);
    if (!shot) {
        std::fprintf(stderr, "error: %s\n", shot.error().c_str());
        return 1;
    }
    int failures = 0;
    for (const auto& line : vellum_dev::check_probes(*shot, *probes)) {
        std::fprintf(stderr, "probe failed: %s\n", line.c_str());
        ++failures;
    }
    std::printf("%s (%s)\n", out.c_str(), gl->version().c_str());

    auto sheet = gl->canvas(vellum_dev::TEXT_SHEET_WIDTH, vellum_dev::TEXT_SHEET_HEIGHT);
    if (!sheet) {
        std::fprintf(stderr, "error: %s\n", sheet.error().c_str());
        return 1;
    }
    if (auto recorded = vellum_dev::record_text_sheet(*sheet); !recorded) {
        std::fprintf(stderr, "text sheet: %s\n", recorded.error().c_str());
        ++failures;
    }
    if (auto text_shot = vellum_dev::capture(*sheet, text_out); !text_shot) {
        std::fprintf(stderr, "error: %s\n", text_shot.error().c_str());
        return 1;
    }
    std::printf("%s\n", text_out.c_str());

    auto busy = gl->canvas(vellum_dev::SHAPES_WIDTH, vellum_dev::SHAPES_HEIGHT);
    if (!busy) {
        std::fprintf(stderr, "error: %s\n", busy.error().c_str());
        return 1;
    }
    busy->clear_rect(0, 0, vellum_dev::SHAPES_WIDTH, vellum_dev::SHAPES_HEIGHT, vellum::color::Color::white());
    vellum::path::Path scratch;
    vellum_dev::draw_shapes(*busy, vellum_dev::make_shapes(2000), scratch);
    if (auto shot = vellum_dev::capture(*busy, shapes_out); !shot) {
        std::fprintf(stderr, "error: %s\n", shot.error().c_str());
        return 1;
    }
    std::printf("%s\n", shapes_out.c_str());
    return failures == 0 ? 0 : 1;
}
