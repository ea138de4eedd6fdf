/*
 * Gives out the three embedded interface fonts, each as a string view over font bytes built into
 * the program, one plain function per font.
 */
#include "vellum_dev/fonts.hpp"

#include "embedded/vellum_font_comic_neue_bold.hpp"
#include "embedded/vellum_font_titan_one.hpp"
#include "embedded/vellum_font_varela_round.hpp"

namespace vellum_dev {

std::string_view titan_one() { return embedded::vellum_font_titan_one(); }
std::string_view varela_round() { return embedded::vellum_font_varela_round(); }
std::string_view comic_neue_bold() { return embedded::vellum_font_comic_neue_bold(); }

}  // namespace vellum_dev
