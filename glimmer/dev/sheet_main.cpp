// glimmer-sheet: draws the effects library's sheet headless at a few moments
// and writes the pictures as PNG.
// Usage: glimmer-sheet [folder]   (default <build>/pictures/glimmer)
#include <cstdio>
#include <string>

#include "sheet.hpp"
#include "vellum_dev/headless.hpp"

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : GLIMMER_PICTURES_DIR;
    auto gl = vellum_dev::HeadlessGl::shared();
    if (!gl) {
        std::fprintf(stderr, "error: %s\n", gl.error().c_str());
        return 1;
    }
    auto canvas = (*gl)->canvas(glimmer_sheet::WIDTH, glimmer_sheet::HEIGHT);
    if (!canvas) {
        std::fprintf(stderr, "error: %s\n", canvas.error().c_str());
        return 1;
    }
    const float times[] = {0.35f, 1.2f, 2.9f};
    for (int k = 0; k < 3; ++k) {
        if (auto recorded = glimmer_sheet::record_sheet(*canvas, times[k]); !recorded) {
            std::fprintf(stderr, "error: %s\n", recorded.error().c_str());
            return 1;
        }
        const std::string path = folder + "/sheet-" + std::to_string(k + 1) + ".png";
        if (auto shot = vellum_dev::capture(*canvas, path); !shot) {
            std::fprintf(stderr, "error: %s\n", shot.error().c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
