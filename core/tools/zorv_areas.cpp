// zorv-areas: prints the areas of the world table as compiled level texts,
// or compiles a layout file after the chunk library, so that a person can
// look at every map.
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "scalars/file.hpp"
#include "scalars/number_text.hpp"
#include "scalars/text.hpp"
#include "zorv_core/compose.hpp"
#include "zorv_core/world.hpp"

namespace {

// A layout text is a few kilobytes.
constexpr scalars::file::Limit LAYOUT_LIMIT{1};

// Any argument form not listed here ends with this text on stderr and exit code 2.
constexpr std::string_view USAGE =
    "usage: zorv-areas                list the sixteen areas and their sizes\n"
    "       zorv-areas all            print every area's level text\n"
    "       zorv-areas WORLD AREA     print one area's level text (indices 0 to 3)\n"
    "       zorv-areas FILE           compile a layout file after the chunk library\n";

using zorv_core::world::AreaDef;
using zorv_core::world::WORLDS;

// Sizes of a compiled level text, counted in characters rather than bytes.
struct Counts {
  std::size_t columns = 0;
  std::size_t rows = 0;
  std::size_t pickups = 0;
};

// columns is the widest line, rows the number of lines, and pickups the count of '*' characters.
Counts count(std::string_view text) {
  Counts c;
  for (const auto line : scalars::text::split_lines(text)) {
    const std::u32string chars = scalars::text::chars(line);
    c.columns = std::max(c.columns, chars.size());
    ++c.rows;
    for (const char32_t ch : chars) c.pickups += ch == U'*' ? 1 : 0;
  }
  return c;
}

// Builds a line of the form "<world> <area>  <name> (<kind label>), <columns> x <rows>, <n> pickup
// spots".
std::string heading(std::size_t w, std::size_t a, const AreaDef& def, std::string_view text) {
  const Counts c = count(text);
  std::string out = std::to_string(w) + " " + std::to_string(a) + "  ";
  out.append(def.name);
  out += " (";
  out.append(zorv_core::world::label(def.kind));
  out += "), " + std::to_string(c.columns) + " x " + std::to_string(c.rows) + ", " +
         std::to_string(c.pickups) + " pickup spots";
  return out;
}

// Prints one area; false when its layout does not compile.
bool show(std::size_t w, std::size_t a, bool with_text) {
  const AreaDef& def = WORLDS[w].areas[a];
  auto text = def.map();
  // A layout that fails to compile is reported to stderr, and the area prints nothing on stdout.
  if (!text) {
    std::cerr << "Error: cannot build " << def.path << ": " << text.error().message() << '\n';
    return false;
  }
  std::cout << heading(w, a, def, *text) << '\n';
  if (with_text) std::cout << *text << "\n\n";
  return true;
}

// Accepts only 0 to 3; anything else makes main fall through to the usage text.
std::optional<std::size_t> index(std::string_view word) {
  const auto v = scalars::number_text::parse_int<std::size_t>(word);
  if (!v || *v > 3) return std::nullopt;
  return v;
}

int compile_file(const char* path) {
  const auto layout = scalars::file::read(path, LAYOUT_LIMIT);
  // A file that cannot be read or exceeds LAYOUT_LIMIT is reported and exits with 1.
  if (!layout) {
    std::cerr << "Error: cannot read " << layout.error().message() << '\n';
    return 1;
  }
  // The layout is compiled with the shared chunk library text placed before it.
  auto text = zorv_core::compose::compose(zorv_core::compose::library_text(), *layout);
  if (!text) {
    std::cerr << "Error: cannot build " << path << ": " << text.error().message() << '\n';
    return 1;
  }
  std::cout << *text << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // With no arguments only headings are printed; "all" also prints each level text.
  if (argc == 1 || (argc == 2 && std::string_view(argv[1]) == "all")) {
    const bool with_text = argc == 2;
    bool ok = true;
    for (std::size_t w = 0; w < 4; ++w) {
      // show comes first in the && so every area is shown even after a failure, while ok keeps any
      // failure.
      for (std::size_t a = 0; a < 4; ++a) ok = show(w, a, with_text) && ok;
    }
    return ok ? 0 : 1;
  }
  if (argc == 2) {
    const std::string_view arg = argv[1];
    if (arg == "-h" || arg == "--help") {
      std::cout << USAGE;
      return 0;
    }
    // Any other single argument is a layout path, so a file literally named "all" cannot be
    // compiled this way.
    return compile_file(argv[1]);
  }
  if (argc == 3) {
    const auto w = index(argv[1]);
    const auto a = index(argv[2]);
    // Invalid indices fall through to the usage text.
    if (w && a) return show(*w, *a, true) ? 0 : 1;
  }
  std::cerr << USAGE;
  return 2;
}
