/*
 * Builds a character grid from two texts, a library and a layout, fed line by line through one
 * Composer. Composer::read sends lines either into an open chunk (raw rows) or an open zone (fill
 * and place steps) until "end", or hands a top-level line to a Reader that acts on its first word.
 * "size" or "world" creates the canvas, where "world" also walls it in, sets an offset to the core
 * and keeps a WorldFrame; "fill" and "place" draw at once through that offset, and "wing" lays
 * stored zones outward from the frame, mirroring on the west side. Chunks and zones are looked up
 * when a line draws them, so they must be defined before that line, and a size or world line must
 * come before any drawing. Failures come back as WorldError with the line number, and finish
 * renders the canvas as text.
 */
#include "zorv_core/compose.hpp"

#include <algorithm>
#include <utility>

#include "scalars/number_text.hpp"
#include "scalars/text.hpp"

namespace zorv_core::compose {

namespace {

using Words = std::vector<std::string_view>;

// Checked i64 arithmetic: nothing when the exact result does not fit.
std::optional<std::int64_t> add(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  // The builtin stores the wrapped result and reports overflow, so INT64_MAX + 1 yields nothing
  // instead of a negative number.
  if (__builtin_add_overflow(a, b, &out)) return std::nullopt;
  return out;
}

std::optional<std::int64_t> sub(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (__builtin_sub_overflow(a, b, &out)) return std::nullopt;
  return out;
}

// Swaps slash and backslash so diagonal strokes keep their look when a chunk is flipped left to
// right; every other character is unchanged.
char32_t mirrored(char32_t c) {
  if (c == U'/') return U'\\';
  if (c == U'\\') return U'/';
  return c;
}

// Rows may differ in length; mirroring uses the longest one as the common width, so rows "ab" and
// "abcd" give 4.
std::size_t chunk_width(const Rows& rows) {
  std::size_t width = 0;
  for (const auto& row : rows) width = std::max(width, row.size());
  return width;
}

// Whether stamping the chunk writes any cell at all.
bool writes_cells(const Rows& rows) {
  for (const auto& row : rows) {
    for (const char32_t c : row) {
      // '~' is the transparent cell that stamp skips, so a chunk made only of '~' changes nothing.
      if (c != U'~') return true;
    }
  }
  return false;
}

// A character argument: a word of exactly one character.
std::optional<char32_t> character(std::string_view word) {
  if (word.empty()) return std::nullopt;
  const auto d = scalars::text::decode(word, 0);
  // The decoded first character must span the whole word; "ab" decodes one byte of two and is
  // rejected.
  if (d.length != word.size()) return std::nullopt;
  return d.value;
}

// "fill" X Y W H C, in a zone or at the top level.
std::expected<ZoneStep::Fill, WorldError> read_fill(const Words& words, std::size_t line,
                                                    std::string_view trimmed) {
  // The six words are the keyword, X Y W H at indices 1 to 4 and the character at index 5.
  if (words.size() != 6) return std::unexpected(bad_line(line, trimmed));
  auto values = numbers(std::span(words).subspan(1, 4), line, trimmed);
  if (!values) return std::unexpected(values.error());
  const auto c = character(words[5]);
  if (!c) return std::unexpected(bad_line(line, trimmed));
  const auto& v = *values;
  return ZoneStep::Fill{v[0], v[1], v[2], v[3], *c};
}

// Fills the rectangle moved by (dx, dy). A rectangle that draws nothing
// never fails; a position that does not fit in i64 leaves the world.
std::expected<void, WorldError> fill_moved(Canvas& canvas, const ZoneStep::Fill& f,
                                           std::int64_t dx, std::int64_t dy,
                                           std::size_t line) {
  if (f.w <= 0 || f.h <= 0) return {};
  const auto x = add(f.x, dx);
  const auto y = add(f.y, dy);
  if (!x || !y) return std::unexpected(WorldError::outside_world(line));
  return canvas.fill(*x, *y, f.w, f.h, f.c, line);
}

// Holds one line's context, built afresh for each line by Composer::read: the composer it changes,
// the line number, the trimmed text used in errors and its words. Methods read words[0] only after
// the caller has skipped blank and comment lines.
struct Reader {
  Composer& composer;
  std::size_t number;
  std::string_view trimmed;
  Words words;

  WorldError bad() const { return bad_line(number, trimmed); }

  const Rows* find_chunk(std::string_view name) const {
    const auto it = composer.chunks.find(name);
    return it == composer.chunks.end() ? nullptr : &it->second;
  }

  std::expected<void, WorldError> top_level() {
    const std::string_view keyword = words[0];
    if (keyword == "chunk") {
      if (words.size() != 2) return std::unexpected(bad());
      // From the next line on, Composer::read routes raw lines into this chunk until one trims to
      // "end".
      composer.open = Open{Open::Chunk{std::string(words[1]), {}}};
      return {};
    }
    if (keyword == "zone") {
      if (words.size() != 3) return std::unexpected(bad());
      auto width = numbers(std::span(words).subspan(2), number, trimmed);
      if (!width) return std::unexpected(width.error());
      // The zone's single number is its strip width; its steps are stored relative to that strip
      // and drawn only by wing.
      composer.open = Open{Open::Zone{std::string(words[1]), (*width)[0], {}}};
      return {};
    }
    if (keyword == "size") return size();
    if (keyword == "world") return world();
    if (keyword == "fill") {
      auto f = read_fill(words, number, trimmed);
      if (!f) return std::unexpected(f.error());
      // The fill is parsed before the canvas is checked, so a malformed fill reports a bad line
      // even when no size line came first.
      if (!composer.canvas) return std::unexpected(WorldError::no_size());
      return fill_moved(*composer.canvas, *f, composer.offset.x, composer.offset.y, number);
    }
    if (keyword == "place") return place();
    if (keyword == "wing") return wing();
    return std::unexpected(bad());
  }

  std::expected<void, WorldError> size() {
    if (words.size() != 3) return std::unexpected(bad());
    auto v = numbers(std::span(words).subspan(1), number, trimmed);
    if (!v) return std::unexpected(v.error());
    // Sides below 1 are raised to 1, so "size 0 -5" makes a 1 by 1 canvas; this also makes the
    // unsigned cast keep the value.
    const auto w = static_cast<std::uint64_t>(std::max<std::int64_t>((*v)[0], 1));
    const auto h = static_cast<std::uint64_t>(std::max<std::int64_t>((*v)[1], 1));
    // Compare by division so the product is never formed beyond the bound.
    if (w > MAX_CANVAS_CELLS || h > MAX_CANVAS_CELLS / w) return std::unexpected(bad());
    composer.canvas = Canvas::blank(w, h, U'.');
    composer.offset = {};
    // A size line resets the offset so coordinates become absolute, and drops the world frame so a
    // later wing fails with wing_without_world.
    composer.world.reset();
    return {};
  }

  // Reads rows, floor, core width and core floor. The canvas is WORLD_TILES wide with a top row of
  // '#', solid ground from row floor down and walls in the first and last columns. Layout
  // coordinates become relative to the core: x 0 is the core's west edge, centred by halving the
  // spare width, and y shifts by floor - core_floor, so with floor 30 and core floor 10 a layout
  // row 10 lands on canvas row 30.
  std::expected<void, WorldError> world() {
    if (words.size() != 5) return std::unexpected(bad());
    auto v = numbers(std::span(words).subspan(1), number, trimmed);
    if (!v) return std::unexpected(v.error());
    const std::int64_t rows = (*v)[0];
    const std::int64_t floor = (*v)[1];
    const std::int64_t core_width = (*v)[2];
    const std::int64_t core_floor = (*v)[3];
    // A ground that starts above the canvas has no meaning.
    if (floor < 0) return std::unexpected(bad());
    const auto h = static_cast<std::uint64_t>(std::max<std::int64_t>(rows, 1));
    if (h > MAX_CANVAS_CELLS / WORLD_TILES) return std::unexpected(bad());
    const auto spare = sub(static_cast<std::int64_t>(WORLD_TILES), core_width);
    const auto shift = sub(floor, core_floor);
    if (!spare || !shift) return std::unexpected(bad());
    const std::int64_t west = *spare / 2;  // toward zero
    const auto east = add(west, core_width);
    if (!east) return std::unexpected(bad());

    // The check above keeps WORLD_TILES * h within MAX_CANVAS_CELLS, the bound blank tests.
    Canvas canvas = *Canvas::blank(WORLD_TILES, h, U'.');
    const auto width = static_cast<std::int64_t>(WORLD_TILES);
    (void)canvas.fill(0, 0, width, 1, U'#', number);
    // Every number here lies inside the canvas: rows run below `rows` <= h.
    if (floor < rows) (void)canvas.fill(0, floor, width, rows - floor, U'#', number);
    // With rows 0 or below the canvas is one row high and only the top wall is drawn.
    if (rows > 0) {
      (void)canvas.fill(0, 0, 1, rows, U'#', number);
      (void)canvas.fill(width - 1, 0, 1, rows, U'#', number);
    }
    composer.canvas = std::move(canvas);
    composer.offset = {west, *shift};
    // The frame's west and east start at the core's edges; each wing pushes them outward and the
    // moves persist for later wing lines.
    composer.world = WorldFrame{west, *east, floor};
    return {};
  }

  // Reads "place NAME X Y [mirror] [times N DX DY]" from the end backwards. For "place rock 3 4
  // mirror times 5 2 0" the times tail gives 5 copies stepping by (2, 0), end drops to 5, "mirror"
  // drops it to 4, and words 2 and 3 give the position (3, 4).
  std::expected<void, WorldError> place() {
    if (words.size() < 2) return std::unexpected(bad());
    std::size_t end = words.size();
    std::int64_t copies = 1;
    std::int64_t dx = 0;
    std::int64_t dy = 0;
    if (words.size() >= 6 && words[words.size() - 4] == "times") {
      auto tail = numbers(std::span(words).subspan(words.size() - 3), number, trimmed);
      if (!tail) return std::unexpected(tail.error());
      // Counts below 1 become 1, and counts above MAX_TIMES are rejected to bound the loop.
      copies = std::max<std::int64_t>((*tail)[0], 1);
      if (copies > MAX_TIMES) return std::unexpected(bad());
      dx = (*tail)[1];
      dy = (*tail)[2];
      end = words.size() - 4;
    }
    bool mirror = false;
    // Requiring end > 2 keeps the chunk name at index 1 from being read as the mirror flag.
    if (end > 2 && words[end - 1] == "mirror") {
      mirror = true;
      --end;
    }
    if (end != 4) return std::unexpected(bad());
    auto at = numbers(std::span(words).subspan(2, 2), number, trimmed);
    if (!at) return std::unexpected(at.error());

    // The name is looked up only after all numbers parsed, so a bad number reports a bad line
    // before an unknown name.
    const Rows* rows = find_chunk(words[1]);
    if (rows == nullptr) return std::unexpected(WorldError::unknown_name(number, words[1]));
    if (!composer.canvas) return std::unexpected(WorldError::no_size());

    auto x = add((*at)[0], composer.offset.x);
    auto y = add((*at)[1], composer.offset.y);
    if (!x || !y) return std::unexpected(WorldError::outside_world(number));
    // A copy that does not move, or a chunk that writes nothing, leaves the
    // canvas as the first copy left it: one copy gives the same result.
    if ((dx == 0 && dy == 0) || !writes_cells(*rows)) copies = 1;
    // Copy i lands at the start plus i times (dx, dy); each step is checked for overflow before
    // drawing.
    for (std::int64_t i = 0; i < copies; ++i) {
      if (i > 0) {
        x = add(*x, dx);
        y = add(*y, dy);
        if (!x || !y) return std::unexpected(WorldError::outside_world(number));
      }
      auto drawn = stamp(*composer.canvas, *rows, *x, *y, mirror, number);
      if (!drawn) return drawn;
    }
    return {};
  }

  // Reads "wing SIDE ZONE [N]"; "both" lays the west copies first, then the east ones, and stops
  // at the first error.
  std::expected<void, WorldError> wing() {
    if (words.size() < 3) return std::unexpected(bad());
    const std::string_view side = words[1];
    if (side != "west" && side != "east" && side != "both") return std::unexpected(bad());
    std::int64_t copies = 1;
    if (words.size() == 4) {
      auto n = numbers(std::span(words).subspan(3), number, trimmed);
      if (!n) return std::unexpected(n.error());
      copies = std::max<std::int64_t>((*n)[0], 1);
    } else if (words.size() != 3) {
      return std::unexpected(bad());
    }
    if (side != "east") {
      auto laid = lay(words[2], false, copies);
      if (!laid) return laid;
    }
    if (side != "west") return lay(words[2], true, copies);
    return {};
  }

  // Lays `copies` copies of a zone outward from the core on one side.
  std::expected<void, WorldError> lay(std::string_view name, bool east, std::int64_t copies) {
    // Each copy claims the next strip: east copies start at frame.east and push it right, west
    // copies push frame.west left and then start there. With a core from 40 to 60 and a zone 10
    // wide, two east copies start at 60 and 70, two west copies at 30 and 20.
    const auto found = composer.zones.find(name);
    if (found == composer.zones.end()) {
      return std::unexpected(WorldError::unknown_name(number, name));
    }
    if (!composer.world) return std::unexpected(WorldError::wing_without_world(number));
    const Zone& zone = found->second;
    WorldFrame& frame = *composer.world;
    const auto last_column = static_cast<std::int64_t>(WORLD_TILES) - 1;
    // A zone without width lays every copy on the same strip: the first
    // copy already gives the final result.
    if (zone.width == 0) copies = 1;
    for (std::int64_t i = 0; i < copies; ++i) {
      std::optional<std::int64_t> x0;
      if (east) {
        x0 = frame.east;
        const auto next = add(frame.east, zone.width);
        if (!next) return std::unexpected(WorldError::outside_world(number));
        frame.east = *next;
      } else {
        const auto next = sub(frame.west, zone.width);
        if (!next) return std::unexpected(WorldError::outside_world(number));
        frame.west = *next;
        x0 = frame.west;
      }
      const auto right = add(*x0, zone.width);
      // Each strip must start at column 1 or later and end before the last column, so it stays
      // clear of the wall columns drawn by world.
      if (*x0 < 1 || !right || *right > last_column) {
        return std::unexpected(WorldError::outside_world(number));
      }
      for (const ZoneStep& step : zone.steps) {
        auto drawn = draw_step(step, zone.width, *x0, frame.floor, east);
        if (!drawn) return drawn;
      }
    }
    return {};
  }

  // Draws one zone step into the strip starting at x0, with y measured from the frame's floor.
  // East copies use the step as written; west copies reflect it within the strip and flip its
  // characters.
  std::expected<void, WorldError> draw_step(const ZoneStep& step, std::int64_t width,
                                            std::int64_t x0, std::int64_t floor, bool east) {
    Canvas& canvas = *composer.canvas;
    const auto outside = [&] { return std::unexpected(WorldError::outside_world(step.line)); };
    if (const auto* f = std::get_if<ZoneStep::Fill>(&step.action)) {
      if (east) return fill_moved(canvas, *f, x0, floor, step.line);
      if (f->w <= 0 || f->h <= 0) return {};
      // Mirrored in the strip: x becomes width - x - w.
      const auto from_left = [&]() -> std::optional<std::int64_t> {
        const auto a = sub(width, f->x);
        return a ? sub(*a, f->w) : std::nullopt;
      }();
      if (!from_left) return outside();
      // With width 10, a fill at x 2 and w 3 covering columns 2 to 4 moves to x 5, covering 5 to
      // 7.
      const ZoneStep::Fill moved{*from_left, f->y, f->w, f->h, mirrored(f->c)};
      return fill_moved(canvas, moved, x0, floor, step.line);
    }
    const auto& p = std::get<ZoneStep::Place>(step.action);
    const Rows* rows = find_chunk(p.name);
    if (rows == nullptr) return std::unexpected(WorldError::unknown_name(step.line, p.name));
    const auto y = add(floor, p.y);
    std::optional<std::int64_t> x;
    if (east) {
      x = add(x0, p.x);
    } else {
      // Mirrored placing puts the chunk's right edge where its left edge would be reflected: width
      // 10, x 1 and a chunk 4 wide give x0 + 5, so the chunk spans x0 + 5 to x0 + 8 instead of x0
      // + 1 to x0 + 4.
      const auto a = add(x0, width);
      const auto b = a ? sub(*a, p.x) : std::nullopt;
      x = b ? sub(*b, static_cast<std::int64_t>(chunk_width(*rows))) : std::nullopt;
    }
    if (!x || !y) return outside();
    return stamp(canvas, *rows, *x, *y, !east, step.line);
  }

  std::expected<void, WorldError> in_zone(Open::Zone& zone) {
    // Unlike chunk rows, zone lines are trimmed, so blank and '#' lines are skipped here.
    if (trimmed.empty() || trimmed.front() == '#') return {};
    if (trimmed == "end") {
      // A later zone with the same name replaces this one.
      composer.zones.insert_or_assign(std::move(zone.name),
                                      Zone{zone.width, std::move(zone.steps)});
      composer.open.reset();
      return {};
    }
    // A place inside a zone takes exactly a name and two numbers; mirror and times are not read
    // here, so such a line is rejected as bad.
    if (words[0] == "place" && words.size() == 4) {
      auto at = numbers(std::span(words).subspan(2), number, trimmed);
      if (!at) return std::unexpected(at.error());
      zone.steps.push_back({number, ZoneStep::Place{std::string(words[1]), (*at)[0], (*at)[1]}});
      return {};
    }
    if (words[0] == "fill") {
      auto f = read_fill(words, number, trimmed);
      if (!f) return std::unexpected(f.error());
      zone.steps.push_back({number, *f});
      return {};
    }
    return std::unexpected(bad());
  }
};

}  // namespace

WorldError WorldError::no_size() { return {Kind::NoSize, 0, {}}; }

WorldError WorldError::unknown_name(std::size_t line, std::string_view name) {
  return {Kind::UnknownName, line, std::string(name)};
}

WorldError WorldError::no_end(std::string_view name) {
  return {Kind::NoEnd, 0, std::string(name)};
}

WorldError WorldError::outside_world(std::size_t line) { return {Kind::OutsideWorld, line, {}}; }

WorldError WorldError::wing_without_world(std::size_t line) {
  return {Kind::WingWithoutWorld, line, {}};
}

WorldError bad_line(std::size_t line, std::string_view trimmed) {
  return {WorldError::Kind::BadLine, line, std::string(trimmed)};
}

std::string WorldError::message() const {
  const std::string n = std::to_string(line);
  switch (kind) {
    case Kind::NoSize:
      return "the layout has no `size` line before drawing";
    case Kind::BadLine:
      return "line " + n + ": cannot read `" + text + "`";
    case Kind::UnknownName:
      return "line " + n + ": no chunk or zone named `" + text + "`";
    case Kind::NoEnd:
      return "chunk `" + text + "` has no `end`";
    case Kind::OutsideWorld:
      return "line " + n + ": drawing leaves the world";
    case Kind::WingWithoutWorld:
      return "line " + n + ": `wing` needs a `world` line first";
  }
  return {};
}

// Parses every word as i64 in order; any word that fails makes the whole line a bad line carrying
// its trimmed text.
std::expected<std::vector<std::int64_t>, WorldError> numbers(
    std::span<const std::string_view> words, std::size_t line, std::string_view trimmed) {
  std::vector<std::int64_t> values;
  values.reserve(words.size());
  for (const std::string_view word : words) {
    const auto value = scalars::number_text::parse_int<std::int64_t>(word);
    if (!value) return std::unexpected(bad_line(line, trimmed));
    values.push_back(*value);
  }
  return values;
}

std::optional<Canvas> Canvas::blank(std::size_t width, std::size_t height, char32_t fill) {
  if (width == 0 || height == 0) return std::nullopt;
  // Zero sides are rejected, and the area is bounded by division so width * height never
  // overflows.
  if (width > MAX_CANVAS_CELLS || height > MAX_CANVAS_CELLS / width) return std::nullopt;
  Canvas canvas;
  canvas.width = width;
  canvas.height = height;
  canvas.cells.assign(width * height, fill);
  return canvas;
}

// Does no clipping: a rectangle partly outside the canvas writes nothing and fails; empty
// rectangles succeed without any bounds check.
std::expected<void, WorldError> Canvas::fill(std::int64_t x, std::int64_t y, std::int64_t w,
                                             std::int64_t h, char32_t c, std::size_t line) {
  if (w <= 0 || h <= 0) return {};
  // The sides are at most MAX_CANVAS_CELLS, so they fit in i64, and with x
  // and y inside the canvas the differences below cannot overflow.
  const auto cw = static_cast<std::int64_t>(width);
  const auto ch = static_cast<std::int64_t>(height);
  // Comparing w with cw - x avoids forming x + w, which could overflow.
  if (x < 0 || y < 0 || x >= cw || y >= ch || w > cw - x || h > ch - y) {
    return std::unexpected(WorldError::outside_world(line));
  }
  for (std::int64_t row = y; row < y + h; ++row) {
    // Cells are stored row by row, so cell (x, row) sits at row * cw + x.
    const auto start = cells.begin() + row * cw + x;
    std::fill(start, start + w, c);
  }
  return {};
}

// Characters below 0x80 are one byte; others are appended as UTF-8. Rows are joined by newlines
// with none after the last.
std::string Canvas::render() const {
  std::string out;
  out.reserve(cells.size() + height);
  for (std::size_t row = 0; row < height; ++row) {
    if (row > 0) out.push_back('\n');
    for (std::size_t col = 0; col < width; ++col) {
      const char32_t c = cells[row * width + col];
      if (c < 0x80) {
        out.push_back(static_cast<char>(c));
      } else {
        scalars::text::append_utf8(out, c);
      }
    }
  }
  return out;
}

// Copies a chunk onto the canvas with its top-left at (x, y), skipping '~' cells. Only a visible
// cell that lands outside the canvas fails, so rows wholly below the canvas are accepted when
// fully transparent; cells written before a failing one stay written.
std::expected<void, WorldError> stamp(Canvas& canvas, const Rows& rows, std::int64_t x,
                                      std::int64_t y, bool mirror, std::size_t line) {
  const auto width = static_cast<std::int64_t>(chunk_width(rows));
  const auto cw = static_cast<std::int64_t>(canvas.width);
  const auto ch = static_cast<std::int64_t>(canvas.height);
  const auto outside = [&] { return std::unexpected(WorldError::outside_world(line)); };
  for (std::size_t n = 0; n < rows.size(); ++n) {
    const std::u32string& row = rows[n];
    // A row whose place overflows lies below any canvas.
    const auto row_at = add(y, static_cast<std::int64_t>(n));
    if (!row_at || *row_at >= ch) {
      if (std::any_of(row.begin(), row.end(), [](char32_t c) { return c != U'~'; })) {
        return outside();
      }
      continue;
    }
    for (std::size_t k = 0; k < row.size(); ++k) {
      const char32_t c = row[k];
      if (c == U'~') continue;
      const auto k64 = static_cast<std::int64_t>(k);
      // Both offsets are at least 0, so an overflow lies right of the canvas.
      const auto col = add(x, mirror ? width - 1 - k64 : k64);
      // A row above the canvas is rejected only when it has a visible cell, since the check runs
      // per written cell.
      if (!col || *col < 0 || *col >= cw || *row_at < 0) return outside();
      canvas.cells[static_cast<std::size_t>(*row_at * cw + *col)] = mirror ? mirrored(c) : c;
    }
  }
  return {};
}

// Returns a copy of the named chunk's rows.
std::expected<Rows, WorldError> Composer::chunk(std::string_view name, std::size_t line) const {
  const auto it = chunks.find(name);
  if (it == chunks.end()) return std::unexpected(WorldError::unknown_name(line, name));
  return it->second;
}

// Inside an open chunk the untrimmed line becomes a row, so leading spaces count as columns and
// blank or '#' lines are kept; only the trimmed text is compared with "end".
std::expected<void, WorldError> Composer::read(std::string_view line, std::size_t number) {
  const std::string_view trimmed = scalars::text::trim(line);
  if (open) {
    if (auto* chunk = std::get_if<Open::Chunk>(&open->definition)) {
      if (trimmed == "end") {
        chunks.insert_or_assign(std::move(chunk->name), std::move(chunk->rows));
        open.reset();
      } else {
        chunk->rows.push_back(scalars::text::chars(line));
      }
      return {};
    }
    // Any other open definition is a zone, so the variant holds a Zone here.
    Reader reader{*this, number, trimmed, scalars::text::split_white_space(trimmed)};
    return reader.in_zone(std::get<Open::Zone>(open->definition));
  }
  if (trimmed.empty() || trimmed.front() == '#') return {};
  Reader reader{*this, number, trimmed, scalars::text::split_white_space(trimmed)};
  return reader.top_level();
}

std::expected<std::string, WorldError> Composer::finish() const {
  if (open) {
    // Both definition kinds have a name, so an unclosed one of either kind is reported by name.
    const auto name = std::visit([](const auto& d) -> std::string_view { return d.name; },
                                 open->definition);
    return std::unexpected(WorldError::no_end(name));
  }
  if (!canvas) return std::unexpected(WorldError::no_size());
  return canvas->render();
}

std::expected<std::string, WorldError> compose(std::string_view library,
                                               std::string_view layout) {
  Composer composer;
  // The library is read before the layout through the same composer, so the layout can use its
  // chunks and zones; line numbers restart at 1 for each text.
  for (const std::string_view text : {library, layout}) {
    std::size_t number = 0;
    for (const std::string_view line : scalars::text::split_lines(text)) {
      auto read = composer.read(line, ++number);
      if (!read) return std::unexpected(read.error());
    }
  }
  return composer.finish();
}

}  // namespace zorv_core::compose
