#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The command line of zorv-vector, the vector style's capture tool: named
// screenshots, the list of names, the stress benchmark and the trailer
// frames. Parsing is pure: the program acts on the Command it gives.
namespace vector_tool::cli {

inline constexpr std::string_view USAGE =
    "usage: zorv-vector [--out <dir>] [--size <w>x<h>] <name>...\n"
    "       zorv-vector --list\n"
    "       zorv-vector --stress [--no-canvas] [--strip <0-3|all>] [--size <w>x<h>]\n"
    "       zorv-vector --trailer [--out <dir>] [--frames <n>] [--size <w>x<h>]\n"
    "\n"
    "<name>            a scene or screen to write as <dir>/<name>.png; fight scenes also take\n"
    "                  \"-close\" (close-up) and \"-close-rival\" (close-up of the second fighter)\n"
    "-o, --out <dir>   where pictures go (default: target/shots-vector, or\n"
    "                  target/trailer-vector/frames for the trailer)\n"
    "--size <w>x<h>    the picture size, 16 to 4096 each way (default: 1280x720)\n"
    "--list            print every scene and screen name\n"
    "--stress          time 600 frames of a busy fight and print the report\n"
    "--no-canvas       stress: time the match step alone, without drawing\n"
    "--strip <0-3|all> stress: leave out nothing (0), effects (1), projectiles (2) or auras (3),\n"
    "                  or run all four (default: 0)\n"
    "--trailer         write the trailer's frames as frame-NNNNN.png and its music as music.txt\n"
    "--frames <n>      trailer: stop after the first n frames\n"
    "-h, --help        print this text";

inline constexpr std::string_view DEFAULT_SHOTS_DIR = "target/shots-vector";
inline constexpr std::string_view DEFAULT_TRAILER_DIR = "target/trailer-vector/frames";
inline constexpr std::uint32_t MIN_SIDE = 16;
inline constexpr std::uint32_t MAX_SIDE = 4096;

struct Size {
  std::uint32_t width = 1280;
  std::uint32_t height = 720;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Help {
  friend bool operator==(const Help&, const Help&) = default;
};
struct List {
  friend bool operator==(const List&, const List&) = default;
};
// One picture per name.
struct Shots {
  std::vector<std::string> names;
  std::string out{DEFAULT_SHOTS_DIR};
  Size size;
  friend bool operator==(const Shots&, const Shots&) = default;
};
struct Stress {
  bool canvas = true;
  std::vector<std::uint8_t> strips{0};  // strip modes, run in order
  Size size;
  friend bool operator==(const Stress&, const Stress&) = default;
};
struct Trailer {
  std::string out{DEFAULT_TRAILER_DIR};
  std::optional<std::size_t> frames;  // none: the whole trailer
  Size size;
  friend bool operator==(const Trailer&, const Trailer&) = default;
};

using Command = std::variant<Help, List, Shots, Stress, Trailer>;

struct CliError {
  enum class Kind : std::uint8_t {
    UnknownOption,  // detail: the option
    MissingValue,   // detail: the option
    NoValueTaken,   // detail: the option
    BadValue,       // detail: the option; value: what was given
    EmptyName,
    NothingToDo,
    TwoTasks,       // detail and value: the two tasks
    NotWith,        // detail: the option; value: the task it does not go with
  };
  Kind kind = Kind::NothingToDo;
  std::string detail;
  std::string value;

  std::string message() const;
  friend bool operator==(const CliError&, const CliError&) = default;
};

// A piece of the user's text fit for a one-line message: invalid UTF-8
// replaced, control characters written as \xNN.
std::string shown(std::string_view text);

// The arguments after the program's name. --help wins over everything
// after it; the first error found is returned.
std::expected<Command, CliError> parse(std::span<const std::string_view> args);

}  // namespace vector_tool::cli
