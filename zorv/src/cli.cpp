/*
 * Turns the program's arguments into Options, starting from defaults that point into the pixel
 * asset folder fixed at build time. parse walks the arguments once: --cpu is a flag, while
 * --sheet, --map and --style each take the next argument, and a later one overrides an earlier
 * one. Help or the first bad argument stops parsing with a CliError. read_command_line prints help
 * on the output stream and yields 0, or prints the error's message with the usage on the error
 * stream and yields 1; main returns that code.
 */
#include "zorv/cli.hpp"

#include <ostream>

#include "scalars/text.hpp"

#ifndef ZORV_PIXEL_ASSET_DIR
#error "ZORV_PIXEL_ASSET_DIR must name the pixel asset folder"
#endif

namespace zorv::cli {

namespace {

using zorv_core::options::Graphics;

// The match is exact: index 0 of the graphics words is vector and index 1 is pixel, and any other
// word is no style.
std::optional<Graphics> style_named(std::string_view word) {
    if (word == zorv_core::options::GRAPHICS_WORDS[0]) return Graphics::Vector;
    if (word == zorv_core::options::GRAPHICS_WORDS[1]) return Graphics::Pixel;
    return std::nullopt;
}

// The tail is appended with no separator added, so each tail supplies its own leading slash.
std::string in_folder(std::string_view tail) {
    std::string path(pixel_asset_folder());
    path += tail;
    return path;
}

// Arguments are bytes; messages show them as text, with any invalid UTF-8
// replaced, so that standard error only ever receives valid UTF-8.
CliError error(CliError::Kind kind, std::string_view value) {
    return CliError{kind, scalars::text::to_valid_utf8(value)};
}

}  // namespace

std::string_view pixel_asset_folder() { return ZORV_PIXEL_ASSET_DIR; }

ArtPair second_costume() { return {in_folder("/../vector/fire_dusko_sheet.png"), in_folder("/maps/fire-dusko.map")}; }

Options Options::defaults() {
    Options options;
    options.sheet = in_folder("/../vector/dusko_sheet.png");
    options.map = in_folder("/maps/dusko.map");
    return options;
}

// Help's message is the usage alone; every other kind is one line naming the problem followed by
// the usage, e.g. "--map needs an argument" and then the usage.
std::string CliError::message() const {
    std::string text;
    switch (kind) {
        case Kind::Help: return std::string(USAGE);
        case Kind::UnknownOption: text = "unknown option " + value; break;
        case Kind::MissingValue: text = value + " needs an argument"; break;
        case Kind::BadStyle: text = "`" + value + "` is not a style: vector or pixel"; break;
    }
    text += '\n';
    text += USAGE;
    return text;
}

std::expected<Options, CliError> parse(std::span<const std::string> args) {
    Options options = Options::defaults();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Help ends parsing at once, so arguments after it are never checked, while a bad argument
        // before it is still reported instead.
        if (arg == "-h" || arg == "--help") return std::unexpected(CliError{CliError::Kind::Help, {}});
        if (arg == "--cpu") {
            options.cpu = true;
            continue;
        }
        if (arg != "--sheet" && arg != "--map" && arg != "--style") {
            return std::unexpected(error(CliError::Kind::UnknownOption, arg));
        }
        // An option given as the last argument has no value: for the arguments {"--map"}, i + 1
        // equals the size 1.
        if (i + 1 == args.size()) return std::unexpected(error(CliError::Kind::MissingValue, arg));
        // The next argument is taken as the value even if it looks like an option, so "--sheet
        // --cpu" sets the sheet to "--cpu".
        const std::string& value = args[++i];
        if (arg == "--sheet") {
            options.sheet = value;
        } else if (arg == "--map") {
            options.map = value;
        } else {
            const auto style = style_named(value);
            if (!style) return std::unexpected(error(CliError::Kind::BadStyle, value));
            options.style = style;
        }
    }
    return options;
}

std::expected<Options, int> read_command_line(std::span<const std::string> args, std::ostream& out,
                                              std::ostream& err) {
    auto parsed = parse(args);
    if (parsed) return std::move(*parsed);
    // Asking for help is not a failure, so it yields the code 0 rather than 1.
    if (parsed.error().kind == CliError::Kind::Help) {
        out << USAGE << '\n';
        out.flush();
        return std::unexpected(0);
    }
    err << parsed.error().message() << '\n';
    err.flush();
    return std::unexpected(1);
}

}  // namespace zorv::cli
