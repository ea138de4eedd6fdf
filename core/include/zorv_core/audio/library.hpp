#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "melodrix/track/graph.hpp"
#include "quillsheet/error.hpp"

// The game's music themes and the track document and song that play each.
namespace zorv_core::audio::library {

// Numbers 0 to 11, in this order. Forest to Forge are 3 + the music look of
// an area (0 forest, 1 tower, 2 dunes, 3 forge).
enum class MusicTheme : std::uint8_t {
  Boot,
  Title,
  Menu,
  Forest,
  Tower,
  Dunes,
  Forge,
  Boss,
  Win,
  Lose,
  Ending,
  Credits,
};
inline constexpr std::size_t THEME_COUNT = 12;

// Every theme in number order.
inline constexpr std::array<MusicTheme, THEME_COUNT> ALL_THEMES{
    MusicTheme::Boot,   MusicTheme::Title, MusicTheme::Menu, MusicTheme::Forest,
    MusicTheme::Tower,  MusicTheme::Dunes, MusicTheme::Forge, MusicTheme::Boss,
    MusicTheme::Win,    MusicTheme::Lose,  MusicTheme::Ending, MusicTheme::Credits};

// The theme's lower-case word, used in music maps and messages: "boot" ...
std::string_view name(MusicTheme theme);

// The theme with that lower-case word, or none.
std::optional<MusicTheme> theme_named(std::string_view word);

// The embedded track document that holds the theme's song: "title.track" ...
std::string_view document(MusicTheme theme);

// The song of that document that plays the theme; forge has no song of its
// own and plays "boss".
std::string_view song(MusicTheme theme);

// The track documents compiled into the game, as (file name, text) pairs in
// this order: instruments.track (the shared instruments and chord and
// groove motifs), title.track, menu.track, fight.track and sfx.track (the
// sound effects).
const std::vector<std::pair<std::string, std::string>>& documents();

// The theme's song program: its document with every import found among the
// embedded documents, entered at the theme's song. Parsed anew on each call.
std::expected<melodrix::track::graph::SongProgram, quillsheet::ParseError> program(MusicTheme theme);

}  // namespace zorv_core::audio::library
