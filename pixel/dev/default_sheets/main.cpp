// Draws the default player sheet, the second-costume sheet and their frame
// maps below a pixel asset folder, then loads them as the start does and
// fails when they do not load cleanly.
//
//   zorv-pixel-default-sheets <pixel asset folder>
#include <iostream>

#include "zorv_pixel/art/sheet.hpp"
#include "zorv_pixel_dev/default_sheets.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: zorv-pixel-default-sheets <pixel asset folder>\n";
    return 2;
  }
  // The costumes are drawn in code whatever sheet art lies around.
  zorv_pixel::art::sheet::use_sheets(false);
  const auto paths = zorv_pixel_dev::default_sheets::Paths::below(argv[1]);
  if (auto written = zorv_pixel_dev::default_sheets::write(paths); !written) {
    std::cerr << "error: " << written.error() << "\n";
    return 1;
  }
  if (auto loaded = zorv_pixel_dev::default_sheets::check(paths); !loaded) {
    std::cerr << "error: the default sheets do not load cleanly: " << loaded.error() << "\n";
    return 1;
  }
  return 0;
}
