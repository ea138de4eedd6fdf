// The menu screens still to be drawn: each keeps its place in the dispatch
// and draws nothing yet.

#include "zorv_vector/ui/lobby.hpp"
#include "zorv_vector/ui/roster.hpp"
#include "zorv_vector/ui/screen.hpp"

namespace zorv_vector::ui {

void boot_screen(vellum::GlCanvas&, const game::Game&, const text::Fonts&) {}
void gag_screen(vellum::GlCanvas&, const game::Game&, const text::Fonts&) {}
void title_screen(vellum::GlCanvas&, const game::Game&, const text::Fonts&) {}
void settings_screen(vellum::GlCanvas&, const game::Game&, const text::Fonts&) {}
void world_select_screen(vellum::GlCanvas&, const game::Game&, const text::Fonts&) {}
void tutorial_screen(vellum::GlCanvas&, const game::Game&, const text::Fonts&) {}

}  // namespace zorv_vector::ui

namespace zorv_vector::ui::roster {

void grid(vellum::GlCanvas&, const game::Game&, const text::Fonts&) {}

}  // namespace zorv_vector::ui::roster

namespace zorv_vector::ui::lobby {

void lobby(vellum::GlCanvas&, const game::Game&, const text::Fonts&) {}

}  // namespace zorv_vector::ui::lobby
