#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The layout language: a small line-oriented language in which every area is
// written. A text opens a canvas ("size" or "world"), defines reusable chunks
// and zones, and draws with "fill", "place" and "wing" lines. `compose`
// compiles the shared chunk library followed by one area's layout into the
// level text that the level reader takes.
//
// The language draws characters, not tiles: whatever a line writes into a
// cell ends up in the level text. Inside chunks '~' keeps what lies below.
//
// Lines are cut at '\n' (one '\r' before it dropped, no empty last line) and
// trimmed of Unicode white space; columns count Unicode scalar values. Line
// numbers in messages count within the text the line came from.
namespace zorv_core::compose {

// The width in cells of every world canvas.
inline constexpr std::size_t WORLD_TILES = 640;

// The most cells a canvas may have. A "size" or "world" line that asks for
// more is a bad line. The largest area of the game has 640 x 120 cells; the
// bound keeps a stray number from asking for gigabytes.
inline constexpr std::uint64_t MAX_CANVAS_CELLS = std::uint64_t{1} << 20;

// The most copies one "place ... times N" line may ask for. A larger N is a
// bad line. Copies that move leave any canvas within its width or height,
// so no sensible layout comes near it.
inline constexpr std::int64_t MAX_TIMES = 1024;

// A chunk's rows, top first; rows may differ in length.
using Rows = std::vector<std::u32string>;

// What can go wrong while compiling a layout; message() is the text shown.
struct WorldError {
  enum class Kind : std::uint8_t {
    NoSize,            // drawing before any "size" or "world" line
    BadLine,           // a line that cannot be read
    UnknownName,       // no chunk or zone of that name
    NoEnd,             // a chunk or zone still open at the end of the text
    OutsideWorld,      // drawing leaves the canvas
    WingWithoutWorld,  // a "wing" line before any "world" line
  };

  Kind kind = Kind::NoSize;
  // 1-based, counted within the line's own text; 0 for NoSize and NoEnd.
  std::size_t line = 0;
  // BadLine: the trimmed line. UnknownName and NoEnd: the name. Else empty.
  std::string text;

  static WorldError no_size();
  static WorldError unknown_name(std::size_t line, std::string_view name);
  static WorldError no_end(std::string_view name);
  static WorldError outside_world(std::size_t line);
  static WorldError wing_without_world(std::size_t line);

  std::string message() const;

  friend bool operator==(const WorldError&, const WorldError&) = default;
};

// Makes the error for a line that cannot be read.
WorldError bad_line(std::size_t line, std::string_view trimmed);

// The words as signed 64-bit numbers (an optional '+' or '-', then decimal
// digits, the value within range), or a bad line at the first word that is
// not one.
std::expected<std::vector<std::int64_t>, WorldError> numbers(
    std::span<const std::string_view> words, std::size_t line, std::string_view trimmed);

// The drawing surface: width x height characters, row by row from the top.
struct Canvas {
  std::vector<char32_t> cells;
  std::size_t width = 1;
  std::size_t height = 1;

  // A canvas of one character; none when a side is 0 or the cell count is
  // above MAX_CANVAS_CELLS.
  static std::optional<Canvas> blank(std::size_t width, std::size_t height, char32_t fill);

  char32_t at(std::size_t x, std::size_t y) const { return cells[y * width + x]; }

  // Writes the character into every cell of the rectangle. Nothing happens
  // when w or h is 0 or less; any cell outside the canvas fails the whole
  // rectangle with OutsideWorld for that line.
  std::expected<void, WorldError> fill(std::int64_t x, std::int64_t y, std::int64_t w,
                                       std::int64_t h, char32_t c, std::size_t line);

  // The level text: each row a line of exactly `width` characters, joined
  // by '\n' with none at the end.
  std::string render() const;
};

// Draws a chunk with its top-left corner at (x, y). '~' keeps the cell. A
// mirrored chunk is flipped within its box (as wide as its longest row) and
// has '/' and '\' swapped. Rows at or below the bottom edge must hold only
// '~'; any other cell written outside the canvas fails with OutsideWorld.
std::expected<void, WorldError> stamp(Canvas& canvas, const Rows& rows, std::int64_t x,
                                      std::int64_t y, bool mirror, std::size_t line);

// One drawing step of a zone, in floor coordinates.
struct ZoneStep {
  struct Place {
    std::string name;
    std::int64_t x = 0;
    std::int64_t y = 0;
  };
  struct Fill {
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t w = 0;
    std::int64_t h = 0;
    char32_t c = U'.';
  };

  std::size_t line = 0;  // where it was read, for messages
  std::variant<Place, Fill> action;
};

// A strip of landscape that "wing" lines lay beside the core.
struct Zone {
  std::int64_t width = 0;
  std::vector<ZoneStep> steps;
};

// The definition being read.
struct Open {
  struct Chunk {
    std::string name;
    Rows rows;
  };
  struct Zone {
    std::string name;
    std::int64_t width = 0;
    std::vector<ZoneStep> steps;
  };

  std::variant<Chunk, Zone> definition;
};

// Where top-level "fill" and "place" lines draw from.
struct Offset {
  std::int64_t x = 0;
  std::int64_t y = 0;
};

// The world frame of a "world" line: the outer edges of what has been laid
// so far (the wing cursors) and the top ground row.
struct WorldFrame {
  std::int64_t west = 0;
  std::int64_t east = 0;
  std::int64_t floor = 0;
};

// The state of one compilation.
struct Composer {
  std::map<std::string, Rows, std::less<>> chunks;
  std::map<std::string, Zone, std::less<>> zones;
  std::optional<Canvas> canvas;
  Offset offset;
  std::optional<WorldFrame> world;
  std::optional<Open> open;

  // A copy of the named chunk's rows.
  std::expected<Rows, WorldError> chunk(std::string_view name, std::size_t line) const;

  // Reads one line; `number` is its 1-based place within its own text.
  std::expected<void, WorldError> read(std::string_view line, std::size_t number);

  // Ends the text: the rendered canvas, or the error of what is missing.
  std::expected<std::string, WorldError> finish() const;
};

// Compiles the library followed by the layout into a level text. The two
// texts read as one sequence of lines; definitions made in either are seen
// by every later line, and a later definition replaces an earlier one.
std::expected<std::string, WorldError> compose(std::string_view library,
                                               std::string_view layout);

// The chunk library compiled into the program, read before every area.
std::string_view library_text();

// The layout text of an area compiled into the program; each index is taken
// modulo 4 (world 0 forest, 1 sky, 2 dunes, 3 ember; area 0 arena, 1 big
// map, 2 boss area, 3 run track).
std::string_view area_layout(std::size_t world, std::size_t area);

}  // namespace zorv_core::compose
