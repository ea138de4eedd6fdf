#pragma once

#include <cstdint>
#include <expected>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "zorv_core/options.hpp"

// The program's command line: its options, its errors and the two texts the
// start prints (the usage and the controls summary).
namespace zorv::cli {

// The usage text: nine lines, no line break after the last.
inline constexpr std::string_view USAGE =
    "usage: zorv [--style vector|pixel] [--cpu] [--sheet <png>] [--map <file>]\n"
    "\n"
    "--style <name>   the graphics to start with (default: the Graphics setting); F9 swaps them in a menu\n"
    "--cpu            pixel graphics: paint every frame on the CPU instead of using the GPU\n"
    "--sheet <png>    pixel graphics: player sprite sheet (default: the Dusko sheet)\n"
    "--map <file>     pixel graphics: player state \u2192 frame mapping (default: pixel/maps/dusko.map)\n"
    "\n"
    "Screenshots, menu walks, previews, art sheets, the trailer and the stress run stay in\n"
    "zorv-vector and zorv-pixel.";

// The controls summary printed at every start: seven lines, no line break
// after the last.
inline constexpr std::string_view CONTROLS_SUMMARY =
    "ZORV - Dusko, Kestri and Turbo Mecha Kestri\n"
    "Menu: arrows/WASD choose   Enter/Space/J confirm   Esc back (pause in a fight)\n"
    "Move: A/D (W/S = up/down)   Jump: Space   Attack: J (+direction)\n"
    "Special: hold K or Z + Attack   Defend: Shift   Dash: L   Pursue: U\n"
    "Slide (hold in the air): Ctrl or C   Teleport: Defend + Dash   Height move (air): Down + Special\n"
    "Pad: stick/D-pad, South jump/confirm, West attack, East back, Start pause.\n"
    "F9 swaps vector and pixel graphics in a menu, F11 fullscreen, M mute.";

// The pixel style's asset folder, fixed when the program is built; the
// default sheet and map paths and the second costume are formed from it.
std::string_view pixel_asset_folder();

// A sprite sheet path with its state-to-frame map path.
struct ArtPair {
    std::string sheet;
    std::string map;
};

// The second costume every start loads next to the player's art.
ArtPair second_costume();

struct Options {
    std::string sheet;  // the player's sprite sheet for the pixel style
    std::string map;    // the player's state-to-frame map for the pixel style
    bool cpu = false;   // paint every pixel-style frame on the processor
    std::optional<zorv_core::options::Graphics> style;  // the style to start with; none: the saved setting

    // No arguments: the Dusko sheet and map of the asset folder, GPU drawing,
    // the saved style.
    static Options defaults();
};

struct CliError {
    enum class Kind : std::uint8_t { Help, UnknownOption, MissingValue, BadStyle };
    Kind kind = Kind::Help;
    // The argument (UnknownOption), the option's name (MissingValue) or the
    // given style (BadStyle), as valid UTF-8; empty for Help.
    std::string value;
    // The display text, with the usage text after a line break (Help: the
    // usage text alone).
    std::string message() const;
};

// Reads the arguments after the program name from left to right and stops at
// the first error.
std::expected<Options, CliError> parse(std::span<const std::string> args);

// The first step of the start: the options, or the exit code after writing
// the usage (help, on `out`) or the error's text (on `err`), each followed by
// a line break.
std::expected<Options, int> read_command_line(std::span<const std::string> args, std::ostream& out,
                                              std::ostream& err);

}  // namespace zorv::cli
