#include "zorv_core/audio/library.hpp"

namespace zorv_core::audio::library {

namespace {

struct Row {
  std::string_view name;
  std::string_view document;
  std::string_view song;
};

constexpr std::array<Row, THEME_COUNT> ROWS{{
    {"boot", "title.track", "boot"},
    {"title", "title.track", "title"},
    {"menu", "menu.track", "menu"},
    {"forest", "fight.track", "forest"},
    {"tower", "fight.track", "tower"},
    {"dunes", "fight.track", "dunes"},
    {"forge", "fight.track", "boss"},
    {"boss", "fight.track", "boss"},
    {"win", "menu.track", "win"},
    {"lose", "menu.track", "lose"},
    {"ending", "title.track", "ending"},
    {"credits", "title.track", "credits"},
}};

const Row& row(MusicTheme theme) { return ROWS[static_cast<std::size_t>(theme) % THEME_COUNT]; }

}  // namespace

std::string_view name(MusicTheme theme) { return row(theme).name; }
std::string_view document(MusicTheme theme) { return row(theme).document; }
std::string_view song(MusicTheme theme) { return row(theme).song; }

}  // namespace zorv_core::audio::library
