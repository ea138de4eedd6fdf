#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "zorv_core/intent.hpp"

// The command line of zorv-pixel, the pixel style's tool program: scripted
// screenshots, the menu walk, sheets of the code-drawn art, sprite-sheet
// previews and the trailer, all without a window, or the game's window when
// no mode is named. Parsing is pure: the program acts on the Command.
namespace zorv_pixel::cli {

// The usage text; it ends without a line break.
inline constexpr std::string_view USAGE =
    "usage: zorv-pixel [--cpu] [--sheet <png>] [--map <file>]\n"
    "       zorv-pixel --screenshot <out.png> [ticks] [--keys <script>] [--sheet <png>] [--map <file>]\n"
    "       zorv-pixel --preview [--contact-sheet] [--map <file>] [<sheet.png>]\n"
    "       zorv-pixel --menus <directory>\n"
    "       zorv-pixel --art <directory>\n"
    "       zorv-pixel --trailer [directory] [--code-art]\n"
    "\n"
    "Without a mode, opens the game window.\n"
    "\n"
    "--cpu                  paint every frame on the CPU; the default draws the world with the GPU\n"
    "--sheet <png>          player sprite sheet (default: the Dusko sheet)\n"
    "--map <file>           player state \u2192 frame mapping (default: pixel/maps/dusko.map)\n"
    "--screenshot <out.png> [ticks]\n"
    "                       run a scripted game headless (hold right, jump once, attack once)\n"
    "                       and write the last frame; no window, no GL\n"
    "--keys <script>        with --screenshot: hold keys instead, `key@from-until,\u2026` in steps,\n"
    "                       keys left right up down jump attack special defend dash,\n"
    "                       e.g. right@0-60,attack@40-44\n"
    "--size <WxH>           with --screenshot: frame size in pixels (default 320x176); the world\n"
    "                       is drawn at that resolution, the HUD in whole-number blocks\n"
    "--zoom <percent>       with --screenshot: force the camera zoom on the player, e.g. 75\n"
    "--art <directory>      write tile, scene and fighter sheets of the code-drawn art as PNGs\n"
    "--trailer [directory]  capture the trailer headless at 1920x1080 with the sprite and tile\n"
    "                       sheets and generated music: frame-NNNNN.png and soundtrack.f32\n"
    "                       (default target/trailer-pixel/frames); tools/make-trailer.sh muxes it\n"
    "--code-art             with --trailer: draw the code-drawn art only, no sheet\n"
    "--menus <directory>    walk boot, title, lobby, world select, a party match and pause\n"
    "                       with a scripted gamepad and write one PNG per screen; no window\n"
    "--preview              sprite sheet inspection: writes anim-* and compare-* images\n"
    "--contact-sheet        with --preview: also write contact-<name>.png and print the frame table\n"
    "Preview output is written to pixel/out/.";

inline constexpr std::string_view DEFAULT_TRAILER_DIR = "target/trailer-pixel/frames";
inline constexpr std::string_view PREVIEW_DIR = "pixel/out";

// A screenshot's frame: its size in pixels, bounded each way so that a
// typing slip cannot ask for gigabytes, and the zoom in percent, bounded so
// that the view neither shrinks the level to a dot nor one tile past the
// frame.
inline constexpr std::uint32_t DEFAULT_WIDTH = 320;
inline constexpr std::uint32_t DEFAULT_HEIGHT = 176;
inline constexpr std::uint32_t MIN_SIDE = 16;
inline constexpr std::uint32_t MAX_SIDE = 4096;
inline constexpr std::uint32_t MIN_ZOOM = 10;
inline constexpr std::uint32_t MAX_ZOOM = 1000;
// Steps a screenshot runs when no count is given: past the default
// script's jump.
inline constexpr std::size_t DEFAULT_TICKS = 180;

// The keys a script can hold, in the order of the first nine key actions.
enum class ScriptKey : std::uint8_t { Left, Right, Up, Down, Jump, Attack, Special, Defend, Dash };
inline constexpr std::size_t SCRIPT_KEY_COUNT = 9;

// The key a script name stands for: "left" ... "dash", and "block" for
// defend; exact, case-sensitive.
std::optional<ScriptKey> from_name(std::string_view text);

// A key held at the ticks t with from <= t < until.
struct KeySpan {
  std::size_t from = 0;
  std::size_t until = 0;
  ScriptKey key = ScriptKey::Left;
  friend bool operator==(const KeySpan&, const KeySpan&) = default;
};

struct CliError {
  enum class Kind : std::uint8_t {
    Help,
    UnknownOption,         // value: the argument
    MissingValue,          // value: the option
    BadTicks,              // value: the argument
    BadScript,             // value: the whole script
    BadFrame,              // value: the argument
    ContactSheetAlone,
    PreviewAndScreenshot,
    TwoModes,              // value and other: the two modes, in the order given
  };
  Kind kind = Kind::Help;
  std::string value;
  std::string other;

  // The display text: the message, a line break and the usage text (Help:
  // the usage text alone).
  std::string message() const;
  friend bool operator==(const CliError&, const CliError&) = default;
};

// Spans of "key@from-until" pieces separated by commas, in the text's
// order; the numbers decimal with an optional "+". Any bad piece, an empty
// one included, makes the whole text BadScript.
std::expected<std::vector<KeySpan>, CliError> parse_script(std::string_view text);

// Which keys the spans hold at `tick`, in ScriptKey order.
std::array<bool, SCRIPT_KEY_COUNT> script_keys(std::span<const KeySpan> spans, std::size_t tick);
// The same as a seat's key state: the script keys are the first nine key
// actions; nothing else is held.
zorv_core::intent::Keys held_keys(std::span<const KeySpan> spans, std::size_t tick);

// ---- The commands ----

struct FrameSize {
  std::uint32_t width = DEFAULT_WIDTH;
  std::uint32_t height = DEFAULT_HEIGHT;
  friend bool operator==(const FrameSize&, const FrameSize&) = default;
};

// The player's art, when given; otherwise the program's defaults.
struct Art {
  std::optional<std::string> sheet;
  std::optional<std::string> map;
  friend bool operator==(const Art&, const Art&) = default;
};

// No mode: the game's window.
struct Window {
  Art art;
  bool cpu = false;
  friend bool operator==(const Window&, const Window&) = default;
};
struct Screenshot {
  std::string out;
  std::size_t ticks = DEFAULT_TICKS;
  std::optional<std::vector<KeySpan>> keys;  // none: the default script
  FrameSize size;
  std::optional<std::uint32_t> zoom;  // percent
  Art art;
  friend bool operator==(const Screenshot&, const Screenshot&) = default;
};
struct Preview {
  Art art;
  bool contact_sheet = false;
  friend bool operator==(const Preview&, const Preview&) = default;
};
struct Menus {
  std::string directory;
  friend bool operator==(const Menus&, const Menus&) = default;
};
struct ArtSheets {
  std::string directory;
  friend bool operator==(const ArtSheets&, const ArtSheets&) = default;
};
struct Trailer {
  std::string directory{DEFAULT_TRAILER_DIR};
  bool code_art = false;
  friend bool operator==(const Trailer&, const Trailer&) = default;
};

using Command = std::variant<Window, Screenshot, Preview, Menus, ArtSheets, Trailer>;

// The arguments after the program's name, read left to right: the first
// error (or --help) ends the reading. Options that belong to another mode
// than the one chosen are read and checked but change nothing.
std::expected<Command, CliError> parse(std::span<const std::string_view> args);

}  // namespace zorv_pixel::cli
