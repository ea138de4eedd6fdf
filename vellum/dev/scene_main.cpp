// vellum-scene: draws the canvas's pictures headless (the test scene, the
// text sheet and a crop of the busy shapes frame) and writes them as PNG
// into a folder, on desktop OpenGL or, with --es, on OpenGL ES 2 (the files
// then end in "-es"). The tests compare the same pictures with the
// reference copies under vellum/tests/data.
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "scalars_dev/picture_args.hpp"
#include "vellum_dev/headless.hpp"
#include "vellum_dev/pictures.hpp"

namespace {

constexpr std::string_view USAGE =
    "usage: vellum-scene [--es] [FOLDER]\n"
    "\n"
    "Draws the canvas's pictures headless (the test scene, the text sheet and\n"
    "a crop of the busy shapes frame) and writes them as PNG files into FOLDER\n"
    "(default: pictures/ under the current folder).\n"
    "--es   draw on OpenGL ES 2 instead of desktop OpenGL; the files end in -es\n";

}  // namespace

int main(int argc, char** argv) {
    const auto args = scalars_dev::picture_args::read(argc, argv, USAGE, {"--es"}, std::cout, std::cerr);
    if (!args) return args.error();
    const std::string folder = args->folder.string();
    const bool es = args->has("--es");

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
