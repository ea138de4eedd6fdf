#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "zorv_core/audio/library.hpp"

// The game's own recordings: the files a music folder may hold for the
// themes from title to boss, with the frame each loops back to.
namespace zorv_core::audio::tracks {

struct Recording {
  std::string_view file;
  std::uint64_t loop_start = 0;  // frames
  library::MusicTheme theme;
  std::uint32_t sample_rate = 0;
};

// In theme order; forge shares the dunes recording.
inline constexpr std::array<Recording, 7> RECORDINGS{{
    {"ZORV_Overture.ogg", 1132544, library::MusicTheme::Title, 44100},
    {"ZORV_SteelResolve.ogg", 573440, library::MusicTheme::Menu, 44100},
    {"ZORV_GrandMelee.ogg", 3713024, library::MusicTheme::Forest, 48000},
    {"ZORV_RisingFury.ogg", 645120, library::MusicTheme::Tower, 48000},
    {"ZORV_EmberDash.ogg", 3799040, library::MusicTheme::Dunes, 44100},
    {"ZORV_EmberDash.ogg", 3799040, library::MusicTheme::Forge, 44100},
    {"ZORV_LastStand.ogg", 5275648, library::MusicTheme::Boss, 48000},
}};

// The theme's recording, or none outside title to boss.
const Recording* recording(library::MusicTheme theme);

// The theme's file name, or none outside title to boss.
std::optional<std::string_view> file(library::MusicTheme theme);

// The theme's loop start in seconds (frames / sample rate), or none.
std::optional<double> loop_start(library::MusicTheme theme);

}  // namespace zorv_core::audio::tracks
