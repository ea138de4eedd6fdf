// vellum-scene: draws the canvas's pictures headless (the test scene, the
// text sheet and a crop of the busy shapes frame) and writes them as PNG
// into a folder, on desktop OpenGL or, with --es, on OpenGL ES 2 (the files
// then end in "-es"). The tests compare the same pictures with the
// reference copies under vellum/tests/data.
// Usage: vellum-scene [--es] [folder]   (default <build>/pictures/vellum)
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "vellum_dev/headless.hpp"
#include "vellum_dev/pictures.hpp"

int main(int argc, char** argv) {
    std::string folder = VELLUM_PICTURES_DIR;
    bool es = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--es") {
            es = true;
        } else {
            folder = argv[i];
        }
    }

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
    std::printf("%s\n", gl->version().c_str());

    int failures = 0;
    for (const vellum_dev::Picture& picture : vellum_dev::pictures()) {
        const std::string path = folder + "/" + std::string(picture.name) + (es ? "-es" : "") + ".png";
        auto canvas = gl->canvas(picture.width, picture.height);
        if (!canvas) {
            std::fprintf(stderr, "error: %s\n", canvas.error().c_str());
            return 1;
        }
        if (auto recorded = picture.record(*canvas); !recorded) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), recorded.error().c_str());
            ++failures;
        }
        if (auto shot = vellum_dev::capture(*canvas, path); !shot) {
            std::fprintf(stderr, "error: %s\n", shot.error().c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return failures == 0 ? 0 : 1;
}
