/*
 * Turns command-line arguments into a Command for one run mode, or a CliError. `Reader` walks the
 * arguments in order and stores each option into a `Reading`; options that pick a mode go through
 * `Reading::enter`, which rejects conflicting modes. At the end, `Reading::command` builds the
 * chosen mode's struct from the stored values, and values that mode does not use are dropped.
 * `--help` is returned as an error kind whose message is the usage text, so parsing stops there.
 * Key scripts of the form "key@from-until,..." become KeySpans, and `script_keys`/`held_keys` turn
 * them into the keys held at a given tick.
 */
#include "zorv_pixel/cli.hpp"

#include <utility>

#include "scalars/number_text.hpp"

namespace zorv_pixel::cli {

namespace {

struct KeyName {
  std::string_view name;
  ScriptKey key;
};

// "defend" and "block" both map to Defend.
constexpr std::array<KeyName, 10> KEY_NAMES{{
    {"left", ScriptKey::Left},
    {"right", ScriptKey::Right},
    {"up", ScriptKey::Up},
    {"down", ScriptKey::Down},
    {"jump", ScriptKey::Jump},
    {"attack", ScriptKey::Attack},
    {"special", ScriptKey::Special},
    {"defend", ScriptKey::Defend},
    {"block", ScriptKey::Defend},
    {"dash", ScriptKey::Dash},
}};

// Fills the two optional text fields of a CliError for its message.
CliError error(CliError::Kind kind, std::string value = {}, std::string other = {}) {
  return CliError{kind, std::move(value), std::move(other)};
}

// "key@from-until": the key before the first "@", from up to the first "-"
// after it, until the rest.
std::optional<KeySpan> parse_piece(std::string_view piece) {
  // Example: "jump@20-30" gives at 4 and dash 7, so key "jump", from 20, until 30. Any part that
  // fails to parse rejects the whole piece.
  const std::size_t at = piece.find('@');
  if (at == std::string_view::npos) return std::nullopt;
  const std::size_t dash = piece.find('-', at + 1);
  if (dash == std::string_view::npos) return std::nullopt;
  const auto key = from_name(piece.substr(0, at));
  const auto from = scalars::number_text::parse_int<std::size_t>(piece.substr(at + 1, dash - at - 1));
  const auto until = scalars::number_text::parse_int<std::size_t>(piece.substr(dash + 1));
  if (!key || !from || !until) return std::nullopt;
  return KeySpan{*from, *until, *key};
}

// Both bounds are inclusive.
std::optional<std::uint32_t> bounded(std::string_view text, std::uint32_t low, std::uint32_t high) {
  const auto value = scalars::number_text::parse_int<std::uint32_t>(text);
  if (!value || *value < low || *value > high) return std::nullopt;
  return value;
}

// "WxH", each side within the frame bounds.
std::optional<FrameSize> parse_size(std::string_view text) {
  // Splits at the first 'x', as in "1280x704"; each side must lie between MIN_SIDE and MAX_SIDE.
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const auto width = bounded(text.substr(0, x), MIN_SIDE, MAX_SIDE);
  const auto height = bounded(text.substr(x + 1), MIN_SIDE, MAX_SIDE);
  if (!width || !height) return std::nullopt;
  return FrameSize{*width, *height};
}

std::optional<std::size_t> parse_ticks(std::string_view text) {
  const auto ticks = scalars::number_text::parse_int<std::size_t>(text);
  // Zero is rejected as well as text that is not a number.
  if (!ticks || *ticks == 0) return std::nullopt;
  return ticks;
}

// A single leading dash counts, so "-5" is read as an option.
bool is_option(std::string_view arg) { return arg.starts_with("-"); }

// None means no mode option was given, which selects the window.
enum class ModeKind : std::uint8_t { None, Screenshot, Preview, Menus, Art, Trailer };

// Everything the arguments said, before the mode picks what it needs.
struct Reading {
  ModeKind mode = ModeKind::None;
  std::string_view mode_option;
  bool screenshot_seen = false;
  bool preview_seen = false;
  Art art;
  bool cpu = false;
  bool contact_sheet = false;
  bool code_art = false;
  std::string out;
  std::size_t ticks = DEFAULT_TICKS;
  std::optional<std::vector<KeySpan>> keys;
  FrameSize size;
  std::optional<std::uint32_t> zoom;
  std::string directory;
  std::optional<std::string_view> loose;  // a lone argument: the preview's sheet

  // A second, different mode is an error; naming one mode twice keeps the
  // later values.
  std::expected<void, CliError> enter(ModeKind kind, std::string_view option) {
    // The seen flags stay set, so screenshot with preview is reported by its own kind before the
    // general TwoModes check.
    if (kind == ModeKind::Screenshot) screenshot_seen = true;
    if (kind == ModeKind::Preview) preview_seen = true;
    if (screenshot_seen && preview_seen) return std::unexpected(error(CliError::Kind::PreviewAndScreenshot));
    // Example: "--menus a --art b" reports "--menus" and "--art".
    if (mode != ModeKind::None && mode != kind) {
      return std::unexpected(error(CliError::Kind::TwoModes, std::string(mode_option), std::string(option)));
    }
    mode = kind;
    mode_option = option;
    return {};
  }

  std::expected<Command, CliError> command() const {
    // Both contact_sheet and a lone argument are valid only in preview, and are checked before a
    // command is built.
    if (contact_sheet && mode != ModeKind::Preview) return std::unexpected(error(CliError::Kind::ContactSheetAlone));
    if (loose && mode != ModeKind::Preview) return std::unexpected(error(CliError::Kind::UnknownOption, std::string(*loose)));
    switch (mode) {
      case ModeKind::None: return Window{art, cpu};
      case ModeKind::Screenshot: return Screenshot{out, ticks, keys, size, zoom, art};
      case ModeKind::Preview: {
        Art chosen = art;
        if (loose) chosen.sheet = std::string(*loose);
        return Preview{chosen, contact_sheet};
      }
      case ModeKind::Menus: return Menus{directory};
      case ModeKind::Art: return ArtSheets{directory};
      // An empty directory falls back to the default.
      case ModeKind::Trailer: return Trailer{directory.empty() ? std::string(DEFAULT_TRAILER_DIR) : directory, code_art};
    }
    // Reached only for a mode value outside the listed cases.
    return Window{art, cpu};
  }
};

// Walks the arguments, handing each option its value.
class Reader {
 public:
  // Reading keeps string_views into args, so the arguments must outlive run.
  explicit Reader(std::span<const std::string_view> args) : args_(args) {}

  // Stops at the first error; later arguments are not read.
  std::expected<Command, CliError> run() {
    while (next_ < args_.size()) {
      const std::string_view arg = args_[next_++];
      if (auto read = option(arg); !read) return std::unexpected(read.error());
    }
    return reading_.command();
  }

 private:
  // The option's value: the next argument, unless there is none or it is
  // another option (so that "--menus --art x" cannot name a folder "--art").
  std::expected<std::string_view, CliError> value(std::string_view option) {
    // Rejects values that start with "--"; a value with a single dash is accepted.
    if (next_ >= args_.size() || args_[next_].starts_with("--")) return std::unexpected(error(CliError::Kind::MissingValue, std::string(option)));
    return args_[next_++];
  }
  // The next argument when it is not an option.
  std::optional<std::string_view> optional_value() {
    // Unlike value, this refuses anything with even one leading dash.
    if (next_ >= args_.size() || is_option(args_[next_])) return std::nullopt;
    return args_[next_++];
  }

  // Returns the field to set, or nullptr when arg is not a plain flag.
  bool* flag_of(std::string_view arg) {
    if (arg == "--cpu") return &reading_.cpu;
    if (arg == "--contact-sheet") return &reading_.contact_sheet;
    if (arg == "--code-art") return &reading_.code_art;
    return nullptr;
  }

  std::expected<void, CliError> option(std::string_view arg) {
    using K = CliError::Kind;
    Reading& r = reading_;
    // Returned as an error so the caller prints usage and nothing later is parsed.
    if (arg == "--help" || arg == "-h") return std::unexpected(error(K::Help));
    if (bool* flag = flag_of(arg)) {
      *flag = true;
      return {};
    }
    if (arg == "--sheet" || arg == "--map") {
      auto v = value(arg);
      if (!v) return std::unexpected(v.error());
      (arg == "--sheet" ? r.art.sheet : r.art.map) = std::string(*v);
      return {};
    }
    if (arg == "--keys") {
      auto v = value(arg);
      if (!v) return std::unexpected(v.error());
      auto spans = parse_script(*v);
      if (!spans) return std::unexpected(spans.error());
      // A later --keys replaces an earlier one.
      r.keys = std::move(*spans);
      return {};
    }
    if (arg == "--size") {
      auto v = value(arg);
      if (!v) return std::unexpected(v.error());
      const auto size = parse_size(*v);
      if (!size) return std::unexpected(error(K::BadFrame, std::string(*v)));
      r.size = *size;
      return {};
    }
    if (arg == "--zoom") {
      auto v = value(arg);
      if (!v) return std::unexpected(v.error());
      // This file's own zoom bounds, in percent per the error text.
      const auto zoom = bounded(*v, MIN_ZOOM, MAX_ZOOM);
      if (!zoom) return std::unexpected(error(K::BadFrame, std::string(*v)));
      r.zoom = *zoom;
      return {};
    }
    if (arg == "--screenshot") {
      // The mode is entered before the value is read, so a mode conflict is reported ahead of a
      // missing value.
      if (auto entered = r.enter(ModeKind::Screenshot, arg); !entered) return entered;
      auto v = value(arg);
      if (!v) return std::unexpected(v.error());
      r.out = std::string(*v);
      // The tick count may follow; anything that is not an option is one.
      if (next_ < args_.size() && !args_[next_].starts_with("--")) {
        const std::string_view text = args_[next_++];
        const auto ticks = parse_ticks(text);
        if (!ticks) return std::unexpected(error(K::BadTicks, std::string(text)));
        r.ticks = *ticks;
      }
      return {};
    }
    // Takes no value; the sheet can come from a lone argument instead.
    if (arg == "--preview") return r.enter(ModeKind::Preview, arg);
    if (arg == "--menus" || arg == "--art") {
      if (auto entered = r.enter(arg == "--menus" ? ModeKind::Menus : ModeKind::Art, arg); !entered) return entered;
      auto v = value(arg);
      if (!v) return std::unexpected(v.error());
      r.directory = std::string(*v);
      return {};
    }
    if (arg == "--trailer") {
      if (auto entered = r.enter(ModeKind::Trailer, arg); !entered) return entered;
      // The folder is optional; without one, the default is stored.
      r.directory = std::string(optional_value().value_or(DEFAULT_TRAILER_DIR));
      return {};
    }
    // Only one lone argument is allowed; a second one, or any unrecognised option, is
    // UnknownOption.
    if (is_option(arg) || r.loose) return std::unexpected(error(K::UnknownOption, std::string(arg)));
    r.loose = arg;
    return {};
  }

  std::span<const std::string_view> args_;
  std::size_t next_ = 0;
  Reading reading_;
};

}  // namespace

// Exact, case-sensitive match against the table.
std::optional<ScriptKey> from_name(std::string_view text) {
  for (const KeyName& k : KEY_NAMES) {
    if (k.name == text) return k.key;
  }
  return std::nullopt;
}

// Help yields only the usage text; every other kind puts a one-line reason before it.
std::string CliError::message() const {
  std::string head;
  switch (kind) {
    case Kind::Help: return std::string(USAGE);
    case Kind::UnknownOption: head = "unknown option " + value; break;
    case Kind::MissingValue: head = value + " needs an argument"; break;
    case Kind::BadTicks: head = "`" + value + "` is not a positive tick count"; break;
    case Kind::BadScript: head = "`" + value + "` is not a key script like right@0-60,jump@20-30"; break;
    case Kind::BadFrame: head = "`" + value + "` is not a frame setting: --size 1280x704, --zoom 75 (percent)"; break;
    case Kind::ContactSheetAlone:
      head = "--contact-sheet belongs to the preview: zorv-pixel --preview --contact-sheet";
      break;
    case Kind::PreviewAndScreenshot: head = "--preview and --screenshot exclude each other"; break;
    case Kind::TwoModes: head = value + " and " + other + " exclude each other"; break;
  }
  return head + "\n" + std::string(USAGE);
}

// Splits at each comma. An empty piece, such as the one after a trailing comma, fails the whole
// script, and the error quotes the full text.
std::expected<std::vector<KeySpan>, CliError> parse_script(std::string_view text) {
  std::vector<KeySpan> spans;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const auto span = parse_piece(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
    if (!span) return std::unexpected(error(CliError::Kind::BadScript, std::string(text)));
    spans.push_back(*span);
    if (comma == std::string_view::npos) return spans;
    start = comma + 1;
  }
}

// Spans are half-open: right@0-60 holds Right on ticks 0 to 59. A span with from ≥ until never
// holds. Overlapping spans just set the same key again.
std::array<bool, SCRIPT_KEY_COUNT> script_keys(std::span<const KeySpan> spans, std::size_t tick) {
  std::array<bool, SCRIPT_KEY_COUNT> held{};
  for (const KeySpan& s : spans) {
    if (s.from <= tick && tick < s.until) held[static_cast<std::size_t>(s.key)] = true;
  }
  return held;
}

zorv_core::intent::Keys held_keys(std::span<const KeySpan> spans, std::size_t tick) {
  const auto held = script_keys(spans, tick);
  zorv_core::intent::Keys keys;
  // Each ScriptKey index is cast straight to a KeyAction, so the two enums' orders must line up.
  for (std::size_t k = 0; k < held.size(); ++k) keys.set(static_cast<zorv_core::input::KeyAction>(k), held[k]);
  return keys;
}

// The Reader is temporary; the returned Command owns its strings.
std::expected<Command, CliError> parse(std::span<const std::string_view> args) { return Reader(args).run(); }

}  // namespace zorv_pixel::cli
