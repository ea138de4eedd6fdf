/*
 * Parses the tool's arguments in two passes. read walks the arguments and fills a Given through a
 * table of options. Each entry's store function reads its value, and a false return from store
 * becomes a BadValue error. task then demands exactly one task (scene names, --list, --stress or
 * --trailer) and refuses options that do not apply to it. From there it builds the matching
 * Command with defaults filled in. parse runs read, returns Help if --help was reached, and
 * otherwise runs task; the first error found ends parsing.
 */
#include "vector_tool/cli.hpp"

#include <array>

#include "scalars/number_text.hpp"
#include "scalars/text.hpp"

namespace vector_tool::cli {

namespace {

using Kind = CliError::Kind;
using scalars::number_text::parse_int;

// Everything the arguments said, before it becomes one task.
struct Given {
  bool help = false;
  bool list = false;
  bool stress = false;
  bool trailer = false;
  bool no_canvas = false;
  // Options left unset stay empty, so task can tell "not given" apart from a default and refuse an
  // option only when it was actually given.
  std::optional<std::string> out;
  std::optional<Size> size;
  std::optional<std::size_t> frames;
  std::optional<std::vector<std::uint8_t>> strips;
  std::vector<std::string> names;
};

CliError error(Kind kind, std::string_view detail = {}, std::string_view value = {}) {
  return CliError{kind, std::string(detail), std::string(value)};
}

// Sides outside 16 to 4096 inclusive are rejected, so "15" and "4097" fail just like text that is
// not a number.
std::optional<std::uint32_t> side(std::string_view text) {
  const auto n = parse_int<std::uint32_t>(text);
  if (!n || *n < MIN_SIDE || *n > MAX_SIDE) return std::nullopt;
  return n;
}

// The text splits at the first lowercase 'x', so "1280x720" gives 1280 by 720. "1280X720" has no
// 'x', and "64x64x2" fails because "64x2" is no number.
std::optional<Size> size_of(std::string_view text) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const auto w = side(text.substr(0, x));
  const auto h = side(text.substr(x + 1));
  if (!w || !h) return std::nullopt;
  return Size{*w, *h};
}

std::optional<std::vector<std::uint8_t>> strips_of(std::string_view text) {
  // "all" expands to every strip mode in order. A single number must be 0 to 3.
  if (text == "all") return std::vector<std::uint8_t>{0, 1, 2, 3};
  const auto n = parse_int<std::uint8_t>(text);
  if (!n || *n > 3) return std::nullopt;
  return std::vector<std::uint8_t>{*n};
}

struct Option {
  std::string_view name;  // with its dashes
  char letter = 0;        // the short form, 0 for none
  bool takes_value = false;
  // Stores the value (or the flag); false for a value it cannot read.
  bool (*store)(Given&, std::string_view value);
};

// The flag entries return the assigned true, so storing a flag never fails.
constexpr std::array<Option, 9> OPTIONS{{
    {"--help", 'h', false, [](Given& g, std::string_view) { return g.help = true; }},
    {"--list", 0, false, [](Given& g, std::string_view) { return g.list = true; }},
    {"--stress", 0, false, [](Given& g, std::string_view) { return g.stress = true; }},
    {"--trailer", 0, false, [](Given& g, std::string_view) { return g.trailer = true; }},
    {"--no-canvas", 0, false, [](Given& g, std::string_view) { return g.no_canvas = true; }},
    {"--out", 'o', true,
     [](Given& g, std::string_view v) {
       // "--out=" and "-o" followed by an empty argument are rejected rather than writing to an
       // empty directory name.
       if (v.empty()) return false;
       g.out = std::string(v);
       return true;
     }},
    {"--size", 0, true,
     [](Given& g, std::string_view v) {
       g.size = size_of(v);
       return g.size.has_value();
     }},
    {"--frames", 0, true,
     [](Given& g, std::string_view v) {
       const auto n = parse_int<std::size_t>(v);
       // "--frames 0" is rejected, so a trailer limit is always at least one frame.
       if (!n || *n == 0) return false;
       g.frames = n;
       return true;
     }},
    {"--strip", 0, true,
     [](Given& g, std::string_view v) {
       g.strips = strips_of(v);
       return g.strips.has_value();
     }},
}};

const Option* long_option(std::string_view name) {
  for (const Option& o : OPTIONS) {
    if (o.name == name) return &o;
  }
  return nullptr;
}

const Option* short_option(char letter) {
  for (const Option& o : OPTIONS) {
    // Requiring a non-zero letter keeps options without a short form from ever matching a short
    // argument.
    if (o.letter != 0 && o.letter == letter) return &o;
  }
  return nullptr;
}

// Reads the arguments into `given`; stops early at --help.
std::optional<CliError> read(std::span<const std::string_view> args, Given& given) {
  // After "--", every argument is a name, even one starting with a dash.
  bool options_over = false;
  // Reading stops at --help, so arguments after it, even broken ones, are never looked at.
  for (std::size_t i = 0; i < args.size() && !given.help; ++i) {
    const std::string_view arg = args[i];
    const bool is_long = arg.starts_with("--") && arg.size() > 2;
    // "--" alone is neither, and a lone "-" (size 1) is not an option, so it falls through to
    // being a name.
    const bool is_short = !is_long && arg.starts_with('-') && arg.size() > 1 && arg != "--";
    if (options_over || (!is_long && !is_short && arg != "--")) {
      if (arg.empty()) return error(Kind::EmptyName);
      given.names.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      options_over = true;
      continue;
    }

    // The option, its name as written and any value attached to it.
    const Option* option = nullptr;
    std::string_view written;
    std::optional<std::string_view> attached;
    if (is_long) {
      const auto eq = arg.find('=');
      // "--size=64x64" gives "--size" with "64x64" attached. "--size=" attaches an empty value,
      // which the option then judges.
      written = arg.substr(0, eq);
      if (eq != std::string_view::npos) attached = arg.substr(eq + 1);
      option = long_option(written);
    } else {
      // "-ofoo" gives "-o" with "foo" attached.
      written = arg.substr(0, 2);
      if (arg.size() > 2) attached = arg.substr(2);
      option = short_option(arg[1]);
      // Letters after a flag that takes no value make the whole argument unknown, with no error
      // about a value.
      if (option && !option->takes_value && attached) option = nullptr;  // "-hx" is no option
    }
    // A long option is reported by the name before any '=', and a short one by the whole argument.
    if (!option) return error(Kind::UnknownOption, is_long ? written : arg);

    std::string_view value;
    if (option->takes_value) {
      if (attached) {
        value = *attached;
      } else if (i + 1 < args.size()) {
        // The next argument is taken as the value even if it looks like an option, so "-o --list"
        // sets the output to "--list".
        value = args[++i];
      } else {
        return error(Kind::MissingValue, written);
      }
    } else if (attached) {
      // "--help=x" is refused here rather than ignored.
      return error(Kind::NoValueTaken, written);
    }
    if (!option->store(given, value)) return error(Kind::BadValue, written, value);
  }
  return std::nullopt;
}

// The one task the arguments ask for.
std::expected<Command, CliError> task(Given& g) {
  std::vector<std::string_view> tasks;
  // The order of these pushes fixes the TwoTasks report. "--trailer foo" reports "scene names"
  // first and "--trailer" second.
  if (!g.names.empty()) tasks.push_back("scene names");
  if (g.list) tasks.push_back("--list");
  if (g.stress) tasks.push_back("--stress");
  if (g.trailer) tasks.push_back("--trailer");
  if (tasks.empty()) return std::unexpected(error(Kind::NothingToDo));
  if (tasks.size() > 1) return std::unexpected(error(Kind::TwoTasks, tasks[0], tasks[1]));
  const std::string_view t = tasks[0];

  const auto refuse = [&](bool given, std::string_view option, bool allowed) -> std::optional<CliError> {
    if (given && !allowed) return error(Kind::NotWith, option, t);
    return std::nullopt;
  };
  // The checks run in this order and the first refusal wins. --out goes with names or --trailer,
  // --size with anything but --list, --no-canvas and --strip only with --stress, and --frames only
  // with --trailer.
  for (const auto& refused : {
           refuse(g.out.has_value(), "--out", !g.names.empty() || g.trailer),
           refuse(g.size.has_value(), "--size", !g.list),
           refuse(g.no_canvas, "--no-canvas", g.stress),
           refuse(g.strips.has_value(), "--strip", g.stress),
           refuse(g.frames.has_value(), "--frames", g.trailer),
       }) {
    if (refused) return std::unexpected(*refused);
  }

  // An absent --size means Size's defaults, 1280 by 720.
  const Size size = g.size.value_or(Size{});
  if (g.list) return List{};
  if (g.stress) return Stress{!g.no_canvas, g.strips.value_or(std::vector<std::uint8_t>{0}), size};
  if (g.trailer) return Trailer{g.out.value_or(std::string(DEFAULT_TRAILER_DIR)), g.frames, size};
  // The names are moved out of g, so g must not be used after this.
  return Shots{std::move(g.names), g.out.value_or(std::string(DEFAULT_SHOTS_DIR)), size};
}

}  // namespace

// The text is made valid UTF-8 first, then each byte below 0x20 and the byte 0x7F becomes \x with
// two uppercase hex digits, so a tab prints as \x09. Bytes of 0x80 and above pass through
// unchanged.
std::string shown(std::string_view text) {
  std::string out;
  for (const char c : scalars::text::to_valid_utf8(text)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      static constexpr char HEX[] = "0123456789ABCDEF";
      out += "\\x";
      out += HEX[byte >> 4];
      out += HEX[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

std::string CliError::message() const {
  switch (kind) {
    case Kind::UnknownOption: return "unknown option '" + shown(detail) + "'";
    case Kind::MissingValue: return "option '" + detail + "' needs a value";
    case Kind::NoValueTaken: return "option '" + detail + "' takes no value";
    case Kind::BadValue: return "invalid value for " + detail + ": '" + shown(value) + "'";
    case Kind::EmptyName: return "a scene or screen name is empty";
    case Kind::NothingToDo: return "name a scene or screen, or give --list, --stress or --trailer";
    case Kind::TwoTasks: return detail + " and " + value + " cannot be combined";
    case Kind::NotWith: return detail + " does not go with " + value;
  }
  // Reached only for a kind value outside the enumerators, since every one of them returns above.
  return "bad command line";
}

std::expected<Command, CliError> parse(std::span<const std::string_view> args) {
  Given given;
  // Read errors come before --help is considered, so "--bad --help" fails while "--help --bad"
  // gives Help.
  if (const auto failed = read(args, given)) return std::unexpected(*failed);
  if (given.help) return Help{};
  return task(given);
}

}  // namespace vector_tool::cli
