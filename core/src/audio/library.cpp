/*
 * Maps each music theme to a display name, the embedded track document that holds its music and
 * the song inside that document, and builds a playable song program for a theme. Lookups index one
 * fixed table by the theme's numeric value. documents() builds the list of all embedded document
 * texts once and shares it, and program() compiles the theme's document against that list before
 * pointing its entry at the theme's song.
 */
#include "zorv_core/audio/library.hpp"

#include "embedded/audio_fight_track.hpp"
#include "embedded/audio_instruments_track.hpp"
#include "embedded/audio_menu_track.hpp"
#include "embedded/audio_sfx_track.hpp"
#include "embedded/audio_title_track.hpp"

namespace zorv_core::audio::library {

namespace {

// One theme's row: the name used in text, the embedded document file and the song entry inside it.
struct Row {
  std::string_view name;
  std::string_view document;
  std::string_view song;
};

// Rows are read by the theme's numeric value, so their order must follow the MusicTheme
// enumerators. "forge" and "boss" both play the "boss" song of fight.track.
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

// The modulo keeps any value inside the table. With 12 rows, a value of 13 reads row 1, "title".
const Row& row(MusicTheme theme) { return ROWS[static_cast<std::size_t>(theme) % THEME_COUNT]; }

}  // namespace

std::string_view name(MusicTheme theme) { return row(theme).name; }

// Linear search with an exact, case-sensitive comparison, so the map reader lowercases the word
// first. Returns nullopt when no theme has that name.
std::optional<MusicTheme> theme_named(std::string_view word) {
  for (const MusicTheme theme : ALL_THEMES) {
    if (name(theme) == word) return theme;
  }
  return std::nullopt;
}
std::string_view document(MusicTheme theme) { return row(theme).document; }
std::string_view song(MusicTheme theme) { return row(theme).song; }

const std::vector<std::pair<std::string, std::string>>& documents() {
  // A function-local static, so the embedded texts are copied in once on first call and every
  // later program() call shares the same list.
  static const std::vector<std::pair<std::string, std::string>> table{
      {"instruments.track", std::string(embedded::audio_instruments_track())},
      {"title.track", std::string(embedded::audio_title_track())},
      {"menu.track", std::string(embedded::audio_menu_track())},
      {"fight.track", std::string(embedded::audio_fight_track())},
      {"sfx.track", std::string(embedded::audio_sfx_track())},
  };
  return table;
}

std::expected<melodrix::track::graph::SongProgram, quillsheet::ParseError> program(MusicTheme theme) {
  // The theme's own document is compiled with the other documents available to it. On success the
  // entry is set to the theme's song, so Forge compiles fight.track and starts at "boss".
  auto built = melodrix::track::graph::SongProgram::from_sources(document(theme), documents());
  if (built) built->entry = std::string(song(theme));
  return built;
}

}  // namespace zorv_core::audio::library
