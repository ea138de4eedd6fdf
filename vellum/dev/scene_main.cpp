// vellum-scene: draws the canvas's test scene and the text sheet headless and
// writes them as PNG.
// Usage: vellum-scene [scene.png [text.png]]
// (defaults <build>/pictures/vellum/scene.png and text.png)
#include <cstdio>
#include <string>

#include "vellum_dev/headless.hpp"
#include "vellum_dev/scene.hpp"
#include "vellum_dev/text_sheet.hpp"

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : VELLUM_PICTURES_DIR "/scene.png";
    const std::string text_out = argc > 2 ? argv[2] : VELLUM_PICTURES_DIR "/text.png";
    auto gl = vellum_dev::HeadlessGl::shared();
    if (!gl) {
        std::fprintf(stderr, "error: %s\n", gl.error().c_str());
        return 1;
    }
    auto canvas = (*gl)->canvas(vellum_dev::SCENE_WIDTH, vellum_dev::SCENE_HEIGHT);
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
    std::printf("%s (%s)\n", out.c_str(), (*gl)->version().c_str());

    auto sheet = (*gl)->canvas(vellum_dev::TEXT_SHEET_WIDTH, vellum_dev::TEXT_SHEET_HEIGHT);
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
    return failures == 0 ? 0 : 1;
}
