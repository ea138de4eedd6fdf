// glimmer-sheet: draws the effects library's sheet headless at a few moments
// and writes the pictures as PNG.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "scalars_dev/picture_args.hpp"
#include "sheet.hpp"
#include "vellum_dev/headless.hpp"

namespace {

constexpr std::string_view USAGE =
    "usage: glimmer-sheet [FOLDER]\n"
    "\n"
    "Draws the sheet of the effects library headless at three moments and\n"
    "writes sheet-1.png to sheet-3.png into FOLDER (default: pictures/ under\n"
    "the current folder).\n";

}  // namespace

int main(int argc, char** argv) {
    const auto args = scalars_dev::picture_args::read(argc, argv, USAGE, {}, std::cout, std::cerr);
    // The error value is the process exit status.
    if (!args) return args.error();
    const std::string folder = args->folder.string();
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
    // Three moments, each written to its own file.
    const float times[] = {0.35f, 1.2f, 2.9f};
    for (int k = 0; k < 3; ++k) {
        if (auto recorded = glimmer_sheet::record_sheet(*canvas, times[k]); !recorded) {
            std::fprintf(stderr, "error: %s\n", recorded.error().c_str());
            return 1;
        }
        // Numbers the files from 1, giving sheet-1.png to sheet-3.png.
        const std::string path = folder + "/sheet-" + std::to_string(k + 1) + ".png";
        // Captures after each recording, since the same canvas is reused and the next record_sheet
        // clears it.
        if (auto shot = vellum_dev::capture(*canvas, path); !shot) {
            std::fprintf(stderr, "error: %s\n", shot.error().c_str());
            return 1;
        }
        // Prints each written path to stdout.
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
