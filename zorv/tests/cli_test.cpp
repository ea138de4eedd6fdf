/*
 * Tests zorv::cli's reading of the command line. It covers the default art paths under the pixel
 * asset folder, each option's value with the last repeat winning, and parsing that stops at the
 * first error with a message of that error's line plus the usage. It also covers help that stops
 * reading wherever it comes first, and read_command_line, which puts usage on the out stream with
 * code 0 and errors on the err stream with code 1. Last, it checks the line shape of USAGE and
 * CONTROLS_SUMMARY.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "scalars/text.hpp"
#include "zorv/cli.hpp"

namespace {

using zorv::cli::CliError;
using zorv::cli::Options;
using zorv_core::options::Graphics;
using Args = std::vector<std::string>;

// The pixel asset folder; every default path in these tests is built on it.
std::string folder() { return std::string(zorv::cli::pixel_asset_folder()); }

TEST(CommandLine, DefaultsComeFromThePixelAssetFolder) {
    // The folder must be absolute, so the defaults do not depend on the working folder.
    EXPECT_TRUE(folder().starts_with("/"));
    const auto options = zorv::cli::parse(Args{});
    ASSERT_TRUE(options);
    // The sheet is taken from the sibling vector folder, and the map from this folder's maps.
    EXPECT_EQ(options->sheet, folder() + "/../vector/dusko_sheet.png");
    EXPECT_EQ(options->map, folder() + "/maps/dusko.map");
    EXPECT_FALSE(options->cpu);
    EXPECT_FALSE(options->style);
    // The second costume follows the same layout, with its own sheet and map names.
    const auto costume = zorv::cli::second_costume();
    EXPECT_EQ(costume.sheet, folder() + "/../vector/fire_dusko_sheet.png");
    EXPECT_EQ(costume.map, folder() + "/maps/fire-dusko.map");
}

TEST(CommandLine, ReadsEveryOptionAndTheLastRepeatWins) {
    struct Case {
        Args args;
        std::string sheet, map;
        bool cpu;
        std::optional<Graphics> style;
    };
    const std::string sheet = folder() + "/../vector/dusko_sheet.png";
    const std::string map = folder() + "/maps/dusko.map";
    // A value option takes the next argument even when it looks like an option, so --map --cpu
    // sets map to "--cpu" and leaves cpu false. Empty values and non-UTF-8 bytes are kept exactly
    // as given.
    const Case cases[] = {
        {{"--cpu"}, sheet, map, true, std::nullopt},
        {{"--style", "pixel"}, sheet, map, false, Graphics::Pixel},
        {{"--style", "pixel", "--style", "vector"}, sheet, map, false, Graphics::Vector},
        {{"--sheet", "a.png", "--cpu", "--sheet", "b.png"}, "b.png", map, true, std::nullopt},
        {{"--map", "--cpu"}, sheet, "--cpu", false, std::nullopt},
        {{"--sheet", "", "--map", "m"}, "", "m", false, std::nullopt},
        {{"--sheet", "caf\xc3\xa9\xff.png"}, "caf\xc3\xa9\xff.png", map, false, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = zorv::cli::parse(c.args);
        // The first argument labels the case in each failure message.
        ASSERT_TRUE(got) << c.args[0] << ": " << got.error().message();
        EXPECT_EQ(got->sheet, c.sheet) << c.args[0];
        EXPECT_EQ(got->map, c.map) << c.args[0];
        EXPECT_EQ(got->cpu, c.cpu) << c.args[0];
        EXPECT_EQ(got->style, c.style) << c.args[0];
    }
}

TEST(CommandLine, StopsAtTheFirstErrorWithItsMessageThenTheUsage) {
    struct Case {
        Args args;
        CliError::Kind kind;
        std::string first_line;
    };
    using K = CliError::Kind;
    // Reading stops at the first error: --bogus before -h reports --bogus, and a bad style before
    // --help reports the style. Options are case-sensitive, and --name=value is not accepted.
    const Case cases[] = {
        {{"--bogus"}, K::UnknownOption, "unknown option --bogus"},
        {{"pixel"}, K::UnknownOption, "unknown option pixel"},
        {{""}, K::UnknownOption, "unknown option "},
        {{"--style=pixel"}, K::UnknownOption, "unknown option --style=pixel"},
        {{"-H"}, K::UnknownOption, "unknown option -H"},
        {{"--bogus", "-h"}, K::UnknownOption, "unknown option --bogus"},
        {{"--cpu", "--CPU"}, K::UnknownOption, "unknown option --CPU"},
        {{"--style"}, K::MissingValue, "--style needs an argument"},
        {{"--cpu", "--sheet"}, K::MissingValue, "--sheet needs an argument"},
        {{"--map"}, K::MissingValue, "--map needs an argument"},
        {{"--style", "--cpu"}, K::BadStyle, "`--cpu` is not a style: vector or pixel"},
        {{"--style", "Pixel"}, K::BadStyle, "`Pixel` is not a style: vector or pixel"},
        {{"--style", "VECTOR", "--help"}, K::BadStyle, "`VECTOR` is not a style: vector or pixel"},
        {{"--style", ""}, K::BadStyle, "`` is not a style: vector or pixel"},
        // Bytes that are no UTF-8 are shown as replacement characters.
        {{"--style", "pix\xffl"}, K::BadStyle, "`pix\xef\xbf\xbdl` is not a style: vector or pixel"},
    };
    for (const auto& c : cases) {
        const auto got = zorv::cli::parse(c.args);
        ASSERT_FALSE(got) << c.first_line;
        EXPECT_EQ(got.error().kind, c.kind) << c.first_line;
        // The whole message is the error line, a newline, then USAGE with nothing after it.
        EXPECT_EQ(got.error().message(), c.first_line + "\n" + std::string(zorv::cli::USAGE));
    }
}

TEST(CommandLine, HelpStopsReadingWhereverItComesFirst) {
    // Nothing after -h or --help is looked at, so a following --bogus, or a --style with no value,
    // is no error.
    for (const Args& args : {Args{"-h"}, Args{"--help"}, Args{"--cpu", "-h"}, Args{"--help", "--bogus"},
                             Args{"--style", "pixel", "--help", "--style"}}) {
        const auto got = zorv::cli::parse(args);
        ASSERT_FALSE(got) << args.back();
        EXPECT_EQ(got.error().kind, CliError::Kind::Help);
        // Help's message is USAGE alone, with no error line before it.
        EXPECT_EQ(got.error().message(), zorv::cli::USAGE);
    }
}

TEST(CommandLine, UsageGoesToStandardOutputAndErrorsToStandardError) {
    struct Case {
        Args args;
        int code;
        std::string out, err;
    };
    const std::string usage(zorv::cli::USAGE);
    // Help exits with 0 and prints the usage plus a newline on out. Errors exit with 1 and print
    // to err only.
    const Case cases[] = {
        {{"--cpu", "-h"}, 0, usage + "\n", ""},
        {{"--stlye", "pixel"}, 1, "", "unknown option --stlye\n" + usage + "\n"},
        {{"--style"}, 1, "", "--style needs an argument\n" + usage + "\n"},
    };
    for (const auto& c : cases) {
        std::ostringstream out, err;
        const auto got = zorv::cli::read_command_line(c.args, out, err);
        ASSERT_FALSE(got) << c.args[0];
        // On failure the error value is the process exit code.
        EXPECT_EQ(got.error(), c.code) << c.args[0];
        EXPECT_EQ(out.str(), c.out) << c.args[0];
        EXPECT_EQ(err.str(), c.err) << c.args[0];
    }
    std::ostringstream out, err;
    // A successful read prints nothing on either stream.
    const auto got = zorv::cli::read_command_line(Args{"--style", "pixel"}, out, err);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->style, Graphics::Pixel);
    EXPECT_EQ(out.str() + err.str(), "");
}

// Splits on '\n' and keeps empty lines. For example, "a\nb\n" gives "a", "b" and a last "" taken
// when i reaches the size, and empty text gives one empty line.
std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return lines;
}

TEST(CommandLine, UsageAndControlsKeepTheirShape) {
    const auto usage = lines_of(zorv::cli::USAGE);
    // A trailing newline would show up here as a ninth, empty line.
    ASSERT_EQ(usage.size(), 9u);
    EXPECT_EQ(usage[0], "usage: zorv [--style vector|pixel] [--cpu] [--sheet <png>] [--map <file>]");
    EXPECT_EQ(usage[1], "");
    EXPECT_EQ(usage[6], "");
    EXPECT_EQ(usage[8], "zorv-vector and zorv-pixel.");
    // The options' descriptions start in column 18, counted in characters.
    for (std::size_t i = 2; i <= 5; ++i) {
        const std::string& line = usage[i];
        // The first double space ends the option part, and the description starts at the first
        // non-space after it.
        const std::size_t gap = line.find("  ");
        ASSERT_NE(gap, std::string::npos) << line;
        const std::size_t description = line.find_first_not_of(' ', gap);
        // Counting characters rather than bytes, the part before the description must be 17 long.
        EXPECT_EQ(scalars::text::char_count(std::string_view(line).substr(0, description)), 17u) << line;
    }
    EXPECT_NE(usage[5].find("state \xe2\x86\x92 frame"), std::string::npos);

    const auto controls = lines_of(zorv::cli::CONTROLS_SUMMARY);
    // Seven lines: a title, then the controls, with the global keys last.
    ASSERT_EQ(controls.size(), 7u);
    EXPECT_EQ(controls[0], "ZORV - Dusko, Kestri and Turbo Mecha Kestri");
    EXPECT_EQ(controls[6], "F9 swaps vector and pixel graphics in a menu, F11 fullscreen, M mute.");
}

}  // namespace
